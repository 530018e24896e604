// node's own WASI running the page's module on `-c` and a line of COUNT
// `1F600` tokens, ROUNDS times, its output to /dev/null: prints the time of
// each run, from handing the words to WASI to the module's exit, in
// milliseconds, as a JSON array. web_page.mjs runs it as a process of its
// own, so that a crash inside node's WASI ends this process alone.
//
//   node --expose-gc bench/node_wasi_run.mjs MODULE COUNT ROUNDS
//
// node's WASI crashes the process now and then (a segmentation fault, a
// V8 trap) in the functions that V8 calls the fast way (node's issues
// 52402 and 53087): here, most processes of eleven rounds did, unless
// started with --no-turbo-fast-api-calls or given a full garbage
// collection before each round. This does that collection, outside the
// time, so that node's WASI runs as it does for its users.
import { closeSync, openSync, readFileSync } from 'node:fs';
import process from 'node:process';
import { WASI } from 'node:wasi';

const [path, count, rounds] = process.argv.slice(2).map((arg, i) => (i ? Number(arg) : arg));
if (!path || !Number.isInteger(count) || !Number.isInteger(rounds) || rounds < 1 || !global.gc) {
    console.error('usage: node --expose-gc bench/node_wasi_run.mjs MODULE COUNT ROUNDS');
    process.exit(2);
}
const module = new WebAssembly.Module(readFileSync(path));
const line = `-c ${Array(count).fill('1F600').join(' ')}`;

// One run: the words are split from the line inside the time, as the page
// splits its command line inside its own.
function run() {
    global.gc();
    const stdout = openSync('/dev/null', 'w');
    const start = performance.now();
    const wasi = new WASI({
        version: 'preview1',
        args: ['utf8hex', ...line.split(' ')],
        stdout,
        returnOnExit: true,
    });
    const status = wasi.start(
        new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi.wasiImport }),
    );
    const took = performance.now() - start;
    closeSync(stdout);
    if (status !== 0) {
        throw new Error(`the module exited with status ${status}`);
    }
    return took;
}

console.log(JSON.stringify(Array.from({ length: rounds }, run)));
