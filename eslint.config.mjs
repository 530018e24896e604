// eslint's recommended rules over every script of the tree: the page's
// files run in a browser, the rest (tests, benchmarks, the npm package's
// runner) under node. Prettier formats them; eslint checks what it cannot.
import js from '@eslint/js';
import globals from 'globals';

export default [
    { ignores: ['build/', 'node_modules/'] },
    js.configs.recommended,
    {
        files: ['**/*.js', '**/*.mjs'],
        languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals.node },
    },
    { files: ['web/**'], languageOptions: { globals: globals.browser } },
    { files: ['web/served.js'], languageOptions: { sourceType: 'script' } },
    { files: ['web/service_worker.js'], languageOptions: { globals: globals.serviceworker } },
    // The page's tests and benchmark run functions in the page, through
    // puppeteer's evaluate: those see the browser's globals.
    {
        files: ['tests/web/**', 'bench/web_page.mjs'],
        languageOptions: { globals: { ...globals.node, ...globals.browser } },
    },
];
