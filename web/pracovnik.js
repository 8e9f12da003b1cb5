// One run of the program, in a worker of its own so that the page never waits on it. The page
// sends `spusti` once, with the loader of the module that this browser runs, the input file,
// the first entries and whether the input ends after them (a link's entries are a pipe); then
// `vstup` for each entry and `koniecVstupu`. The worker sends back `vystup` and `chyby` as the
// program writes, `caka` whenever the program waits for an entry (its output up to then sent
// first), `koniec` with the status when it has ended and `zlyhanie` when it could not run. A
// run that is stopped is the worker's end.
'use strict';

// The kinds of the messages and the joining of bytes, as the page has them.
importScripts('protokol.js');

const vstup = [];          // the bytes of standard input that the program has not read yet
let koniecVstupu = false;  // no more will come
let zobud = null;          // wakes the program that waits for input
const vystup = [];         // what the program wrote and the page has not had yet
let vystupBajtov = 0;

// Standard output goes to the page in pieces of this size, and before every wait for input,
// so that the prompt stands on the page before the entry.
const Kus = 1 << 16;

function posliVystup() {
    if (vystupBajtov == 0) return;
    const bajty = spoj(vystup, vystupBajtov);
    vystup.length = 0;
    vystupBajtov = 0;
    postMessage({druh: Druh.vystup, bajty}, [bajty.buffer]);
}

// A write of the program: `pamat` is the module's memory as bytes of any type.
function zapis(pamat, od, dlzka, naChyby) {
    const bajty = new Uint8Array(pamat.buffer, pamat.byteOffset + od, dlzka).slice();
    if (naChyby) {
        posliVystup();
        postMessage({druh: Druh.chyby, bajty}, [bajty.buffer]);
        return;
    }
    vystup.push(bajty);
    vystupBajtov += dlzka;
    if (vystupBajtov >= Kus) posliVystup();
}

function pridajVstup(bajty) {
    for (const bajt of bajty) vstup.push(bajt);
    if (zobud) zobud();
}

function ukonciVstup() {
    koniecVstupu = true;
    if (zobud) zobud();
}

// The program's standard streams: input from the page, output in pieces to the page.
function nastavProudy(FS) {
    FS.init(() => (vstup.length ? vstup.shift() : koniecVstupu ? null : undefined), () => {},
            () => {});
    for (const [fd, naChyby] of [[1, false], [2, true]]) {
        const prud = FS.getStream(fd);
        prud.stream_ops = Object.assign({}, prud.stream_ops, {
            write: (stream, pamat, od, dlzka) => {
                zapis(pamat, od, dlzka, naChyby);
                return dlzka;
            },
        });
    }
}

function zlyhanie(dovod) {
    posliVystup();
    postMessage({druh: Druh.zlyhanie, sprava: String(dovod)});
}

function spusti(modul, subor, zadania, rura) {
    pridajVstup(zadania);
    if (rura) ukonciVstup();
    self.Module = {
        // The program's folder in the module's own file system, with inputs/MATICE.TXT in it.
        cestaProgramu: '/program/matice',
        chybovyTerminal: true,
        // Resolves to 1 when there is more input to read, to 0 at its end.
        cakajNaVstup: () => {
            posliVystup();
            return new Promise((hotovo) => {
                const skus = () => {
                    if (vstup.length == 0 && !koniecVstupu) return false;
                    zobud = null;
                    hotovo(vstup.length ? 1 : 0);
                    return true;
                };
                if (!skus()) {
                    zobud = skus;
                    postMessage({druh: Druh.caka});
                }
            });
        },
        preRun: [() => {
            const FS = self.Module.FS;
            FS.mkdirTree('/program/inputs');
            FS.writeFile('/program/inputs/MATICE.TXT', subor);
            nastavProudy(FS);
        }],
        // main runs once the runtime is up, as a call that may wait for input in between.
        noInitialRun: true,
        onRuntimeInitialized: bez,
        onAbort: zlyhanie,
    };
    try {
        importScripts(modul == 'matice-prenosna.js' ? modul : 'matice.js');
    } catch (chyba) {
        zlyhanie(chyba && chyba.message ? chyba.message : chyba);
    }
}

// The end of a run unwinds the module's stack with an exception of the runtime's own, which
// carries the exit status.
function jeKoniecBehu(chyba) {
    return chyba && chyba.name == 'ExitStatus';
}

function skonci(kod) {
    posliVystup();
    postMessage({druh: Druh.koniec, kod});
}

// The runtime's own start would not see the end of a main that waited for input: main is
// called here instead, and its status goes to exit, which runs what the program left for its
// end and writes out the streams. A fatal stop exits from inside main.
async function bez() {
    const modul = self.Module;
    try {
        const kod = await modul.ccall('main', 'number', ['number', 'number'], [0, 0],
                                      {async: true});
        modul._exit(kod);
        skonci(kod);
    } catch (chyba) {
        if (!jeKoniecBehu(chyba)) throw chyba;
        skonci(chyba.status);
    }
}
self.addEventListener('error', (udalost) => {
    if (jeKoniecBehu(udalost.error)) udalost.preventDefault();
});
self.addEventListener('unhandledrejection', (udalost) => {
    if (jeKoniecBehu(udalost.reason)) udalost.preventDefault();
});

self.onmessage = (udalost) => {
    const sprava = udalost.data;
    if (sprava.druh == Druh.spusti) {
        spusti(sprava.modul, sprava.subor, sprava.zadania, sprava.rura);
    } else if (sprava.druh == Druh.vstup) {
        pridajVstup(sprava.bajty);
    } else if (sprava.druh == Druh.koniecVstupu) {
        ukonciVstup();
    }
};
