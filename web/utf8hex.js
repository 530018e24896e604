// Runs utf8hex.wasm on the command line typed into the page, and shows what
// it writes and its exit status. The page splits the line into arguments
// as a shell would; everything else is the tool's own.
import { ConsoleStdout, OpenFile, File, WASI } from './vendor/browser_wasi_shim/index.js';

// The words of `line`, as a POSIX shell splits them: blanks separate words;
// single quotes keep everything up to the next one; double quotes keep
// everything but a backslash before " \ $ or `; a backslash outside quotes
// keeps the character after it. Quotes make a word even where it is empty.
export function split_words(line) {
    const words = [];
    let word = null;
    for (let i = 0; i < line.length; ++i) {
        const c = line[i];
        if (c === ' ' || c === '\t' || c === '\n') {
            if (word !== null) {
                words.push(word);
                word = null;
            }
        } else if (c === "'") {
            const end = line.indexOf("'", i + 1);
            const close = end < 0 ? line.length : end;
            word = (word ?? '') + line.slice(i + 1, close);
            i = close;
        } else if (c === '"') {
            word ??= '';
            for (++i; i < line.length && line[i] !== '"'; ++i) {
                if (line[i] === '\\' && '"\\$`'.includes(line[i + 1] ?? '')) {
                    ++i;
                }
                word += line[i];
            }
        } else if (c === '\\' && i + 1 < line.length) {
            word = (word ?? '') + line[++i];
        } else {
            word = (word ?? '') + c;
        }
    }
    if (word !== null) {
        words.push(word);
    }
    return words;
}

// The text of the bytes a descriptor was given, chunk by chunk.
function text_of(chunks) {
    const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
    chunks.reduce((at, chunk) => (bytes.set(chunk, at), at + chunk.length), 0);
    return new TextDecoder().decode(bytes);
}

// One run of the module with `args` after the program's name.
function run(module, args) {
    const out = [];
    const err = [];
    const wasi = new WASI(['utf8hex', ...args], [], [
        new OpenFile(new File([])),
        new ConsoleStdout((bytes) => out.push(bytes)),
        new ConsoleStdout((bytes) => err.push(bytes)),
    ]);
    const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi.wasiImport });
    try {
        const status = wasi.start(instance);
        return { out: text_of(out), err: text_of(err), status: String(status) };
    } catch (error) {
        // Only a fault of the page or its runtime gets here; it is shown, not hidden.
        return { out: text_of(out), err: `${text_of(err)}the module stopped: ${error}\n`, status: 'none' };
    }
}

const input = document.getElementById('arguments');
const shown = {
    out: document.getElementById('stdout'),
    err: document.getElementById('stderr'),
    errHeading: document.getElementById('stderr-heading'),
    status: document.getElementById('status'),
};

function show(module) {
    const result = run(module, split_words(input.value));
    shown.out.textContent = result.out;
    shown.err.textContent = result.err;
    shown.err.hidden = shown.errHeading.hidden = result.err === '';
    shown.status.textContent = result.status;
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

const module = await WebAssembly.compileStreaming(fetch('utf8hex.wasm'));
input.value = new URLSearchParams(window.location.search).get('q') ?? '-c 41 E9 20AC';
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
document.getElementById('command').addEventListener('submit', (event) => event.preventDefault());
show(module);
document.body.dataset.ready = 'true';
