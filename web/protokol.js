// What the page and its worker (pracovnik.js) share: the kinds of their messages, and bytes that
// come in pieces made one. Both load it first.
'use strict';

// The messages between the page and the worker, by kind: pracovnik.js says what each carries.
const Druh = Object.freeze({
    spusti: 'spusti', vstup: 'vstup', koniecVstupu: 'koniecVstupu',
    vystup: 'vystup', chyby: 'chyby', caka: 'caka', koniec: 'koniec', zlyhanie: 'zlyhanie',
});

// The pieces of bytes `casti`, `bajtov` in all, as one array.
function spoj(casti, bajtov) {
    const spolu = new Uint8Array(bajtov);
    let kde = 0;
    for (const kus of casti) {
        spolu.set(kus, kde);
        kde += kus.length;
    }
    return spolu;
}
