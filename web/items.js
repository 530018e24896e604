// The items of the program's line, as it wrote them, and the code value of
// each: what the characters view and the table show. Nothing here
// converts anything the program did not: -c's items are the bytes it
// wrote for each code value, and -e's are the code values it decoded.
// Here too is the line's form as the program writes it
// (src/output/line_format.hpp), and the page's one way of writing hex.

// Between two items, and between the bytes of one of -c's items.
const separator = ' ';

// The digits of a byte, and the fewest of a code value.
const byteDigits = 2;
const codeValueDigits = 4;

// `value` in upper-case hex, as the program writes it, in `digits` digits
// at least: by default, as the program writes a code value.
export const hex = (value, digits = codeValueDigits) =>
    value.toString(16).toUpperCase().padStart(digits, '0');

// The lengths in bytes of the forms -c writes, by their lead byte's first
// digit: two from C0, three from E0, four from F0, and else one, as for a
// byte below 80 and for the marker XX.
const formLength = { C: 2, D: 2, E: 3, F: 4 };

// The first `most` items of `line`, the output of `flag` without its
// newline, whose words the separator parts: -e's items are its words;
// -c's are the marker XX, or the bytes of one code value, as many words as
// their lead byte says.
export function itemsOf(flag, line, most) {
    if (line === '') {
        return [];
    }
    if (flag === '-e') {
        return line.split(separator, most);
    }
    const items = [];
    for (let at = 0; at < line.length && items.length < most;) {
        const end = wordsEnd(line, at, formLength[line[at]] ?? 1);
        items.push(line.slice(at, end));
        at = end + separator.length;
    }
    return items;
}

// Where the `count` words of `line` from `at` on end: at the separator
// after the last of them, or at the line's end.
function wordsEnd(line, at, count) {
    let end = at - separator.length;
    for (let word = 0; word < count; ++word) {
        end = line.indexOf(separator, end + separator.length);
        if (end === -1) {
            return line.length;
        }
    }
    return end;
}

// The code value of an item, or null for a marker: -e's item is the value
// itself; -c's holds the value's bits below its lead byte's length bits
// and each continuation byte's 10 tag.
export function valueOf(item) {
    if (item === 'XX' || item === 'XXXX') {
        return null;
    }
    const isBytes = item.length === byteDigits || item[byteDigits] === separator;
    if (!isBytes) {
        return parseInt(item, 16);
    }
    const bytes = item.split(separator).map((byte) => parseInt(byte, 16));
    let value = bytes.length === 1 ? bytes[0] : bytes[0] & (0xff >> (bytes.length + 1));
    for (const byte of bytes.slice(1)) {
        value = (value << 6) | (byte & 0x3f);
    }
    return value;
}

// Whether `value` is a character's: a code point, and no surrogate.
export function isCharacter(value) {
    return value !== null && value <= 0x10ffff && !(value >= 0xd800 && value <= 0xdfff);
}
