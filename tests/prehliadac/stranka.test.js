// The page in headless Chromium, driven through the DevTools protocol, against the built site
// served on 127.0.0.1: what the console shows is, byte for byte, what the program prints
// under node for the same file and entries (the end-to-end tests hold that one to the
// fixtures), and the bundled run is the fixture itself.
//   MATICE_STRANKA    the built site
//   MATICE_PROGRAM    the program's build for node
//   MATICE_CHROMIUM   the browser
//   MATICE_SNIMKA     where the screenshot of a finished page goes
//   MATICE_UPLNY_BEH  the fixture of the bundled run with entry 2
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {chromium} = require('playwright-core');
const {spustiServer} = require('./server.js');

const stranka = process.env.MATICE_STRANKA;
const pribaleny = fs.readFileSync(path.join(stranka, 'inputs', 'MATICE.TXT'), 'utf8');

let server;
let adresa;
let prehliadac;

before(async () => {
    ({server, adresa} = await spustiServer(stranka));
    prehliadac = await chromium.launch({
        executablePath: process.env.MATICE_CHROMIUM,
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'],
    });
});

after(async () => {
    if (prehliadac) await prehliadac.close();
    if (server) server.close();
});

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

function odkaz(subor, zadania) {
    return adresa + '?' + new URLSearchParams({vstup: subor, zadania}).toString();
}

async function novaStranka() {
    const strana = await prehliadac.newPage();
    const problemy = [];
    strana.on('dialog', (dialog) => {
        problemy.push('dialog: ' + dialog.message());
        dialog.dismiss();
    });
    strana.on('pageerror', (chyba) => problemy.push('page error: ' + chyba.message));
    return {strana, problemy};
}

async function koniecBehu(strana) {
    await strana.waitForSelector('#vystup[data-stav="hotovo"]', {timeout: 120000});
    return strana.$eval('#vystup', (pre) => ({vystup: pre.textContent, kod: Number(pre.dataset.kod)}));
}

// The download of the output: the file that its link saves.
async function stiahnute(strana) {
    const [subor] = await Promise.all([strana.waitForEvent('download'), strana.click('#stiahnut')]);
    return fs.readFileSync(await subor.path(), 'latin1');
}

const Stvorcova = '2 2\n1 2\n3 4\n2 2\n1+1i 2\n-1i 1\n';
const PrvaSekcia = '2 2\n1 2\n3 4\n';
// Each as a link: the file, the entries, and what the run is about. The files and entries of
// the program's own end-to-end tests (tests/program_test.cpp), and a few more.
const Pripady = [
    ['the bundled file, entry 2', pribaleny, '2\n'],
    ...[['an empty file', ''],
        ['the first matrix not square', '2 3\n1 2 3\n4 5 6\n'],
        ['an unreadable column count', '2 x\n1 2 3 4\n'],
        ['an unreadable row count', 'x 2\n'],
        ['the first matrix incomplete', '2 2\n1 2\n3\n'],
        ['a letter for a number', '2 2\n1 2\nx 4\n'],
        ['a decimal comma', '2 2\n1,5 2\n3 4\n'],
        ['huge counts', '4294967295 4294967295\n1 2 3 4\n'],
        ['negative counts', '-1 -1\n1 2 3 4\n'],
        ['large counts', '70000 70000\n1 2 3 4\n'],
        ['the second matrix not square', PrvaSekcia + '2 3\n1 2 3\n4 5 6\n'],
        ['nothing after the first section', PrvaSekcia],
        ['the second matrix incomplete', PrvaSekcia + '2 2\n1+1i 2\n-1i\n'],
        ['a bad complex element', PrvaSekcia + '2 2\n1+1i x\n-1i 1\n'],
        ['a capital I', PrvaSekcia + '2 2\n1+1i 2\nI 1\n'],
        ['a real last element at the end of the file', PrvaSekcia + '2 2\n1+1i 2\n-1i 1'],
        ['huge counts of the second', PrvaSekcia + '4294967295 4294967295\n1\n'],
    ].map(([nazov, subor]) => [nazov, subor, '2\n']),
    ...['-4\n3\n', 'abc 7\n2\n', '99999999999\n1\n', '-2147483649 5\n0\n',
        '-1\nabc\n-7\n3\n'].map((zadania) => [`entries ${JSON.stringify(zadania)}`, pribaleny, zadania]),
    ...[0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 21, 112, 1003].map(
        (k) => [`exponent ${k}`, '1 1\n1\n0 0\n', `${k}\n`]),
    ['CR LF lines', Stvorcova.replace(/\n/g, '\r\n'), '1\n'],
];

for (const [nazov, subor, zadania] of Pripady) {
    test(`a link gives the console program's bytes: ${nazov}`, async () => {
        const {strana, problemy} = await novaStranka();
        await strana.goto(odkaz(subor, zadania));
        const beh = await koniecBehu(strana);
        const ocakavane = akoKonzola(subor, zadania);
        assert.equal(beh.vystup, ocakavane.vystup);
        assert.equal(beh.kod, ocakavane.kod);
        assert.equal(await stiahnute(strana), ocakavane.vystup);
        assert.deepEqual(problemy, []);
        await strana.close();
    });
}

// The entries of the end-to-end tests after which the input ends without an exponent.
for (const zadania of ['', '-1\n-7', 'abc\n\n', '99999999999']) {
    test(`the end of input after the entries ${JSON.stringify(zadania)} is as a file's end`, async () => {
        const {strana} = await novaStranka();
        await strana.goto(odkaz(pribaleny, zadania));
        await strana.waitForFunction(
            () => document.getElementById('vystup').textContent.endsWith('Exponent='));
        await strana.click('#koniec-vstupu');
        const beh = await koniecBehu(strana);
        const ocakavane = akoKonzola(pribaleny, zadania);
        assert.equal(beh.vystup, ocakavane.vystup);
        assert.equal(beh.kod, 1);
        await strana.close();
    });
}

test('the bundled run is the fixture, byte for byte, and ends with status 0', async () => {
    const {strana} = await novaStranka();
    await strana.goto(odkaz(pribaleny, '2\n'));
    const beh = await koniecBehu(strana);
    assert.equal(beh.vystup, fs.readFileSync(process.env.MATICE_UPLNY_BEH, 'latin1'));
    assert.equal(beh.kod, 0);
    await strana.screenshot({path: process.env.MATICE_SNIMKA, fullPage: true});
    await strana.close();
});

test('a non-square matrix from a link gives its message and status 1', async () => {
    const {strana} = await novaStranka();
    await strana.goto(odkaz('2 3\n1 2 3\n4 5 6\n', ''));
    const beh = await koniecBehu(strana);
    assert.ok(beh.vystup.endsWith('\n  Prva nacitana matica nie je stvorcova a neda sa umocnit!'));
    assert.equal(beh.kod, 1);
    await strana.close();
});

test('markup in a link\'s file and entries is shown as text and runs nothing', async () => {
    const {strana, problemy} = await novaStranka();
    const znacky = '<img src=x onerror=alert(1)>';
    await strana.goto(odkaz(znacky + '\n', '<script>alert(2)</script>\n' + znacky + '\n'));
    const beh = await koniecBehu(strana);
    assert.equal(beh.kod, 1);
    assert.equal(await strana.$eval('#editor', (pole) => pole.value), znacky + '\n');
    assert.match(await strana.textContent('#zadane'), /<script>alert\(2\)<\/script>/);
    assert.equal(await strana.$$eval('img, script:not([src])', (prvky) => prvky.length), 0);
    assert.deepEqual(problemy, []);
    await strana.close();
});

test('typed entries: the prompt first, a negative entry asked again, then 3', async () => {
    const {strana, problemy} = await novaStranka();
    await strana.goto(adresa);
    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
    await strana.click('#spustit');
    await strana.waitForFunction(
        () => document.getElementById('vystup').textContent.endsWith('Exponent='));
    await strana.fill('#riadok', '-1');
    await strana.press('#riadok', 'Enter');
    await strana.fill('#riadok', '3');
    await strana.press('#riadok', 'Enter');
    const beh = await koniecBehu(strana);
    const ocakavane = akoKonzola(pribaleny, '-1\n3\n');
    assert.equal(beh.vystup, ocakavane.vystup);
    assert.equal(beh.kod, 0);
    assert.deepEqual(problemy, []);
    await strana.close();
});

test('the end of input, from its button, ends the run as at the end of a file', async () => {
    const {strana} = await novaStranka();
    await strana.goto(adresa);
    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
    await strana.click('#spustit');
    await strana.waitForFunction(
        () => document.getElementById('vystup').textContent.endsWith('Exponent='));
    await strana.click('#koniec-vstupu');
    const beh = await koniecBehu(strana);
    const ocakavane = akoKonzola(pribaleny, '');
    assert.equal(beh.vystup, ocakavane.vystup);
    assert.equal(beh.kod, 1);
    await strana.close();
});

// A matrix whose powers neither grow nor die out for a long while: a long power.
function velkaMatica(n) {
    let stav = 12345;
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

test('a large run prints while it runs, shows its progress, and Stop ends it at once', async () => {
    const {strana, problemy} = await novaStranka();
    await strana.goto(adresa);
    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
    await strana.fill('#editor', velkaMatica(240));
    await strana.click('#spustit');
    await strana.waitForFunction(
        () => document.getElementById('vystup').textContent.endsWith('Exponent='));
    await strana.fill('#riadok', '100000');
    await strana.press('#riadok', 'Enter');
    await strana.waitForFunction(() => document.getElementById('priebeh').textContent.includes('Mocnina:'),
                                 null, {timeout: 60000});
    assert.equal(await strana.getAttribute('#vystup', 'data-stav'), 'bezi');
    const vypisane = await strana.$eval('#vystup', (pre) => pre.textContent);
    assert.ok(vypisane.includes('Exponent='), 'the loaded matrices and the prompt are on the page');
    await strana.click('#zastavit');
    assert.equal(await strana.getAttribute('#vystup', 'data-stav'), 'zastaveny');
    assert.equal(await strana.textContent('#stav'), 'Beh bol zastaveny.');
    // The page runs again after a stop.
    await strana.fill('#editor', pribaleny);
    await strana.click('#spustit');
    await strana.waitForFunction(
        () => document.getElementById('vystup').textContent.endsWith('Exponent='));
    await strana.fill('#riadok', '2');
    await strana.press('#riadok', 'Enter');
    const beh = await koniecBehu(strana);
    assert.equal(beh.vystup, fs.readFileSync(process.env.MATICE_UPLNY_BEH, 'latin1'));
    assert.deepEqual(problemy, []);
    await strana.close();
});

test('an output longer than the console keeps shows its end, and the download holds all', async () => {
    const {strana, problemy} = await novaStranka();
    const subor = velkaMatica(300);
    await strana.goto(adresa);
    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
    await strana.fill('#editor', subor);
    await strana.click('#spustit');
    await strana.fill('#riadok', '1');
    await strana.press('#riadok', 'Enter');
    const beh = await koniecBehu(strana);
    const ocakavane = akoKonzola(subor, '1\n');
    assert.ok(ocakavane.vystup.length > 4 * beh.vystup.length, 'the run prints far more');
    assert.ok(ocakavane.vystup.endsWith(beh.vystup), 'the console shows the end of the output');
    assert.equal(await strana.isVisible('#orezane'), true);
    assert.equal(await stiahnute(strana), ocakavane.vystup);
    assert.deepEqual(problemy, []);
    await strana.close();
});

test('a browser without WebAssembly is told so', async () => {
    const {strana} = await novaStranka();
    await strana.addInitScript(() => { delete globalThis.WebAssembly; });
    await strana.goto(adresa);
    await strana.waitForSelector('#bez-wasm', {state: 'visible'});
    assert.equal(await strana.isDisabled('#spustit'), true);
    await strana.close();
});

test('a browser without SIMD128 runs the module built without it, to the same bytes', async () => {
    const {strana, problemy} = await novaStranka();
    await strana.addInitScript(() => {
        const validate = WebAssembly.validate;
        // The page's probe is the one module here with a v128 result type (0x7b).
        WebAssembly.validate = (bajty) => !new Uint8Array(bajty).includes(0x7b) && validate(bajty);
    });
    await strana.goto(odkaz(pribaleny, '2\n'));
    const beh = await koniecBehu(strana);
    assert.equal(await strana.getAttribute('#vystup', 'data-modul'), 'prenosny');
    assert.equal(await strana.isVisible('#bez-simd'), true);
    assert.equal(beh.vystup, fs.readFileSync(process.env.MATICE_UPLNY_BEH, 'latin1'));
    assert.equal(beh.kod, 0);
    assert.deepEqual(problemy, []);
    await strana.close();
});

test('a browser with SIMD128 runs the module built with it', async () => {
    const {strana} = await novaStranka();
    await strana.goto(odkaz(pribaleny, '2\n'));
    await koniecBehu(strana);
    assert.equal(await strana.getAttribute('#vystup', 'data-modul'), 'simd128');
    assert.equal(await strana.isVisible('#bez-simd'), false);
    await strana.close();
});
