// Makes the picture of the page that the README shows: the page in
// headless Chromium, served from 127.0.0.1, with text typed into its text
// field, so that it shows the command line that makes, the result and the
// table of its items, the whole page from top to bottom.
//
//   node tests/web/screenshot.mjs PAGE_DIR PICTURE
//
// PAGE_DIR is the page as the wasi preset builds it (build/wasi/page);
// browsers.mjs says where puppeteer-core and the browser come from.
import process from 'node:process';

import { launch, open, serve } from './browsers.mjs';

const [folder, picture] = process.argv.slice(2);
const { server, origin } = await serve(folder);
const browser = await launch('chromium');
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 1040 });
    if ((await open(page, `${origin}/index.html`)) !== 'true') {
        throw new Error('the page did not start');
    }
    await page.focus('#from-text');
    await page.keyboard.type('Hé€😀');
    await page.waitForSelector('#characters[data-names="ready"]');
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: picture, fullPage: true });
    console.log(`screenshot: ${picture}`);
} finally {
    await browser.close();
    server.close();
}
