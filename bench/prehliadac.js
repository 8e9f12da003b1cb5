// The program in a browser beside the native program and the same module under node, and the
// SIMD128 products beside the portable ones in the same browser, round by round in turn; every
// figure is a median with its range, beside the processor. The native program and node run on
// one CPU (taskset); so does the module in the page, on one thread, but the browser runs on
// that CPU and one more: its own threads (its main one, the page's compositor, the compiler's)
// on the same CPU as the module made single rounds vary threefold.
//   MATICE_STRANKA      the built site (build-web/site)
//   MATICE_SUCIN_WEB    the products' module, sucin_web.js with its .wasm
//   MATICE_NATIVNY      the native program (build/bin/matice), optional
//   MATICE_UZOL         the same build's program for node (bin/matice.js), optional
//   MATICE_CHROMIUM     the browser
//   MATICE_CPU          the CPU to run on (2 unless given), MATICE_KOL the rounds (5)
//   MATICE_CPU_PREHLIADACA  the browser's CPUs (MATICE_CPU and the next one unless given)
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {spustiServer} = require('../prehliadac/server.js');
const {spustiPrehliadac} = require('../prehliadac/prehliadace.js');

const cpu = process.env.MATICE_CPU || '2';
const cpuPrehliadaca = process.env.MATICE_CPU_PREHLIADACA || `${cpu},${Number(cpu) + 1}`;
const kol = Number(process.env.MATICE_KOL || 5);
const Exponent = '5\n';

function procesor() {
    const text = fs.readFileSync('/proc/cpuinfo', 'utf8');
    const pole = (meno) => (text.match(new RegExp(`^${meno}\\s*: (.*)$`, 'm')) || [])[1];
    const priznaky = (pole('flags') || '').split(' ');
    const sady = ['avx2', 'avx512f'].filter((sada) => priznaky.includes(sada)).join(' ');
    return `${pole('model name')}, family ${pole('cpu family')} model ${pole('model')} (${sady})`;
}

// The large case: a 1000 x 1000 real and a 500 x 500 complex section, numbers as people write
// them, the same on every run.
function velkyVstup() {
    let stav = 1;
    const nahodne = () => {
        stav = (stav * 48271) % 2147483647;
        return stav / 2147483647;
    };
    const cislo = () => (nahodne() * 2e4 - 1e4).toFixed([0, 2, 5][Math.floor(nahodne() * 3)]);
    const riadky = ['1000 1000'];
    for (let i = 0; i < 1000; ++i) riadky.push(Array.from({length: 1000}, cislo).join(' '));
    riadky.push('500 500');
    for (let i = 0; i < 500; ++i)
        riadky.push(Array.from({length: 500}, () => cislo() + '+' + cislo().replace('-', '') + 'i')
                        .join(' '));
    return riadky.join('\n') + '\n';
}

function median(casy) {
    const s = [...casy].sort((a, b) => a - b);
    return {median: s[Math.floor(s.length / 2)], min: s[0], max: s[s.length - 1]};
}

function popis({median: m, min, max}, jednotka) {
    return `${m.toFixed(jednotka == 's' ? 3 : 4)} ${jednotka} [${min.toFixed(3)}-${max.toFixed(3)}]`;
}

// One run of a program in the folder (the native one, or the module under node) on the CPU,
// its output to a file: seconds and the output's size.
function behProgramu(priecinok, program) {
    const vystup = fs.openSync(path.join(priecinok, 'vystup.txt'), 'w');
    const zaciatok = process.hrtime.bigint();
    childProcess.spawnSync('taskset', ['-c', cpu, ...program],
                           {input: Exponent, stdio: ['pipe', vystup, 'inherit']});
    const sekundy = Number(process.hrtime.bigint() - zaciatok) / 1e9;
    fs.closeSync(vystup);
    return {sekundy, bajtov: fs.statSync(path.join(priecinok, 'vystup.txt')).size};
}

// One run in the page, from the start button to the end of the run, as the page marks them:
// the module's load and compile, the run, and the output on the page. Seconds and the size of
// the output.
async function behVStranke(prehliadac, adresa, vstup) {
    const strana = await prehliadac.newPage();
    await strana.goto(adresa);
    await strana.waitForFunction(() => document.getElementById('editor').value.length > 0);
    await strana.$eval('#editor', (pole, text) => { pole.value = text; }, vstup);
    await strana.click('#spustit');
    await strana.waitForSelector('#riadok:not([disabled])');
    await strana.type('#riadok', Exponent.trim());
    await strana.keyboard.press('Enter');
    await strana.waitForSelector('#vystup[data-stav="hotovo"]', {timeout: 600000});
    const sekundy = await strana.evaluate(
        () => performance.measure('beh', 'matice-start', 'matice-koniec').duration / 1000);
    const bajtov = Number(await strana.$eval('#vystup', (konzola) => konzola.dataset.bajtov));
    await strana.close();
    return {sekundy, bajtov};
}

async function sucinyVPrehliadaci(prehliadac) {
    const {server, adresa} = await spustiServer(process.env.MATICE_SUCIN_WEB);
    const strana = await prehliadac.newPage();
    const riadky = [];
    let hotovo;
    const koniec = new Promise((h) => { hotovo = h; });
    strana.on('console', (sprava) => {
        const text = sprava.text();
        if (!text.startsWith('{')) return;
        const riadok = JSON.parse(text);
        if (riadok.hotovo) hotovo(); else riadky.push(riadok);
    });
    await strana.goto(adresa + 'sucin_web.html');
    await koniec;
    await strana.close();
    server.close();
    return riadky;
}

function vypisCelyBeh(casy) {
    console.log(`\nthe whole run, 1000 x 1000 real and 500 x 500 complex, exponent 5, ${kol} rounds:`);
    const stranka = median(casy.stranka);
    console.log(`  in the page (load, run, output on the page): ${popis(stranka, 's')}, ` +
                `${casy.bajtov.stranka} bytes`);
    for (const [druh, nazov] of [['uzol', 'the module under node'], ['nativny', 'native']]) {
        if (casy[druh].length == 0) continue;
        const beh = median(casy[druh]);
        console.log(`  ${(nazov + ', output to a file:').padEnd(44)} ${popis(beh, 's')}, ` +
                    `${casy.bajtov[druh]} bytes; the page takes ` +
                    `${(stranka.median / beh.median).toFixed(2)} times as long`);
    }
}

async function main() {
    const wrapper = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'matice-bench-')), 'chromium');
    fs.writeFileSync(wrapper,
                     `#!/bin/sh\nexec taskset -c ${cpuPrehliadaca} ${process.env.MATICE_CHROMIUM} "$@"\n`,
                     {mode: 0o755});
    const prehliadac = await spustiPrehliadac('chrome', wrapper);
    console.log(`processor: ${procesor()}`);
    console.log(`native program on CPU ${cpu}; ${await prehliadac.version()} on CPUs ` +
                `${cpuPrehliadaca}; node ${process.version}`);

    const vstup = velkyVstup();
    const {server, adresa} = await spustiServer(process.env.MATICE_STRANKA);
    // The programs beside the page, each in a folder of its own with the same input.
    const programy = {};
    for (const [druh, premenna, subor] of [['nativny', 'MATICE_NATIVNY', 'matice'],
                                           ['uzol', 'MATICE_UZOL', 'matice.js']]) {
        const zdroj = process.env[premenna];
        if (!zdroj || !fs.existsSync(zdroj)) {
            console.log(`${premenna} was not found: the page without it`);
            continue;
        }
        const priecinok = fs.mkdtempSync(path.join(os.tmpdir(), `matice-${druh}-`));
        fs.copyFileSync(zdroj, path.join(priecinok, subor));
        fs.chmodSync(path.join(priecinok, subor), 0o755);
        fs.mkdirSync(path.join(priecinok, 'inputs'));
        fs.writeFileSync(path.join(priecinok, 'inputs', 'MATICE.TXT'), vstup);
        const program = druh == 'uzol' ? [process.execPath, path.join(priecinok, subor)]
                                       : [path.join(priecinok, subor)];
        programy[druh] = {priecinok, program};
    }
    const casy = {nativny: [], uzol: [], stranka: [], bajtov: {}};
    // MATICE_KOL=0: the products alone. The three in turn, round by round.
    for (let k = 0; k < kol; ++k) {
        for (const [druh, {priecinok, program}] of Object.entries(programy)) {
            const beh = behProgramu(priecinok, program);
            casy[druh].push(beh.sekundy);
            casy.bajtov[druh] = beh.bajtov;
        }
        const beh = await behVStranke(prehliadac, adresa, vstup);
        casy.stranka.push(beh.sekundy);
        casy.bajtov.stranka = beh.bajtov;
    }
    server.close();
    for (const {priecinok} of Object.values(programy))
        fs.rmSync(priecinok, {recursive: true, force: true});
    if (kol > 0) vypisCelyBeh(casy);

    console.log('\nproducts in the same browser, one thread (median [min-max] ms):');
    const riadky = await sucinyVPrehliadaci(prehliadac);
    for (const riadok of riadky) {
        const druhy = riadky.find((r) => r.sucin == riadok.sucin && r.n == riadok.n && r.sada != riadok.sada);
        const pomer = riadok.sada == 'SIMD128' ? `, ${(druhy.median_ms / riadok.median_ms).toFixed(2)}x the portable` : '';
        console.log(`  ${riadok.sucin} n = ${riadok.n} ${riadok.sada}: ${riadok.median_ms.toFixed(3)} ` +
                    `[${riadok.min_ms.toFixed(3)}-${riadok.max_ms.toFixed(3)}] over ${riadok.kol}${pomer}`);
    }
    await prehliadac.close();
    fs.rmSync(path.dirname(wrapper), {recursive: true, force: true});
}

main().catch((chyba) => {
    console.error(chyba);
    process.exit(1);
});
