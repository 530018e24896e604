#!/usr/bin/env python3
"""What a system does differently from Linux when output cannot be written,
as GUIDE.md's Platforms table says: the same words for each reason, but
the reason, or the status, the system's own.

Usage: platform_differences.py wasi MODULE     (under node, tests/program/wasi_run.mjs)
       platform_differences.py bun MODULE      (under bun, tests/program/wasi_run_bun.mjs)
       platform_differences.py npm COMMAND     (the npm package's, on node)
       platform_differences.py windows PROGRAM (under wine)
"""
import fcntl
import os
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
MANY = ["-c"] + ["41"] * 3000  # 9,000 bytes of output, past a limit of 1 KiB
PIPEFUL = ["-c"] + ["41"] * 100000  # 300,000 bytes, more than a pipe holds


def reader_gone(_):
    read_end, write_end = os.pipe()
    os.close(read_end)
    return write_end


def file_past_limit(work):
    return os.open(os.path.join(work, "out"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)


def unconnected_socket(_):
    return socket.socket(socket.AF_UNIX, socket.SOCK_STREAM).detach()


# The read ends of the pipes that a run leaves unread until it ends, and
# the threads that end the terminals of the runs.
UNREAD = []
CLOSERS = []


def nonblocking_pipe_unread(_):
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    UNREAD.append(read_end)
    return write_end


def pipe_read_later(_):
    read_end, write_end = os.pipe()
    UNREAD.append(read_end)
    return write_end


def terminal_closing(_):
    """A terminal whose other side closes once the first bytes arrive, as a
    window closes while the program writes to it."""
    master, terminal = os.openpty()

    def close_after_first_bytes():
        try:
            os.read(master, 64)
        except OSError:
            pass  # no one holds the terminal any more
        os.close(master)

    closer = threading.Thread(target=close_after_first_bytes)
    closer.start()
    CLOSERS.append(closer)
    return terminal


def finish_readers():
    """What the unread pipes hold, with each closed, once the run is over."""
    for closer in CLOSERS:
        closer.join()
    CLOSERS.clear()
    out = b""
    while UNREAD:
        read_end = UNREAD.pop()
        os.set_blocking(read_end, False)
        try:
            out += os.read(read_end, 1 << 16)
        except BlockingIOError:
            pass
        os.close(read_end)
    return out.decode(errors="replace")


def sealed_memfd(_):
    fd = os.memfd_create("sealed", os.MFD_ALLOW_SEALING)
    fcntl.fcntl(fd, fcntl.F_ADD_SEALS, fcntl.F_SEAL_WRITE)
    return fd


class Prefix(str):
    """What standard error must begin with, where the rest is the system's
    (a stack trace, say)."""


# What each case's child is given beyond its standard output: a file size
# limit in bytes, SIGXFSZ ignored, no file descriptor to spare, argument 0.
PAST_1_KIB = {"fsize": 1024, "ignore_sigxfsz": True}
NO_SIZE = {"fsize": 0}
NO_DESCRIPTOR = {"nofile": 0}
ELSEWHERE = {"argv0": "/opt/tools/bin/utf8hex"}

# (what, its standard output (None: closed), arguments, what else it is
# given, status, standard error)
COMMON_WASI = [
    ("the reader of the pipe gone", reader_gone, ["-c", "41"], {},
     1, "utf8hex: write error: Broken pipe\n"),
    ("past ulimit -f", file_past_limit, ["-c", "41"], NO_SIZE,
     1, "utf8hex: write error: File too large\n"),
    ("standard output closed", None, ["-c", "41"], {}, 0, ""),
]
CASES = {
    "wasi": COMMON_WASI + [
        ("a terminal that closes during the run", terminal_closing, PIPEFUL, {},
         -signal.SIGABRT, Prefix("utf8hex: write error: Input/output error\n")),
    ],
    "bun": COMMON_WASI + [
        ("a full non-blocking pipe", nonblocking_pipe_unread, PIPEFUL, {},
         1, "utf8hex: write error: Input/output error\n"),
    ],
    "npm": COMMON_WASI + [
        ("a terminal that closes during the run", terminal_closing, PIPEFUL, {},
         1, "utf8hex: write error: Input/output error\n"),
        ("started by another name", pipe_read_later, [], ELSEWHERE,
         1, ""),
        ("no descriptor to spare", pipe_read_later, ["-c", "41"], NO_DESCRIPTOR,
         127, Prefix("/bin/sh: error while loading shared libraries")),
    ],
    "windows": [
        ("the reader of the pipe gone", reader_gone, ["-c", "41"], {},
         1, "utf8hex: write error: Broken pipe\r\n"),
        ("past ulimit -f, SIGXFSZ ignored", file_past_limit, MANY, PAST_1_KIB,
         1, "utf8hex: write error: Bad file descriptor\r\n"),
        ("an unconnected socket", unconnected_socket, ["-c", "41"], {},
         1, "utf8hex: write error: Invalid argument\r\n"),
        ("a sealed memfd", sealed_memfd, ["-c", "41"], {},
         1, "utf8hex: write error: Bad file descriptor\r\n"),
    ],
}
# Standard output as these cases read it, where they do: the usage text,
# which names the program as the npm command does, whatever its argument 0.
OUTPUT = {"started by another name": "Usage: utf8hex -c NNNN NNNN NNNN ...\n"}
RUNNERS = {"wasi": [os.path.join(HERE, "wasi_run.mjs")],
           "bun": [os.path.join(HERE, "wasi_run_bun.mjs")], "npm": [], "windows": ["wine"]}
TOOLS = {"wasi": "node", "bun": "node", "npm": "node", "windows": "wine"}  # bun: the lock's


def run(command, stdout_fd, given):
    def in_child():
        if given.get("ignore_sigxfsz"):
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        if "fsize" in given:
            resource.setrlimit(resource.RLIMIT_FSIZE, (given["fsize"], given["fsize"]))
        if "nofile" in given:
            resource.setrlimit(resource.RLIMIT_NOFILE, (given["nofile"], given["nofile"]))
        if stdout_fd is None:
            os.close(1)

    # A session of its own, which the test ends whatever happens in it.
    argv = [given["argv0"]] + command[1:] if "argv0" in given else command
    child = subprocess.Popen(argv, executable=command[0], stdout=stdout_fd, stderr=subprocess.PIPE,
                             preexec_fn=in_child, start_new_session=True)
    try:
        _, err = child.communicate(timeout=120)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        child.wait()
        return None, "no end in 120 seconds"
    return child.returncode, err.decode(errors="replace")


def matches(got, status, err):
    if isinstance(err, Prefix):
        return got[0] == status and got[1].startswith(err)
    return got == (status, err)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    system, program = sys.argv[1:]
    if shutil.which(TOOLS[system]) is None:
        sys.exit(f"platform differences: {TOOLS[system]} is not installed")
    if not os.path.isfile(program):
        sys.exit(f"platform differences: there is no {program}")
    failed = 0
    work = tempfile.mkdtemp()
    try:
        for what, target, args, given, status, err in CASES[system]:
            fd = target(work) if target else None
            got = run(RUNNERS[system] + [program] + args, fd, given)
            if fd is not None:
                os.close(fd)
            out = finish_readers()
            if not matches(got, status, err):
                print(f"platform differences: {system}, {what}: status {got[0]}, {got[1]!r}; "
                      f"not {status}, {err!r}", file=sys.stderr)
                failed = 1
            if what in OUTPUT and not out.startswith(OUTPUT[what]):
                print(f"platform differences: {system}, {what}: printed {out[:80]!r}", file=sys.stderr)
                failed = 1
    finally:
        shutil.rmtree(work)
    if failed:
        sys.exit(1)
    print(f"platform differences: {system}: each of {len(CASES[system])} cases as GUIDE.md says")


main()
