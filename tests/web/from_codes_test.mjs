// What the page's code points field makes of code points as other tools
// write them (web/from_codes.js): -c and the value of each, which the
// program turns into the UTF-8 that TextEncoder makes of the characters
// meant; what it cannot read is said, with what that is. And a code value
// added to a line, as a name found adds it, against the words /bin/sh
// makes of the line before and after.
//
//   node tests/web/from_codes_test.mjs UTF8HEX
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import process from 'node:process';
import { test } from 'node:test';

import { lineOfCodes, withCode } from '../../web/from_codes.js';

const program = process.argv[2];
const utf8 = (text) =>
    [...new TextEncoder().encode(text)].map((b) => b.toString(16).toUpperCase().padStart(2, '0'));

test('code points in each form other tools write become -c and their values', async (t) => {
    for (const [paste, line, text] of [
        ['U+20AC', '-c 20AC', '€'],
        ['u+e9', '-c E9', 'é'],
        ['U+1F600 U+0041', '-c 1F600 41', '😀A'],
        ['U+10FFFF', '-c 10FFFF', '\u{10ffff}'],
        ['U+0', '-c 0', '\0'],
        ['\\u00E9', '-c E9', 'é'],
        ['\\u00e9\\u0041', '-c E9 41', 'éA'],
        ['\\U0001F600', '-c 1F600', '😀'],
        ['\\u{1F600}', '-c 1F600', '😀'],
        ['\\x41\\xe9', '-c 41 E9', 'Aé'],
        // A pair of UTF-16 escapes is the one code point it stands for.
        ['\\uD83D\\uDE00', '-c 1F600', '😀'],
        ['\\ud83d\\ude00\\u0041', '-c 1F600 41', '😀A'],
        ['&#x41;', '-c 41', 'A'],
        ['&#233;', '-c E9', 'é'],
        ['&#x41;&#X42;&#233;', '-c 41 42 E9', 'ABé'],
        ['&#128512;', '-c 1F600', '😀'],
        ['0x7A', '-c 7A', 'z'],
        ['0X7a, 0x20ac', '-c 7A 20AC', 'z€'],
        ['7A', '-c 7A', 'z'],
        ['20ac e9\n41', '-c 20AC E9 41', '€éA'],
        ['U+20AC, \\u00E9, &#x41;, 0x7A, 1F600', '-c 20AC E9 41 7A 1F600', '€éAz😀'],
        ['U+20AC \\uD83D\\uDE00 &#233;', '-c 20AC 1F600 E9', '€😀é'], // as GUIDE.md shows
    ]) {
        await t.test(JSON.stringify(paste), () => {
            assert.deepEqual(lineOfCodes(paste), { line });
            const bytes = execFileSync(program, line.split(' ')).toString().trim().split(' ');
            assert.deepEqual(bytes, utf8(text));
        });
    }
});

test('a surrogate not in a pair is a value of its own', () => {
    for (const [paste, line] of [
        ['\\uD83D', '-c D83D'],
        ['\\uDE00\\uD83D', '-c DE00 D83D'],
        ['\\uD83D \\uDE00', '-c D83D DE00'],
        ['\\uD83D\\uD83D\\uDE00', '-c D83D 1F600'],
        ['U+D83D U+DE00', '-c D83D DE00'],
        ['&#xD83D;&#xDE00;', '-c D83D DE00'],
    ]) {
        assert.deepEqual(lineOfCodes(paste), { line }, paste);
    }
});

test('a paste that holds no code point leaves the line, and says nothing', () => {
    for (const paste of ['', '  ', '\n', ',', ' , ']) {
        assert.deepEqual(lineOfCodes(paste), { line: null });
    }
});

test('what is no code point is said, with what could not be read', async (t) => {
    for (const [paste, said] of [
        ['U+', '“U+” is not a code point'],
        ['&#xZZ;', '“&#xZZ;” is not a code point'],
        ['\\u12', '“\\u12” is not a code point'],
        ['\\u00E9\\u12', '“\\u12” is not a code point'],
        ['\\U1F600', '“\\U1F600” is not a code point'],
        ['&#;', '“&#;” is not a code point'],
        ['0x', '“0x” is not a code point'],
        ['U+20AC zz', '“zz” is not a code point'],
        ['41;42', '“;42” is not a code point'],
        ['€', '“€” is not a code point'],
        ['U+20AC U+zzzzzzzzzzzzzzzzzzzz', '“U+zzzzzzzzzz…” is not a code point'],
        ['U+110000', '“U+110000” is past 10FFFF, the last code point.'],
        ['&#1114112;', '“&#1114112;” is past 10FFFF'],
        ['FFFFFFFFFFFFFFFFFFFFFFFF', '“FFFFFFFFFFFF…” is past 10FFFF'],
    ]) {
        await t.test(JSON.stringify(paste), () => {
            const { problem } = lineOfCodes(paste);
            assert.ok(problem?.startsWith(said), problem);
        });
    }
});

// The words /bin/sh makes of `line`.
function shellWords(line) {
    const words = spawnSync('sh', ['-c', `set -f; for w in ${line}; do printf '%s\\0' "$w"; done`]);
    return words.stdout.toString().split('\0').slice(0, -1);
}

test('a code value joins the words of a -c line, or makes a -c line of any other', async (t) => {
    for (const [line, joined] of [
        ['-c 41', true],
        ['-c 41 ', true],
        ['-c', true],
        ["'-c' 41", true],
        ['-c\t41', true],
        ['', false],
        ['-e C3 A9', false],
        ['-x', false],
        ['41 -c', false],
        ['-c41', false],
    ]) {
        await t.test(JSON.stringify(line), () => {
            const next = withCode(line, 'E9');
            assert.deepEqual(shellWords(next), joined ? [...shellWords(line), 'E9'] : ['-c', 'E9']);
        });
    }
});
