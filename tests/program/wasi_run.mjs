#!/usr/bin/env -S node --no-warnings
// Runs a WASI module under node, as qemu-user runs a foreign program:
//   node wasi_run.mjs [-0 ARGV0] MODULE [ARGUMENT...]
// The module gets the host's file system, standard input, output and error,
// no environment, and its exit status is the process's.
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

const args = process.argv.slice(2);
let argv0 = null;
if (args[0] === '-0') {
    argv0 = args[1];
    args.splice(0, 2);
}
const [module, ...rest] = args;
const wasi = new WASI({
    version: 'preview1',
    args: [argv0 ?? module, ...rest],
    env: {},
    preopens: { '/': '/' },
    returnOnExit: true,
});
const compiled = await WebAssembly.compile(await readFile(module));
// wasiImport, which node 18 has too: getImportObject came with node 20.
const instance = await WebAssembly.instantiate(compiled, {
    wasi_snapshot_preview1: wasi.wasiImport,
});
process.exitCode = wasi.start(instance);
