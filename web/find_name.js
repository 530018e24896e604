// The field that finds a character by its name: at each key, the
// characters whose names hold every word typed, listed in #found, each a
// button that hands its code value to the page. The names are the table's,
// fetched when the field is first used, and kept by the worker for use
// offline.
import { characterView } from './characters.js';
import { hex } from './items.js';
import { loadNames } from './names.js';
import { searchNames } from './name_search.js';

// The most names the list shows: more is no help to find one.
export const foundAtMost = 50;

const element = (id) => document.getElementById(id);
const field = element('find-name');
const list = element('found');
const said = element('found-count');
const count = (n) => n.toLocaleString('en');

let named = null;
let indexing = null;

// Every name, listed once, on the field's first use.
function needIndex() {
    indexing ??= loadNames().then(
        (names) => {
            named = names.named();
        },
        (error) => {
            indexing = null; // asked again at the next key
            throw error;
        },
    );
    return indexing;
}

function item(value, name) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.code = hex(value);
    const character = document.createElement('span');
    character.className = 'found-character';
    character.append(characterView([hex(value)]));
    button.append(character, ` U+${hex(value)} ${name}`);
    const li = document.createElement('li');
    li.append(button);
    return li;
}

// Lists what the field's query finds, or says why there is nothing.
function show() {
    const result = searchNames(named, field.value, foundAtMost);
    list.replaceChildren(...(result?.found ?? []).map(([value, name]) => item(value, name)));
    list.hidden = list.childElementCount === 0;
    if (result === null) {
        said.textContent = '';
    } else if (result.count === 0) {
        said.textContent = 'No name holds every word.';
    } else if (result.count > result.found.length) {
        said.textContent = `${count(result.count)} names hold every word; these are the first ${result.found.length}.`;
    } else {
        said.textContent = result.count === 1 ? 'One name.' : `${count(result.count)} names.`;
    }
    list.dataset.query = field.value;
}

function search() {
    if (named !== null) {
        show();
        return;
    }
    said.textContent = 'Loading the names…';
    needIndex().then(show, (error) => {
        said.textContent = `The names could not be loaded: ${error.message}`;
    });
}

// Starts the field: `choose` is given the code value of a character
// chosen from the list; Enter in the field chooses the first.
export function startFindName(choose) {
    field.addEventListener('focus', () => needIndex().catch(() => {}), { once: true });
    field.addEventListener('input', search);
    field.addEventListener('keydown', (event) => {
        const first = list.querySelector('[data-code]');
        if (event.key === 'Enter') {
            event.preventDefault();
            if (first !== null && list.dataset.query === field.value) {
                choose(parseInt(first.dataset.code, 16));
            }
        }
    });
    list.addEventListener('click', (event) => {
        const button = event.target.closest('[data-code]');
        if (button !== null) {
            choose(parseInt(button.dataset.code, 16));
        }
    });
}
