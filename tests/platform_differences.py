#!/usr/bin/env python3
"""What a system does differently from Linux when output cannot be written,
as the README's Platforms table says: the same words for each reason, but
the reason, or the status, the system's own.

Usage: platform_differences.py wasi MODULE     (under node, tests/wasi_run.mjs)
       platform_differences.py bun MODULE      (under bun, tests/wasi_run_bun.mjs)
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


# The read ends of the pipes that stay open, unread, through a run.
UNREAD = []


def nonblocking_pipe_unread(_):
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    UNREAD.append(read_end)
    return write_end


def sealed_memfd(_):
    fd = os.memfd_create("sealed", os.MFD_ALLOW_SEALING)
    fcntl.fcntl(fd, fcntl.F_ADD_SEALS, fcntl.F_SEAL_WRITE)
    return fd


# (what, its standard output (None: closed), arguments, file size limit in
# bytes, SIGXFSZ ignored, status, standard error)
CASES = {
    "wasi": [
        ("the reader of the pipe gone", reader_gone, ["-c", "41"], None, False,
         1, "utf8hex: write error: Broken pipe\n"),
        ("past ulimit -f", file_past_limit, ["-c", "41"], 0, False,
         1, "utf8hex: write error: File too large\n"),
        ("standard output closed", None, ["-c", "41"], None, False, 0, ""),
    ],
    "bun": [
        ("the reader of the pipe gone", reader_gone, ["-c", "41"], None, False,
         1, "utf8hex: write error: Broken pipe\n"),
        ("past ulimit -f", file_past_limit, ["-c", "41"], 0, False,
         1, "utf8hex: write error: File too large\n"),
        ("standard output closed", None, ["-c", "41"], None, False, 0, ""),
        ("a full non-blocking pipe", nonblocking_pipe_unread, PIPEFUL, None, False,
         1, "utf8hex: write error: Input/output error\n"),
    ],
    "windows": [
        ("the reader of the pipe gone", reader_gone, ["-c", "41"], None, False,
         1, "utf8hex: write error: Broken pipe\r\n"),
        ("past ulimit -f, SIGXFSZ ignored", file_past_limit, MANY, 1024, True,
         1, "utf8hex: write error: Bad file descriptor\r\n"),
        ("an unconnected socket", unconnected_socket, ["-c", "41"], None, False,
         1, "utf8hex: write error: Invalid argument\r\n"),
        ("a sealed memfd", sealed_memfd, ["-c", "41"], None, False,
         1, "utf8hex: write error: Bad file descriptor\r\n"),
    ],
}
RUNNERS = {"wasi": [os.path.join(HERE, "wasi_run.mjs")],
           "bun": [os.path.join(HERE, "wasi_run_bun.mjs")], "windows": ["wine"]}
TOOLS = {"wasi": "node", "bun": "node", "windows": "wine"}  # bun: the lock's, beside node


def run(command, stdout_fd, limit, ignore_sigxfsz):
    def in_child():
        if ignore_sigxfsz:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        if stdout_fd is None:
            os.close(1)

    # A session of its own, which the test ends whatever happens in it.
    child = subprocess.Popen(command, stdout=stdout_fd, stderr=subprocess.PIPE,
                             preexec_fn=in_child, start_new_session=True)
    try:
        _, err = child.communicate(timeout=120)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        child.wait()
        return None, "no end in 120 seconds"
    return child.returncode, err.decode(errors="replace")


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
        for what, target, args, limit, ignore, status, err in CASES[system]:
            fd = target(work) if target else None
            got = run(RUNNERS[system] + [program] + args, fd, limit, ignore)
            if fd is not None:
                os.close(fd)
            while UNREAD:
                os.close(UNREAD.pop())
            if got != (status, err):
                print(f"platform differences: {system}, {what}: status {got[0]}, {got[1]!r}; "
                      f"not {status}, {err!r}", file=sys.stderr)
                failed = 1
    finally:
        shutil.rmtree(work)
    if failed:
        sys.exit(1)
    print(f"platform differences: {system}: each of {len(CASES[system])} cases as the README says")


main()
