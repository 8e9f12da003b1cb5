// The checker's page of a class's results, opened from its file in headless Chromium and
// Firefox as a teacher opens it: it loads nothing from anywhere and runs nothing, whatever a
// submission printed or is named; its table shows each result; it fits a narrow screen.
//   MATICE_SKUSKA     the checker
//   MATICE_PROGRAM    this program, a correct submission
//   MATICE_CHYBNY     the faulty programs' build (a fault by its file name)
//   MATICE_CHROMIUM, MATICE_FIREFOX   the browsers (either may be missing)
//   MATICE_SNIMKY     where the screenshots go (artifacts, not compared)
'use strict';

const {describe, test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const url = require('node:url');
const {ovladac, spustiPrehliadac} = require('../../prehliadac/prehliadace.js');

ovladac();
const Prehliadace = [['Chromium', 'chrome', process.env.MATICE_CHROMIUM],
                     ['Firefox', 'firefox', process.env.MATICE_FIREFOX]];
if (!Prehliadace.some(([, , cesta]) => cesta)) {
    console.log('skipped: neither chromium nor firefox-esr is installed');
    process.exit(77);
}

// A submission's name that is markup, and one whose output is.
const Znacky = '<img src=x onerror=alert(3)>';
let koren;
let stranka;
before(() => {
    koren = fs.mkdtempSync(path.join(os.tmpdir(), 'matice-sprava-'));
    const odovzdaj = (meno, nazov, zdroj) => {
        fs.mkdirSync(path.join(koren, 'trieda', meno), {recursive: true});
        fs.copyFileSync(zdroj, path.join(koren, 'trieda', meno, nazov));
        fs.chmodSync(path.join(koren, 'trieda', meno, nazov), 0o755);
    };
    odovzdaj('Jan Nov\u00e1k', 'a.out', process.env.MATICE_PROGRAM);
    odovzdaj(Znacky, 'znacky', process.env.MATICE_CHYBNY);
    stranka = path.join(koren, 'vysledky.html');
    const beh = childProcess.spawnSync(process.env.MATICE_SKUSKA,
                                       ['--trieda', path.join(koren, 'trieda'), '--pripad', 'uplny_beh',
                                        '--pripad', 'chyba_prva_nie_stvorcova', '--html', stranka,
                                        '--bez-izolacie'],
                                       {encoding: 'utf8'});
    assert.equal(beh.status, 1, beh.stderr);
});
after(() => koren && fs.rmSync(koren, {recursive: true, force: true}));

describe('the class\'s page', {concurrency: true}, () => {
    for (const [nazov, druh, cesta] of Prehliadace) {
        if (!cesta) continue;
        test(`${nazov}: from its file, nothing loaded or run, every result in its cell`, async () => {
            const prehliadac = await spustiPrehliadac(druh, cesta);
            try {
                const strana = await prehliadac.newPage();
                const problemy = [];
                const poziadavky = [];
                strana.on('dialog', (dialog) => {
                    problemy.push('dialog: ' + dialog.message());
                    dialog.dismiss();
                });
                strana.on('pageerror', (chyba) => problemy.push('page error: ' + chyba.message));
                strana.on('request', (poziadavka) => poziadavky.push(poziadavka.url()));
                await strana.setViewport({width: 360, height: 800});
                const adresa = url.pathToFileURL(stranka).href;
                await strana.goto(adresa, {waitUntil: 'load'});
                const obsah = await strana.evaluate(() => ({
                    skripty: document.scripts.length,
                    obrazky: document.images.length,
                    riadky: [...document.querySelectorAll('tbody tr')].map(
                        (r) => [...r.cells].map((c) => c.textContent)),
                    triedy: [...document.querySelectorAll('tbody tr')].map(
                        (r) => [...r.cells].slice(3).map((c) => c.className)),
                    nadpisy: [...document.querySelectorAll('h2')].map((h) => h.textContent),
                    podrobnosti: [...document.querySelectorAll('pre')].map((p) => p.textContent).join('\n'),
                    siroka: document.documentElement.scrollWidth,
                }));
                assert.equal(obsah.skripty, 0);
                assert.equal(obsah.obrazky, 0);
                assert.deepEqual(obsah.riadky, [[Znacky, '1', '1', 'R', '\u2713'],
                                                ['Jan Nov\u00e1k', '2', '0', '\u2713', '\u2713']]);
                assert.deepEqual(obsah.triedy, [['zle', 'ok'], ['ok', 'ok']]);
                assert.deepEqual(obsah.nadpisy, [Znacky, 'Jan Nov\u00e1k']);
                assert.match(obsah.podrobnosti, /<script>alert\(1\)<\/script><img\u00b7src=x/);
                assert.ok(obsah.siroka <= 360, `the page is ${obsah.siroka} px wide at 360 px`);
                assert.deepEqual(poziadavky.filter((p) => p != adresa), []);
                assert.deepEqual(problemy, []);
                fs.mkdirSync(process.env.MATICE_SNIMKY, {recursive: true});
                await strana.screenshot({path: path.join(process.env.MATICE_SNIMKY, `sprava-${druh}.png`),
                                         fullPage: true});
            } finally {
                await prehliadac.close();
            }
        });
    }
});
