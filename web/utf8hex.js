// Runs utf8hex.wasm on the page's command line, and shows what it writes,
// the characters that stands for, a row for each item with its Unicode
// name, and its exit status. The command line is the page's one statement
// of what runs: the text, bytes and code points fields write it, a name
// found adds to it, the page splits it into arguments as a shell would,
// and the page's address keeps it.
import { characterView } from './characters.js';
import { clearOthers, oneFieldAtATime } from './fields.js';
import { startFindName } from './find_name.js';
import { lineOfCodes, withCode } from './from_codes.js';
import { hex, itemsOf } from './items.js';
import { keepText } from './kept_text.js';
import { lineOfBytes, lineOfText } from './pasted.js';
import { firstWord, splitWords } from './split_words.js';
import { rowsOf } from './strict.js';
import { showTable } from './table.js';
import { asC, runWasi } from './wasi_host.js';

// The most characters of standard output that its view lays out, and the
// most items that the characters view and the table show; Copy takes all
// of standard output. A line of a million characters would cost seconds of
// layout, and no one reads it there.
export const shownAtMost = 4096;
// The longest address that loads in every browser and server: a longer
// line is left out of the address.
export const addressAtMost = 8192;

const element = (id) => document.getElementById(id);
const shown = {
    line: element('arguments'),
    text: element('from-text'),
    bytes: element('from-bytes'),
    bytesProblem: element('from-bytes-problem'),
    codes: element('from-codes'),
    codesProblem: element('from-codes-problem'),
    unlinked: element('unlinked'),
    out: element('stdout'),
    cut: element('cut'),
    characters: element('text'),
    noItems: element('no-items'),
    itemsCut: element('items-cut'),
    err: element('stderr'),
    errHeading: element('stderr-heading'),
    status: element('status'),
    copied: element('copied'),
    notice: element('notice'),
};
const controls = () =>
    document.querySelectorAll('#command textarea, #command input, #command button, #copy');
const count = (n) => n.toLocaleString('en');

// The page's state: the module, the command line as the page holds it (a
// link's carriage returns are kept, which the field would make newlines),
// standard output, and the items the views show.
let module = null;
let line = '';
let output = '';
let shownEntries = [];

// Sets the text of `node` where it changes, so that a run that leaves a
// view as it was costs it no layout.
function setText(node, text) {
    if (node.textContent !== text) {
        node.textContent = text;
    }
}

// The text of the bytes a descriptor was given, chunk by chunk.
function textOf(chunks) {
    const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
    chunks.reduce((at, chunk) => (bytes.set(chunk, at), at + chunk.length), 0);
    return new TextDecoder().decode(bytes);
}

// One run of the module with `args` after the program's name.
function run(args) {
    const result = runWasi(module, ['utf8hex', ...args]);
    if (result.fault !== undefined) {
        // Only a fault of the page or of the module gets here: it is shown.
        return {
            out: textOf(result.out),
            err: `${textOf(result.err)}the module stopped: ${result.fault}\n`,
            status: 'none',
        };
    }
    return { out: textOf(result.out), err: textOf(result.err), status: String(result.status) };
}

// The characters view and the table, or why there is neither.
function showItems(result, args) {
    const flag = result.status === '0' ? args[0] : null; // a conversion ran
    const all = flag === null ? [] : itemsOf(flag, output.replace(/\n$/, ''), shownAtMost + 1);
    const items = all.slice(0, shownAtMost);
    shown.characters.hidden = items.length === 0;
    shown.noItems.hidden = items.length > 0;
    setText(
        shown.noItems,
        flag === null ? 'The usage text has no items.' : 'The line has no items.',
    );
    shown.itemsCut.hidden = all.length <= shownAtMost;
    setText(
        shown.itemsCut,
        `The characters and the table show the first ${count(shownAtMost)} items.`,
    );
    const rows = flag === null ? [] : rowsOf(flag, args.slice(1), items.length);
    const entries = items.map((item, i) => ({ item, ...rows[i] }));
    const same = (entry, i) =>
        entry.item === shownEntries[i]?.item &&
        entry.tokens.join(' ') === shownEntries[i].tokens.join(' ');
    if (entries.length !== shownEntries.length || !entries.every(same)) {
        if (
            items.length !== shownEntries.length ||
            items.some((item, i) => item !== shownEntries[i].item)
        ) {
            shown.characters.replaceChildren(characterView(items));
        }
        showTable(flag, entries);
        shownEntries = entries;
    }
}

function show() {
    const args = splitWords(line).map(asC);
    const result = run(args);
    output = result.out;
    setText(shown.out, output.slice(0, shownAtMost));
    shown.cut.hidden = output.length <= shownAtMost;
    setText(
        shown.cut,
        `Standard output shows ${count(shownAtMost)} of its ${count(output.length)} characters; Copy copies them all.`,
    );
    showItems(result, args);
    setText(shown.err, result.err);
    shown.err.hidden = shown.errHeading.hidden = result.err === '';
    setText(shown.status, result.status);
    setText(shown.copied, '');
    document.body.dataset.runs = String(Number(document.body.dataset.runs ?? 0) + 1);
}

// The command line is the page's address too, as a form sends its field:
// index.html?q=-c+41+E9+20AC opens the page showing that result. A line
// too long for an address that loads everywhere is left out of it, and the
// page says so: the address never holds a line other than the one shown.
function keepInAddress() {
    const address = new URL(window.location.href);
    let holds = line.length <= addressAtMost;
    if (holds) {
        address.search = new URLSearchParams({ q: line }).toString();
        holds = address.href.length <= addressAtMost;
    }
    if (!holds) {
        address.search = '';
    }
    window.history.replaceState(null, '', address);
    shown.unlinked.hidden = holds;
}

// Puts `next` on the command line, and runs it.
function enter(next) {
    line = next;
    if (shown.line.value !== next) {
        shown.line.value = next;
    }
    keepInAddress();
    show();
}

// A mode button puts its flag first, in place of a flag already there: the
// first word, as the shell split and the module see it.
function chooseMode(flag) {
    const first = firstWord(line);
    const isFlag = first.word !== null && ['-c', '-e'].includes(asC(first.word));
    clearOthers(shown.line, shown.line);
    enter(isFlag ? flag + line.slice(first.end) : line === '' ? `${flag} ` : `${flag} ${line}`);
    shown.line.focus();
    shown.line.setSelectionRange(line.length, line.length);
}

// The bytes and code points fields, each read by `read`: what one cannot
// read is said beside it, and leaves the command line as it was.
function enterRead(field, problemShown, read) {
    const { line: next, problem } = read(field.value);
    setText(problemShown, problem ?? '');
    field.setAttribute('aria-invalid', String(problem !== undefined));
    if (next) {
        enter(next);
    }
}

async function copy() {
    try {
        await navigator.clipboard.writeText(output);
        shown.copied.textContent = 'Copied standard output.';
    } catch (error) {
        shown.copied.textContent = `Could not copy: ${error.message}`;
    }
}

// The module, or why there is none.
async function load() {
    const response = await fetch('utf8hex.wasm');
    if (!response.ok) {
        throw new Error(`fetching utf8hex.wasm gave ${response.status} ${response.statusText}`);
    }
    return WebAssembly.compileStreaming(response);
}

async function start() {
    try {
        module = await load();
    } catch (error) {
        shown.notice.textContent = `The module could not be loaded, so nothing can run: ${error.message}`;
        shown.notice.hidden = false;
        shown.status.textContent = 'not run';
        document.body.dataset.ready = 'failed';
        return;
    }
    for (const control of controls()) {
        control.disabled = false;
    }
    oneFieldAtATime(shown.line);
    shown.line.addEventListener('input', () => enter(shown.line.value));
    keepText(shown.text, (text) => enter(lineOfText(text)));
    const enterBytes = () => enterRead(shown.bytes, shown.bytesProblem, lineOfBytes);
    const enterCodes = () => enterRead(shown.codes, shown.codesProblem, lineOfCodes);
    for (const [field, entered] of [
        [shown.bytes, enterBytes],
        [shown.codes, enterCodes],
    ]) {
        field.addEventListener('input', entered);
        field.addEventListener('cleared', entered);
    }
    startFindName((value) => enter(withCode(line, hex(value, 1))));
    for (const button of document.querySelectorAll('[data-mode]')) {
        button.addEventListener('click', () => chooseMode(button.dataset.mode));
    }
    element('copy').addEventListener('click', copy);
    enter(new URLSearchParams(window.location.search).get('q') ?? '-c 41 E9 20AC 1F600');
    document.body.dataset.ready = 'true';
    // Offline, the worker serves the page it keeps. A browser that gives the
    // page no worker (a private window, say) runs it all the same.
    navigator.serviceWorker?.register('service_worker.js').catch(() => {});
}

// Opened as a file, served.js says what to do instead.
if (window.location.protocol !== 'file:') {
    await start();
}
