// The five WASI calls utf8hex.wasm imports, and no more: its arguments,
// its writes to standard output and standard error, a poll, and its exit.
// Standard output and standard error are memory here, so a write always
// takes every byte and a poll finds each descriptor ready at once.

const errno = { success: 0, badf: 8 };

// Thrown by proc_exit to leave the module with its status.
class Exit {
    constructor(status) {
        this.status = status;
    }
}

// The arguments as C sees them, each ended by a NUL, in one buffer, with
// where each begins. An argument holding a NUL ends there for C, so it is
// cut there, and the NULs of the buffer are then exactly the ends.
function argument_bytes(args) {
    const cut = args.map((arg) => (arg.includes('\0') ? arg.slice(0, arg.indexOf('\0')) : arg));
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
export function run_wasi(module, args) {
    const argv = argument_bytes(args);
    const written = { 1: [], 2: [] };
    let memory = null;
    const view = () => new DataView(memory.buffer);
    const imports = {
        args_sizes_get(count_at, size_at) {
            view().setUint32(count_at, args.length, true);
            view().setUint32(size_at, argv.bytes.length, true);
            return errno.success;
        },
        args_get(pointers_at, buffer_at) {
            new Uint8Array(memory.buffer, buffer_at, argv.bytes.length).set(argv.bytes);
            const pointers = view();
            argv.starts.forEach((start, i) => pointers.setUint32(pointers_at + 4 * i, buffer_at + start, true));
            return errno.success;
        },
        fd_write(fd, iovecs_at, count, written_at) {
            if (!(fd in written)) {
                return errno.badf;
            }
            const iovecs = view();
            let total = 0;
            for (let i = 0; i < count; ++i) {
                const at = iovecs.getUint32(iovecs_at + 8 * i, true);
                const size = iovecs.getUint32(iovecs_at + 8 * i + 4, true);
                written[fd].push(new Uint8Array(memory.buffer.slice(at, at + size)));
                total += size;
            }
            iovecs.setUint32(written_at, total, true);
            return errno.success;
        },
        // Each subscription (48 bytes) gets its event (32 bytes): its
        // userdata, no error, and its type.
        poll_oneoff(subscriptions_at, events_at, count, events_count_at) {
            const memory_view = view();
            for (let i = 0; i < count; ++i) {
                const subscription = subscriptions_at + 48 * i;
                const event = events_at + 32 * i;
                new Uint8Array(memory.buffer, event, 32).fill(0);
                memory_view.setBigUint64(event, memory_view.getBigUint64(subscription, true), true);
                memory_view.setUint8(event + 10, memory_view.getUint8(subscription + 8));
            }
            memory_view.setUint32(events_count_at, count, true);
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
        return error instanceof Exit ? { out: written[1], err: written[2], status: error.status }
                                     : { out: written[1], err: written[2], fault: error };
    }
}
