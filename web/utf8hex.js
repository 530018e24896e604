// Runs utf8hex.wasm on the command line typed into the page, and shows what
// it writes, the characters that stands for, and its exit status. The page
// splits the line into arguments as a shell would; everything else is the
// tool's own.
import { split_words } from './split_words.js';
import { run_wasi } from './wasi_host.js';

// The most characters of a result that each view lays out; Copy takes all
// of it. A line of a million characters would cost seconds of layout, and
// no one reads it there.
const shown_at_most = 4096;

// The text of the bytes a descriptor was given, chunk by chunk.
function text_of(chunks) {
    const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
    chunks.reduce((at, chunk) => (bytes.set(chunk, at), at + chunk.length), 0);
    return new TextDecoder().decode(bytes);
}

// One run of the module with `args` after the program's name.
function run(module, args) {
    const result = run_wasi(module, ['utf8hex', ...args]);
    if (result.fault !== undefined) {
        // Only a fault of the page or of the module gets here: it is shown.
        return { out: text_of(result.out), err: `${text_of(result.err)}the module stopped: ${result.fault}\n`,
                 status: 'none' };
    }
    return { out: text_of(result.out), err: text_of(result.err), status: String(result.status) };
}

// The characters of the output of -c, whose items are each two
// characters, a byte or the marker XX: the bytes between markers decoded
// as UTF-8, each code value's bytes alone where they are no valid UTF-8,
// so that an encoded surrogate or value past 10FFFF is one marker. `null`
// is a marker.
const strict = new TextDecoder('utf-8', { fatal: true });
function decoded(bytes, pieces) {
    try {
        pieces.push(strict.decode(bytes));
        return;
    } catch {
        // Item by item: each begins with a byte that is no continuation.
    }
    for (let begin = 0, end = 1; begin < bytes.length; begin = end++) {
        while (end < bytes.length && (bytes[end] & 0xc0) === 0x80) {
            ++end;
        }
        try {
            pieces.push(strict.decode(bytes.subarray(begin, end)));
        } catch {
            pieces.push(null);
        }
    }
}
function characters_of_bytes(line) {
    const digit = (at) => {
        const c = line.charCodeAt(at); // 0-9 or A-F, as the program writes them
        return c <= 0x39 ? c - 0x30 : c - 0x37;
    };
    const bytes = new Uint8Array((line.length + 1) / 3);
    const pieces = [];
    let begin = 0;
    for (let i = 0; i < bytes.length; ++i) {
        if (line[3 * i] === 'X') {
            decoded(bytes.subarray(begin, i), pieces);
            pieces.push(null);
            begin = i + 1;
        } else {
            bytes[i] = digit(3 * i) * 16 + digit(3 * i + 1);
        }
    }
    decoded(bytes.subarray(begin), pieces);
    return pieces;
}

// The characters of the output of -e: each code value's character, and a
// marker for XXXX and for a value that is no character.
function characters_of_codes(tokens) {
    return tokens.map((token) => {
        const code = parseInt(token, 16);
        const is_character = token !== 'XXXX' && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
        return is_character ? String.fromCodePoint(code) : null;
    });
}

// What the characters view shows for a run: nothing unless a conversion
// ran. Only the items that the view can lay out are decoded: a character
// of -c takes at most four items of three characters each, one of -e one
// item, and a sequence cut at the end of those items falls after the last
// character shown.
function characters(words, result) {
    const line = result.out.replace(/\n$/, '');
    if (result.status !== '0' || line === '') {
        return [];
    }
    return words[0] === '-c'
        ? characters_of_bytes(line.slice(0, 4 * 3 * shown_at_most - 1))
        : characters_of_codes(line.split(' ', shown_at_most));
}

const input = document.getElementById('arguments');
const shown = {
    out: document.getElementById('stdout'),
    cut: document.getElementById('cut'),
    text: document.getElementById('text'),
    err: document.getElementById('stderr'),
    errHeading: document.getElementById('stderr-heading'),
    status: document.getElementById('status'),
    copied: document.getElementById('copied'),
    notice: document.getElementById('notice'),
};
let output = '';

// Puts the characters into the view, a marker as a marker, as many as the
// page lays out.
function show_characters(pieces) {
    const view = document.createDocumentFragment();
    let run = '';
    let size = 0;
    for (const piece of pieces) {
        if (size >= shown_at_most) {
            break;
        }
        if (piece !== null) {
            const kept = [...piece.slice(0, 2 * (shown_at_most - size))].slice(0, shown_at_most - size);
            run += kept.join('');
            size += kept.length;
            continue;
        }
        view.append(run);
        run = '';
        const marker = document.createElement('span');
        marker.className = 'marker';
        marker.title = 'no character';
        marker.textContent = '\ufffd';
        view.append(marker);
        ++size;
    }
    view.append(run);
    shown.text.replaceChildren(view);
}

function show(module) {
    const words = split_words(input.value);
    const result = run(module, words);
    output = result.out;
    shown.out.textContent = output.length > shown_at_most ? output.slice(0, shown_at_most) : output;
    shown.cut.hidden = output.length <= shown_at_most;
    shown.cut.textContent = `Each view shows at most ${shown_at_most} characters of the ${output.length} of standard output; Copy copies them all.`;
    show_characters(characters(words, result));
    shown.err.textContent = result.err;
    shown.err.hidden = shown.errHeading.hidden = result.err === '';
    shown.status.textContent = result.status;
    shown.copied.textContent = '';
    document.body.dataset.runs = String(Number(document.body.dataset.runs ?? 0) + 1);
}

// The command line is the page's address too, as a form sends its field:
// index.html?q=-c+41+E9+20AC opens the page showing that result.
function keep_in_address() {
    const address = new URL(window.location.href);
    address.search = new URLSearchParams({ q: input.value }).toString();
    window.history.replaceState(null, '', address);
}

// A mode button puts its flag first, in place of a flag already there.
function choose_mode(flag) {
    const rest = input.value.replace(/^\s*-[ce](?=\s|$)\s*/, '');
    input.value = rest === '' ? flag + ' ' : `${flag} ${rest}`;
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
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
    let module;
    try {
        module = await load();
    } catch (error) {
        shown.notice.textContent = `The module could not be loaded: ${error.message}`;
        shown.notice.hidden = false;
        shown.status.textContent = 'not run';
        document.body.dataset.ready = 'failed';
        return;
    }
    input.value = new URLSearchParams(window.location.search).get('q') ?? '-c 41 E9 20AC 1F600';
    input.disabled = false;
    input.addEventListener('input', () => {
        keep_in_address();
        show(module);
    });
    for (const button of document.querySelectorAll('[data-mode]')) {
        button.addEventListener('click', () => {
            choose_mode(button.dataset.mode);
            keep_in_address();
            show(module);
        });
    }
    document.getElementById('copy').addEventListener('click', copy);
    show(module);
    document.body.dataset.ready = 'true';
}

// Opened as a file, served.js says what to do instead.
if (window.location.protocol !== 'file:') {
    await start();
}
