// A folder served as the README serves the page, by `python3 -m
// http.server --bind 127.0.0.1`, with the caching headers it sends
// (Last-Modified, and no Cache-Control), on a free port; and a folder of
// their own, and a copy of the page, for the tests that it serves.
import { spawn } from 'node:child_process';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';

// Serves `folder` until `stop()`; resolves once the server listens, to its
// origin. Only the server this started is stopped, by its pid.
export function servePython(folder) {
    const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '0'], {
        cwd: folder,
        env: { ...process.env, PYTHONUNBUFFERED: '1' },
        stdio: ['ignore', 'pipe', 'ignore'],
    });
    const stopped = new Promise((done) => server.once('exit', done));
    const stop = () => {
        if (server.exitCode === null && server.signalCode === null) {
            server.kill();
        }
        return stopped;
    };
    return new Promise((ready, failed) => {
        let said = '';
        server.stdout.on('data', (chunk) => {
            said += chunk;
            const port = said.match(/port (\d+)/)?.[1];
            if (port !== undefined) {
                server.stdout.removeAllListeners('data');
                server.stdout.resume();
                ready({ origin: `http://127.0.0.1:${port}`, stop });
            }
        });
        server.once('error', failed);
        server.once('exit', (code) => failed(new Error(`python3 -m http.server ended: ${code}`)));
    });
}

// Runs `body` with a new folder of its own, removed after it, whatever
// happens.
export async function withFolder(body) {
    const folder = await mkdtemp(join(tmpdir(), 'utf8hex-web-'));
    try {
        return await body(folder);
    } finally {
        await rm(folder, { recursive: true, force: true });
    }
}

// A copy of the page's folder `pageDir` at `folder`.
export const copyPage = (pageDir, folder) => cp(pageDir, folder, { recursive: true });
