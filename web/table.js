// The table of the items of the program's line: a row an item, in order,
// with its character, code value, UTF-8 bytes, Unicode name, what strict
// UTF-8 makes of the tokens it was read from (strict.js) and the forms a
// programmer pastes (forms.js). The names are fetched when the table first
// shows a row, so that the first result never waits for them, and fill
// the rows as they arrive.
import { characterCell } from './characters.js';
import { copyForms, formsCell } from './forms.js';
import { hex, valueOf } from './items.js';
import { loadNames } from './names.js';
import { strictWords } from './strict.js';

const table = document.getElementById('characters');
const body = table.tBodies[0];
const source = document.getElementById('names-source');
const end = document.getElementById('rows-end');
copyForms(body);

// What the name cell says of an item: its character's name, or in words
// what it is where it has none.
let names = null;
const markerWords = {
    XX: 'the marker XX: a token with no number, or a value too large for four bytes',
    XXXX: 'the marker XXXX: bytes that are no sequence of one, two or three bytes',
};
function nameOf(item) {
    const value = valueOf(item);
    if (value === null) {
        return markerWords[item];
    }
    if (value > 0x10ffff) {
        return 'no code point: past 10FFFF, the last one';
    }
    return names?.nameOf(value) ?? '';
}

// A row: the item as the program wrote it, its character, code value,
// bytes, name, verdict and, for a code point, its forms, with the tokens
// it was read from; -e's bytes are those tokens, as given.
let flag = null;
const tokensOf = (entry) => entry.tokens.join(' ');
const strictOf = (entry) => strictWords(flag, entry, (value) => names?.nameOf(value) ?? '');
function row(entry) {
    const value = valueOf(entry.item);
    const tr = document.createElement('tr');
    tr.dataset.item = entry.item;
    tr.dataset.tokens = tokensOf(entry);
    tr.dataset.strict = entry.strict;
    tr.append(characterCell(value));
    const bytes = flag === '-e' ? tokensOf(entry) : entry.item === 'XX' ? '—' : entry.item;
    for (const text of [value === null ? '—' : `U+${hex(value)}`, bytes, nameOf(entry.item)]) {
        tr.insertCell().textContent = text;
    }
    tr.cells[3].className = 'name';
    tr.insertCell().textContent = strictOf(entry);
    tr.cells[4].className = 'strict';
    tr.append(formsCell(value !== null && value <= 0x10ffff ? value : null));
    return tr;
}

function needNames() {
    if (table.dataset.names !== 'none') {
        return;
    }
    table.dataset.names = 'loading';
    loadNames().then(
        (loaded) => {
            names = loaded;
            [...body.rows].forEach((tr, i) => {
                tr.cells[3].textContent = nameOf(tr.dataset.item);
                tr.cells[4].textContent = strictOf(entries[i]);
            });
            source.textContent = `named as in ${loaded.version}'s character database`;
            table.dataset.names = 'ready';
        },
        (error) => {
            source.textContent = `whose names could not be loaded: ${error.message}`;
            table.dataset.names = 'failed';
        },
    );
}

// The rows are kept from the run before where their item is the same, so
// that a keystroke that leaves the first items as they were costs the
// table nothing. Thousands of rows take a browser a good part of a second
// to lay out, so the table lays out its first rowsAtOnce, and as many more
// each time its end comes into view; a line whose first rows differ starts
// again from rowsAtOnce.
const rowsAtOnce = 256;
let rowsWanted = rowsAtOnce;
let entries = [];
const same = (tr, entry) =>
    tr?.dataset.item === entry.item && tr.dataset.tokens === tokensOf(entry);
function layRows() {
    const rows = body.rows;
    let laid = entries.slice(0, rowsWanted);
    let changed = laid.flatMap((entry, i) => (same(rows[i], entry) ? [] : [i]));
    if (rowsWanted > rowsAtOnce && changed[0] < rowsAtOnce) {
        rowsWanted = rowsAtOnce;
        laid = laid.slice(0, rowsWanted);
        changed = changed.filter((i) => i < rowsWanted);
    }
    const made = changed.map((i) => row(laid[i]));
    if (made.length === laid.length) {
        body.replaceChildren(...made);
        return;
    }
    changed.forEach((i, k) => {
        if (rows[i]) {
            rows[i].replaceWith(made[k]);
        } else {
            body.append(made[k]);
        }
    });
    while (rows.length > laid.length) {
        body.lastElementChild.remove();
    }
}

// An observer tells only of a change, and the end may still be in view
// after more rows: each laying out asks again.
const growth = new IntersectionObserver(
    (seen) => {
        if (seen.at(-1).isIntersecting && body.rows.length < entries.length) {
            rowsWanted += rowsAtOnce;
            lay();
        }
    },
    { rootMargin: '200px' },
);
function lay() {
    layRows();
    growth.unobserve(end);
    growth.observe(end);
}

// Shows a row for each of `shownEntries`, the items of `shownFlag`'s line
// with the rows of strict.js, or hides the table where there are none.
export function showTable(shownFlag, shownEntries) {
    table.hidden = shownEntries.length === 0;
    flag = shownFlag;
    entries = shownEntries;
    lay();
    if (entries.length > 0) {
        needNames();
    }
}
