// The page's reading of the program's line (web/items.js) against the
// program itself: every code value the program encodes with -c, from 0 to
// 1FFFFF, reads back from its item as that value, each item as the bytes
// the program wrote for it; -e's items are its words; a marker is no
// value.
//
//   node tests/web/items_test.mjs UTF8HEX
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import process from 'node:process';
import { test } from 'node:test';

import { isCharacter, itemsOf, valueOf } from '../../web/items.js';

const program = process.argv[2];
const line = (args) =>
    execFileSync(program, args, { maxBuffer: 1 << 26 })
        .toString()
        .replace(/\n$/, '');

test('every value -c encodes reads back from its item', () => {
    const chunk = 1 << 16;
    for (let first = 0; first < 0x200000; first += chunk) {
        const values = Array.from({ length: chunk }, (_, i) => first + i);
        const items = itemsOf('-c', line(['-c', ...values.map((v) => v.toString(16))]), chunk);
        assert.equal(items.length, chunk);
        const wrong = values.filter((value, i) => valueOf(items[i]) !== value);
        assert.deepEqual(wrong.slice(0, 5), [], `from ${first.toString(16)}`);
    }
});

test('the items of a line, as many as asked for', async (t) => {
    for (const [flag, args, most, items] of [
        [
            '-c',
            ['41', 'E9', '20AC', '1F600', 'zz', '200000'],
            10,
            ['41', 'C3 A9', 'E2 82 AC', 'F0 9F 98 80', 'XX', 'XX'],
        ],
        ['-c', ['41', 'E9', '20AC'], 2, ['41', 'C3 A9']],
        ['-c', [], 10, []],
        [
            '-e',
            ['E2', '82', 'AC', 'C3', 'zz', '41', 'FFFFFF00'],
            10,
            ['20AC', 'XXXX', '0041', 'FFFFFF00'],
        ],
        ['-e', ['41', '42', '43'], 2, ['0041', '0042']],
    ]) {
        await t.test(`${flag} ${args.join(' ')}`, () => {
            assert.deepEqual(itemsOf(flag, line([flag, ...args]), most), items);
        });
    }
});

test('the value of an item, and whether it is a character', () => {
    assert.deepEqual(
        ['0041', 'FFFF', '10000', 'FFFFFF00', 'XXXX', 'XX', 'ED A0 80', 'F4 90 80 80'].map(
            (item) => [valueOf(item), isCharacter(valueOf(item))],
        ),
        [
            [0x41, true],
            [0xffff, true],
            [0x10000, true],
            [0xffffff00, false],
            [null, false],
            [null, false],
            [0xd800, false],
            [0x110000, false],
        ],
    );
});
