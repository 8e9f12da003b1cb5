// The install of the browsers' driver where the npm registry cannot be reached: it says what
// is missing and ends with CTest's code for a skipped test, quickly, not with a failure.
'use strict';

const {test} = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

test('without a registry the driver is reported missing and its tests skipped', () => {
    const koren = fs.mkdtempSync(path.join(os.tmpdir(), 'matice-ovladace-'));
    try {
        const beh = childProcess.spawnSync(process.execPath, [process.env.MATICE_OVLADACE, koren], {
            // A closed port on this machine: every request is refused at once.
            env: Object.assign({}, process.env, {
                npm_config_registry: 'http://127.0.0.1:9/',
                npm_config_cache: path.join(koren, 'cache'),
                npm_config_offline: 'false',
            }),
            encoding: 'utf8',
            timeout: 240000,
        });
        assert.equal(beh.status, 77, beh.stdout + beh.stderr);
        assert.match(beh.stdout, /skipped: npm could not install the browsers' driver/);
        assert.match(beh.stdout, /puppeteer-core and axe-core/);
    } finally {
        fs.rmSync(koren, {recursive: true, force: true});
    }
});
