#!/usr/bin/env python3
"""The signals of an installed utf8hex command, against the program's own.

Each case runs the program, and then the command, writing a long line to a
pipe whose reader waits: once the pipe is full, the run is sent a signal,
with its caller ignoring it (as nohup ignores SIGHUP, and a shell SIGINT
for a background job) or not. The command must end as the program ends,
with the same status, bytes and standard error, and hold no socket (node's
inspector, which SIGUSR1 opens, listens on one) before or after.

Usage: npm_signals_test.py PROGRAM COMMAND
"""

import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

# Each (signal, whether the caller ignores it).
CASES = [
    (signal.SIGHUP, True),
    (signal.SIGINT, True),
    (signal.SIGUSR1, True),
    (signal.SIGHUP, False),
    (signal.SIGUSR1, False),
    (signal.SIGTERM, False),
]
# Far more than a pipe holds: 12 bytes of output each.
ARGUMENTS = ["-c"] + ["10FFFF"] * 30000
PIPE_FULL = 65536


def sockets(pid):
    """The sockets among the descriptors of process pid."""
    folder = f"/proc/{pid}/fd"
    found = []
    for fd in os.listdir(folder):
        try:
            if os.readlink(f"{folder}/{fd}").startswith("socket:"):
                found.append(fd)
        except FileNotFoundError:
            pass
    return found


def run(command, sig, ignored):
    """(status, output, error, sockets held) of command under the case."""
    reader, writer = os.pipe()

    def set_up():
        if ignored:
            signal.signal(sig, signal.SIG_IGN)

    proc = subprocess.Popen(
        [command] + ARGUMENTS,
        stdin=subprocess.DEVNULL,
        stdout=writer,
        stderr=subprocess.PIPE,
        preexec_fn=set_up,
    )
    os.close(writer)
    try:
        deadline = time.monotonic() + 30
        while True:
            waiting = struct.unpack("i", fcntl.ioctl(reader, termios.FIONREAD, b"\0\0\0\0"))[0]
            if waiting >= PIPE_FULL:
                break
            if proc.poll() is not None or time.monotonic() > deadline:
                sys.exit(f"{command}: ended or stalled before filling the pipe (status {proc.returncode})")
            time.sleep(0.01)
        held = sockets(proc.pid)
        proc.send_signal(sig)
        time.sleep(0.5)
        if proc.poll() is None:
            held += sockets(proc.pid)
        output = bytearray()
        while chunk := os.read(reader, 1 << 16):
            output += chunk
        error = proc.stderr.read()
        return proc.wait(timeout=30), bytes(output), error, held
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        proc.stderr.close()
        os.close(reader)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    program, command = sys.argv[1:]
    faults = []
    for sig, ignored in CASES:
        case = f"{sig.name}{' ignored' if ignored else ''}"
        want = run(program, sig, ignored)
        got = run(command, sig, ignored)
        if got[3]:
            faults.append(f"{case}: the command held sockets {got[3]}")
        if got[:3] != want[:3]:
            faults.append(
                f"{case}: status {got[0]}, {len(got[1])} bytes, error {got[2][:200]!r}; "
                f"the program: status {want[0]}, {len(want[1])} bytes, error {want[2][:200]!r}"
            )
    if faults:
        sys.exit(f"{command}:\n  " + "\n  ".join(faults))
    print(f"{command}: {len(CASES)} signals end it as they end the program, and it holds no socket")


if __name__ == "__main__":
    main()
