// The page: the input file in an editor, a console like a terminal's for one run at a time
// (pracovnik.js runs the program in a worker), Stop, the output and the transcript to
// download, and links that carry an exercise. Whatever comes from a link, a file or an entry
// is data: it reaches the page only as text.
'use strict';

// The messages between the page and the worker, by kind.
const Druh = Object.freeze({
    spusti: 'spusti', vstup: 'vstup', koniecVstupu: 'koniecVstupu',
    vystup: 'vystup', chyby: 'chyby', caka: 'caka', koniec: 'koniec', zlyhanie: 'zlyhanie',
});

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

const kodovac = new TextEncoder();

// The console keeps the end of the output, up to this many characters, as a terminal keeps its
// last lines: a 1000 x 1000 run prints some 110 million, far more than a page can lay out in
// time. The downloads hold all of it.
const NajviacZnakov = 1 << 18;

// A link longer than this is not offered as a link: e-mail and chat programs cut or refuse
// longer ones. The exercise is offered as a file instead.
const NajdlhsiOdkaz = 8000;
// What starts an exercise in a link's fragment (which never reaches a server), and what marks
// a file of an exercise.
const PredponaOdkazu = '#cvicenie=';
const ZnackaCvicenia = 'matice-cvicenie';

// The README's command that serves the site.
const PomocSoServerom = 'Stranku otvorte cez webovy server, nie ako subor, napriklad prikazom ' +
    '"cd build-web/site && python3 -m http.server --bind 127.0.0.1 8000", a potom adresu ' +
    'http://127.0.0.1:8000/.';

let povodnySubor = '';
let simd = true;   // whether the browser runs the module built with SIMD128
let beh = null;    // the run on the page, running or ended

// Whether the student is typing in a field of the page other than the entry line: the page
// never takes the focus from there.
function pisePrave() {
    const aktivny = document.activeElement;
    return aktivny !== riadok && aktivny !== null &&
           (aktivny.tagName == 'TEXTAREA' || aktivny.tagName == 'INPUT');
}

function spoj(casti, bajtov) {
    const spolu = new Uint8Array(bajtov);
    let kde = 0;
    for (const kus of casti) {
        spolu.set(kus, kde);
        kde += kus.length;
    }
    return spolu;
}

function ulozSubor(casti, nazov, typ) {
    const odkaz = document.createElement('a');
    odkaz.href = URL.createObjectURL(new Blob(casti, {type: typ}));
    odkaz.download = nazov;
    odkaz.click();
    setTimeout(() => URL.revokeObjectURL(odkaz.href), 60000);
}

// The last line of the console that holds anything: the message of a run that ended in one.
function poslednyRiadok() {
    const riadky = konzola.textContent.slice(-4096).split('\n');
    for (let i = riadky.length - 1; i >= 0; --i)
        if (riadky[i].trim()) return riadky[i].trim();
    return '';
}

// One run: its worker, its output as it came, its entries, and what the console shows of it.
class Beh {
    constructor(zadania, rura) {
        this.zadania = zadania;      // every entry of the run, for a link to it
        this.rura = rura;            // the input ends after the first entries
        this.bezi = true;
        this.spusteny = false;       // the program has been heard from
        this.caka = false;           // the program waits for an entry
        this.zadavane = false;       // an entry was typed in the entry line
        this.kusy = [];              // every byte of standard output
        this.prepis = [];            // the same, with the entries where they were made
        this.noveKusy = [];          // output since it was last put on the page
        this.novychBajtov = 0;
        this.dekoder = new TextDecoder();
        this.casovac = null;
        this.chyby = '';             // the end of standard error, for the progress line
        this.zobrazenych = 0;        // characters in the console
        this.pracovnik = null;
    }

    // A run's marks in the page's performance timeline, from the start to its end:
    // 'matice-start' and 'matice-koniec' (the benchmark reads them).
    zacni() {
        performance.mark('matice-start');
        konzola.textContent = '';
        orezane.hidden = true;
        delete konzola.dataset.kod;
        konzola.dataset.stav = 'bezi';
        konzola.dataset.modul = simd ? 'simd128' : 'prenosny';
        priebeh.textContent = '';
        this.oznam('Program bezi.', '');
        stiahnut.hidden = true;
        stiahnutPrepis.hidden = true;
        spustit.disabled = true;
        zastavit.disabled = false;
        this.nastavCakanie(false);
        try {
            this.pracovnik = new Worker('pracovnik.js');
        } catch (chyba) {
            this.zlyhaj(chyba.message);
            return;
        }
        this.pracovnik.onmessage = (udalost) => this.sprava(udalost.data);
        this.pracovnik.onerror = (udalost) => {
            udalost.preventDefault();
            this.zlyhaj(udalost.message || 'pracovnik.js');
        };
        this.pracovnik.postMessage({
            druh: Druh.spusti,
            modul: simd ? 'matice.js' : 'matice-prenosna.js',
            subor: editor.value,
            zadania: kodovac.encode(this.zadania),
            rura: this.rura,
        });
    }

    sprava(sprava) {
        if (!this.bezi) return;
        if (sprava.druh != Druh.zlyhanie) this.spusteny = true;
        if (sprava.druh == Druh.vystup) {
            this.pridajVystup(sprava.bajty);
        } else if (sprava.druh == Druh.chyby) {
            this.pridajChyby(sprava.bajty);
        } else if (sprava.druh == Druh.caka) {
            this.zobrazVystup();
            this.nastavCakanie(true);
        } else if (sprava.druh == Druh.koniec) {
            const kod = sprava.kod;
            if (kod == 0) {
                this.ukonci('hotovo', 'Program skoncil uspesne, s kodom 0.', 'ok', kod);
            } else {
                this.ukonci('hotovo', `Program skoncil s chybou, s kodom ${kod}.`, 'chyba', kod);
            }
        } else if (sprava.druh == Druh.zlyhanie) {
            this.zlyhaj(sprava.sprava);
        }
    }

    // A module that never ran was not served as a site: the page says how to serve it.
    zlyhaj(dovod) {
        const sprava = this.spusteny ? `Program zlyhal: ${dovod}`
                                     : `Program sa nepodarilo spustit (${dovod}). ${PomocSoServerom}`;
        this.ukonci('zlyhanie', sprava, 'chyba');
    }

    oznam(text, trieda) {
        stav.textContent = text;
        stav.className = trieda;
    }

    // The entry line is usable only while the program waits, so that nothing typed is lost;
    // the focus goes there then, unless the student is typing elsewhere on the page.
    nastavCakanie(caka) {
        this.caka = caka;
        riadok.disabled = !caka;
        odoslat.disabled = !caka;
        koniecVstupu.disabled = !caka;
        if (!caka) return;
        this.oznam('Program caka na vstup.', '');
        if (!pisePrave()) riadok.focus();
    }

    pridajVystup(bajty) {
        this.kusy.push(bajty);
        this.prepis.push(bajty);
        this.noveKusy.push(bajty);
        this.novychBajtov += bajty.length;
        if (this.casovac === null) this.casovac = setTimeout(() => this.zobrazVystup(), 100);
    }

    // Output goes onto the page in batches, a few times a second, however it comes; of a
    // batch longer than the console keeps, only its end is decoded.
    zobrazVystup() {
        clearTimeout(this.casovac);
        this.casovac = null;
        if (this.novychBajtov == 0) return;
        let bajty = spoj(this.noveKusy, this.novychBajtov);
        this.noveKusy = [];
        this.novychBajtov = 0;
        const dole = konzola.scrollTop + konzola.clientHeight >= konzola.scrollHeight - 4;
        let odRiadku = true;
        if (bajty.length > NajviacZnakov) {
            const od = bajty.length - NajviacZnakov;
            odRiadku = bajty[od - 1] == 10;
            bajty = bajty.subarray(od);
            this.dekoder = new TextDecoder();
            konzola.textContent = '';
            this.zobrazenych = 0;
            orezane.hidden = false;
        }
        this.pripis(document.createTextNode(this.dekoder.decode(bajty, {stream: true})), odRiadku);
        if (dole) konzola.scrollTop = konzola.scrollHeight;
    }

    // Appends to the console, then drops its beginning past what it keeps, up to a line
    // break, so that the console starts at a line (odRiadku: whether it does already).
    pripis(uzol, odRiadku = true) {
        konzola.append(uzol);
        this.zobrazenych += uzol.textContent.length;
        let navyse = Math.max(0, this.zobrazenych - NajviacZnakov);
        let poRiadku = odRiadku;  // whether what has been dropped so far ends a line
        while (navyse > 0 || !poRiadku) {
            const prvy = konzola.firstChild;
            if (!prvy) return;
            orezane.hidden = false;
            const text = prvy.textContent;
            const zlom = text.indexOf('\n', Math.max(navyse, 1) - 1);
            if (zlom >= 0 && zlom + 1 < text.length) {
                prvy.textContent = text.slice(zlom + 1);
                this.zobrazenych -= zlom + 1;
                return;
            }
            this.zobrazenych -= text.length;
            navyse = Math.max(0, navyse - text.length);
            poRiadku = zlom >= 0;
            prvy.remove();
        }
    }

    // Standard error as a terminal shows it: a line that a carriage return starts again
    // replaces the one before it (the power's progress), and one that it blanks out is gone.
    pridajChyby(bajty) {
        this.chyby = (this.chyby + new TextDecoder().decode(bajty)).slice(-4096);
        const riadky = this.chyby.split(/\r|\n/);
        if (this.chyby.endsWith('\n')) riadky.pop();
        const posledny = riadky.length ? riadky[riadky.length - 1] : '';
        priebeh.textContent = posledny.trim() ? posledny : '';
    }

    // An entry stands in the console where it was typed, as a terminal echoes it.
    zadaj(text) {
        if (!this.caka) return;
        this.zobrazVystup();
        const zadanie = document.createElement('span');
        zadanie.className = 'zadanie';
        zadanie.textContent = text;
        this.pripis(zadanie);
        konzola.scrollTop = konzola.scrollHeight;
        const bajty = kodovac.encode(text);
        this.zadavane = true;
        this.prepis.push(bajty);
        this.zadania += text;
        this.nastavCakanie(false);
        this.oznam('Program bezi.', '');
        this.pracovnik.postMessage({druh: Druh.vstup, bajty});
    }

    ukonciVstup() {
        if (!this.caka) return;
        this.nastavCakanie(false);
        this.oznam('Program bezi.', '');
        this.pracovnik.postMessage({druh: Druh.koniecVstupu});
    }

    // The end is said where the eye is: beside the console, which shows the end of the output
    // (a fatal message among it).
    ukonci(stavBehu, sprava, trieda, kod) {
        performance.mark('matice-koniec');
        const bolVoVstupe = document.activeElement === riadok;
        this.bezi = false;
        if (this.pracovnik) this.pracovnik.terminate();
        this.zobrazVystup();
        const zvysok = this.dekoder.decode();
        if (zvysok) this.pripis(document.createTextNode(zvysok));
        this.nastavCakanie(false);
        priebeh.textContent = '';
        // A run that ended in a message says it beside its status, for the eye and for a
        // screen reader, which does not read the console out.
        const posledny = trieda == 'chyba' && kod !== undefined ? poslednyRiadok() : '';
        this.oznam(posledny ? `${sprava} ${posledny}` : sprava, trieda);
        if (kod !== undefined) konzola.dataset.kod = String(kod);
        konzola.dataset.stav = stavBehu;
        stiahnut.hidden = false;
        stiahnutPrepis.hidden = false;
        spustit.disabled = false;
        zastavit.disabled = true;
        konzola.scrollTop = konzola.scrollHeight;
        stav.scrollIntoView({block: 'nearest'});
        // The entry line, disabled now, had the focus: it goes to the run's button.
        if (bolVoVstupe || (this.zadavane && document.activeElement === document.body))
            spustit.focus();
    }
}

// A run of the editor's file. With entries as a pipe, the input ends after them; without,
// the program waits for the student's.
function spustiProgram(zadania = '', rura = false) {
    if (beh && beh.bezi) beh.ukonci('zastaveny', 'Beh bol zastaveny.', 'zastaveny');
    beh = new Beh(zadania, rura);
    beh.zacni();
}

// An exercise from a link or a file: its entries are lines (the last one too, with or without
// its line break), and the input ends after them, as a pipe's does.
function spustiCvicenie(vstup, zadania) {
    editor.value = vstup;
    if (zadania && !zadania.endsWith('\n')) zadania += '\n';
    spustiProgram(zadania || '', Boolean(zadania));
}

function zastav() {
    if (beh && beh.bezi) beh.ukonci('zastaveny', 'Beh bol zastaveny.', 'zastaveny');
}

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

async function kopirujOdkaz() {
    try {
        await navigator.clipboard.writeText(adresaOdkazu.value);
        stavOdkazu.textContent = 'Odkaz je skopirovany.';
    } catch (chyba) {
        // No Clipboard API (or no permission): the link selected, copied by the older command
        // where it works, or left for Ctrl+C.
        adresaOdkazu.focus();
        adresaOdkazu.select();
        let skopirovany = false;
        try {
            skopirovany = document.execCommand('copy');
        } catch (chyba) {
            skopirovany = false;
        }
        stavOdkazu.textContent = skopirovany ? 'Odkaz je skopirovany.'
                                             : 'Odkaz je oznaceny: skopirujte ho klavesmi Ctrl+C.';
    }
}

async function otvorSubor(subor) {
    const text = await subor.text();
    if (text.trimStart().startsWith('{')) {
        try {
            const cvicenie = JSON.parse(text);
            if (cvicenie && cvicenie[ZnackaCvicenia] && typeof cvicenie.vstup == 'string') {
                spustiCvicenie(cvicenie.vstup, typeof cvicenie.zadania == 'string' ? cvicenie.zadania : '');
                return;
            }
        } catch (chyba) {
            // Not an exercise: the file is an input file like any other.
        }
    }
    editor.value = text;
}

// The student's output beside the last run's, compared by the checker's own code in a module
// of its own (porovnanie.js), loaded when it is first asked for.
let modulPorovnania = null;
let vystupZoSuboru = null;  // the bytes of an opened file, while the field shows them

function nacitajPorovnanie() {
    if (!modulPorovnania) {
        modulPorovnania = new Promise((hotovo, zle) => {
            const skript = document.createElement('script');
            skript.src = 'porovnanie.js';
            skript.onload = () => MaticePorovnanie().then(hotovo, zle);
            skript.onerror = () => zle(new Error('porovnanie.js'));
            document.head.append(skript);
        });
        modulPorovnania.catch(() => { modulPorovnania = null; });
    }
    return modulPorovnania;
}

async function porovnaj() {
    const vysledok = prvok('vysledok-porovnania');
    const rozdiel = prvok('rozdiel');
    rozdiel.hidden = true;
    vysledok.className = '';
    if (!beh || beh.bezi || konzola.dataset.stav != 'hotovo') {
        vysledok.textContent = 'Najprv program spustite a nechajte ho skoncit: porovnava sa ' +
            's vystupom posledneho behu.';
        return;
    }
    const ocakavany = spoj(beh.kusy, beh.kusy.reduce((spolu, kus) => spolu + kus.length, 0));
    const zoSuboru = vystupZoSuboru !== null;
    const skutocny = zoSuboru ? vystupZoSuboru : kodovac.encode(prvok('moj-vystup').value);
    let modul;
    try {
        modul = await nacitajPorovnanie();
    } catch (chyba) {
        vysledok.textContent = `Porovnanie sa nepodarilo nacitat (${chyba.message}).`;
        vysledok.className = 'chyba';
        return;
    }
    const e = modul._malloc(ocakavany.length + 1);
    const r = modul._malloc(skutocny.length + 1);
    modul.HEAPU8.set(ocakavany, e);
    modul.HEAPU8.set(skutocny, r);
    // A pasted text is a terminal's copy: the entries typed after the prompt and the blanks at
    // the lines' ends are not held against it. A file is compared as it is.
    const v = JSON.parse(modul.UTF8ToString(
        modul._PorovnajVystupy(e, ocakavany.length, r, skutocny.length, zoSuboru ? 0 : 1)));
    modul._free(e);
    modul._free(r);
    if (v.rovnake) {
        vysledok.textContent = v.presne ? 'Vystupy su rovnake, bajt po bajte.'
            : 'Vystupy su rovnake, ak sa prehliadnu zadania napisane za vyzvou a medzery na ' +
              'koncoch riadkov, ktore terminal pri kopirovani meni. Presne, bajt po bajte, ' +
              'porovna vystup otvoreny zo suboru.';
        vysledok.className = 'ok';
        return;
    }
    vysledok.textContent = `Vystupy sa lisia: riadok ${v.riadok}, stlpec ${v.stlpec}` +
        (v.nadpis ? `, v casti "${v.nadpis}".` : '.') +
        (zoSuboru ? '' : ' (Vlozeny text: zadania za vyzvou a medzery na koncoch riadkov sa ' +
                         'prehliadaju; vystup zo suboru sa porovnava presne.)');
    vysledok.className = 'chyba';
    let vyznam = v.vyznam;
    if (!zoSuboru && v.pricina == 'chyba_zalomenie_na_konci')
        vyznam += ' Pri kopirovani z konzoly sa posledne zalomenie casto strati: otvorte vystup ' +
                  'zo suboru.';
    ukazZnacky(prvok('miesto-rozdielu'), v.miesto);
    prvok('vyznam-rozdielu').textContent = vyznam ? `Vyznam: ${vyznam}` : '';
    const riadky = prvok('rozdielne-riadky').tBodies[0];
    riadky.textContent = '';
    for (const [cislo, cisloProgramu, ocakava, vypisal] of v.riadky) {
        const riadok = riadky.insertRow();
        riadok.insertCell().textContent = cislo ? String(cislo) : `(vas ${cisloProgramu})`;
        for (const text of [ocakava, vypisal]) ukazZnacky(riadok.insertCell(), text);
    }
    rozdiel.hidden = false;
}

// A line with its visible blanks, the carriage return's mark as a letter pair that every font
// has (its own symbol is missing from many).
function ukazZnacky(kam, text) {
    kam.textContent = '';
    const kusy = text.split('\u240d');
    kusy.forEach((kus, i) => {
        if (i > 0) {
            const cr = document.createElement('abbr');
            cr.className = 'cr';
            cr.title = 'CR (navrat voza)';
            cr.textContent = 'CR';
            kam.append(cr);
        }
        kam.append(kus);
    });
}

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
