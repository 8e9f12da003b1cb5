// The comparison panel: the student's output, pasted or opened from a file, beside the last
// run's, compared by the checker's own code (the module porovnanie.js).
'use strict';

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
