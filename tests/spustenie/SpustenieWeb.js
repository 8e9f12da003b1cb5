// The runner of the WebAssembly tests under node (SpustenieWeb.cpp calls it): runs the
// command from `pracovny` in a session of its own, `vstup` (bytes) as all of its standard
// input, its standard output as `vystup` (the order of Vystup in Spustenie.h) asks, and keeps
// what it printed in Module.poslednyBeh; returns its exit status, -1 for a signal, -2 killed
// at the limit.
Module.maticeSpusti = function (prikaz, pracovny, vstup, vystup, sekund) {
    const presmerovanie = [
        '',                         // Rura
        '1<"$MATICE_NA_CITANIE"',   // LenNaCitanie
        '1>&4 4>&-',                // ZatvorenaRura
        '1>/dev/full',              // PlnyDisk
        '1>&-',                     // Zatvoreny
    ][vystup];
    // A pipe whose only reader is closed before the program starts: a FIFO opened for reading
    // and writing, then for writing alone, and the first one closed.
    const rura = vystup == 2
        ? 'd=$(mktemp -d) && mkfifo "$d/r" && exec 3<>"$d/r" 4>"$d/r" 3<&- && rm -r "$d" && '
        : '';
    const beh = require('child_process').spawnSync(
        '/bin/sh', ['-c', rura + 'exec "$@" ' + presmerovanie, 'sh'].concat(prikaz), {
            cwd: pracovny,
            input: vstup,
            env: Object.assign({}, process.env, {MATICE_NA_CITANIE: prikaz[prikaz.length - 1]}),
            detached: true,
            timeout: sekund * 1000,
            killSignal: 'SIGKILL',
            maxBuffer: 1 << 30,
        });
    Module.poslednyBeh = [beh.stdout || Buffer.alloc(0), beh.stderr || Buffer.alloc(0)];
    if (beh.error && beh.error.code == 'ETIMEDOUT') return -2;
    return beh.status === null ? -1 : beh.status;
};
