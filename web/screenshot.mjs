// Makes web/screenshot.png, the picture of the page in the README: the page
// in headless Chromium, served from 127.0.0.1, on the line it opens on.
//
//   NODE_PATH=node_modules node web/screenshot.mjs
//
// with puppeteer-core installed there (CONTRIBUTING.md says how) and
// web/utf8hex.wasm built; CHROMIUM names the browser, else the chromium on
// PATH.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, open, serve } from './browsers.mjs';

const web = dirname(fileURLToPath(import.meta.url));
const { server, origin } = await serve(web);
const browser = await launch('chromium');
const page = await browser.newPage();
await page.setViewport({ width: 800, height: 620 });
if (await open(page, `${origin}/index.html`) !== 'true') {
    throw new Error('the page did not start');
}
await page.screenshot({ path: join(web, 'screenshot.png') });
await browser.close();
server.close();
console.log(`screenshot: ${join(web, 'screenshot.png')}`);
