// The page's split of a command line into words (web/split_words.js), case
// by case. Where a shell can read the line, /bin/sh splits it too and must
// give the same words. A line that a shell calls unfinished, or that holds a
// line end outside quotes (a shell ends a command there, the page reads a
// blank; a carriage return is a word character to a shell), has only the
// table's words.
//
//   node split_words_test.mjs
import { execFileSync } from 'node:child_process';
import process from 'node:process';

import { split_words } from '../web/split_words.js';

const cases = [
    // Blanks of every kind separate words, however many.
    ['', []],
    ['  \t ', []],
    ['-c 41  E9\t20AC', ['-c', '41', 'E9', '20AC']],
    ['-c 41\nE9\n', ['-c', '41', 'E9'], 'not for sh'],
    ['-c\n41', ['-c', '41'], 'not for sh'],
    // A carriage return ends a line as a newline does, alone or before one.
    ['-c 41\r\nE9\r20AC', ['-c', '41', 'E9', '20AC'], 'not for sh'],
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
    // A backslash outside quotes keeps the next character, and joins two
    // lines.
    ['a\\ b', ['a b']],
    ['\\"', ['"']],
    ['\\\\', ['\\']],
    ['a\\\nb', ['ab']],
    ['a \\\n b', ['a', 'b']],
    ['a\\\r\nb "c\\\r\nd" e\\\rf', ['ab', 'cd', 'ef'], 'not for sh'],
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
function sh_words(line) {
    const out = execFileSync('sh', ['-c', `set -f; for w in ${line}; do printf '%s\\0' "$w"; done`]);
    return out.toString().split('\0').slice(0, -1);
}

let failures = 0;
for (const [line, wanted, not_for_sh] of cases) {
    const got = split_words(line);
    if (JSON.stringify(got) !== JSON.stringify(wanted)) {
        console.error(`split_words(${JSON.stringify(line)})\n  gives:  ${JSON.stringify(got)}\n  wanted: ${JSON.stringify(wanted)}`);
        ++failures;
    }
    if (!not_for_sh && JSON.stringify(sh_words(line)) !== JSON.stringify(wanted)) {
        console.error(`sh splits ${JSON.stringify(line)} as ${JSON.stringify(sh_words(line))}`);
        ++failures;
    }
}
if (failures > 0) {
    console.error(`split_words: ${failures} of ${cases.length} cases failed`);
    process.exit(1);
}
console.log(`split_words: ${cases.length} lines split as a shell splits them`);
