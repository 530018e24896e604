// What each row of the table was read from, and what strict UTF-8 (RFC
// 3629) makes of it. The program's line is lenient: -e decodes overlong
// forms and surrogates, uses a continuation's low six bits whatever they
// are, reads no four-byte sequence, and -c keeps 32 bits of a token. A row
// says so beside the program's item: its tokens, exactly as given, and a
// verdict, as a word for data-strict and in words a person reads.
import { hex } from './items.js';

// A token as the program reads it: white space, one sign, a 0x prefix,
// then hex digits while they last, 32 bits kept. `wrapped` says that the
// digits held more than 32 bits. Read a character at a time: the page
// reads thousands of tokens a keystroke, and a test millions.
const isSpace = (c) => c === 0x20 || (c >= 0x09 && c <= 0x0d);
function digitOf(c) {
    const lower = c | 0x20;
    return c >= 0x30 && c <= 0x39 ? c - 0x30 : lower >= 0x61 && lower <= 0x66 ? lower - 0x57 : -1;
}
export function readToken(token) {
    let at = 0;
    while (isSpace(token.charCodeAt(at))) {
        ++at;
    }
    const negative = token[at] === '-';
    at += negative || token[at] === '+' ? 1 : 0;
    if (token[at] === '0' && (token[at + 1] === 'x' || token[at + 1] === 'X')) {
        at += 2;
    }
    let value = 0;
    let significant = 0;
    const first = at;
    for (let digit; (digit = digitOf(token.charCodeAt(at))) >= 0; ++at) {
        value = (value * 16 + digit) % 0x100000000;
        significant += significant > 0 || digit > 0 ? 1 : 0;
    }
    if (at === first) {
        return { number: false, value: 0, wrapped: false };
    }
    return {
        number: true,
        value: negative ? (0x100000000 - value) % 0x100000000 : value,
        wrapped: significant > 8,
    };
}

const isByte = (read) => read.number && !read.wrapped && read.value <= 0xff;
const isContinuation = (read) => isByte(read) && (read.value & 0xc0) === 0x80;
const point = (value) => `U+${hex(value)}`;
const quote = (token) => `“${token}”`;

// The arguments -e takes for the item that begins at `at`, as the program
// takes them: one, or a lead and the continuations its bits ask for, as
// far as the arguments go and, for three bytes, while they hold numbers.
function expandLength(reads, at) {
    const lead = reads[at];
    if (!lead.number) {
        return 1;
    }
    const left = reads.length - at - 1;
    if ((lead.value & 0xe0) === 0xc0) {
        return Math.min(2, 1 + left);
    }
    if ((lead.value & 0xf0) === 0xe0) {
        return left === 0 ? 1 : !reads[at + 1].number ? 2 : Math.min(3, 1 + left);
    }
    return 1;
}

// The smallest value of each length of form, and the lead bits' mask.
const formLeast = [0, 0, 0x80, 0x800, 0x10000];
const leadBits = [0, 0x7f, 0x1f, 0x0f, 0x07];

// The value of the form `reads` (a lead byte and continuation bytes).
function formValue(reads) {
    let value = reads[0].value & leadBits[reads.length];
    for (const read of reads.slice(1)) {
        value = (value << 6) | (read.value & 0x3f);
    }
    return value;
}

// The verdict of a form that -e reads whole, or of a four-byte form that
// follows its lead: valid, overlong, surrogate or past 10FFFF.
function formVerdict(reads) {
    const value = formValue(reads);
    if (value < formLeast[reads.length]) {
        return { strict: 'overlong', value };
    }
    if (value >= 0xd800 && value <= 0xdfff) {
        return { strict: 'surrogate', value };
    }
    return { strict: value > 0x10ffff ? 'above' : 'valid', value };
}

// The length of the form that the byte `lead` begins, where -e reads it.
const formLength = (lead) =>
    lead >= 0xc0 && lead < 0xe0 ? 2 : lead >= 0xe0 && lead < 0xf0 ? 3 : 1;

// Why the form that `tokens[0]` leads is cut: the first of `after` that is
// no continuation byte, or the line's end.
function cut(tokens, after, wanted) {
    const bad = after.findIndex((read) => !isContinuation(read));
    const by = bad >= 0 ? tokens[bad + 1] : null;
    return { strict: 'cut', lead: tokens[0], wanted, by, last: tokens.at(-1) };
}

// The verdict of -e's row of `tokens`, read as `reads`; `next`, the reads
// of the (up to) three arguments after a lone four-byte lead, and
// `nextTokens` their tokens.
function expandVerdict(tokens, reads, next, nextTokens) {
    const [lead] = reads;
    if (isByte(lead) && lead.value < 0x80) {
        return { strict: 'valid', value: lead.value };
    }
    if (isByte(lead) && lead.value >= 0xf0 && lead.value <= 0xf4) {
        if (next.length === 3 && next.every(isContinuation)) {
            const form = formVerdict([lead, ...next]);
            const of = [tokens[0], ...nextTokens];
            return { ...form, of, strict: form.strict === 'valid' ? 'four-byte' : form.strict };
        }
        return cut([tokens[0], ...nextTokens], next, 3);
    }
    if (isByte(lead) && lead.value >= 0xc0 && lead.value < 0xf0) {
        const length = formLength(lead.value);
        if (reads.length === length && reads.slice(1).every(isContinuation)) {
            return formVerdict(reads);
        }
        return cut(tokens, reads.slice(1), length - 1);
    }
    if (isByte(lead)) {
        return { strict: lead.value < 0xc0 ? 'stray' : 'never' };
    }
    const notByte = tokens.findIndex((token, i) => reads[i].number && !isByte(reads[i]));
    return notByte >= 0 ? { strict: 'not-a-byte', token: tokens[notByte] } : { strict: 'not-hex' };
}

// -c's verdict of `read`, the one token of its row.
function compressVerdict(read) {
    if (!read.number) {
        return { strict: 'not-hex' };
    }
    if (read.wrapped || read.value > 0x10ffff) {
        return { strict: 'above', value: read.value };
    }
    const surrogate = read.value >= 0xd800 && read.value <= 0xdfff;
    return { strict: surrogate ? 'surrogate' : 'valid', value: read.value };
}

// The rows of the first `most` items of `flag`'s run over `tokens`, the
// arguments after the flag: each row's tokens, and its verdict. A byte of
// a well-formed four-byte form after its lone lead is `four-byte` too,
// with the place it has in the form.
export function rowsOf(flag, given, most) {
    // A row takes three tokens at most, and looks three further.
    const tokens = given.slice(0, 3 * most + 3);
    const reads = tokens.map(readToken);
    const rows = [];
    if (flag === '-c') {
        for (let i = 0; i < tokens.length && rows.length < most; ++i) {
            rows.push({ tokens: [tokens[i]], ...compressVerdict(reads[i]) });
        }
        return rows;
    }
    let four = { until: 0 };
    for (let at = 0; at < tokens.length && rows.length < most;) {
        const length = expandLength(reads, at);
        const own = tokens.slice(at, at + length);
        if (at < four.until && length === 1) {
            rows.push({ tokens: own, strict: 'four-byte', of: four.form, place: at - four.at + 1 });
        } else {
            const next = length === 1 ? reads.slice(at + 1, at + 4) : [];
            const nextTokens = length === 1 ? tokens.slice(at + 1, at + 4) : [];
            const verdict = expandVerdict(own, reads.slice(at, at + length), next, nextTokens);
            const row = { tokens: own, ...verdict };
            if (row.strict === 'four-byte') {
                four = { at, until: at + 4, form: tokens.slice(at, at + 4) };
                row.of = four.form;
                row.place = 1;
            }
            rows.push(row);
        }
        at += length;
    }
    return rows;
}

// A cut row's words: what its lead needs, and what stands in the way.
function cutWords({ lead, wanted, by, last }) {
    const needs = wanted === 1 ? 'a continuation byte' : `${wanted} continuation bytes`;
    const instead =
        by !== null
            ? `${quote(by)} is none`
            : last === lead
              ? 'the line ends'
              : `the line ends after ${quote(last)}`;
    return `cut: ${quote(lead)} leads a sequence that needs ${needs} (80 to BF), and ${instead}`;
}

// A row's verdict in words; `nameOf` gives a code point's name, or ''
// before the names are loaded.
export function strictWords(flag, row, nameOf) {
    const named = (value) => [point(value), nameOf(value)].filter((part) => part !== '').join(' ');
    const given = (row.of ?? row.tokens).join(' ');
    switch (row.strict) {
        case 'valid':
            return flag === '-c'
                ? 'valid: a Unicode scalar value'
                : `valid: strict UTF-8 reads ${point(row.value)} here too`;
        case 'overlong':
            return `overlong: strict UTF-8 refuses ${given}, a longer form of ${point(row.value)} than it needs`;
        case 'surrogate':
            return flag === '-c'
                ? 'surrogate: D800 to DFFF are kept for UTF-16, and UTF-8 holds none of them'
                : `surrogate: strict UTF-8 refuses ${given}, the form of ${point(row.value)}, which UTF-16 keeps for pairs`;
        case 'four-byte':
            return row.place === 1
                ? `four-byte: ${row.of.join(' ')} is ${named(row.value)} in strict UTF-8, but -e reads sequences of one to three bytes`
                : `four-byte: byte ${row.place} of ${row.of.join(' ')}, a four-byte sequence, which -e does not read`;
        case 'cut':
            return cutWords(row);
        case 'stray':
            return 'stray: a continuation byte (80 to BF) with no lead before it';
        case 'never':
            return 'never: UTF-8 never holds the bytes F5 to FF';
        case 'above':
            if (flag === '-e') {
                return `above: ${given} would be ${point(row.value)}, past 10FFFF, the last code point`;
            }
            return readToken(given).wrapped
                ? `above: ${given.trim()} is past 10FFFF, and 32-bit arithmetic makes it ${hex(row.value, 1)}`
                : `above: past 10FFFF, the last code point`;
        case 'not-a-byte':
            return `not a byte: ${row.token.trim()} is past FF, and -e reads it by its bits`;
        default:
            return 'not hex: the token holds no hexadecimal number';
    }
}
