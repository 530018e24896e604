// The forms a programmer pastes of a code point, each made from its value
// by the rules of its format, and the table's cell that shows them: a
// button a form, which copies that form alone and says so beside it. A
// form that cannot hold the value is left out, never made up.
import { hex } from './items.js';

const unit = (value) => hex(value, 4);
const isSurrogate = (value) => value >= 0xd800 && value <= 0xdfff;

// The UTF-16 code units of `value`: itself below 10000, else a pair.
function codeUnits(value) {
    if (value < 0x10000) {
        return [value];
    }
    const above = value - 0x10000;
    return [0xd800 + (above >> 10), 0xdc00 + (above & 0x3ff)];
}

// The UTF-8 bytes of `value`, by the bit layout of each length.
function utf8(value) {
    if (value < 0x80) {
        return [value];
    }
    const length = value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
    const bytes = [];
    for (let i = 1, rest = value; i < length; ++i, rest >>= 6) {
        bytes.unshift(0x80 | (rest & 0x3f));
    }
    bytes.unshift(((0xf00 >> length) & 0xff) | (value >> (6 * (length - 1))));
    return bytes;
}

// The character references that HTML's parser reads as another character
// than their number (the C1 controls of windows-1252, as its tokenizer's
// table says), or as U+FFFD (NUL).
const htmlReplaced = new Set([
    0x00, 0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x8b, 0x8c, 0x8e, 0x91, 0x92,
    0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0x9b, 0x9c, 0x9e, 0x9f,
]);

// C and C++ allow a universal character name from 00A0 up, and for $ @ `.
const cNamed = (value) => value >= 0xa0 || value === 0x24 || value === 0x40 || value === 0x60;

// The forms of the code point `value`, in the order the table shows them,
// each as [form, text]. A surrogate is no character: only an escape of its
// code unit holds it.
export function formsOf(value) {
    const json = codeUnits(value)
        .map((u) => `\\u${unit(u)}`)
        .join('');
    if (isSurrogate(value)) {
        return [['json', json]];
    }
    const forms = [
        ['utf-16', codeUnits(value).map(unit).join(' ')],
        ['json', json],
    ];
    if (!htmlReplaced.has(value)) {
        forms.push(['html', `&#x${hex(value, 1)};`]);
    }
    forms.push([
        'url',
        utf8(value)
            .map((byte) => `%${hex(byte, 2)}`)
            .join(''),
    ]);
    if (!cNamed(value)) {
        forms.push(['c', `\\x${hex(value, 2)}`]);
    } else {
        forms.push(['c', value < 0x10000 ? `\\u${unit(value)}` : `\\U${hex(value, 8)}`]);
    }
    return forms;
}

// What each form is called where the page shows it: before the form, by
// the style sheet, so that the button's text is the form alone.
const kinds = { 'utf-16': 'UTF-16', json: 'JSON', html: 'HTML', url: 'URL', c: 'C' };

// The table's cell of the forms of `value`, a code point or null for none.
// The forms are in a box of their own, which a browser lays out only while
// it is near the screen: hundreds of rows of buttons would double the
// time to show a line.
export function formsCell(value) {
    const cell = document.createElement('td');
    cell.className = 'forms';
    const box = document.createElement('div');
    cell.append(box);
    for (const [form, text] of value === null ? [] : formsOf(value)) {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.form = form;
        button.dataset.kind = kinds[form];
        button.textContent = text;
        box.append(button);
    }
    return cell;
}

// Copies a form when its button in `container` is clicked, and says so
// beside the forms of its row; the word of the copy before goes.
let said = null;
export function copyForms(container) {
    container.addEventListener('click', async (event) => {
        const button = event.target.closest('button[data-form]');
        if (button === null) {
            return;
        }
        const forms = button.parentElement;
        let status = forms.querySelector('.form-copied');
        if (status === null) {
            status = document.createElement('span');
            status.className = 'form-copied';
            status.setAttribute('role', 'status');
            forms.append(status);
        }
        if (said !== null && said !== status) {
            said.textContent = '';
        }
        said = status;
        const kind = kinds[button.dataset.form];
        try {
            await navigator.clipboard.writeText(button.textContent);
            status.textContent = `Copied ${kind}.`;
        } catch (error) {
            status.textContent = `Could not copy ${kind}: ${error.message}`;
        }
    });
}
