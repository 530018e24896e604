// The five WASI calls utf8hex.wasm imports, and no more: its arguments,
// its writes to standard output and standard error, a poll, and its exit.
// Standard output and standard error are memory here, so a write always
// takes every byte and a poll finds each descriptor ready at once.
//
// The page has this host of its own, rather than a general WASI library
// such as browser_wasi_shim, for speed: the page runs the module anew on
// every key, and a key at the end of a line of 60,000 tokens took 312 ms
// to the next frame there, and takes 40 ms here.

const errno = { success: 0, badf: 8 };

// Thrown by proc_exit to leave the module with its status.
class Exit {
    constructor(status) {
        this.status = status;
    }
}

// An argument as the module's C code sees it: each ends at a NUL, so one
// holding a NUL ends there.
export function asC(argument) {
    const nul = argument.indexOf('\0');
    return nul < 0 ? argument : argument.slice(0, nul);
}

// The arguments in one buffer, each ended by a NUL, with where each
// begins.
function argumentBytes(args) {
    const cut = args.map(asC);
    const bytes = new TextEncoder().encode(`${cut.join('\0')}\0`);
    const starts = new Uint32Array(cut.length);
    for (let i = 1, at = 0; i < cut.length; ++i) {
        at = bytes.indexOf(0, at) + 1;
        starts[i] = at;
    }
    return { bytes, starts };
}

// Runs the `_start` of `module` with `args` as its argv, and gives what it
// wrote to descriptors 1 and 2, as arrays of byte chunks, and its status;
// where the module stops by a trap or any other fault, that fault in place
// of a status.
export function runWasi(module, args) {
    const argv = argumentBytes(args);
    const written = { 1: [], 2: [] };
    let memory = null;
    const view = () => new DataView(memory.buffer);
    const imports = {
        args_sizes_get(countAt, sizeAt) {
            view().setUint32(countAt, args.length, true);
            view().setUint32(sizeAt, argv.bytes.length, true);
            return errno.success;
        },
        args_get(pointersAt, bufferAt) {
            new Uint8Array(memory.buffer, bufferAt, argv.bytes.length).set(argv.bytes);
            const pointers = view();
            argv.starts.forEach((start, i) =>
                pointers.setUint32(pointersAt + 4 * i, bufferAt + start, true),
            );
            return errno.success;
        },
        fd_write(fd, iovecsAt, count, writtenAt) {
            if (!(fd in written)) {
                return errno.badf;
            }
            const iovecs = view();
            let total = 0;
            for (let i = 0; i < count; ++i) {
                const at = iovecs.getUint32(iovecsAt + 8 * i, true);
                const size = iovecs.getUint32(iovecsAt + 8 * i + 4, true);
                written[fd].push(new Uint8Array(memory.buffer.slice(at, at + size)));
                total += size;
            }
            iovecs.setUint32(writtenAt, total, true);
            return errno.success;
        },
        // Each subscription (48 bytes) gets its event (32 bytes): its
        // userdata, no error, and its type.
        poll_oneoff(subscriptionsAt, eventsAt, count, eventsCountAt) {
            const memoryView = view();
            for (let i = 0; i < count; ++i) {
                const subscription = subscriptionsAt + 48 * i;
                const event = eventsAt + 32 * i;
                new Uint8Array(memory.buffer, event, 32).fill(0);
                memoryView.setBigUint64(event, memoryView.getBigUint64(subscription, true), true);
                memoryView.setUint8(event + 10, memoryView.getUint8(subscription + 8));
            }
            memoryView.setUint32(eventsCountAt, count, true);
            return errno.success;
        },
        proc_exit(status) {
            throw new Exit(status);
        },
    };
    const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: imports });
    memory = instance.exports.memory;
    try {
        instance.exports._start();
        return { out: written[1], err: written[2], status: 0 };
    } catch (error) {
        return error instanceof Exit
            ? { out: written[1], err: written[2], status: error.status }
            : { out: written[1], err: written[2], fault: error };
    }
}
