// The page: the input file in an editor, a console like a terminal's for one run at a time
// (pracovnik.js runs the program in a worker), Stop, the output and the transcript to
// download, and links that carry an exercise. Whatever comes from a link, a file or an entry
// is data: it reaches the page only as text.
// The page's scripts, each a concern: protokol.js (shared with the worker), beh.js,
// odkazy.js, subory.js, porovnavanie.js, and this one, the start-up: the page's elements, the
// controls wired to them, and the first run's setting.
'use strict';

const prvok = (id) => document.getElementById(id);
const editor = prvok('editor');
const konzola = prvok('vystup');
const priebeh = prvok('priebeh');
const stav = prvok('stav');
const spustit = prvok('spustit');
const zastavit = prvok('zastavit');
const orezane = prvok('orezane');
const riadok = prvok('riadok');
const odoslat = prvok('odoslat');
const koniecVstupu = prvok('koniec-vstupu');
const stiahnut = prvok('stiahnut');
const stiahnutPrepis = prvok('stiahnut-prepis');
const adresaOdkazu = prvok('adresa-odkazu');
const stavOdkazu = prvok('stav-odkazu');

// The README's command that serves the site.
const PomocSoServerom = 'Stranku otvorte cez webovy server, nie ako subor, napriklad prikazom ' +
    '"cd build-web/site && python3 -m http.server --bind 127.0.0.1 8000", a potom adresu ' +
    'http://127.0.0.1:8000/.';

let povodnySubor = '';

prvok('porovnat').addEventListener('click', porovnaj);
prvok('moj-vystup').addEventListener('input', () => { vystupZoSuboru = null; });
prvok('otvorit-vystup').addEventListener('click', () => prvok('vyber-vystupu').click());
prvok('vyber-vystupu').addEventListener('change', async (udalost) => {
    const subor = udalost.target.files[0];
    udalost.target.value = '';
    if (!subor) return;
    // The file's own bytes are compared (CR LF included); the field shows them as text.
    vystupZoSuboru = new Uint8Array(await subor.arrayBuffer());
    prvok('moj-vystup').value = new TextDecoder().decode(vystupZoSuboru);
});

prvok('zadanie').addEventListener('submit', (udalost) => {
    udalost.preventDefault();
    if (!beh) return;
    beh.zadaj(riadok.value + '\n');
    riadok.value = '';
});
koniecVstupu.addEventListener('click', () => beh && beh.ukonciVstup());
spustit.addEventListener('click', () => spustiProgram());
zastavit.addEventListener('click', zastav);
// The files are made when they are asked for: handing a large output to the browser as a file
// takes seconds, which the end of every run would otherwise wait for.
stiahnut.addEventListener('click', () => ulozSubor(beh.kusy, 'vystup.txt', 'text/plain'));
stiahnutPrepis.addEventListener('click', () => ulozSubor(beh.prepis, 'prepis.txt', 'text/plain'));
prvok('povodny').addEventListener('click', () => { editor.value = povodnySubor; });
prvok('otvorit').addEventListener('click', () => prvok('vyber-suboru').click());
prvok('vyber-suboru').addEventListener('change', (udalost) => {
    const subor = udalost.target.files[0];
    if (subor) otvorSubor(subor);
    udalost.target.value = '';
});
prvok('odkaz').addEventListener('click', urobOdkaz);
prvok('kopirovat').addEventListener('click', kopirujOdkaz);
prvok('stiahnut-cvicenie').addEventListener('click', () => {
    const obsah = JSON.stringify(Object.assign({[ZnackaCvicenia]: 1}, cvicenie()));
    ulozSubor([obsah], 'cvicenie.json', 'application/json');
});
// Ctrl+Enter runs and Escape stops, wherever the focus is.
document.addEventListener('keydown', (udalost) => {
    if (udalost.key == 'Enter' && (udalost.ctrlKey || udalost.metaKey)) {
        udalost.preventDefault();
        if (!spustit.disabled) spustiProgram();
    } else if (udalost.key == 'Escape' && beh && beh.bezi) {
        udalost.preventDefault();
        zastav();
    }
});
window.addEventListener('hashchange', otvorOdkaz);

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
    if (location.protocol == 'file:') {
        const upozornenie = prvok('bez-servera');
        upozornenie.textContent = 'Stranka je otvorena ako subor: prehliadac v nej program ' +
            'nemusi spustit. ' + PomocSoServerom;
        upozornenie.hidden = false;
    }
    try {
        const odpoved = await fetch('inputs/MATICE.TXT');
        if (odpoved.ok) povodnySubor = await odpoved.text();
    } catch (chyba) {
        // Opened from a file: no bundled input, the editor starts empty.
    }
    await otvorOdkaz();
}
zacni();
