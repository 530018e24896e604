// The Unicode name the page's tests expect of each code point, from other
// hands than the page's: UnicodeData.txt read line by line as it stands;
// Python's unicodedata, which nobody here wrote, for the ideographs and
// Hangul syllables that UnicodeData.txt gives only as ranges, wherever its
// version knows them; PropList.txt's noncharacters; and for the rest the
// standard's labels and its prefixes of the ranges that Python does not
// name (its chapter 4.8).
//
// UTF8HEX_UNICODE_DATA names the database's folder, else /usr/share/unicode,
// where Debian's unicode-data puts it.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

export const unicodeFolder = process.env.UTF8HEX_UNICODE_DATA ?? '/usr/share/unicode';
const read = (file) => readFileSync(join(unicodeFolder, file), 'utf8');
const hex = (value) => value.toString(16).toUpperCase().padStart(4, '0');

// Python's names of `values`, '' where it has none.
function pythonNames(values) {
    const script =
        'import sys, unicodedata\n' +
        'for v in sys.stdin.read().split():\n' +
        "    print(unicodedata.name(chr(int(v)), ''))";
    try {
        return execFileSync('python3', ['-c', script], {
            input: values.join(' '),
            maxBuffer: 1 << 28,
        })
            .toString()
            .split('\n');
    } catch (error) {
        throw new Error(
            `python3 names the ideographs and Hangul syllables (apt-get install python3): ${error.message}`,
        );
    }
}

// The names of `values`, in order; and how many of them Python named.
export function expectedNames(values) {
    const listed = new Map();
    const ranges = [];
    for (const line of read('UnicodeData.txt').split('\n').filter(Boolean)) {
        const [code, name] = line.split(';');
        const value = parseInt(code, 16);
        if (name.endsWith(', First>')) {
            ranges.push({ first: value, name });
        } else if (name.endsWith(', Last>')) {
            ranges.at(-1).last = value;
        } else {
            listed.set(value, name === '<control>' ? `<control-${hex(value)}>` : name);
        }
    }
    const noncharacters = [];
    for (const line of read('PropList.txt').split('\n')) {
        const fields = /^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*; Noncharacter_Code_Point/.exec(line);
        if (fields) {
            noncharacters.push([parseInt(fields[1], 16), parseInt(fields[2] ?? fields[1], 16)]);
        }
    }
    const inRange = (value) => ranges.find(({ first, last }) => value >= first && value <= last);
    const derived = values.filter((value) => !listed.has(value) && inRange(value));
    const python = new Map(pythonNames(derived).map((name, i) => [derived[i], name]));
    let byPython = 0;
    const names = values.map((value) => {
        if (listed.has(value)) {
            return listed.get(value);
        }
        const range = inRange(value);
        if (range?.name.includes('Surrogate')) {
            return `<surrogate-${hex(value)}>`;
        }
        if (range?.name.includes('Private Use')) {
            return `<private-use-${hex(value)}>`;
        }
        if (python.get(value)) {
            ++byPython;
            return python.get(value);
        }
        if (range?.name.startsWith('<CJK Ideograph')) {
            return `CJK UNIFIED IDEOGRAPH-${hex(value)}`;
        }
        if (range?.name.startsWith('<Tangut Ideograph')) {
            return `TANGUT IDEOGRAPH-${hex(value)}`;
        }
        if (range) {
            throw new Error(`the oracle has no name for ${hex(value)} in ${range.name}`);
        }
        const noncharacter = noncharacters.some(([first, last]) => value >= first && value <= last);
        return `<${noncharacter ? 'noncharacter' : 'reserved'}-${hex(value)}>`;
    });
    return { names, byPython };
}

// The database's version, as its ReadMe.txt gives it.
export function unicodeVersion() {
    return /Version (\d+\.\d+\.\d+) of the Unicode Standard/.exec(read('ReadMe.txt'))[1];
}

// A spread over the whole code space: every `step`th code point, the ends
// of each range and block, and the values either side of each end.
export function spreadOfValues(step) {
    const values = new Set();
    for (let value = 0; value <= 0x10ffff; value += step) {
        values.add(value);
    }
    for (const line of read('Blocks.txt').split('\n')) {
        const fields = /^([0-9A-F]+)\.\.([0-9A-F]+);/.exec(line);
        if (fields) {
            for (const end of [parseInt(fields[1], 16), parseInt(fields[2], 16)]) {
                [end - 1, end, end + 1].forEach((value) => values.add(value));
            }
        }
    }
    for (const line of read('UnicodeData.txt').split('\n')) {
        if (/, (First|Last)>/.test(line)) {
            const end = parseInt(line, 16);
            [end - 1, end, end + 1].forEach((value) => values.add(value));
        }
    }
    return [...values].filter((value) => value >= 0 && value <= 0x10ffff).sort((a, b) => a - b);
}
