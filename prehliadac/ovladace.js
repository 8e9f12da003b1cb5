// Installs the page tests' driver (puppeteer-core, and axe-core for the accessibility checks)
// from the npm registry into the folder given, as the lock file pins it, when the tests run:
// the site itself builds without a network. Where the registry cannot be reached, says what
// is missing and ends with 77, which CTest counts as skipped; the tests that need the driver
// then skip too. An install that is already as the lock file asks is kept.
//   MATICE_NPM   the npm to run
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const ciel = path.resolve(process.argv[2]);
const zamok = fs.readFileSync(path.join(__dirname, 'package-lock.json'));
const nainstalovany = path.join(ciel, 'node_modules', '.package-lock.json');
const zaznam = path.join(ciel, 'nainstalovany-zamok.json');

if (fs.existsSync(nainstalovany) && fs.existsSync(zaznam) && fs.readFileSync(zaznam).equals(zamok)) {
    console.log(`the browsers' driver is installed in ${ciel}`);
    process.exit(0);
}
fs.mkdirSync(ciel, {recursive: true});
fs.rmSync(zaznam, {force: true});
for (const subor of ['package.json', 'package-lock.json'])
    fs.copyFileSync(path.join(__dirname, subor), path.join(ciel, subor));
const npm = process.env.MATICE_NPM || 'npm';
const beh = childProcess.spawnSync(
    npm, ['ci', '--prefix', ciel, '--ignore-scripts', '--no-audit', '--no-fund',
          '--fetch-retries=1', '--fetch-timeout=30000'],
    {stdio: 'inherit', timeout: 300000});
if (beh.status !== 0) {
    console.log(`skipped: npm could not install the browsers' driver (puppeteer-core and ` +
                `axe-core, prehliadac/package-lock.json) into ${ciel}; the page's browser ` +
                `tests and benchmark are skipped, the node tests run`);
    process.exit(77);
}
fs.writeFileSync(zaznam, zamok);
