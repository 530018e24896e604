// Code points as other tools write them, typed or pasted into the page's
// code points field, as the -c line of their values; and a code value
// added to the command line, as a character found by its name is.
import { hex } from './items.js';
import { quotedStart } from './pasted.js';
import { firstWord } from './split_words.js';
import { asC } from './wasi_host.js';

// The forms of a code point: U+20AC; the escapes \u20AC, \u{20AC},
// \U0001F600 and \x41 of C, C++, Python, JSON and JavaScript; the HTML
// references &#x20AC; and &#8364;; 0x20AC; and 20AC alone. Pieces run
// together (\u00E9\u0041, &#x41;&#x42;) or stand apart at blanks and
// commas. Each group of `form` catches the digits of one kind, by base;
// plain digits before an x are none, so that 0x alone is read as one.
const form =
    /[Uu]\+([0-9A-Fa-f]+)|\\u([0-9A-Fa-f]{4})|\\u\{([0-9A-Fa-f]+)\}|\\U([0-9A-Fa-f]{8})|\\x([0-9A-Fa-f]{2})|&#[xX]([0-9A-Fa-f]+);?|&#([0-9]+);?|0[xX]([0-9A-Fa-f]+)|([0-9A-Fa-f]+)(?![xX])/y;
const decimalGroup = 7;
const utf16Group = 2;
const apart = /[\s,]+/;

const isHigh = (value) => value >= 0xd800 && value <= 0xdbff;
const isLow = (value) => value >= 0xdc00 && value <= 0xdfff;

// The code points of `piece`, or the problem with the first that cannot
// be read. A \u escape of a high surrogate just before one of a low
// surrogate is the pair of UTF-16 that stands for one code point.
function codesOf(piece) {
    const codes = [];
    let pairable = false;
    form.lastIndex = 0;
    for (let read = 0; read < piece.length; read = form.lastIndex) {
        const match = form.exec(piece);
        if (match === null) {
            return {
                problem: `${quotedStart(piece.slice(read))} is not a code point: write each as U+20AC, \\u20AC, \\U0001F600, &#x20AC;, &#8364;, 0x20AC or 20AC.`,
            };
        }
        const group = match.findIndex((digits, i) => i > 0 && digits !== undefined);
        const value = parseInt(match[group], group === decimalGroup ? 10 : 16);
        if (value > 0x10ffff) {
            return { problem: `${quotedStart(match[0])} is past 10FFFF, the last code point.` };
        }
        const isUnit = group === utf16Group;
        if (isUnit && pairable && isLow(value) && isHigh(codes.at(-1))) {
            codes[codes.length - 1] = 0x10000 + ((codes.at(-1) - 0xd800) << 10) + (value - 0xdc00);
            pairable = false;
        } else {
            codes.push(value);
            pairable = isUnit;
        }
    }
    return { codes };
}

// The command line of the code points written as `paste`: -c and the
// value of each. Gives { line }, null for a line where the paste holds
// none, or { problem } with what it cannot read.
export function lineOfCodes(paste) {
    const values = ['-c'];
    for (const piece of paste.split(apart)) {
        const { codes, problem } = codesOf(piece);
        if (problem !== undefined) {
            return { problem };
        }
        values.push(...codes.map((code) => hex(code, 1)));
    }
    return { line: values.length > 1 ? values.join(' ') : null };
}

// `line` with the code value `code` (hex) added: after the words of a -c
// line, or as a -c line of its own in place of any other.
export function withCode(line, code) {
    const first = firstWord(line);
    if (first.word === null || asC(first.word) !== '-c') {
        return `-c ${code}`;
    }
    return /[ \t\n]$/.test(line) ? `${line}${code}` : `${line} ${code}`;
}
