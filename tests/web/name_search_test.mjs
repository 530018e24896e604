// The page's search of the characters' names (web/name_search.js), over
// the names file that the build makes, read as the page reads it
// (web/names.js): the names it searches are every name that Unicode's
// database gives (unicode_oracle.mjs), derived ones included, and no label;
// a table of searches lists the code each must, exact names first; and
// what each of a few queries finds is what a plain reading of the rule
// finds in the database's names.
//
//   node tests/web/name_search_test.mjs NAMES_FILE
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import process from 'node:process';
import { test } from 'node:test';

import { searchNames } from '../../web/name_search.js';
import { readNames } from '../../web/names.js';
import { expectedNames } from './unicode_oracle.mjs';

const named = readNames(readFileSync(process.argv[2], 'utf8')).named();
const values = Array.from({ length: 0x110000 }, (_, value) => value);
const { names: expected } = expectedNames(values);
const found = (query, most = 50) => searchNames(named, query, most);

test("the names searched are the database's, derived ones included, in order", () => {
    const wanted = values.filter((value) => !expected[value].startsWith('<'));
    assert.deepEqual([named.values.length, named.names.length], [wanted.length, wanted.length]);
    const wrong = wanted.filter(
        (value, i) => named.values[i] !== value || named.names[i] !== expected[value],
    );
    assert.deepEqual(wrong.slice(0, 5), []);
});

test('each search lists the code it must, an exact name first', async (t) => {
    for (const [query, code, first] of [
        ['euro sign', 0x20ac, true],
        ['EURO SIGN', 0x20ac, true],
        ['  Euro   sign ', 0x20ac, true],
        ['euro', 0x20ac, false],
        ['currency euro', 0x20a0, false], // EURO-CURRENCY SIGN, hyphenated
        ['e acute', 0xe9, false],
        ['small e acute', 0xe9, false],
        ['grinning face', 0x1f600, true],
        ['grin', 0x1f600, false],
        ['cjk unified ideograph-4e00', 0x4e00, true],
        ['ideograph-4E00', 0x4e00, false],
        ['4e00', 0x4e00, false],
        ['CJK UNIFIED IDEOGRAPH-20000', 0x20000, true],
        ['hangul syllable han', 0xd55c, true],
        ['hangul syllable gag', 0xac01, true],
        ['tangut ideograph-17000', 0x17000, true],
        ['latin capital letter a', 0x41, true],
        ['a', 0x41, false],
    ]) {
        await t.test(query, () => {
            const { found: list } = found(query);
            const codes = list.map(([value]) => value);
            assert.ok(codes.includes(code), `${codes.map((v) => v.toString(16))}`);
            if (first) {
                assert.equal(codes[0], code);
            }
        });
    }
});

test('a query of no word finds nothing to show; one that no name holds, none', () => {
    assert.equal(found(''), null);
    assert.equal(found(' - '), null);
    assert.deepEqual(found('grinning zebra'), { found: [], count: 0 });
    assert.deepEqual(found('é'), { found: [], count: 0 });
});

// The rule read plainly, over the database's names: every word of the
// query starts a word of the name, at its start or after a blank or a
// hyphen; the name that is the query first, then those with every word
// whole, then the rest, each in code order.
function plainSearch(query) {
    const words = query
        .toUpperCase()
        .split(/[\s-]+/)
        .filter(Boolean);
    const escape = (word) => word.replace(/[^A-Z0-9]/g, '\\$&');
    const starts = words.map((word) => new RegExp(`(^|[ -])${escape(word)}`));
    const whole = words.map((word) => new RegExp(`(^|[ -])${escape(word)}($|[ -])`));
    const exact = query.trim().toUpperCase().replace(/\s+/g, ' ');
    const all = values.filter((value) => {
        const name = expected[value];
        return !name.startsWith('<') && starts.every((pattern) => pattern.test(name));
    });
    const rank = (value) =>
        expected[value] === exact ? 0 : whole.every((p) => p.test(expected[value])) ? 1 : 2;
    return { all, ranked: [...all].sort((a, b) => rank(a) - rank(b) || a - b) };
}

test('what a query finds, and how many, are what the rule finds in the database', async (t) => {
    for (const query of [
        'face',
        'grinning face',
        'a',
        'e acute',
        'ideograph',
        'syllable ga',
        'sign',
    ]) {
        await t.test(query, () => {
            const { all, ranked } = plainSearch(query);
            const { found: list, count } = found(query, 40);
            assert.equal(count, all.length);
            assert.deepEqual(
                list.map(([value, name]) => [value, name]),
                ranked.slice(0, 40).map((value) => [value, expected[value]]),
            );
        });
    }
});
