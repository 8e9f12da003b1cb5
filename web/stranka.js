// The page: the input file in an editor, the console of one run at a time (pracovnik.js runs
// the program in a worker), the entries, Stop, the output to download, and links that carry
// an exercise (?vstup=<the file's text>&zadania=<the entries, each ending in a line break>).
// Whatever comes from a link, a file or an entry is data: it reaches the page only as text.
'use strict';

const prvok = (id) => document.getElementById(id);
const editor = prvok('editor');
const konzola = prvok('vystup');
const priebeh = prvok('priebeh');
const stav = prvok('stav');
const zadane = prvok('zadane');
const stiahnut = prvok('stiahnut');
const spustit = prvok('spustit');
const orezane = prvok('orezane');
const zastavit = prvok('zastavit');

const kodovac = new TextEncoder();
let povodnySubor = '';
let pracovnik = null;    // the worker of the run, while it runs
let kusy = [];           // every byte of standard output, for the download
let dekoder = null;
let casovac = null;
let chyby = '';          // the end of standard error, for the progress line
let zadania = [];        // the entries of this run, for a link to it
let simd = true;         // whether the browser runs the module built with SIMD128

// The console keeps the end of the output, up to this many characters, as a terminal keeps its
// last lines: a 1000 x 1000 run prints some 110 million, far more than a page can lay out in
// time. The download holds all of it.
const NajviacZnakov = 1 << 18;
let zobrazenych = 0;
let noveKusy = [];     // output since it was last put on the page
let novychBajtov = 0;

function spoj(casti, bajtov) {
    const spolu = new Uint8Array(bajtov);
    let kde = 0;
    for (const kus of casti) {
        spolu.set(kus, kde);
        kde += kus.length;
    }
    return spolu;
}

// Output goes onto the page in batches, a few times a second, however it comes; of a batch
// longer than the console keeps, only its end is decoded.
function zobrazVystup() {
    casovac = null;
    if (novychBajtov == 0) return;
    let bajty = spoj(noveKusy, novychBajtov);
    noveKusy = [];
    novychBajtov = 0;
    const dole = konzola.scrollTop + konzola.clientHeight >= konzola.scrollHeight - 4;
    if (bajty.length > NajviacZnakov) {
        bajty = bajty.subarray(bajty.length - NajviacZnakov);
        dekoder = new TextDecoder();
        konzola.textContent = '';
        zobrazenych = 0;
        orezane.hidden = false;
    }
    const text = dekoder.decode(bajty, {stream: true});
    konzola.append(text);
    zobrazenych += text.length;
    while (zobrazenych > NajviacZnakov) {
        const prvy = konzola.firstChild;
        const navyse = zobrazenych - NajviacZnakov;
        if (prvy.data.length > navyse) {
            prvy.data = prvy.data.slice(navyse);
            zobrazenych -= navyse;
        } else {
            zobrazenych -= prvy.data.length;
            prvy.remove();
        }
        orezane.hidden = false;
    }
    if (dole) konzola.scrollTop = konzola.scrollHeight;
}

function pridajVystup(bajty) {
    kusy.push(bajty);
    noveKusy.push(bajty);
    novychBajtov += bajty.length;
    if (casovac === null) casovac = setTimeout(zobrazVystup, 100);
}

// Standard error as a terminal shows it: a line that a carriage return starts again replaces
// the one before it (the power's progress), and one that it blanks out is gone.
function pridajChyby(bajty) {
    chyby = (chyby + new TextDecoder().decode(bajty)).slice(-4096);
    const riadky = chyby.split(/\r|\n/);
    if (chyby.endsWith('\n')) riadky.pop();
    const posledny = riadky.length ? riadky[riadky.length - 1] : '';
    priebeh.textContent = posledny.trim() ? posledny : '';
}

function ukonciBeh(stavBehu, sprava, kod) {
    performance.mark('matice-koniec');
    if (pracovnik) pracovnik.terminate();
    pracovnik = null;
    zobrazVystup();
    konzola.append(dekoder.decode());
    stiahnut.hidden = false;
    stav.textContent = sprava;
    if (kod !== undefined) konzola.dataset.kod = String(kod);
    konzola.dataset.stav = stavBehu;
    spustit.disabled = false;
    zastavit.disabled = true;
}

// A run's marks in the page's performance timeline, from the start to its end: 'matice-start'
// and 'matice-koniec' (the benchmark reads them).
function spustiProgram(prveZadania) {
    performance.mark('matice-start');
    if (pracovnik) pracovnik.terminate();
    konzola.textContent = '';
    zobrazenych = 0;
    orezane.hidden = true;
    delete konzola.dataset.kod;
    konzola.dataset.stav = 'bezi';
    priebeh.textContent = '';
    stav.textContent = 'Program bezi.';
    stiahnut.hidden = true;
    kusy = [];
    dekoder = new TextDecoder();
    noveKusy = [];
    novychBajtov = 0;
    chyby = '';
    zadania = prveZadania ? [prveZadania] : [];
    ukazZadania();
    spustit.disabled = true;
    zastavit.disabled = false;
    pracovnik = new Worker('pracovnik.js');
    pracovnik.onmessage = (udalost) => {
        const sprava = udalost.data;
        if (sprava.druh == 'vystup') {
            pridajVystup(sprava.bajty);
        } else if (sprava.druh == 'chyby') {
            pridajChyby(sprava.bajty);
        } else if (sprava.druh == 'koniec') {
            ukonciBeh('hotovo', 'Program skoncil s kodom ' + sprava.kod + '.', sprava.kod);
        } else if (sprava.druh == 'zlyhanie') {
            ukonciBeh('zlyhanie', 'Program zlyhal: ' + sprava.sprava);
        }
    };
    pracovnik.onerror = (udalost) => {
        udalost.preventDefault();
        ukonciBeh('zlyhanie', 'Program sa nepodarilo spustit: ' + (udalost.message || ''));
    };
    konzola.dataset.modul = simd ? 'simd128' : 'prenosny';
    pracovnik.postMessage({
        druh: 'spusti',
        modul: simd ? 'matice.js' : 'matice-prenosna.js',
        subor: editor.value,
        zadania: kodovac.encode(prveZadania || ''),
    });
}

function ukazZadania() {
    const riadky = zadania.join('').split('\n').filter((riadok, i, vsetky) =>
        i < vsetky.length - 1 || riadok.length > 0);
    zadane.textContent = riadky.length ? 'Zadane: ' + riadky.join(' | ') : '';
}

function zadaj(text) {
    if (!pracovnik) return;
    zadania.push(text);
    ukazZadania();
    pracovnik.postMessage({druh: 'vstup', bajty: kodovac.encode(text)});
}

prvok('zadanie').addEventListener('submit', (udalost) => {
    udalost.preventDefault();
    const riadok = prvok('riadok');
    zadaj(riadok.value + '\n');
    riadok.value = '';
});
// The file is made when it is asked for: handing a large output to the browser as a file
// takes seconds, which the end of every run would otherwise wait for.
stiahnut.addEventListener('click', () => {
    const odkaz = document.createElement('a');
    odkaz.href = URL.createObjectURL(new Blob(kusy, {type: 'text/plain'}));
    odkaz.download = 'vystup.txt';
    odkaz.click();
    setTimeout(() => URL.revokeObjectURL(odkaz.href), 60000);
});
prvok('koniec-vstupu').addEventListener('click', () => {
    if (pracovnik) pracovnik.postMessage({druh: 'koniecVstupu'});
});
spustit.addEventListener('click', () => spustiProgram(''));
zastavit.addEventListener('click', () => {
    if (pracovnik) ukonciBeh('zastaveny', 'Beh bol zastaveny.');
});
prvok('povodny').addEventListener('click', () => {
    editor.value = povodnySubor;
});
prvok('vyber-suboru').addEventListener('change', (udalost) => {
    const subor = udalost.target.files[0];
    if (subor) subor.text().then((text) => { editor.value = text; });
});
prvok('odkaz').addEventListener('click', () => {
    const parametre = new URLSearchParams({vstup: editor.value, zadania: zadania.join('')});
    const adresa = prvok('adresa-odkazu');
    adresa.value = location.origin + location.pathname + '?' + parametre.toString();
    adresa.hidden = false;
    adresa.select();
});

// The smallest module with a vector instruction: a function that splats a constant into a
// v128 and counts its bits. The program's module built with SIMD128 loads only where this one
// is valid; elsewhere the page runs the one built without it.
const ModulSimd = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
                                  0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

async function zacni() {
    if (typeof WebAssembly != 'object' || typeof WebAssembly.instantiate != 'function') {
        prvok('bez-wasm').hidden = false;
        spustit.disabled = true;
        return;
    }
    simd = WebAssembly.validate(ModulSimd);
    prvok('bez-simd').hidden = simd;
    try {
        const odpoved = await fetch('inputs/MATICE.TXT');
        if (odpoved.ok) povodnySubor = await odpoved.text();
    } catch (chyba) {
        // Opened from a file: no bundled input, the editor starts empty.
    }
    const parametre = new URLSearchParams(location.search);
    if (parametre.has('vstup')) {
        editor.value = parametre.get('vstup');
        spustiProgram(parametre.get('zadania') || '');
    } else {
        editor.value = povodnySubor;
    }
}
zacni();
