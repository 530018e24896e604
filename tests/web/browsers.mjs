// What the page's tests, its benchmark and its picture share: the page's
// folder served from 127.0.0.1, and a headless browser driven by
// puppeteer-core (from NODE_PATH, as CONTRIBUTING.md installs it): Chromium
// over its own protocol, Firefox over WebDriver BiDi. CHROMIUM and FIREFOX
// name the browsers, else the chromium and firefox-esr on PATH.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve } from 'node:path';
import process from 'node:process';

const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves `folder` on a free port of 127.0.0.1; resolves to the server, its
// origin, the paths asked of it, in order, and `stop()`, which ends its
// connections and closes it (again, where it is closed already). A path
// that `held` names is answered only once `held` says so: `held[path]` is
// a promise.
export async function serve(folder, held = {}) {
    const asked = [];
    const server = createServer(async (request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        asked.push(path);
        await held[path];
        try {
            const body = await readFile(join(folder, path === '/' ? 'index.html' : path));
            response.writeHead(200, {
                'Content-Type': types[extname(path)] ?? 'application/octet-stream',
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
    const stop = () => {
        server.closeAllConnections();
        return new Promise((closed) => server.close(closed));
    };
    return { server, origin: `http://127.0.0.1:${server.address().port}`, asked, stop };
}

// The program `name` on PATH, or a line that says how to install it.
function installed(variable, name) {
    if (process.env[variable]) {
        return process.env[variable];
    }
    try {
        return execFileSync('sh', ['-c', `command -v ${name}`])
            .toString()
            .trim();
    } catch {
        throw new Error(`no ${name} on PATH (or ${variable}): apt-get install ${name}`);
    }
}

export const browsers = ['chromium', 'firefox'];

// `require` for the packages that CONTRIBUTING.md installs under NODE_PATH.
export const nodePathRequire = createRequire(join(resolve(process.env.NODE_PATH ?? '.'), 'x.js'));

// Opens `address` in `page` and waits until the page has started, or failed
// to: resolves to its state, 'true' or 'failed'.
export async function open(page, address) {
    await page.goto(address);
    await page.waitForSelector('body[data-ready]', { timeout: 20000 });
    return page.$eval('body', (body) => body.dataset.ready);
}

// Lets pages of `origin` read and write the clipboard in `browser`, a
// `name` browser: Chromium asks for leave, and Firefox lets a page read
// the clipboard it wrote.
export async function allowClipboard(browser, name, origin) {
    if (name === 'chromium') {
        await browser
            .defaultBrowserContext()
            .overridePermissions(origin, [
                'clipboard-read',
                'clipboard-write',
                'clipboard-sanitized-write',
            ]);
    }
}

// A headless `browser` ('chromium' or 'firefox'), with nothing of its own
// going to the network. Firefox takes its colour scheme (`scheme`, light
// or dark) from a preference at its start; Chromium's is set on a page.
export function launch(browser, scheme = 'light') {
    const puppeteer = nodePathRequire('puppeteer-core');
    if (browser === 'firefox') {
        return puppeteer.launch({
            browser: 'firefox',
            executablePath: installed('FIREFOX', 'firefox-esr'),
            headless: true,
            extraPrefsFirefox: {
                'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1,
            },
        });
    }
    return puppeteer.launch({
        executablePath: installed('CHROMIUM', 'chromium'),
        headless: true,
        args: [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--hide-scrollbars',
            // Chromium will not start its sandbox as root; users are not root.
            ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
        ],
    });
}
