// A plain static server of the folder `koren` on 127.0.0.1, for the page's tests and the
// browser's benchmark: the folder's files and nothing else, no special headers. Resolves to
// the server and its address.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const Druhy = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
               '.wasm': 'application/wasm', '.txt': 'text/plain', '.TXT': 'text/plain'};

async function spustiServer(koren) {
    const server = http.createServer((poziadavka, odpoved) => {
        const cesta = decodeURIComponent(new URL(poziadavka.url, 'http://x').pathname);
        const subor = path.join(koren, cesta.endsWith('/') ? cesta + 'index.html' : cesta);
        if (!subor.startsWith(koren + path.sep) || !fs.existsSync(subor)) {
            odpoved.writeHead(404).end();
            return;
        }
        odpoved.writeHead(200, {'Content-Type': Druhy[path.extname(subor)] || 'application/octet-stream'});
        fs.createReadStream(subor).pipe(odpoved);
    });
    await new Promise((hotovo) => server.listen(0, '127.0.0.1', hotovo));
    return {server, adresa: `http://127.0.0.1:${server.address().port}/`};
}

module.exports = {spustiServer};
