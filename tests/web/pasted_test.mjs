// What the page's text and bytes fields make of a paste (web/pasted.js),
// paste by paste: text becomes -c and its code values, which the program
// turns back into the text's own UTF-8; bytes, in each form people paste,
// become -e and a two-digit token a byte; what is no bytes is said.
//
//   node tests/web/pasted_test.mjs UTF8HEX
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import process from 'node:process';
import { test } from 'node:test';

import { lineOfBytes, lineOfText } from '../../web/pasted.js';

const program = process.argv[2];

test('text becomes -c and the code value of each character', async (t) => {
    for (const [text, line] of [
        ['', '-c'],
        ['A', '-c 41'],
        ['Hé€😀', '-c 48 E9 20AC 1F600'],
        ['a b\tc\nd', '-c 61 20 62 9 63 A 64'],
        ['\u202e\ufeff\u0000', '-c 202E FEFF 0'],
        ['👩‍💻', '-c 1F469 200D 1F4BB'],
        ['e\u0301', '-c 65 301'],
        ['\udbff\udfff', '-c 10FFFF'],
        // A lone surrogate is a value of its own, first or last.
        ['\ud800x', '-c D800 78'],
        ['x\udfff', '-c 78 DFFF'],
        ['\udc00\ud800', '-c DC00 D800'],
    ]) {
        await t.test(JSON.stringify(text), () => {
            assert.equal(lineOfText(text), line);
            if (!/\p{Cs}/u.test(text)) {
                const words = line.split(' ');
                const bytes = execFileSync(program, words).toString().trim();
                assert.equal(Buffer.from(bytes.replace(/ /g, ''), 'hex').toString('utf8'), text);
            }
        });
    }
});

test('bytes in each form people paste become -e and a token a byte', async (t) => {
    for (const [paste, line] of [
        ['\\xE2\\x82\\xAC', '-e E2 82 AC'],
        ['\\xe2\\x82\\xac', '-e E2 82 AC'],
        ['%E2%82%AC', '-e E2 82 AC'],
        ['%e2%82%ac%41', '-e E2 82 AC 41'],
        ['0xE2 0x82 0xAC', '-e E2 82 AC'],
        ['0xe2,0x82,0xac', '-e E2 82 AC'],
        ['E2 82 AC', '-e E2 82 AC'],
        ['e282ac', '-e E2 82 AC'],
        ['E2,82,AC', '-e E2 82 AC'],
        ['E2, 82, AC', '-e E2 82 AC'],
        ['e2:82:ac', '-e E2 82 AC'],
        [' E2 82\nAC\n', '-e E2 82 AC'],
        ['c3a9 41', '-e C3 A9 41'],
        ['00 ff', '-e 00 FF'],
    ]) {
        await t.test(JSON.stringify(paste), () => {
            assert.deepEqual(lineOfBytes(paste), { line });
        });
    }
});

test('a paste that holds no bytes leaves the line, and says nothing', () => {
    for (const paste of ['', '  ', '\n', ',']) {
        assert.deepEqual(lineOfBytes(paste), { line: null });
    }
});

test('what is no bytes is said, with what could not be read', async (t) => {
    for (const [paste, unread] of [
        ['zz', 'zz'],
        ['E2 8 AC', '8'],
        ['e282a', 'a'],
        ['\\xE2\\x8', '\\x8'],
        ['%E2%8G', '%8G'],
        ['0x', '0x'],
        ['0xE2 0x8', '0x8'],
        ['E2;82', ';82'],
        ['U+20AC', 'U+20AC'],
        ['é', 'é'],
        ['E2 82 AC zzzzzzzzzzzzzzzzzzzz', 'zzzzzzzzzzzz…'],
    ]) {
        await t.test(JSON.stringify(paste), () => {
            const { problem } = lineOfBytes(paste);
            assert.ok(problem?.startsWith(`“${unread}” is not bytes`), problem);
        });
    }
});
