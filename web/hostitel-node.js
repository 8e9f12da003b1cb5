// The program's host under node: its folder is its script's, whose inputs/MATICE.TXT it reads
// through the host's own files, and standard error is a terminal where node's is one.
if (typeof process == 'object' && process.versions && process.versions.node) {
    Module.cestaProgramu = __filename;
    Module.chybovyTerminal = require('tty').isatty(2);
}
