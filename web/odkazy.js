// Exercises in links: an input file and its entries in a link's fragment, deflated, which the
// page opens with; a file of an exercise where the link would be too long.
'use strict';

// A link longer than this is not offered as a link: e-mail and chat programs cut or refuse
// longer ones. The exercise is offered as a file instead.
const NajdlhsiOdkaz = 8000;
// What starts an exercise in a link's fragment (which never reaches a server), and what marks
// a file of an exercise.
const PredponaOdkazu = '#cvicenie=';
const ZnackaCvicenia = 'matice-cvicenie';

// The exercise as the link's fragment: its JSON, deflated by the browser's own compression,
// in base64url.
async function zakoduj(cvicenie) {
    const prud = new Blob([JSON.stringify(cvicenie)]).stream()
        .pipeThrough(new CompressionStream('deflate-raw'));
    const bajty = new Uint8Array(await new Response(prud).arrayBuffer());
    let text = '';
    for (let i = 0; i < bajty.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bajty.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

async function dekoduj(kod) {
    const text = atob(kod.replace(/-/g, '+').replace(/_/g, '/'));
    const bajty = Uint8Array.from(text, (znak) => znak.charCodeAt(0));
    const prud = new Blob([bajty]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const cvicenie = JSON.parse(await new Response(prud).text());
    if (typeof cvicenie.vstup != 'string') throw new Error('no input file');
    return {vstup: cvicenie.vstup, zadania: typeof cvicenie.zadania == 'string' ? cvicenie.zadania : ''};
}

// What the page opens with: an exercise in the fragment, one in today's query form, or the
// bundled file.
async function otvorOdkaz() {
    if (location.hash.startsWith(PredponaOdkazu)) {
        try {
            const cvicenie = await dekoduj(location.hash.slice(PredponaOdkazu.length));
            spustiCvicenie(cvicenie.vstup, cvicenie.zadania);
        } catch (chyba) {
            editor.value = povodnySubor;
            stav.textContent = 'Odkaz je poskodeny, cvicenie sa z neho nepodarilo nacitat.';
            stav.className = 'chyba';
        }
        return;
    }
    const parametre = new URLSearchParams(location.search);
    if (parametre.has('vstup')) {
        spustiCvicenie(parametre.get('vstup'), parametre.get('zadania') || '');
    } else {
        editor.value = povodnySubor;
    }
}

function cvicenie() {
    return {vstup: editor.value, zadania: beh ? beh.zadania : ''};
}

async function urobOdkaz() {
    const adresa = location.origin + location.pathname + PredponaOdkazu + await zakoduj(cvicenie());
    const velke = prvok('velke-cvicenie');
    const priliDlhy = adresa.length > NajdlhsiOdkaz;
    prvok('zdielanie').hidden = false;
    prvok('riadok-odkazu').hidden = priliDlhy;
    velke.hidden = !priliDlhy;
    prvok('stiahnut-cvicenie').hidden = !priliDlhy;
    stavOdkazu.textContent = '';
    if (priliDlhy) {
        velke.textContent = `Cvicenie je na odkaz prilis velke: odkaz by mal ${adresa.length} znakov, ` +
            `e-mail a chat spolahlivo prenesu najviac ${NajdlhsiOdkaz}. Stiahnite ho ako subor ` +
            'a otvorte ho tlacidlom Otvorit subor.';
        return;
    }
    adresaOdkazu.value = adresa;
    adresaOdkazu.focus();
    adresaOdkazu.select();
}
