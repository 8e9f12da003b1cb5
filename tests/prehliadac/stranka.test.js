// The page in headless Chromium (over the DevTools protocol) and Firefox (over WebDriver
// BiDi), against the built site served on 127.0.0.1, used as a person uses it: links of both
// forms, typing, the focus, the keyboard alone, narrow and wide screens. What the console
// shows of a run without typed entries is, byte for byte, what the program prints under node
// for the same file and entries (the end-to-end tests hold that one to the fixtures), and the
// bundled run is the fixture itself.
//   MATICE_STRANKA    the built site
//   MATICE_PROGRAM    the program's build for node
//   MATICE_CHROMIUM, MATICE_FIREFOX   the browsers (either may be missing)
//   MATICE_SNIMKY     where the screenshots go (artifacts, not compared)
//   MATICE_UPLNY_BEH  the fixture of the bundled run with entry 2
//   MATICE_PRIPADY    the table of the program's end-to-end cases
'use strict';

const {describe, test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const url = require('node:url');
const zlib = require('node:zlib');
const {ovladac, spustiPrehliadac} = require('../../prehliadac/prehliadace.js');
const {spustiServer} = require('../../prehliadac/server.js');

ovladac();
const Prehliadace = [['Chromium', 'chrome', process.env.MATICE_CHROMIUM],
                     ['Firefox', 'firefox', process.env.MATICE_FIREFOX]];
for (const [nazov, , cesta] of Prehliadace)
    if (!cesta) console.log(`${nazov} is not installed: its tests are left out`);
if (!Prehliadace.some(([, , cesta]) => cesta)) {
    console.log('skipped: neither chromium nor firefox-esr is installed');
    process.exit(77);
}

const stranka = process.env.MATICE_STRANKA;
const snimky = process.env.MATICE_SNIMKY;
const pribaleny = fs.readFileSync(path.join(stranka, 'inputs', 'MATICE.TXT'), 'utf8');
const uplnyBeh = fs.readFileSync(process.env.MATICE_UPLNY_BEH, 'latin1');
const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
fs.mkdirSync(snimky, {recursive: true});

let server;
let adresa;
before(async () => { ({server, adresa} = await spustiServer(stranka)); });
after(() => server && server.close());

// What the console program prints for this file and these entries: the node build in a fresh
// folder with its inputs/MATICE.TXT, started from another one.
function akoKonzola(subor, zadania) {
    const koren = fs.mkdtempSync(path.join(os.tmpdir(), 'matice-stranka-'));
    try {
        fs.mkdirSync(path.join(koren, 'program', 'inputs'), {recursive: true});
        fs.copyFileSync(process.env.MATICE_PROGRAM, path.join(koren, 'program', 'matice.js'));
        fs.writeFileSync(path.join(koren, 'program', 'inputs', 'MATICE.TXT'), subor);
        const beh = childProcess.spawnSync(process.execPath, [path.join(koren, 'program', 'matice.js')],
                                           {cwd: koren, input: zadania, maxBuffer: 1 << 30});
        return {vystup: beh.stdout.toString('latin1'), kod: beh.status};
    } finally {
        fs.rmSync(koren, {recursive: true, force: true});
    }
}

// The two forms of a link: today's fragment, the exercise deflated in base64url; and the
// query of earlier links.
function odkaz(subor, zadania) {
    const kod = zlib.deflateRawSync(Buffer.from(JSON.stringify({vstup: subor, zadania})))
        .toString('base64url');
    return adresa + '#cvicenie=' + kod;
}
function odkazDotazom(subor, zadania) {
    return adresa + '?' + new URLSearchParams({vstup: subor, zadania}).toString();
}

// A link's entries are lines, the last one too.
const akoRiadky = (zadania) => (zadania && !zadania.endsWith('\n') ? zadania + '\n' : zadania);

// A matrix whose powers neither grow nor die out for a long while: a long power.
function velkaMatica(n, semienko = 12345) {
    let stav = semienko;
    const nahodne = () => {
        stav = (stav * 1103515245 + 12345) % 2147483648;
        return stav / 2147483648 * 2 - 1;
    };
    const mierka = 1.5 / Math.sqrt(n);
    const riadky = [`${n} ${n}`];
    for (let i = 0; i < n; ++i) {
        const riadok = [];
        for (let j = 0; j < n; ++j) riadok.push((nahodne() * mierka).toFixed(6));
        riadky.push(riadok.join(' '));
    }
    return riadky.join('\n') + '\n1 1\n1+1i\n';
}

// An n x n matrix of digits, as exercises hold them: a 100 x 100 one deflates to a few KB.
function maticaCislic(n) {
    let stav = 1;
    const riadky = [`${n} ${n}`];
    for (let i = 0; i < n; ++i) {
        const riadok = [];
        for (let j = 0; j < n; ++j) {
            stav = (stav * 1103515245 + 12345) % 2147483648;
            riadok.push(stav % 10);
        }
        riadky.push(riadok.join(' '));
    }
    return riadky.join('\n') + '\n2 2\n1+1i 2\n-1i 1\n';
}

// The program's end-to-end cases (pripady/pripady.json), each as a link: all but those
// without an input file, which the page always writes.
const Pripady = JSON.parse(fs.readFileSync(process.env.MATICE_PRIPADY, 'utf8')).pripady
    .filter((pripad) => pripad.vstup !== null);
// A file whose first matrix is not square, the table's.
const NieStvorcova = Pripady.find((pripad) => pripad.nazov == 'chyba_prva_nie_stvorcova').vstup;

// A new page that records what would spoil a visit (a dialog, a script error) and keeps the
// files the page hands to the browser to save, so that a test reads their bytes.
async function novaStranka(prehliadac, sirka = 1280) {
    const strana = await prehliadac.newPage();
    // In the foreground, as the tab a person uses: a background tab matches no :focus.
    await strana.bringToFront();
    await strana.setViewport({width: sirka, height: 900});
    const problemy = [];
    strana.on('dialog', (dialog) => {
        problemy.push('dialog: ' + dialog.message());
        dialog.dismiss();
    });
    strana.on('pageerror', (chyba) => problemy.push('page error: ' + chyba.message));
    await strana.evaluateOnNewDocument(() => {
        const subory = [];
        const bloby = new Map();
        const vytvor = URL.createObjectURL.bind(URL);
        URL.createObjectURL = (blob) => {
            const adresa = vytvor(blob);
            bloby.set(adresa, blob);
            return adresa;
        };
        HTMLAnchorElement.prototype.click = function () {
            if (this.download) subory.push({nazov: this.download, blob: bloby.get(this.href)});
        };
        Object.defineProperty(window, 'stiahnuteSubory', {value: subory});
    });
    return {strana, problemy};
}

// Another exercise in a page that is open already: through a blank page, so that a link that
// differs only in its fragment loads anew and no state of the run before it is seen.
async function chod(strana, adresaOdkazu) {
    await strana.goto('about:blank');
    await strana.goto(adresaOdkazu);
}

async function koniecBehu(strana, stav = 'hotovo') {
    await strana.waitForSelector(`#vystup[data-stav="${stav}"]`, {timeout: 120000});
    return strana.$eval('#vystup', (pre) => ({vystup: pre.textContent, kod: Number(pre.dataset.kod)}));
}

async function cakaNaVstup(strana) {
    await strana.waitForSelector('#riadok:not([disabled])', {timeout: 60000});
}

const aktivny = (strana) => strana.evaluate(() => document.activeElement && document.activeElement.id);

// The file that a button hands to the browser to save: its name and its bytes (latin1).
async function stiahnute(strana, tlacidlo) {
    const predtym = await strana.evaluate(() => stiahnuteSubory.length);
    await strana.click(tlacidlo);
    await strana.waitForFunction((n) => stiahnuteSubory.length > n, {}, predtym);
    return strana.evaluate(async () => {
        const {nazov, blob} = stiahnuteSubory[stiahnuteSubory.length - 1];
        const bajty = new Uint8Array(await blob.arrayBuffer());
        let text = '';
        for (let i = 0; i < bajty.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bajty.subarray(i, i + 0x8000));
        return {nazov, text};
    });
}

// The link is compressed by the browser after the click: it is there when its field holds it.
// (The field's row shows before that, and while sharing is still hidden.)
async function cakajNaOdkaz(strana) {
    await strana.waitForFunction(() => document.getElementById('adresa-odkazu').value);
}

async function nastavEditor(strana, text) {
    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
    await strana.$eval('#editor', (pole, text) => { pole.value = text; }, text);
}

// Types an entry as a person does: into the entry line, which has the focus while the program
// waits, and Enter.
async function zadaj(strana, text) {
    await cakaNaVstup(strana);
    assert.equal(await aktivny(strana), 'riadok', 'the entry line has the focus while the program waits');
    await strana.keyboard.type(text);
    await strana.keyboard.press('Enter');
}

async function snimka(strana, meno) {
    await strana.screenshot({path: path.join(snimky, meno + '.png'), fullPage: true});
}

// No sideways scroll of the page itself.
async function bezBocnehoPosunu(strana, sirka, kde) {
    const siroka = await strana.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(siroka <= sirka, `${kde}: the page is ${siroka} px wide at ${sirka} px`);
}

async function kontrolaAxe(strana, kde) {
    await strana.evaluate(axe);
    const vysledok = await strana.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
    const porusenia = vysledok.violations.map(
        (p) => `${p.id}: ${p.help} (${p.nodes.map((u) => u.target.join(' ')).join(', ')})`);
    assert.deepEqual(porusenia, [], `axe-core ${kde}`);
}

// The browsers side by side, each its tests in turn.
describe('the page', {concurrency: true}, () => {
    for (const [nazov, druh, cesta] of Prehliadace) {
        if (!cesta) continue;
        describe(nazov, {concurrency: 1}, () => {
            let prehliadac;
            let zaloha;
            let stranok = 0;
            const spusti = async () => {
                prehliadac = await spustiPrehliadac(druh, cesta);
                // A tab kept open for the whole run: Firefox drops its window with the last tab,
                // and opens a new tab beside the selected one, which must still be there.
                zaloha = await prehliadac.newPage();
            };
            before(spusti);
            after(async () => prehliadac && prehliadac.close());
            // A fresh browser every so many pages: Firefox slows down past a couple of hundred
            // pages, each with its worker and module, until pages no longer load in time.
            const otvor = async (sirka) => {
                if (++stranok % 60 == 0) {
                    await prehliadac.close();
                    await spusti();
                }
                await zaloha.bringToFront();
                return novaStranka(prehliadac, sirka);
            };
            const meno = nazov.toLowerCase();

            for (const {nazov: pripad, vstup: subor, zadania} of Pripady) {
                test(`links of both forms give the console program's bytes: ${pripad}`, async () => {
                    const ocakavane = akoKonzola(subor, zadania);
                    for (const adresaOdkazu of [odkaz(subor, zadania), odkazDotazom(subor, zadania)]) {
                        const {strana, problemy} = await otvor();
                        await strana.goto(adresaOdkazu);
                        // A link without entries waits for them: the input ends by its button.
                        if (!zadania) {
                            await cakaNaVstup(strana);
                            await strana.click('#koniec-vstupu');
                        }
                        const beh = await koniecBehu(strana);
                        assert.equal(beh.vystup, ocakavane.vystup);
                        assert.equal(beh.kod, ocakavane.kod);
                        const subor = await stiahnute(strana, '#stiahnut');
                        assert.equal(subor.nazov, 'vystup.txt');
                        assert.equal(subor.text, ocakavane.vystup);
                        assert.deepEqual(problemy, []);
                        await strana.close();
                    }
                });
            }

            test('a link\'s entries are a pipe: when they run out, the input ends', async () => {
                for (const zadania of ['abc\n', 'abc', '-1\n-7', 'abc\n\n', '99999999999']) {
                    const ocakavane = akoKonzola(pribaleny, akoRiadky(zadania));
                    assert.equal(ocakavane.kod, 1);
                    for (const adresaOdkazu of [odkaz(pribaleny, zadania), odkazDotazom(pribaleny, zadania)]) {
                        const {strana} = await otvor();
                        await strana.goto(adresaOdkazu);
                        const beh = await koniecBehu(strana);
                        assert.equal(beh.vystup, ocakavane.vystup, `entries ${JSON.stringify(zadania)}`);
                        assert.equal(beh.kod, 1);
                        await strana.close();
                    }
                }
            });

            test('the bundled run is the fixture, byte for byte, and ends with status 0', async () => {
                const {strana} = await otvor();
                await strana.goto(odkaz(pribaleny, '2'));
                const beh = await koniecBehu(strana);
                assert.equal(beh.vystup, uplnyBeh);
                assert.equal(beh.kod, 0);
                await strana.close();
            });

            test('typed entries stand where the prompt was, and the transcript holds them', async () => {
                const {strana, problemy} = await otvor();
                await strana.goto(adresa);
                assert.equal(await strana.$eval('#riadok', (pole) => pole.disabled), true,
                             'nothing can be typed while nothing waits');
                await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
                await strana.click('#spustit');
                await zadaj(strana, '-1');
                await zadaj(strana, '3');
                const beh = await koniecBehu(strana);
                const ocakavane = akoKonzola(pribaleny, '-1\n3\n');
                const prepis = ocakavane.vystup.replace('Exponent=', 'Exponent=-1\n3\n');
                assert.equal(beh.vystup, prepis);
                assert.equal(beh.kod, 0);
                assert.deepEqual(await strana.$$eval('#vystup .zadanie', (z) => z.map((e) => e.textContent)),
                                 ['-1\n', '3\n']);
                assert.equal(await strana.$('#zadane'), null);
                assert.equal(await strana.$eval('#riadok', (pole) => pole.disabled), true);
                assert.deepEqual(await stiahnute(strana, '#stiahnut'), {nazov: 'vystup.txt', text: ocakavane.vystup});
                assert.deepEqual(await stiahnute(strana, '#stiahnut-prepis'), {nazov: 'prepis.txt', text: prepis});
                assert.deepEqual(problemy, []);
                await strana.close();
            });

            test('a link without entries waits for the student\'s, with the focus on the entry line', async () => {
                const {strana} = await otvor();
                await strana.goto(odkaz(pribaleny, ''));
                await zadaj(strana, '2');
                const beh = await koniecBehu(strana);
                assert.equal(beh.vystup, uplnyBeh.replace('Exponent=', 'Exponent=2\n'));
                await strana.close();
            });

            test('the end of input, from its button, ends the run as at the end of a file', async () => {
                const {strana} = await otvor();
                await strana.goto(odkaz(pribaleny, ''));
                await cakaNaVstup(strana);
                await strana.click('#koniec-vstupu');
                const beh = await koniecBehu(strana);
                assert.equal(beh.vystup, akoKonzola(pribaleny, '').vystup);
                assert.equal(beh.kod, 1);
                await strana.close();
            });

            test('by keyboard alone: Ctrl+Enter runs, the editor keeps its focus, Escape stops', async () => {
                const {strana} = await otvor();
                await strana.goto(adresa);
                await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
                await strana.focus('#editor');
                await strana.keyboard.down('Control');
                await strana.keyboard.press('Enter');
                await strana.keyboard.up('Control');
                await cakaNaVstup(strana);
                assert.equal(await aktivny(strana), 'editor', 'the page takes no focus from the editor');
                assert.equal(await strana.$eval('#editor', (pole) => pole.value), pribaleny);
                await strana.keyboard.press('Escape');
                await koniecBehu(strana, 'zastaveny');
                assert.equal(await strana.$eval('#stav', (p) => p.textContent), 'Beh bol zastaveny.');
                await strana.close();
            });

            test('the end of a run says its status in words and colour, 0 and 1 apart', async () => {
                const stavy = {};
                for (const [subor, kod] of [[pribaleny, 0], [NieStvorcova, 1]]) {
                    const {strana} = await otvor();
                    await strana.goto(odkaz(subor, '2'));
                    assert.equal((await koniecBehu(strana)).kod, kod);
                    stavy[kod] = await strana.$eval('#stav', (p) => ({
                        text: p.textContent, trieda: p.className, farba: getComputedStyle(p).color,
                    }));
                    // The console shows its end, a fatal message among it.
                    assert.ok(await strana.$eval('#vystup',
                                                 (pre) => pre.scrollTop + pre.clientHeight >= pre.scrollHeight - 2));
                    await strana.close();
                }
                assert.equal(stavy[0].text, 'Program skoncil uspesne, s kodom 0.');
                assert.equal(stavy[1].text, 'Program skoncil s chybou, s kodom 1. ' +
                                            'Prva nacitana matica nie je stvorcova a neda sa umocnit!');
                assert.notEqual(stavy[0].farba, stavy[1].farba);
                assert.deepEqual([stavy[0].trieda, stavy[1].trieda], ['ok', 'chyba']);
            });

            // Chromium refuses a worker to a page opened as a file; a site without its module
            // fails the same way in every browser.
            const bezModulu = [['a site without its module', async () => {
                const koren = fs.mkdtempSync(path.join(os.tmpdir(), 'matice-bez-modulu-'));
                fs.cpSync(stranka, koren, {recursive: true});
                for (const subor of ['matice.wasm', 'matice-prenosna.wasm']) fs.rmSync(path.join(koren, subor));
                const bez = await spustiServer(koren);
                return {adresa: bez.adresa, koniec: () => { bez.server.close(); fs.rmSync(koren, {recursive: true}); }};
            }]];
            if (druh == 'chrome') {
                bezModulu.push(['a page opened as a file', async () => ({
                    adresa: url.pathToFileURL(path.join(stranka, 'index.html')).href, koniec: () => {},
                })]);
            }
            for (const [pripad, priprav] of bezModulu) {
                test(`${pripad}: the page says how to serve it, its run ends, and Spustit works`, async () => {
                    const {adresa: kde, koniec} = await priprav();
                    try {
                        const {strana} = await otvor();
                        await strana.goto(kde);
                        await strana.$eval('#editor', (pole) => { pole.value = '1 1\n1\n0 0\n'; });
                        for (let pokus = 0; pokus < 2; ++pokus) {
                            await strana.click('#spustit');
                            await koniecBehu(strana, 'zlyhanie');
                            assert.match(await strana.$eval('#stav', (p) => p.textContent),
                                         /^Program sa nepodarilo spustit .*python3 -m http\.server --bind 127\.0\.0\.1 8000/);
                            assert.equal(await strana.$eval('#spustit', (b) => b.disabled), false);
                            await strana.evaluate(() => { document.getElementById('vystup').dataset.stav = ''; });
                        }
                        if (kde.startsWith('file:'))
                            assert.equal(await strana.$eval('#bez-servera', (p) => p.hidden), false);
                        await strana.close();
                    } finally {
                        koniec();
                    }
                });
            }

            test('a 100 x 100 exercise travels in a short link and runs again to the same bytes', async () => {
                const subor = maticaCislic(100);
                const {strana} = await otvor();
                await strana.goto(adresa);
                await nastavEditor(strana, subor);
                await strana.click('#spustit');
                await zadaj(strana, '2');
                await koniecBehu(strana);
                await strana.click('#odkaz');
                await cakajNaOdkaz(strana);
                const novy = await strana.$eval('#adresa-odkazu', (pole) => pole.value);
                assert.ok(novy.startsWith(adresa + '#cvicenie='), novy.slice(0, 100));
                assert.ok(novy.length < 8000, `a link of ${novy.length} characters`);
                // The field fits the page.
                const pole = await strana.$eval('#adresa-odkazu', (p) => p.getBoundingClientRect().right);
                assert.ok(pole <= 1280);
                await strana.close();

                const ocakavane = akoKonzola(subor, '2\n');
                const druha = await otvor();
                await druha.strana.goto(novy);
                const beh = await koniecBehu(druha.strana);
                assert.equal((await stiahnute(druha.strana, '#stiahnut')).text, ocakavane.vystup);
                assert.equal(beh.kod, ocakavane.kod);
                assert.deepEqual(druha.problemy, []);
                await druha.strana.close();
            });

            test('an exercise too large for a link goes as a file, which Otvorit subor takes back', async () => {
                const subor = velkaMatica(60, 777);
                const {strana} = await otvor();
                await strana.goto(odkaz(subor, '-3\n1'));
                await koniecBehu(strana);
                await strana.click('#odkaz');
                await strana.waitForSelector('#velke-cvicenie:not([hidden])');
                assert.equal(await strana.$eval('#riadok-odkazu', (r) => r.hidden), true);
                assert.match(await strana.$eval('#velke-cvicenie', (p) => p.textContent), /najviac 8000/);
                const cvicenie = await stiahnute(strana, '#stiahnut-cvicenie');
                assert.equal(cvicenie.nazov, 'cvicenie.json');
                await strana.close();

                const priecinok = fs.mkdtempSync(path.join(os.tmpdir(), 'matice-cvicenie-'));
                try {
                    const cestaSuboru = path.join(priecinok, cvicenie.nazov);
                    fs.writeFileSync(cestaSuboru, cvicenie.text, 'latin1');
                    const druha = await otvor();
                    await druha.strana.goto(adresa);
                    await druha.strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
                    const vyber = await druha.strana.$('#vyber-suboru');
                    await vyber.uploadFile(cestaSuboru);
                    const beh = await koniecBehu(druha.strana);
                    const ocakavane = akoKonzola(subor, '-3\n1\n');
                    assert.equal(beh.vystup, ocakavane.vystup);
                    assert.equal(beh.kod, ocakavane.kod);
                    assert.equal(await druha.strana.$eval('#editor', (p) => p.value), subor);
                    await druha.strana.close();
                } finally {
                    fs.rmSync(priecinok, {recursive: true, force: true});
                }
            });

            test('Kopirovat copies the link, or selects it where the Clipboard API is missing', async () => {
                for (const schranka of [true, false]) {
                    const {strana} = await otvor();
                    await strana.evaluateOnNewDocument((schranka) => {
                        const skopirovane = [];
                        Object.defineProperty(window, 'skopirovane', {value: skopirovane});
                        Object.defineProperty(Navigator.prototype, 'clipboard', {
                            configurable: true,
                            get: () => (schranka ? {writeText: async (text) => { skopirovane.push(text); }}
                                                 : undefined),
                        });
                    }, schranka);
                    await strana.goto(odkaz(pribaleny, '2'));
                    await koniecBehu(strana);
                    await strana.click('#odkaz');
                    await cakajNaOdkaz(strana);
                    await strana.click('#kopirovat');
                    await strana.waitForFunction(() => document.getElementById('stav-odkazu').textContent);
                    const {hodnota, sprava, vyber} = await strana.evaluate(() => {
                        const pole = document.getElementById('adresa-odkazu');
                        return {hodnota: pole.value, sprava: document.getElementById('stav-odkazu').textContent,
                                vyber: [pole.selectionStart, pole.selectionEnd]};
                    });
                    if (schranka) {
                        assert.deepEqual(await strana.evaluate(() => skopirovane), [hodnota]);
                        assert.equal(sprava, 'Odkaz je skopirovany.');
                    } else {
                        assert.deepEqual(vyber, [0, hodnota.length]);
                        assert.match(sprava, /^Odkaz je (skopirovany|oznaceny: skopirujte ho klavesmi Ctrl\+C)\.$/);
                    }
                    await strana.close();
                }
            });

            test('Tab reaches every control, and each shows its focus', async () => {
                const {strana} = await otvor();
                await strana.goto(odkaz(pribaleny, ''));
                await cakaNaVstup(strana);
                // From the top of the page, once through it (past its end the focus leaves the page).
                await strana.click('h1');
                const navstivene = new Set();
                for (let i = 0; i < 30; ++i) {
                    await strana.keyboard.press('Tab');
                    const {id, obrys} = await strana.evaluate(() => ({
                        id: document.activeElement.id,
                        obrys: getComputedStyle(document.activeElement).outlineStyle,
                    }));
                    if (!id && navstivene.size > 0) break;
                    if (!id) continue;
                    navstivene.add(id);
                    assert.notEqual(obrys, 'none', `#${id} shows no focus`);
                }
                for (const id of ['editor', 'otvorit', 'povodny', 'zastavit', 'vystup', 'riadok',
                                  'odoslat', 'koniec-vstupu', 'odkaz'])
                    assert.ok(navstivene.has(id), `Tab never reaches #${id}: ${[...navstivene]}`);
                await strana.close();
            });

            test('Stop ends a long power at once, clears its progress and says so beside the console', async () => {
                const {strana, problemy} = await otvor();
                await strana.goto(adresa);
                await nastavEditor(strana, velkaMatica(240));
                await strana.click('#spustit');
                await zadaj(strana, '100000');
                await strana.waitForFunction(() => document.getElementById('priebeh').textContent.includes('Mocnina:'),
                                             {timeout: 60000});
                assert.equal(await strana.$eval('#vystup', (pre) => pre.dataset.stav), 'bezi');
                await strana.click('#zastavit');
                assert.equal(await strana.$eval('#vystup', (pre) => pre.dataset.stav), 'zastaveny');
                const stav = await strana.evaluate(() => {
                    const p = document.getElementById('stav');
                    const obdlznik = p.getBoundingClientRect();
                    return {text: p.textContent, trieda: p.className, priebeh: document.getElementById('priebeh').textContent,
                            viditelny: obdlznik.top >= 0 && obdlznik.bottom <= innerHeight};
                });
                assert.deepEqual(stav, {text: 'Beh bol zastaveny.', trieda: 'zastaveny', priebeh: '', viditelny: true});
                // The page runs again after a stop.
                await strana.$eval('#editor', (pole, text) => { pole.value = text; }, pribaleny);
                await strana.click('#spustit');
                await zadaj(strana, '2');
                const beh = await koniecBehu(strana);
                assert.equal(beh.vystup, uplnyBeh.replace('Exponent=', 'Exponent=2\n'));
                assert.deepEqual(problemy, []);
                await strana.close();
            });

            test('an output longer than the console keeps shows its end from a line, the download all', async () => {
                const {strana, problemy} = await otvor();
                const subor = velkaMatica(300);
                await strana.goto(odkaz(subor, '1'));
                const beh = await koniecBehu(strana);
                const ocakavane = akoKonzola(subor, '1\n');
                assert.ok(ocakavane.vystup.length > 4 * beh.vystup.length, 'the run prints far more');
                assert.ok(ocakavane.vystup.endsWith(beh.vystup), 'the console shows the end of the output');
                assert.equal(ocakavane.vystup[ocakavane.vystup.length - beh.vystup.length - 1], '\n',
                             'the console starts at a line');
                assert.equal(await strana.$eval('#orezane', (p) => p.hidden), false);
                assert.equal((await stiahnute(strana, '#stiahnut')).text, ocakavane.vystup);
                assert.deepEqual(problemy, []);
                await strana.close();
            });

            // What a pasted text may differ by and still be the same output: a terminal's copy.
            const Odpustene = ' (Vlozeny text: zadania za vyzvou a medzery na koncoch riadkov sa ' +
                              'prehliadaju; vystup zo suboru sa porovnava presne.)';
            test('one\'s own output compared: the first difference, its meaning, each line that differs', async () => {
                const {strana, problemy} = await otvor();
                await strana.goto(odkaz(pribaleny, '2'));
                await koniecBehu(strana);
                const porovnaj = async (text, ocakavany) => {
                    await strana.$eval('#moj-vystup', (pole, text) => {
                        pole.value = text;
                        pole.dispatchEvent(new Event('input'));
                    }, text);
                    await strana.evaluate(() => { document.getElementById('vysledok-porovnania').textContent = ''; });
                    await strana.click('#porovnat');
                    await strana.waitForFunction(
                        () => document.getElementById('vysledok-porovnania').textContent, {timeout: 30000});
                    assert.equal(await strana.$eval('#vysledok-porovnania', (p) => p.textContent), ocakavany);
                };
                await porovnaj(uplnyBeh, 'Vystupy su rovnake, bajt po bajte.');
                assert.equal(await strana.$eval('#rozdiel', (r) => r.hidden), true);

                await porovnaj(uplnyBeh.replace('      1.00    2.00\n', '      1.00   2.00\n'),
                               'Vystupy sa lisia: riadok 7, stlpec 14, v casti ' +
                               '"Z textoveho suboru boli nacitane matice A a KA:".' + Odpustene);
                const miesto = await strana.$eval('#miesto-rozdielu', (pre) => pre.textContent);
                assert.ok(miesto.startsWith('ocakava sa:  \u00b7\u00b7\u00b7\u00b7\u00b7\u00b71.00' +
                                            '\u00b7\u00b7\u00b7\u00b72.00\u21b5\n'), miesto);
                assert.match(miesto, /\n {26}\^$/);
                assert.match(await strana.$eval('#vyznam-rozdielu', (p) => p.textContent),
                             /^Vyznam: Pole je o 1 stlpec uzsie/);
                assert.deepEqual(await strana.$$eval('#rozdielne-riadky tbody tr',
                                                     (r) => r.map((t) => [...t.cells].map((c) => c.textContent))),
                                 [['7', '\u00b7'.repeat(6) + '1.00' + '\u00b7'.repeat(4) + '2.00\u21b5',
                                   '\u00b7'.repeat(6) + '1.00' + '\u00b7'.repeat(3) + '2.00\u21b5']]);

                // The blanks at the line's end forgiven, the last line break is still missing.
                await porovnaj(uplnyBeh.slice(0, -1), 'Vystupy sa lisia: riadok 49, stlpec 36, ' +
                               'v casti "Matica KA *= KA je:".' + Odpustene);
                assert.match(await strana.$eval('#vyznam-rozdielu', (p) => p.textContent),
                             /chyba zalomenie riadku\. Pri kopirovani z konzoly/);

                // A terminal's copy of the run: the entry after the prompt, no blanks at the lines'
                // ends.
                const kopia = uplnyBeh.replace('Exponent=\n', 'Exponent=2\n\n').replace(/ +\n/g, '\n');
                await porovnaj(kopia, 'Vystupy su rovnake, ak sa prehliadnu zadania napisane za vyzvou ' +
                               'a medzery na koncoch riadkov, ktore terminal pri kopirovani meni. ' +
                               'Presne, bajt po bajte, porovna vystup otvoreny zo suboru.');
                // A line missing is one row, not every later line different.
                await porovnaj(kopia.replace('Matica B = A + A je:\n', ''),
                               'Vystupy sa lisia: riadok 19, stlpec 1, v casti "Matica B = A + A je:".' + Odpustene);
                assert.deepEqual(await strana.$$eval('#rozdielne-riadky tbody tr',
                                                     (r) => r.map((t) => [...t.cells].map((c) => c.textContent))),
                                 [['19', 'Matica\u00b7B\u00b7=\u00b7A\u00b7+\u00b7A\u00b7je:\u21b5', '(chyba)']]);
                assert.match(await strana.$eval('#vyznam-rozdielu', (p) => p.textContent),
                             /^Vyznam: Chyba cely riadok "Matica\u00b7B/);

                // A file's own bytes, CR LF included, which a pasted text cannot carry.
                const priecinok = fs.mkdtempSync(path.join(os.tmpdir(), 'matice-porovnanie-'));
                try {
                    const subor = path.join(priecinok, 'vystup.txt');
                    fs.writeFileSync(subor, uplnyBeh.replace(/\n/g, '\r\n'), 'latin1');
                    // The field holds the text pasted before: emptied, it shows when the file is read.
                    await strana.evaluate(() => {
                        document.getElementById('vysledok-porovnania').textContent = '';
                        document.getElementById('moj-vystup').value = '';
                    });
                    await (await strana.$('#vyber-vystupu')).uploadFile(subor);
                    await strana.waitForFunction(
                        () => document.getElementById('moj-vystup').value.length > 0);
                    await strana.click('#porovnat');
                    await strana.waitForFunction(
                        () => document.getElementById('vysledok-porovnania').textContent);
                    assert.match(await strana.$eval('#vyznam-rozdielu', (p) => p.textContent),
                                 /^Vyznam: Riadky koncia znakmi CR LF/);
                    // The carriage return's mark stands in a font the page has: a letter pair.
                    assert.deepEqual(await strana.$$eval('#miesto-rozdielu abbr.cr', (a) => a.map((e) => e.textContent)),
                                     ['CR']);
                } finally {
                    fs.rmSync(priecinok, {recursive: true, force: true});
                }
                assert.deepEqual(problemy, []);
                await strana.close();
            });

            test('markup in a link\'s file and entries is shown as text and runs nothing', async () => {
                const znacky = '<img src=x onerror=alert(1)>';
                for (const adresaOdkazu of [odkaz(znacky + '\n', '<script>alert(2)</script>\n' + znacky),
                                            odkazDotazom(znacky + '\n', '<script>alert(2)</script>\n')]) {
                    const {strana, problemy} = await otvor();
                    await strana.goto(adresaOdkazu);
                    const beh = await koniecBehu(strana);
                    assert.equal(beh.kod, 1);
                    assert.equal(await strana.$eval('#editor', (pole) => pole.value), znacky + '\n');
                    assert.equal(await strana.$$eval('img, script:not([src])', (prvky) => prvky.length), 0);
                    assert.deepEqual(problemy, []);
                    await strana.close();
                }
            });

            test('a damaged link says so and leaves the bundled file', async () => {
                const {strana} = await otvor();
                await strana.goto(adresa + '#cvicenie=nie-je-to-cvicenie');
                await strana.waitForFunction(() => document.getElementById('stav').textContent.includes('poskodeny'));
                assert.equal(await strana.$eval('#editor', (pole) => pole.value), pribaleny);
                await strana.close();
            });

            test('a browser without WebAssembly is told so', async () => {
                const {strana} = await otvor();
                await strana.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
                await strana.goto(adresa);
                await strana.waitForSelector('#bez-wasm:not([hidden])');
                assert.equal(await strana.$eval('#spustit', (b) => b.disabled), true);
                await strana.close();
            });

            test('a browser without SIMD128 runs the module built without it, to the same bytes', async () => {
                for (const bezSimd of [true, false]) {
                    const {strana, problemy} = await otvor();
                    if (bezSimd) {
                        await strana.evaluateOnNewDocument(() => {
                            const validate = WebAssembly.validate;
                            // The page's probe is the one module here with a v128 result type (0x7b).
                            WebAssembly.validate = (bajty) => !new Uint8Array(bajty).includes(0x7b) && validate(bajty);
                        });
                    }
                    await strana.goto(odkaz(pribaleny, '2'));
                    const beh = await koniecBehu(strana);
                    assert.equal(await strana.$eval('#vystup', (pre) => pre.dataset.modul),
                                 bezSimd ? 'prenosny' : 'simd128');
                    assert.equal(await strana.$eval('#bez-simd', (p) => p.hidden), !bezSimd);
                    assert.equal(beh.vystup, uplnyBeh);
                    assert.equal(beh.kod, 0);
                    assert.deepEqual(problemy, []);
                    await strana.close();
                }
            });

            // A 30 x 30 exercise at each width: at load, waiting for an entry, after the run, after
            // an error. Screenshots kept as artifacts.
            for (const sirka of [360, 1280, 2560]) {
                test(`no sideways scroll of the page at ${sirka} px, and text of 14 px at least`, async () => {
                    const subor = velkaMatica(30, 99);
                    const {strana} = await otvor(sirka);
                    await strana.goto(adresa);
                    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
                    await bezBocnehoPosunu(strana, sirka, 'at load');
                    await snimka(strana, `${meno}-${sirka}-nacitana`);
                    const najmensie = await strana.evaluate(() => {
                        let najmensie = Infinity;
                        for (const prvok of document.querySelectorAll('body *')) {
                            const maText = [...prvok.childNodes].some((u) => u.nodeType == 3 && u.data.trim());
                            if (prvok.getClientRects().length == 0) continue;
                            if (maText || ['INPUT', 'TEXTAREA'].includes(prvok.tagName))
                                najmensie = Math.min(najmensie, parseFloat(getComputedStyle(prvok).fontSize));
                        }
                        return najmensie;
                    });
                    if (sirka == 360) assert.ok(najmensie >= 14, `text of ${najmensie} px`);

                    await chod(strana, odkaz(subor, ''));
                    await cakaNaVstup(strana);
                    await bezBocnehoPosunu(strana, sirka, 'waiting for an entry');
                    await snimka(strana, `${meno}-${sirka}-caka`);
                    await zadaj(strana, '2');
                    await koniecBehu(strana);
                    await bezBocnehoPosunu(strana, sirka, 'after a run');
                    const konzola = await strana.$eval('#vystup', (pre) => pre.clientWidth);
                    assert.ok(konzola >= sirka - 72, `a console of ${konzola} px takes the width there is`);
                    await snimka(strana, `${meno}-${sirka}-po-behu`);

                    await chod(strana, odkaz(NieStvorcova, '2'));
                    await koniecBehu(strana);
                    await bezBocnehoPosunu(strana, sirka, 'after an error');
                    await snimka(strana, `${meno}-${sirka}-chyba`);
                    await strana.close();
                });
            }

            if (druh == 'chrome') {
                test('axe-core finds no violation at load, waiting for an entry, after a message', async () => {
                    const {strana} = await otvor();
                    await strana.goto(adresa);
                    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
                    await kontrolaAxe(strana, 'at load');
                    await chod(strana, odkaz(pribaleny, ''));
                    await cakaNaVstup(strana);
                    await kontrolaAxe(strana, 'waiting for an entry');
                    await chod(strana, odkaz(NieStvorcova, '2'));
                    await koniecBehu(strana);
                    await kontrolaAxe(strana, 'after a run that ended with a message');
                    await strana.close();
                });
            }
        });
    }
});
