// The forms of a code point that the table's rows show (web/forms.js),
// for every code point, against encoders and parsers that nobody here
// wrote: node's UTF-16 encoder, a JSON parser, TextEncoder and
// encodeURIComponent, Python's reading of its own string literals, and a C
// compiler's rule of which universal character names C allows. (The HTML
// form is held to each browser's own parser in forms_page_test.mjs.)
//
//   node tests/web/forms_test.mjs COMPILER_ID COMPILER...
//
// COMPILER_ID is CMake's id of the C++ compiler (GNU or Clang), and
// COMPILER its command, which reads C too. Python is used where python3 is
// installed.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { test } from 'node:test';

import { formsOf } from '../../web/forms.js';

const [compilerId, compiler, ...compilerArgs] = process.argv.slice(2);
const python = spawnSync('python3', ['--version']).status === 0;
const codePoints = Array.from({ length: 0x110000 }, (_, value) => value);
const isSurrogate = (value) => value >= 0xd800 && value <= 0xdfff;
const scalars = codePoints.filter((value) => !isSurrogate(value));
const formOf = (value, name) => new Map(formsOf(value)).get(name);
const hex = (bytes) => [...bytes].map((byte) => byte.toString(16).toUpperCase().padStart(2, '0'));

// The first few values of `values` that `wrong` holds for, with what it
// says of each.
function firstWrong(values, wrong) {
    const found = [];
    for (const value of values) {
        const why = wrong(value);
        if (why && found.push([value.toString(16), why]) === 5) {
            break;
        }
    }
    return found;
}

test('the forms of a table of code points', () => {
    assert.deepEqual(
        [0x41, 0xe9, 0x20ac, 0x1f600, 0x10ffff, 0x24, 0x9f, 0xa0, 0x80, 0xd800, 0xdfff].map(
            (value) => [value.toString(16), Object.fromEntries(formsOf(value))],
        ),
        [
            ['41', { 'utf-16': '0041', json: '\\u0041', html: '&#x41;', url: '%41', c: '\\x41' }],
            [
                'e9',
                { 'utf-16': '00E9', json: '\\u00E9', html: '&#xE9;', url: '%C3%A9', c: '\\u00E9' },
            ],
            [
                '20ac',
                {
                    'utf-16': '20AC',
                    json: '\\u20AC',
                    html: '&#x20AC;',
                    url: '%E2%82%AC',
                    c: '\\u20AC',
                },
            ],
            [
                '1f600',
                {
                    'utf-16': 'D83D DE00',
                    json: '\\uD83D\\uDE00',
                    html: '&#x1F600;',
                    url: '%F0%9F%98%80',
                    c: '\\U0001F600',
                },
            ],
            [
                '10ffff',
                {
                    'utf-16': 'DBFF DFFF',
                    json: '\\uDBFF\\uDFFF',
                    html: '&#x10FFFF;',
                    url: '%F4%8F%BF%BF',
                    c: '\\U0010FFFF',
                },
            ],
            ['24', { 'utf-16': '0024', json: '\\u0024', html: '&#x24;', url: '%24', c: '\\u0024' }],
            ['9f', { 'utf-16': '009F', json: '\\u009F', url: '%C2%9F', c: '\\x9F' }],
            [
                'a0',
                { 'utf-16': '00A0', json: '\\u00A0', html: '&#xA0;', url: '%C2%A0', c: '\\u00A0' },
            ],
            // HTML reads &#x80; as the euro sign, so it has no HTML form.
            ['80', { 'utf-16': '0080', json: '\\u0080', url: '%C2%80', c: '\\x80' }],
            // A surrogate is only a code unit, which only an escape holds.
            ['d800', { json: '\\uD800' }],
            ['dfff', { json: '\\uDFFF' }],
        ],
    );
});

test('UTF-16: the code units that node encodes, for every scalar value', () => {
    const wrong = (value) => {
        const bytes = Buffer.from(String.fromCodePoint(value), 'utf16le');
        const units = [];
        for (let at = 0; at < bytes.length; at += 2) {
            units.push(bytes.readUInt16LE(at).toString(16).toUpperCase().padStart(4, '0'));
        }
        const form = formOf(value, 'utf-16');
        return form === units.join(' ') ? null : form;
    };
    assert.deepEqual(firstWrong(scalars, wrong), []);
});

test('JSON: an escape of each code unit, which JSON.parse reads back, for every code point', () => {
    const wrong = (value) => {
        const form = formOf(value, 'json');
        const held = /^(?:\\u[0-9A-F]{4}){1,2}$/.test(form) && JSON.parse(`"${form}"`);
        return held === String.fromCodePoint(value) ? null : form;
    };
    assert.deepEqual(firstWrong(codePoints, wrong), []);
});

test("URL: TextEncoder's bytes, each escaped, as encodeURIComponent escapes them", () => {
    const wrong = (value) => {
        const character = String.fromCodePoint(value);
        const form = formOf(value, 'url');
        const escaped = encodeURIComponent(character);
        const fits =
            form ===
            hex(new TextEncoder().encode(character))
                .map((b) => `%${b}`)
                .join('');
        return fits && (escaped === character || escaped === form) ? null : form;
    };
    assert.deepEqual(firstWrong(scalars, wrong), []);
    // encodeURIComponent cannot escape a lone surrogate, and the page gives none.
    assert.throws(() => encodeURIComponent('\ud800'), URIError);
    assert.equal(formOf(0xd800, 'url'), undefined);
});

test(
    "C: Python reads every scalar value's form back as its character",
    {
        skip: !python && 'no python3 (apt-get install python3)',
    },
    () => {
        const forms = scalars.map((value) => formOf(value, 'c'));
        const read = execFileSync(
            'python3',
            [
                '-c',
                'import ast, sys\n' +
                    "sys.stdout.buffer.write(ast.literal_eval(sys.stdin.read()).encode('utf-32-le'))",
            ],
            { input: `"${forms.join('')}"`, maxBuffer: 1 << 26 },
        );
        const values = new Uint32Array(read.buffer, read.byteOffset, read.length / 4);
        assert.equal(values.length, scalars.length);
        assert.deepEqual(
            firstWrong(scalars.keys(), (i) => (values[i] === scalars[i] ? null : forms[i])),
            [],
        );
    },
);

test('C: a universal character name wherever the C compiler takes one, else \\x', () => {
    const folder = mkdtempSync(join(tmpdir(), 'utf8hex-forms-'));
    try {
        // Line 2 + i names scalars[i]; the compiler says which lines it refuses.
        const names = scalars.map((value) =>
            value < 0x10000
                ? `\\u${value.toString(16).padStart(4, '0')}`
                : `\\U${value.toString(16).padStart(8, '0')}`,
        );
        const file = join(folder, 'names.c');
        writeFileSync(
            file,
            `const char *names[] = {\n${names.map((n) => `"${n}",`).join('\n')}\n};\n`,
        );
        const limit = compilerId === 'GNU' ? '-fmax-errors=0' : '-ferror-limit=0';
        const run = spawnSync(compiler, [
            ...compilerArgs,
            '-x',
            'c',
            '-std=c11',
            '-fsyntax-only',
            limit,
            file,
        ]);
        const refused = new Set(
            [...run.stderr.toString().matchAll(/names\.c:(\d+):\d+: error:/g)].map(
                (match) => scalars[Number(match[1]) - 2],
            ),
        );
        assert.ok(refused.size > 0 && run.status !== 0, run.stderr.toString().slice(0, 400));
        const wrong = (value) => {
            const form = formOf(value, 'c');
            return form.startsWith('\\x') === refused.has(value) ? null : form;
        };
        assert.deepEqual(firstWrong(scalars, wrong), []);
        assert.equal(formOf(0xd800, 'c'), undefined);
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});
