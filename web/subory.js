// Files and the clipboard: what the page hands to the browser to save, a file opened into the
// editor (an exercise's file runs it), and the link copied.
'use strict';

function ulozSubor(casti, nazov, typ) {
    const odkaz = document.createElement('a');
    odkaz.href = URL.createObjectURL(new Blob(casti, {type: typ}));
    odkaz.download = nazov;
    odkaz.click();
    setTimeout(() => URL.revokeObjectURL(odkaz.href), 60000);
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
