// The run and its console view: one run at a time in a worker (pracovnik.js), its output as it
// comes, the entries typed at its prompt, Stop, and what the console and the status say of it.
'use strict';

const kodovac = new TextEncoder();

// The console keeps the end of the output, up to this many characters, as a terminal keeps its
// last lines: a 1000 x 1000 run prints some 110 million, far more than a page can lay out in
// time. The downloads hold all of it.
const NajviacZnakov = 1 << 18;

let beh = null;    // the run on the page, running or ended
let simd = true;   // whether the browser runs the module built with SIMD128

// Whether the student is typing in a field of the page other than the entry line: the page
// never takes the focus from there.
function pisePrave() {
    const aktivny = document.activeElement;
    return aktivny !== riadok && aktivny !== null &&
           (aktivny.tagName == 'TEXTAREA' || aktivny.tagName == 'INPUT');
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
        delete konzola.dataset.bajtov;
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
        // The whole output's size, which the console, keeping only its end, does not show.
        konzola.dataset.bajtov = String(this.kusy.reduce((spolu, kus) => spolu + kus.length, 0));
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
