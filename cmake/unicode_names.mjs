// Writes the page's names file: the Name property of every code point, as
// Unicode's database gives it, in a form the page reads in one pass.
//
//   node cmake/unicode_names.mjs UCD_DIR OUTPUT
//
// UCD_DIR holds UnicodeData.txt, Jamo.txt and ReadMe.txt, as Debian's
// unicode-data installs them in /usr/share/unicode. The file is text:
//   line 1     the database's version
//   # ...      Unicode's notice, and how this file was made of its data
//   range FIRST LAST RULE
//              a range that UnicodeData.txt gives by its ends, named by the
//              rule the standard gives it (its chapter 4.8): `prefix P`, P
//              and the value in hex; `label L`, the label <L-XXXX>; `hangul
//              P`, P and the short names of the jamo the syllable is made of
//   jamo L|V|T NAME,NAME,...
//              the short names of the leading consonants, vowels and
//              trailing consonants, in order (Jamo.txt; the first trailing
//              one is none)
//   names      and after it a line a listed code point, in order: its first
//              character is @ plus how many leading characters of the name
//              before it this name shares (at most 62), then the rest; a
//              line +N skips N (hex) code points that have no line. A
//              control's line is <control>.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

const [folder, output] = process.argv.slice(2);
const read = (file) => readFileSync(join(folder, file), 'utf8');

function fail(why) {
    console.error(`unicode_names: ${why}`);
    process.exit(1);
}

const version = /Version (\d+\.\d+\.\d+) of the Unicode Standard/.exec(read('ReadMe.txt'))?.[1];
const copyright = read('ReadMe.txt')
    .split('\n')
    .find((line) => line.includes('©'));
if (!version || !copyright) {
    fail(`${join(folder, 'ReadMe.txt')} names no version or no copyright`);
}

// The rule of each kind of range, by the words its First and Last lines
// begin with in UnicodeData.txt.
const rules = [
    [/^<CJK Ideograph/, 'prefix CJK UNIFIED IDEOGRAPH-'],
    [/^<Tangut Ideograph/, 'prefix TANGUT IDEOGRAPH-'],
    [/^<Hangul Syllable/, 'hangul HANGUL SYLLABLE '],
    [/Surrogate/, 'label surrogate'],
    [/Private Use/, 'label private-use'],
];

const ranges = [];
const listed = [];
for (const line of read('UnicodeData.txt').split('\n')) {
    if (line === '') {
        continue;
    }
    const [code, name] = line.split(';');
    const value = parseInt(code, 16);
    if (name.endsWith(', First>')) {
        const rule = rules.find(([pattern]) => pattern.test(name));
        if (!rule) {
            fail(`no rule names the range ${name}`);
        }
        ranges.push({ first: value, rule: rule[1] });
    } else if (name.endsWith(', Last>')) {
        ranges.at(-1).last = value;
    } else if (name.startsWith('<') && name !== '<control>') {
        fail(`no rule names ${code} ${name}`);
    } else {
        listed.push([value, name]);
    }
}

// Jamo.txt's short names, by code point.
const jamo = new Map();
for (const line of read('Jamo.txt').split('\n')) {
    const fields = /^([0-9A-F]+);\s*([A-Z]*)/.exec(line);
    if (fields) {
        jamo.set(parseInt(fields[1], 16), fields[2]);
    }
}
// Each kind of jamo from its first code point, for as long as Jamo.txt
// lists it; a trailing consonant's first is none, and listed by no line.
function shortNames(first) {
    const names = [];
    for (let value = first; jamo.has(value) || value === first; ++value) {
        names.push(jamo.get(value) ?? '');
    }
    return names.join(',');
}

const lines = [
    `Unicode ${version}`,
    `# The Name property of every code point, from UnicodeData.txt and Jamo.txt of`,
    `# the Unicode Character Database ${version}: modified, to hold only the names,`,
    `# by utf8hex's build (cmake/unicode_names.mjs). ${copyright.replace(/^#\s*/, '')}`,
    `# Under Unicode's licence, in LICENSE.unicode beside this file.`,
    ...ranges.map(
        ({ first, last, rule }) => `range ${first.toString(16)} ${last.toString(16)} ${rule}`,
    ),
    `jamo L ${shortNames(0x1100)}`,
    `jamo V ${shortNames(0x1161)}`,
    `jamo T ${shortNames(0x11a7)}`,
    'names',
];
let next = 0;
let before = '';
for (const [value, name] of listed) {
    if (value > next) {
        lines.push(`+${(value - next).toString(16)}`);
    }
    let shared = 0;
    while (shared < 62 && name[shared] !== undefined && name[shared] === before[shared]) {
        ++shared;
    }
    lines.push(String.fromCharCode(0x40 + shared) + name.slice(shared));
    next = value + 1;
    before = name;
}
writeFileSync(output, `${lines.join('\n')}\n`);
