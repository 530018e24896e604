// The names file that the build makes for the page, read as the page reads
// it (web/names.js), against unicode_oracle.mjs: every code point from 0 to
// 10FFFF has the name Unicode's database gives it.
//
//   node tests/web/names_test.mjs NAMES_FILE
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import process from 'node:process';
import { test } from 'node:test';

import { readNames } from '../../web/names.js';
import { expectedNames, unicodeVersion } from './unicode_oracle.mjs';

const text = readFileSync(process.argv[2], 'utf8');
const names = readNames(text);

test("the file names the database's version, and carries Unicode's notice", () => {
    assert.equal(names.version, `Unicode ${unicodeVersion()}`);
    assert.match(text, /^# .*© \d{4} Unicode®, Inc\./m);
    assert.match(text, /LICENSE\.unicode/);
});

test('every code point has the name the database gives it', () => {
    const values = Array.from({ length: 0x110000 }, (_, value) => value);
    const { names: expected, byPython } = expectedNames(values);
    const wrong = values.filter((value) => names.nameOf(value) !== expected[value]);
    assert.deepEqual(
        wrong
            .slice(0, 20)
            .map((value) => [value.toString(16), names.nameOf(value), expected[value]]),
        [],
        `${wrong.length} code points named otherwise`,
    );
    // Python named the Hangul syllables and most ideographs.
    assert.ok(byPython > 11172 + 80000, `Python named only ${byPython}`);
});
