// Run by npm as it installs the package, where the user lets it run
// scripts: puts in place of the command (utf8hex.mjs, where npm's link on
// PATH leads) the native program of the platform package that fits, so
// that a call is the program's alone, its signals and its time; or, on
// another Unix, a launcher that tells command.mjs which signals its caller
// ignored. On Windows npm's own .cmd file hands the command to node, which
// runs the program from there. Where no script runs, node runs the command
// as it stands.
import { chmodSync, copyFileSync, renameSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const command = join(here, 'utf8hex.mjs');
const replacement = join(here, 'utf8hex.mjs.installing');

const platformPackage = () => {
    try {
        const name = `utf8hex-${process.platform}-${process.arch}`;
        return dirname(createRequire(import.meta.url).resolve(`${name}/package.json`));
    } catch {
        return null;
    }
};

// The mask of the shell's ignored signals, which its exec hands to node
// unchanged: from /proc where there is one, read by the shell itself, else
// from ps.
const launcher = (script) => `#!/bin/sh
# utf8hex: node runs the WebAssembly command, told the signals this
# command's caller ignored, which node forgets as it starts. Written by the
# npm package's install.mjs.
mask=
if [ -r /proc/$$/status ]; then
    while read -r key value; do [ "$key" != SigIgn: ] || mask=$value; done </proc/$$/status
else
    mask=$(ps -o sigignore= -p $$ 2>/dev/null) || mask=
fi
unset NODE_OPTIONS
UTF8HEX_IGNORED_SIGNALS=$mask exec node '${script.replaceAll("'", "'\\''")}' "$@"
`;

if (process.platform !== 'win32') {
    const found = platformPackage();
    if (found) {
        copyFileSync(join(found, 'bin', 'utf8hex'), replacement);
    } else {
        writeFileSync(replacement, launcher(join(here, 'command.mjs')));
    }
    chmodSync(replacement, 0o755);
    renameSync(replacement, command);
}
