// The web page in real browsers, Chromium and Firefox, driven by
// puppeteer-core, with the page served from 127.0.0.1. In each: every
// command line of the table is typed into the page, most by keyboard, and
// what the page shows must be the table's line and status; so must a link
// with a command line in its address, line ends included, and command
// lines that are not ASCII must give the Linux program's bytes. The
// characters view, Copy, the page opened as a file, a module that cannot be
// fetched and one that stops are each checked, and axe-core finds no fault
// of accessibility in either colour scheme.
//
//   node web_test.mjs WEB_DIR TABLE_JSON LINUX_UTF8HEX [BROWSER...]
//
// BROWSER is chromium or firefox, both where none is named. puppeteer-core
// and axe-core come from NODE_PATH, as CONTRIBUTING.md installs them, and
// web/browsers.mjs says where the browsers come from. A page that fails to
// load fails the test.
import { execFileSync } from 'node:child_process';
import { copyFile, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';

import { browsers, launch, node_path_require, open, serve } from '../web/browsers.mjs';

const [webDir, tableFile, linuxProgram, ...chosen] = process.argv.slice(2);
const table = JSON.parse(await readFile(tableFile, 'utf8'));
const axe = await readFile(node_path_require.resolve('axe-core/axe.min.js'), 'utf8');

let failures = 0;
let checks = 0;
let browser_name = '';
function expect(what, got, wanted) {
    ++checks;
    if (JSON.stringify(got) !== JSON.stringify(wanted)) {
        console.error(`web test, ${browser_name}: ${what}\n  shown:  ${JSON.stringify(got)}\n  wanted: ${JSON.stringify(wanted)}`);
        ++failures;
    }
}
const linux = (args) => execFileSync(linuxProgram, args).toString();

// A word as a shell would take it back: as it is where that is safe, else
// in single quotes.
function quoted(word) {
    return /^[A-Za-z0-9_.,+\-\/:=@%^]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`;
}

// What the page shows once the command line has run.
function shown(page) {
    return page.evaluate(() => ({
        out: document.getElementById('stdout').textContent,
        err: document.getElementById('stderr').textContent,
        status: document.getElementById('status').textContent,
    }));
}

// The characters view: its text, and how many markers it shows.
function characters(page) {
    return page.evaluate(() => ({
        text: document.getElementById('text').textContent,
        markers: document.querySelectorAll('#text .marker').length,
    }));
}

// Puts `line` into the page, typed key by key or set as a paste would set
// it (for blanks that a key would not type, such as a tab), and waits for
// the run it starts.
async function enter(page, line, byKeyboard) {
    const runs = await page.evaluate(() => Number(document.body.dataset.runs));
    if (byKeyboard) {
        await page.evaluate(() => {
            const field = document.getElementById('arguments');
            field.focus();
            field.select();
        });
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
    return shown(page);
}

// A folder of its own holding the page, with `module` (bytes, or null for
// none) as utf8hex.wasm.
async function page_folder(module) {
    const folder = await mkdtemp(join(tmpdir(), 'utf8hex-web-'));
    try {
        for (const file of await readdir(webDir)) {
            if (/\.(html|js|css)$/.test(file)) {
                await copyFile(join(webDir, file), join(folder, file));
            }
        }
        if (module !== null) {
            await writeFile(join(folder, 'utf8hex.wasm'), module);
        }
    } catch (error) {
        await rm(folder, { recursive: true, force: true });
        throw error;
    }
    return folder;
}

// A module whose _start traps at once: memory, and `unreachable`.
const trapping = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00, // type 0: () -> ()
    0x03, 0x02, 0x01, 0x00, // one function of type 0
    0x05, 0x03, 0x01, 0x00, 0x01, // one memory of one page
    0x07, 0x13, 0x02, 0x06, ...new TextEncoder().encode('memory'), 0x02, 0x00,
    0x06, ...new TextEncoder().encode('_start'), 0x00, 0x00,
    0x0a, 0x05, 0x01, 0x03, 0x00, 0x00, 0x0b, // its body: unreachable
]);

async function test_in(browser, origin) {
    const page = await browser.newPage();
    const pageErrors = [];
    page.on('pageerror', (error) => pageErrors.push(String(error)));
    // Nothing is asked of any other origin; the page opened as a file asks
    // for files.
    const elsewhere = [];
    page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(`${origin}/`) && !url.startsWith('file:')) {
            elsewhere.push(url);
        }
    });
    const loaded = Date.now();
    await open(page, `${origin}/index.html`);
    console.log(`web test, ${browser_name}: ready ${Date.now() - loaded} ms after the load began`);
    expect('the line the page opens on', await page.$eval('#arguments', (field) => field.value),
           '-c 41 E9 20AC 1F600');

    for (const [i, c] of table.entries()) {
        const line = c.args.map(quoted).join(' ');
        const byKeyboard = !/[\t\n\v\f\r]/.test(line) && i % 2 === 0;
        expect(`utf8hex ${line}`, await enter(page, line, byKeyboard), { out: c.out, err: '', status: String(c.status) });
    }

    // Command lines that are not ASCII: the Linux program's bytes, argument
    // for argument. Each non-ASCII argument is longer in UTF-8 than in UTF-16.
    for (const args of [['-c', 'é', '41'], ['-e', '４１', 'ü', 'C3', 'A9', '€€€€', '41'],
                        ['-c', ...Array(40).fill('ü'), '20AC']]) {
        expect(`utf8hex ${args.join(' ')}`, await enter(page, args.join(' '), true), { out: linux(args), err: '', status: '0' });
    }

    // Line ends separate words, typed or pasted.
    expect('a line typed with Enter', await enter(page, '-c 41\nE9', true), { out: '41 C3 A9\n', err: '', status: '0' });
    expect('lines pasted', await enter(page, '-e\r\nC3\r\nA9\r\n', false), { out: '00E9\n', err: '', status: '0' });

    // The address keeps the command line, and a link opens on its result,
    // line ends included.
    await enter(page, '-c 41 E9 20AC', true);
    expect('the address', await page.evaluate(() => window.location.search), '?q=-c+41+E9+20AC');
    for (const [query, args] of [['-e+E2+82+AC+%C3%BC', ['-e', 'E2', '82', 'AC', 'ü']],
                                 ['-c+41%0AE9', ['-c', '41', 'E9']], ['-c%0A41', ['-c', '41']],
                                 ['-c+41%0D%0AE9%0D%0A', ['-c', '41', 'E9']]]) {
        await open(page, `${origin}/index.html?q=${query}`);
        expect(`a link to ?q=${query}`, await shown(page), { out: linux(args), err: '', status: '0' });
    }

    // The mode buttons put their flag first.
    await enter(page, '41 E9', true);
    await page.click('[data-mode="-c"]');
    expect('the -c button', (await shown(page)).out, '41 C3 A9\n');
    await page.click('[data-mode="-e"]');
    expect('the -e button', (await shown(page)).out, '0041 XXXX\n');

    // The characters the output stands for, a marker for what is none.
    for (const [line, text, markers] of [
        ['-c 48 E9 20AC 1F600', 'Hé€😀', 0],
        ['-e 48 C3 A9 E2 82 AC F0 9F 98 80', 'Hé€\ufffd\ufffd\ufffd\ufffd', 4],
        ['-c 41 D800 DFFF 110000 1FFFFF zz 200000 FFFD 42', 'A\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffdB', 6],
        ['-e ED A0 80 EF BF BD 41 FF', '\ufffd\ufffdA\ufffd', 2],
        ['-c 41 0A 42', 'A\nB', 0],
        ['-x 41', '', 0],
        // Past 4,096 characters the view is cut, whatever their lengths:
        // here the 4,097th is the one whose bytes the cut runs through.
        [`-c 41 ${Array(5000).fill('1F600').join(' ')}`, `A${'😀'.repeat(4095)}`, 0],
        [`-e ${Array(5000).fill('41').join(' ')}`, 'A'.repeat(4096), 0],
    ]) {
        await enter(page, line, false);
        expect(`the characters of utf8hex ${line.slice(0, 60)}`, await characters(page), { text, markers });
    }

    // The page opened as a file says that it must be served, and how.
    // It never starts, so only its notice is waited for.
    await page.goto(pathToFileURL(join(resolve(webDir), 'index.html')).href);
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 5000 }).catch(() => {});
    const notice = await page.$eval('#notice', (element) => (element.hidden ? '' : element.textContent));
    expect('opened as a file', /served over HTTP.*python3 -m http\.server/.test(notice), true);

    expect('errors in the page', pageErrors, []);
    expect('requests to another origin', elsewhere, []);
    await page.close();
}

// A page whose module is missing, or stops, says why.
async function test_faults(browser) {
    for (const [what, module, wanted] of [
        ['no module', null, (page) => page.$eval('#notice', (e) => e.textContent)],
        ['a module that stops', trapping, (page) => page.$eval('#stderr', (e) => e.textContent)],
    ]) {
        const folder = await page_folder(module);
        let server;
        let page;
        try {
            let origin;
            ({ server, origin } = await serve(folder));
            page = await browser.newPage();
            await open(page, `${origin}/index.html`);
            const said = await wanted(page);
            const status = await page.$eval('#status', (e) => e.textContent);
            if (module === null) {
                expect(what, [/could not be loaded: .*404/.test(said), status], [true, 'not run']);
            } else {
                expect(what, [/^the module stopped: RuntimeError/.test(said), status], [true, 'none']);
            }
        } finally {
            await page?.close();
            server?.close();
            await rm(folder, { recursive: true });
        }
    }
}

// Copy, by keyboard from the command line, copies standard output, and
// says so where a screen reader hears it.
async function test_copy(browser, origin) {
    if (browser_name === 'chromium') {
        // Firefox lets a page read the clipboard it wrote.
        await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                                           'clipboard-sanitized-write']);
    }
    const page = await browser.newPage();
    await open(page, `${origin}/index.html`);
    await enter(page, '-c 41 E9 20AC', true);
    for (const _ of [1, 2, 3]) {
        await page.keyboard.press('Tab');
    }
    expect('Tab from the line to Copy', await page.evaluate(() => document.activeElement.id), 'copy');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
    expect('Copy', await page.evaluate(async () => [await navigator.clipboard.readText(),
        document.getElementById('copied').textContent, document.getElementById('copied').getAttribute('role')]),
           ['41 C3 A9 E2 82 AC\n', 'Copied standard output.', 'status']);
    // A result longer than the page lays out is cut in the view, said so,
    // and copied whole.
    const long = ['-c', ...Array(2000).fill('1F600')];
    await enter(page, long.join(' '), false);
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
    expect('Copy of a long result', await page.evaluate(async () => [await navigator.clipboard.readText(),
        document.getElementById('stdout').textContent.length, !document.getElementById('cut').hidden]),
           [linux(long), 4096, true]);
    await page.close();
}

// axe-core's rules of WCAG 2.1 A and AA and its best practices, in both
// colour schemes, in each browser, on a page showing a marker.
async function test_accessibility(browser, origin) {
    for (const scheme of ['light', 'dark']) {
        // Chromium sets the scheme on the page, Firefox at its start.
        // The one running is Firefox in the light scheme already.
        const in_scheme = browser_name === 'chromium' || scheme === 'light' ? browser : await launch(browser_name, scheme);
        const page = await in_scheme.newPage();
        try {
            await check_accessibility(page, origin, scheme);
        } finally {
            await page.close();
            if (in_scheme !== browser) {
                await in_scheme.close();
            }
        }
    }
}

// axe-core's findings on the page in one colour scheme, and its background.
async function check_accessibility(page, origin, scheme) {
    if (browser_name === 'chromium') {
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    }
    await open(page, `${origin}/index.html?q=-c+41+zz+E9`);
    await page.evaluate(axe);
    const found = await page.evaluate(async () => {
        const results = await window.axe.run(document, { runOnly: { type: 'tag',
            values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] } });
        return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
    expect(`axe-core in the ${scheme} scheme`, found, []);
    const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    expect(`the ${scheme} scheme's background`, background, scheme === 'light' ? 'rgb(255, 255, 255)' : 'rgb(22, 22, 22)');
}

const { server, origin } = await serve(webDir);
try {
    for (const name of chosen.length > 0 ? chosen : browsers) {
        browser_name = name;
        const browser = await launch(name);
        try {
            await test_in(browser, origin);
            await test_faults(browser);
            await test_copy(browser, origin);
            await test_accessibility(browser, origin);
        } finally {
            await browser.close();
        }
    }
} finally {
    server.close();
}
if (failures > 0) {
    console.error(`web test: ${failures} of ${checks} checks failed`);
    process.exit(1);
}
console.log(`web test: ${checks} checks of what the page shows passed`);
