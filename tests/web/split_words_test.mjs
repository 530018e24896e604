// The page's split of a command line into words (web/split_words.js), case
// by case. Where a shell can read the line, /bin/sh splits it too and must
// give the same words. A line that a shell calls unfinished, or that holds a
// newline outside quotes (a shell ends a command there, the page reads a
// blank), has only the table's words.
//
//   node tests/web/split_words_test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';

import { firstWord, splitWords } from '../../web/split_words.js';

const cases = [
    // Blanks, tabs and newlines separate words, however many.
    ['', []],
    ['  \t ', []],
    ['-c 41  E9\t20AC', ['-c', '41', 'E9', '20AC']],
    ['-c 41\nE9\n', ['-c', '41', 'E9'], 'not for sh'],
    ['-c\n41', ['-c', '41'], 'not for sh'],
    // Nothing else does: a carriage return, a vertical tab, a form feed and
    // the blanks beyond ASCII are characters of their word.
    ['-c 41\rE9', ['-c', '41\rE9']],
    ['-c\r41', ['-c\r41']],
    ['-c\v41 42', ['-c\v41', '42']],
    ['-c\f41 42', ['-c\f41', '42']],
    ['-c\u00a041 42', ['-c\u00a041', '42']],
    ['-c\u200341 \u2028 42\ufeff', ['-c\u200341', '\u2028', '42\ufeff']],
    ['-c 41\r\nE9\r\n', ['-c', '41\r', 'E9\r'], 'not for sh'],
    // Single quotes keep everything, a backslash and a newline too.
    ["''", ['']],
    ["'a b' c", ['a b', 'c']],
    ["'a\\' b", ['a\\', 'b']],
    ["'a\nb'", ['a\nb']],
    ["x'y'z", ['xyz']],
    // Double quotes keep everything but a backslash before " \ $ ` or a
    // newline.
    ['""', ['']],
    ['"a b"', ['a b']],
    ['"a\\"b"', ['a"b']],
    ['"a\\\\b"', ['a\\b']],
    ['"\\$\\`"', ['$`']],
    ['"a\\b"', ['a\\b']],
    ['"a\\\nb"', ['ab']],
    ['"a\nb"', ['a\nb']],
    ['"\'"', ["'"]],
    ['"a\\\rb"', ['a\\\rb']],
    // A backslash outside quotes keeps the next character, and joins two
    // lines.
    ['a\\ b', ['a b']],
    ['\\"', ['"']],
    ['\\\\', ['\\']],
    ['a\\\nb', ['ab']],
    ['a \\\n b', ['a', 'b']],
    ['a\\\rb', ['a\rb']],
    // An unfinished line: an open quote takes the rest of the line...
    ["-c 'a b", ['-c', 'a b'], 'not for sh'],
    ['-c "a b', ['-c', 'a b'], 'not for sh'],
    ['"', [''], 'not for sh'],
    // ... and a backslash with nothing after it stands for itself, in
    // double quotes too.
    ['-c 41\\', ['-c', '41\\'], 'not for sh'],
    ['\\', ['\\'], 'not for sh'],
    ['"\\', ['\\'], 'not for sh'],
    ['"a\\', ['a\\'], 'not for sh'],
];

// The words /bin/sh makes of `line`, with no globbing.
function shWords(line) {
    const out = execFileSync('sh', [
        '-c',
        `set -f; for w in ${line}; do printf '%s\\0' "$w"; done`,
    ]);
    return out.toString().split('\0').slice(0, -1);
}

test('the page splits each line as the table says, and as /bin/sh does', async (t) => {
    for (const [line, wanted, notForSh] of cases) {
        await t.test(JSON.stringify(line), () => {
            assert.deepEqual(splitWords(line), wanted);
            if (!notForSh) {
                assert.deepEqual(shWords(line), wanted, 'sh splits it otherwise');
            }
        });
    }
});

test('the first word ends where the split says', async (t) => {
    for (const [line, word, rest] of [
        ['-c 41', '-c', ' 41'],
        ["'-c' 41", '-c', ' 41'],
        ['  -e\t41 42', '-e', '\t41 42'],
        ['-c\v41 42', '-c\v41', ' 42'],
        ['"a b"c d', 'a bc', ' d'],
        ['-c', '-c', ''],
        ['   ', null, ''],
    ]) {
        await t.test(JSON.stringify(line), () => {
            const first = firstWord(line);
            assert.deepEqual([first.word, line.slice(first.end)], [word, rest]);
        });
    }
});
