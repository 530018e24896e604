// What is typed or pasted into the page's text and bytes fields, as the
// command line that converts it.
import { hex } from './items.js';

// The command line of `text`: -c and the code value of each character, in
// order. A lone surrogate, which a string can hold, is a value of its own.
export function lineOfText(text) {
    const values = ['-c'];
    for (const character of text) {
        values.push(hex(character.codePointAt(0), 1));
    }
    return values.join(' ');
}

// What a field could not read, in quotes, cut after 12 characters.
export function quotedStart(unread) {
    const characters = [...unread];
    return `“${characters.slice(0, 12).join('')}${characters.length > 12 ? '…' : ''}”`;
}

// The forms of a byte that people paste: \xE2, %E2, 0xE2, or E2 alone;
// pieces run together (\xE2\x82, e282ac) or stand apart at blanks, commas
// and colons.
const byteForm = /(?:\\x|%|0x)?([0-9a-f]{2})/iy;
const apart = /[\s,:]+/;

// The command line of the bytes pasted as `paste`: -e and one two-digit
// token a byte. Gives { line }, null for a line where the paste holds
// nothing, or { problem } with what it cannot read.
export function lineOfBytes(paste) {
    const tokens = ['-e'];
    for (const piece of paste.split(apart)) {
        let read = 0;
        byteForm.lastIndex = 0;
        for (let match; (match = byteForm.exec(piece)) !== null; read = byteForm.lastIndex) {
            tokens.push(match[1].toUpperCase());
        }
        if (read < piece.length) {
            return {
                problem: `${quotedStart(piece.slice(read))} is not bytes: each byte is two hex digits, as in E2 82 AC, e282ac, \\xE2\\x82\\xAC, %E2%82%AC or 0xE2 0x82 0xAC.`,
            };
        }
    }
    return { line: tokens.length > 1 ? tokens.join(' ') : null };
}
