// The items of the program's line, as it wrote them, and the code value of
// each: what the characters view and the table show. Nothing here
// converts anything the program did not: -c's items are the bytes it
// wrote for each code value, and -e's are the code values it decoded.

// The lengths of the forms -c writes, by their lead byte's top four bits:
// one byte below 80, two from C0, three from E0, four from F0.
const formLength = [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4];
const hexDigit = (line, at) => {
    const c = line.charCodeAt(at); // 0-9 or A-F, as the program writes them
    return c <= 0x39 ? c - 0x30 : c - 0x37;
};

// The first `most` items of `line`, the output of `flag` without its
// newline: -e's are its words; -c's are the marker XX, or the bytes of one
// code value, as many as their lead byte says.
export function itemsOf(flag, line, most) {
    if (line === '') {
        return [];
    }
    if (flag === '-e') {
        return line.split(' ', most);
    }
    const items = [];
    for (let at = 0; at < line.length && items.length < most;) {
        const length = line[at] === 'X' ? 1 : formLength[hexDigit(line, at)];
        items.push(line.slice(at, at + 3 * length - 1));
        at += 3 * length;
    }
    return items;
}

// The code value of an item, or null for a marker: -e's item is the value
// itself; -c's holds the value's bits below its lead byte's length bits
// and each continuation byte's 10 tag.
export function valueOf(item) {
    if (item === 'XX' || item === 'XXXX') {
        return null;
    }
    const isBytes = item.length === 2 || item[2] === ' ';
    if (!isBytes) {
        return parseInt(item, 16);
    }
    const bytes = item.split(' ').map((byte) => parseInt(byte, 16));
    let value = bytes.length === 1 ? bytes[0] : bytes[0] & (0xff >> (bytes.length + 1));
    for (const byte of bytes.slice(1)) {
        value = (value << 6) | (byte & 0x3f);
    }
    return value;
}

// A code value as the program writes one: hex, four digits at least.
export const hexOf = (value) => value.toString(16).toUpperCase().padStart(4, '0');

// Whether `value` is a character's: a code point, and no surrogate.
export function isCharacter(value) {
    return value !== null && value <= 0x10ffff && !(value >= 0xd800 && value <= 0xdfff);
}
