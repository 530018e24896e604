#!/usr/bin/env bun
// Runs a WASI module under bun, the second runtime, as wasi_run.mjs runs it
// under node: the same script, with the same arguments. The bun on PATH is
// the one package-lock.json pins, in node_modules/.bin.
import './wasi_run.mjs';
