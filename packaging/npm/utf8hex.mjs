#!/usr/bin/env node
// utf8hex: the WebAssembly module beside this file, run by node's WASI with
// the command line, standard input, output and error, and nothing else,
// ending with the module's status, as the native program ends.
import { closeSync, readFileSync } from 'node:fs';
import process from 'node:process';
import { isatty } from 'node:tty';

// Node calls WASI experimental, and says so on standard error, where the
// program's own words alone belong.
const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
    const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
    if (type !== 'ExperimentalWarning') {
        emitWarning.call(process, warning, ...rest);
    }
};
const { WASI } = await import('node:wasi');
// Asked now, as node asks as it starts: a terminal that has gone is none.
const terminals = [0, 1, 2].filter((fd) => isatty(fd));

const wasi = new WASI({
    version: 'preview1',
    args: ['utf8hex', ...process.argv.slice(2)],
    env: {},
    returnOnExit: true,
});
const module = await WebAssembly.compile(readFileSync(new URL('utf8hex.wasm', import.meta.url)));
const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.wasiImport,
});
process.exitCode = wasi.start(instance);
// At exit node restores the terminal it found on each descriptor, and
// aborts where that terminal has gone (a window closed during the run):
// the module has written all it will, so a terminal is closed first, which
// node then leaves alone.
for (const fd of terminals) {
    closeSync(fd);
}
