// The text field's text, carriage returns kept. A textarea turns each CR
// that a paste brings, alone or before a LF, into a LF, but the paste
// event's data holds them: the text is kept here beside the field, as the
// field edits it, but with a paste's own text where the paste stands.

const lineEnds = /\r\n?/g;
const asField = (text) => text.replace(lineEnds, '\n');

// The index in `text` of the character at `at` in the field's value.
function textIndex(text, at) {
    let i = 0;
    for (let n = 0; n < at; ++n) {
        i += text.startsWith('\r\n', i) ? 2 : 1;
    }
    return i;
}

// `text` edited as the field's value went from asField(text) to `value`:
// with the paste `paste` (its text and the selection it replaced) where it
// is what the field took, and else by what changed between the two.
function edited(text, value, paste) {
    const before = asField(text);
    let next = null;
    if (paste !== null) {
        const { pasted, start, end } = paste;
        if (value === before.slice(0, start) + asField(pasted) + before.slice(end)) {
            next =
                text.slice(0, textIndex(text, start)) + pasted + text.slice(textIndex(text, end));
        }
    } else {
        let start = 0;
        while (start < before.length && start < value.length && before[start] === value[start]) {
            ++start;
        }
        let end = 0;
        const room = Math.min(before.length, value.length) - start;
        while (end < room && before.at(-1 - end) === value.at(-1 - end)) {
            ++end;
        }
        const inserted = value.slice(start, value.length - end);
        next =
            text.slice(0, textIndex(text, start)) +
            inserted +
            text.slice(textIndex(text, before.length - end));
    }
    // A LF put just after a lone CR would join it: the field's own text.
    return next !== null && asField(next) === value ? next : value;
}

// Calls `onText` with the text of `field` on each of its edits.
export function keepText(field, onText) {
    let text = '';
    let paste = null;
    field.addEventListener('paste', (event) => {
        const pasted = event.clipboardData?.getData('text/plain') ?? '';
        const { selectionStart: start, selectionEnd: end } = field;
        paste = pasted.includes('\r') ? { pasted, start, end } : null;
    });
    field.addEventListener('cleared', () => {
        text = '';
    });
    field.addEventListener('input', () => {
        text = edited(text, field.value, paste);
        paste = null;
        onText(text);
    });
}
