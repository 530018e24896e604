// Makes web/screenshot.png, the picture of the page in the README: the page
// in headless Chromium, served from 127.0.0.1, showing one command line.
//
//   NODE_PATH=build/web-test/node_modules node web/screenshot.mjs
//
// with puppeteer-core installed there (CONTRIBUTING.md says how) and
// web/utf8hex.wasm built; CHROMIUM names the browser, else the chromium on
// PATH.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(resolve(process.env.NODE_PATH ?? '.'), 'x.js'));
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm' };
const server = createServer(async (request, response) => {
    const path = normalize(new URL(request.url, 'http://x').pathname);
    try {
        const body = await readFile(join(web, path));
        response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
        response.end(body);
    } catch {
        response.writeHead(404).end();
    }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ??
        execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--hide-scrollbars',
           ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
const page = await browser.newPage();
await page.setViewport({ width: 800, height: 520 });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html?q=-c+41+E9+20AC+1F600`);
await page.waitForSelector('body[data-ready="true"]');
await page.screenshot({ path: join(web, 'screenshot.png') });
await browser.close();
server.close();
console.log(`screenshot: ${join(web, 'screenshot.png')}`);
