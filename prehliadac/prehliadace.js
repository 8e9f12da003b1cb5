// The browsers that the page's tests and the browser's benchmark drive, through puppeteer-core:
// Debian's Chromium over the DevTools protocol and its Firefox ESR over WebDriver BiDi, each
// the one installed, none downloaded.
'use strict';

// The driver, or the end of the run as skipped (77 for CTest) where its install did not happen.
function ovladac() {
    try {
        return require('puppeteer-core');
    } catch (chyba) {
        console.log('skipped: the browsers\' driver (puppeteer-core) is not installed: ' +
                    'the test prehliadac.ovladace installs it from the npm registry');
        process.exit(77);
    }
}

const Argumenty = {
    // As root the sandbox cannot start; the rest keeps the browser from the network.
    chrome: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    firefox: [],
};

// druh: 'chrome' or 'firefox'.
async function spustiPrehliadac(druh, cesta) {
    return ovladac().launch({
        browser: druh,
        executablePath: cesta,
        headless: true,
        args: Argumenty[druh],
        // Firefox: no update, no telemetry, no first-run pages.
        extraPrefsFirefox: {'app.update.enabled': false, 'toolkit.telemetry.enabled': false,
                            'browser.shell.checkDefaultBrowser': false},
    });
}

module.exports = {ovladac, spustiPrehliadac};
