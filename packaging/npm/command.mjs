// utf8hex's npm command, as node runs it: the native program of the
// platform package that fits this system where one is installed, or else
// the WebAssembly module beside this file under node's WASI, with the
// command line, standard input, output and error, and nothing else. Either
// way it ends as the program ends: with its status, or of its signal.
import { spawn } from 'node:child_process';
import { closeSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { constants } from 'node:os';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { isatty } from 'node:tty';

// A listener added and taken away leaves a signal's default action, which
// for SIGUSR1 is the end of the run, not node's inspector listening on a
// port for any code sent to it.
const restoreDefault = (signal) => {
    const nothing = () => {};
    process.on(signal, nothing);
    process.off(signal, nothing);
};
restoreDefault('SIGUSR1');

// Node sets every signal to its default as it starts, and so forgets those
// the caller ignored (SIGHUP under nohup, SIGINT in a background job). The
// launcher that install.mjs puts in this command's place passes them on, as
// the kernel shows them: a mask in hexadecimal, bit N-1 for signal N. A
// listener that does nothing stands in for each.
const notIgnorable = new Set(['SIGKILL', 'SIGSTOP', 'SIGSEGV', 'SIGBUS', 'SIGFPE', 'SIGILL']);
const ignoredMask = /^(0x)?[0-9a-f]{1,16}$/i.test(process.env.UTF8HEX_IGNORED_SIGNALS?.trim() ?? '')
    ? BigInt('0x' + process.env.UTF8HEX_IGNORED_SIGNALS.trim().replace(/^0x/i, ''))
    : 0n;
delete process.env.UTF8HEX_IGNORED_SIGNALS;
const ignored = new Set(
    Object.entries(constants.signals)
        .filter(
            ([name, number]) => !notIgnorable.has(name) && (ignoredMask >> BigInt(number - 1)) & 1n,
        )
        .map(([name]) => name),
);
for (const signal of ignored) {
    process.on(signal, () => {});
}

// The platform package of this system, if npm installed one: the main
// package names one for each target whose program the tests run.
const nativeProgram = () => {
    const name = `utf8hex-${process.platform}-${process.arch}`;
    try {
        const found = createRequire(import.meta.url).resolve(`${name}/package.json`);
        return join(
            dirname(found),
            'bin',
            process.platform === 'win32' ? 'utf8hex.exe' : 'utf8hex',
        );
    } catch {
        return null;
    }
};

// Ends this process as the program ended: of the same signal, with the
// default action restored first, or with its status.
const endAs = (status, signal) => {
    if (signal) {
        process.removeAllListeners(signal);
        restoreDefault(signal);
        process.kill(process.pid, signal);
        process.exitCode = 128 + constants.signals[signal];
    } else {
        process.exitCode = status;
    }
};

// The program, with node's standard descriptors as its own; a signal sent
// to this process alone (kill PID) is passed on to it.
const runNative = (program) => {
    const child = spawn(program, process.argv.slice(2), { stdio: 'inherit', argv0: 'utf8hex' });
    const passOn = ['SIGHUP', 'SIGINT', 'SIGQUIT', 'SIGTERM', 'SIGUSR1', 'SIGUSR2', 'SIGALRM'];
    for (const signal of passOn.filter((s) => !ignored.has(s))) {
        process.on(signal, () => child.kill(signal));
    }
    child.on('error', (error) => {
        process.stderr.write(`utf8hex: ${program}: ${error.message}\n`);
        process.exitCode = 1;
    });
    child.on('exit', endAs);
};

// Node 18 before 18.17 has WASI behind a flag alone.
const wasiNode = () => {
    const [major, minor] = process.versions.node.split('.').map(Number);
    return major > 18 || (major === 18 && minor >= 17);
};

const runWasi = async () => {
    if (!wasiNode()) {
        process.stderr.write(
            `utf8hex: node ${process.versions.node}: the WebAssembly command needs node 18.17 or later\n`,
        );
        process.exitCode = 1;
        return;
    }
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
    const module = await WebAssembly.compile(
        readFileSync(new URL('utf8hex.wasm', import.meta.url)),
    );
    const instance = await WebAssembly.instantiate(module, {
        wasi_snapshot_preview1: wasi.wasiImport,
    });
    process.exitCode = wasi.start(instance);
    // At exit node restores the terminal it found on each descriptor, and
    // aborts where that terminal has gone (a window closed during the run):
    // the module has written all it will, so a terminal is closed first,
    // which node then leaves alone.
    for (const fd of terminals) {
        closeSync(fd);
    }
};

const program = nativeProgram();
if (program) {
    runNative(program);
} else {
    await runWasi();
}
