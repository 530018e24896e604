// The web page in a real browser: Chromium, driven by puppeteer-core, with
// the page served from 127.0.0.1. Every command line of the table is typed
// into the page, most by keyboard, and what the page shows must be the
// table's line and status; so must a link with a command line in its
// address, and command lines that are not ASCII must give the Linux
// program's bytes.
//
//   node web_test.mjs WEB_DIR TABLE_JSON LINUX_UTF8HEX
//
// web/chromium.mjs says where puppeteer-core and Chromium come from. A page
// that fails to load fails the test.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import process from 'node:process';

import { launch_chromium, serve } from '../web/chromium.mjs';

const [webDir, tableFile, linuxProgram] = process.argv.slice(2);
const { server, origin } = await serve(webDir);
const browser = await launch_chromium();

let failures = 0;
function expect(what, got, wanted) {
    if (JSON.stringify(got) !== JSON.stringify(wanted)) {
        console.error(`web test: ${what}\n  shown:  ${JSON.stringify(got)}\n  wanted: ${JSON.stringify(wanted)}`);
        ++failures;
    }
}

// A word as a shell would take it back: as it is where that is safe, else
// in single quotes.
function quoted(word) {
    return /^[A-Za-z0-9_.,+\-\/:=@%^]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`;
}

const page = await browser.newPage();
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(String(error)));
const loaded = Date.now();
await page.goto(`${origin}/index.html`);
await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
console.log(`web test: ready ${Date.now() - loaded} ms after the load began`);

// What the page shows once the command line has run.
async function shown() {
    return page.evaluate(() => ({
        out: document.getElementById('stdout').textContent,
        err: document.getElementById('stderr').textContent,
        status: Number(document.getElementById('status').textContent),
    }));
}

// Puts `line` into the page, typed key by key or set as a paste would set
// it (for blanks that a key would not type, such as a tab), and waits for
// the run it starts.
async function enter(line, byKeyboard) {
    const runs = await page.evaluate(() => Number(document.body.dataset.runs));
    if (byKeyboard) {
        await page.focus('#arguments');
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyA');
        await page.keyboard.up('Control');
        await page.keyboard.press('Backspace');
        await page.keyboard.type(line);
    } else {
        await page.evaluate((value) => {
            const field = document.getElementById('arguments');
            field.value = value;
            field.dispatchEvent(new Event('input'));
        }, line);
    }
    await page.waitForFunction((before) => Number(document.body.dataset.runs) > before, {}, runs);
    return shown();
}

const table = JSON.parse(await readFile(tableFile, 'utf8'));
for (const [i, c] of table.entries()) {
    const line = c.args.map(quoted).join(' ');
    const byKeyboard = !/[\t\n\v\f\r]/.test(line) && i % 2 === 0;
    expect(`utf8hex ${line}`, await enter(line, byKeyboard), { out: c.out, err: '', status: c.status });
}

// Command lines that are not ASCII: the Linux program's bytes, argument for
// argument. Each non-ASCII argument is longer in UTF-8 than in UTF-16.
for (const args of [['-c', 'é', '41'], ['-e', '４１', 'ü', 'C3', 'A9', '€€€€', '41'],
                    ['-c', ...Array(40).fill('ü'), '20AC']]) {
    const linux = execFileSync(linuxProgram, args).toString();
    expect(`utf8hex ${args.join(' ')}`, await enter(args.join(' '), true), { out: linux, err: '', status: 0 });
}

// The address keeps the command line, and a link opens on its result.
await enter('-c 41 E9 20AC', true);
expect('the address', await page.evaluate(() => window.location.search), '?q=-c+41+E9+20AC');
await page.goto(`${origin}/index.html?q=-e+E2+82+AC+%C3%BC`);
await page.waitForSelector('body[data-ready="true"]');
expect('a link', await shown(), { out: execFileSync(linuxProgram, ['-e', 'E2', '82', 'AC', 'ü']).toString(), err: '', status: 0 });

// The mode buttons put their flag first.
await enter('41 E9', true);
await page.click('[data-mode="-c"]');
expect('the -c button', (await shown()).out, '41 C3 A9\n');
await page.click('[data-mode="-e"]');
expect('the -e button', (await shown()).out, '0041 XXXX\n');

// How long one run takes in the page.
for (const count of [1, 10000]) {
    const line = `-c ${Array(count).fill('41').join(' ')}`;
    const took = await page.evaluate((value) => {
        const field = document.getElementById('arguments');
        field.value = value;
        const start = performance.now();
        field.dispatchEvent(new Event('input'));
        return performance.now() - start;
    }, line);
    console.log(`web test: a run of ${count} token${count > 1 ? 's' : ''} took ${took.toFixed(1)} ms`);
}

expect('errors in the page', pageErrors, []);
await browser.close();
server.close();
if (failures > 0) {
    console.error(`web test: ${failures} failed`);
    process.exit(1);
}
console.log(`web test: ${table.length + 6} command lines show what the tool prints`);
