#!/usr/bin/env python3
"""The mutation run: which one-line changes to src/ the tests let live.

usage: mutation_run.py [--preset PRESET] [--workers N] [--only TEXT] [--list] SOURCE_DIR
       mutation_run.py --check SOURCE_DIR

Each change is one of a line of src/: a comparison, a logical, arithmetic,
bitwise or shift operator for its neighbour, a number one up or one down,
true for false, ++ for --, or a one-line statement deleted; a
static_assert, which holds at compile time, is left as it is. The run copies
SOURCE_DIR's checkout into a folder of its own, with its files as they are
in its work tree, builds PRESET there (check, unless told otherwise) and
runs its ctest, which must pass. Then for each change it builds again and
runs ctest: a change that does not build is stillborn, one that fails a
test is killed, and one that passes every test lives. Only the files the
build compiles are changed: the others are named, as no test here reaches
them. --workers makes N copies, each with its build, and changes them side
by side; --only keeps the changes whose "FILE:LINE:COLUMN" holds TEXT, and --list
prints the changes without building. Stopped (SIGINT, SIGTERM), it ends
every build and test it started, and removes its clones.

tests/code/equivalent_mutants.md names the changes that no input can tell
from the code, each by its file, the line's text and the change, so that
an edit elsewhere in the file leaves the entry standing. The run skips
them. --check reads that list alone, without a build: every entry must
name a line that is in its file and a change that this run makes of it.

The status is 0 where no change lived and (with --check) every entry
holds, 1 where one lived or an entry does not hold, and 2 where the run
could not be made.
"""

import argparse
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

LIST = "tests/code/equivalent_mutants.md"

# Each operator, written with a blank either side as clang-format writes a
# binary operator, and what it becomes.
OPERATORS = {
    "<": ["<="],
    "<=": ["<"],
    ">": [">="],
    ">=": [">"],
    "==": ["!=", "<=", ">="],
    "!=": ["==", "<", ">"],
    "&&": ["||"],
    "||": ["&&"],
    "+": ["-"],
    "-": ["+"],
    "&": ["|"],
    "|": ["&"],
    "<<": [">>"],
    ">>": ["<<"],
}
OPERATOR = re.compile(r"(?<= )(<<|>>|<=|>=|==|!=|&&|\|\||[<>+\-&|])(?= )")
INCREMENT = re.compile(r"\+\+|--")
BOOLEAN = re.compile(r"\b(?:true|false)\b")
# A number, with a minus where it is one of its own (no operand before it),
# and the suffix it keeps.
NUMBER = re.compile(r"(?<![\w.)\]'])(-?)(0[xX][0-9A-Fa-f]+|[0-9]+)([uUlL]*)(?![\w.'])")
# String and character literals, and a comment, which no change touches.
LITERAL = re.compile(r"\"(?:\\.|[^\"\\])*\"|'(?:\\.|[^'\\])'")


@dataclass(frozen=True)
class Mutant:
    file: str  # relative to the top of the tree
    number: int  # the line's number, from 1, to report it by
    column: int  # where the change is in the line, from 1
    text: str  # the line as it is, without its indent
    before: str  # the line before it, without its indent
    change: str  # "`A` to `B`" or "deleted"
    lines: tuple  # the file's lines with the change made

    def place(self):
        return f"{self.file}:{self.number}:{self.column}"

    def key(self):
        return (self.file, self.text, self.change)


def code_spans(line):
    """The parts of `line` that are code: outside its literals and comment."""
    masked = LITERAL.sub(lambda m: " " * len(m.group(0)), line)
    end = masked.find("//")
    return masked if end < 0 else masked[:end]


def renumbered(sign, digits, step):
    """The number `sign digits` moved by `step`, written in the same form."""
    value = int(digits, 0) * (-1 if sign else 1) + step
    if digits[:2].lower() == "0x":
        body = format(abs(value), "X" if digits[2:].isupper() or digits[2:].isdigit() else "x")
        text = digits[:2] + body.zfill(len(digits) - 2)
    else:
        text = str(abs(value))
    return ("-" if value < 0 else "") + text


def replacements(code):
    """Each (start, end, new) change of one token that `code` allows."""
    for m in OPERATOR.finditer(code):
        for new in OPERATORS[m.group(1)]:
            yield m.start(1), m.end(1), new
    for m in INCREMENT.finditer(code):
        yield m.start(), m.end(), "--" if m.group(0) == "++" else "++"
    for m in BOOLEAN.finditer(code):
        yield m.start(), m.end(), "false" if m.group(0) == "true" else "true"
    for m in NUMBER.finditer(code):
        sign, digits, suffix = m.groups()
        for step in (1, -1):
            if step < 0 and not sign and int(digits, 0) == 0:
                continue  # no unsigned number below 0
            yield m.start(), m.end(), renumbered(sign, digits, step) + suffix


# A declaration, "TYPE NAME = ...;", "TYPE NAME(...);" and the like, which
# cannot go without the code that uses the name.
DECLARATION = re.compile(r"^(?!return\b)[A-Za-z_][\w:<>, *&]*[\s*&]+[A-Za-z_]\w*\s*[={\[;(]")


def is_statement(text, before):
    """Whether `text` is a whole statement on one line, which may go."""
    return (
        text.endswith(";")
        and not DECLARATION.match(text)
        and not text.startswith(("using ", "namespace ", "}", ")"))
        and (before == "" or before.endswith((";", "{", "}", ":")) or before.startswith("//"))
    )


def mutants_of(file, lines):
    """Every change this run makes of the file `file` with `lines`."""
    for i, line in enumerate(lines):
        text = line.strip()
        before = lines[i - 1].strip() if i > 0 else ""
        if not text or text.startswith(("//", "#", "static_assert")):
            continue  # a static_assert holds at compile time, not a test's
        indent = line[: len(line) - len(line.lstrip())]
        code = code_spans(text)
        for start, end, new in replacements(code):
            changed = list(lines)
            changed[i] = indent + text[:start] + new + text[end:] + "\n"
            change = f"`{text[start:end]}` to `{new}`"
            yield Mutant(file, i + 1, len(indent) + start + 1, text, before, change, tuple(changed))
        if is_statement(code.rstrip(), before):
            rest = tuple(lines[:i] + lines[i + 1 :])
            yield Mutant(file, i + 1, len(indent) + 1, text, before, "deleted", rest)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.readlines()


# The list's entries: "- `FILE`: `LINE`", then a line "  — CHANGE: why",
# where CHANGE is "`A` to `B`" (one or more, joined by ", or "), "deleted",
# or "`NEXT` after it deleted", for a line NEXT whose text is not its
# file's alone, named by the line before it.
ENTRY = re.compile(r"^- `(src/[^`]*)`: `(.*)`$")
REASON = re.compile(r"^  — ((?:`[^`]*`|[^:`])*):")


def read_list(top):
    """The entries of the list: (file, line, changes), and what is wrong."""
    entries, errors = [], []
    with open(os.path.join(top, LIST), encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        entry = ENTRY.match(line)
        if not entry:
            continue
        reason = REASON.match(lines[i + 1]) if i + 1 < len(lines) else None
        if not reason:
            errors.append(f"{LIST}:{i + 1}: no line '  — CHANGE: why' after the entry")
            continue
        changes = []
        for part in reason.group(1).split(", or "):
            if part == "deleted" or re.fullmatch(r"`[^`]*` to `[^`]*`", part):
                changes.append(("", part))
            elif re.fullmatch(r"`[^`]*` after it deleted", part):
                changes.append((part[1 : part.index("`", 1)], "deleted"))
            else:
                errors.append(f"{LIST}:{i + 2}: '{part}' is no change this run makes")
        entries.append((entry.group(1), entry.group(2), changes))
    if not entries:
        errors.append(f"{LIST} names no change")
    return entries, errors


def equivalent_keys(top):
    """The keys of the changes the list names, and what is wrong with it:
    an entry whose line is not in its file, or whose change is none that
    this run makes of that line."""
    entries, errors = read_list(top)
    keys = set()
    for file, text, changes in entries:
        path = os.path.join(top, file)
        if not os.path.isfile(path):
            errors.append(f"{LIST}: {file} is not there")
            continue
        every = list(mutants_of(file, read_lines(path)))
        made = {m.key(): m for m in every}
        for next_text, change in changes:
            key = (file, next_text or text, change)
            found = made.get(key)
            if next_text:  # the line after the one named, and no other
                found = next(
                    (m for m in every if m.key() == key and m.before == text), None
                )
            if found is None:
                what = f"`{next_text}` after `{text}`" if next_text else f"`{text}`"
                errors.append(f"{LIST}: {file} has no line {what} that this run changes {change}")
            else:
                keys.add((key, found.before if next_text else None))
    return keys, errors


def is_named(mutant, keys):
    return (mutant.key(), None) in keys or (mutant.key(), mutant.before) in keys


# Set by SIGINT or SIGTERM: every step then stops, and the run cleans up.
stopping = threading.Event()


def run(command, cwd, log):
    """Runs `command` in `cwd`, its output to the file `log`: its status.
    The command runs in a process group of its own, which is ended with
    it where the run is stopped, so that no build or test outlives it."""
    if stopping.is_set():
        return 1
    with open(log, "w", encoding="utf-8") as out:
        child = subprocess.Popen(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                 start_new_session=True)
        while True:
            try:
                return child.wait(timeout=0.5)
            except subprocess.TimeoutExpired:
                if stopping.is_set():
                    os.killpg(child.pid, signal.SIGKILL)
                    return child.wait()


def copy_checkout(top, into):
    """A clone of the checkout at `top`, whose commit the build reads its
    version from, with the files as `top`'s work tree holds them."""
    subprocess.run(["git", "clone", "-q", "--shared", top, into], check=True)
    listed = subprocess.run(["git", "-C", top, "ls-files", "-z"], capture_output=True, check=True)
    for name in filter(None, listed.stdout.decode().split("\0")):
        source, copy = os.path.join(top, name), os.path.join(into, name)
        if os.path.isfile(source) and not os.path.islink(source):
            shutil.copy2(source, copy)


def compiled_files(tree, build):
    """The files of src/ that the build at `build` compiles, by ninja's record
    of what each object was made from."""
    command = ["ninja", "-C", build, "-t", "deps"]
    deps = subprocess.run(command, capture_output=True, text=True, check=True)
    src = os.path.join(os.path.realpath(tree), "src") + os.sep
    found = set()
    for line in deps.stdout.splitlines():
        path = line.strip()
        if line.startswith(" ") and path:
            path = os.path.realpath(os.path.join(build, path))
            if path.startswith(src):
                found.add(os.path.relpath(path, tree))
    return found


def prepare(top, preset, tree, jobs):
    """A copy of the checkout in `tree`, built, whose tests pass: the ctest
    command of its build, or None."""
    copy_checkout(top, tree)
    build = os.path.join(tree, "build", preset)
    log = os.path.join(tree, "step.log")
    test = ["ctest", "--test-dir", build, "--stop-on-failure", "--timeout", "120", "-j", str(jobs)]
    if (
        run(["cmake", "--preset", preset], tree, log) != 0
        or run(["cmake", "--build", build], tree, log) != 0
        or run(test, tree, log) != 0
    ):
        with open(log, encoding="utf-8") as f:
            print(f.read()[-3000:], file=sys.stderr)
        return None
    return test


def outcome(mutant, tree, preset, test):
    """Makes `mutant` in the copy `tree`, builds and tests it, and undoes it."""
    path = os.path.join(tree, mutant.file)
    original = read_lines(path)
    log = os.path.join(tree, "step.log")
    try:
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(mutant.lines)
        if run(["cmake", "--build", os.path.join(tree, "build", preset)], tree, log) != 0:
            return "stillborn"
        return "killed" if run(test, tree, log) != 0 else "lived"
    finally:
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(original)


def mutation_run(top, preset, only, workers):
    keys, errors = equivalent_keys(top)
    for error in errors:
        print(f"mutation run: {error}", file=sys.stderr)
    jobs = max(1, int(os.environ.get("CTEST_PARALLEL_LEVEL", os.cpu_count() or 1)) // workers)
    scratch = tempfile.mkdtemp(prefix="mutation_run.")
    try:
        trees = [os.path.join(scratch, str(n)) for n in range(workers)]
        print(f"mutation run: {workers} clones, each built with the preset {preset}, in {scratch}",
              flush=True)
        with ThreadPoolExecutor(workers) as pool:
            tests = list(pool.map(lambda tree: prepare(top, preset, tree, jobs), trees))
        if stopping.is_set():
            print("mutation run: stopped", file=sys.stderr)
            return 2
        if None in tests:
            print("mutation run: the tree does not build and pass its tests unchanged",
                  file=sys.stderr)
            return 2
        built = compiled_files(trees[0], os.path.join(trees[0], "build", preset))
        mutants, named = [], 0
        for file in sorted(source_files(top)):
            if file not in built:
                print(f"not built here, so left unchanged: {file}")
                continue
            for mutant in mutants_of(file, read_lines(os.path.join(top, file))):
                if only and only not in mutant.place():
                    continue
                if is_named(mutant, keys):
                    named += 1
                else:
                    mutants.append(mutant)
        print(f"mutation run: {len(mutants)} changes to make", flush=True)
        free = queue.Queue()
        for tree, test in zip(trees, tests):
            free.put((tree, test))

        def make(mutant):
            if stopping.is_set():
                return "not made"
            tree, test = free.get()
            try:
                result = outcome(mutant, tree, preset, test)
            finally:
                free.put((tree, test))
            if result != "stillborn" and not stopping.is_set():
                print(f"{result:6} {mutant.place()}: {mutant.change}: {mutant.text}",
                      flush=True)
            return result

        with ThreadPoolExecutor(workers) as pool:
            results = list(pool.map(make, mutants))
        if stopping.is_set():
            print("mutation run: stopped", file=sys.stderr)
            return 2
        lived = [m for m, r in zip(mutants, results) if r == "lived"]
        print(
            f"mutation run: {results.count('killed')} killed, {len(lived)} lived, "
            f"{results.count('stillborn')} stillborn, {named} named in {LIST} and skipped"
        )
        for m in lived:
            print(f"lived  {m.place()}: {m.change}: {m.text}")
        return 1 if lived or errors else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def source_files(top):
    """The C++ files of src/, relative to the top of the tree."""
    for d, _, files in os.walk(os.path.join(top, "src")):
        for f in files:
            if f.endswith((".cpp", ".hpp")):
                yield os.path.relpath(os.path.join(d, f), top)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("source_dir")
    parser.add_argument("--preset", default="check")
    parser.add_argument("--only", default="")
    parser.add_argument("--workers", type=int, default=1, help="clones, each with its own build")
    parser.add_argument("--list", action="store_true", help="print the changes, build nothing")
    parser.add_argument("--check", action="store_true", help=f"check {LIST} alone")
    args = parser.parse_args()
    top = os.path.realpath(args.source_dir)
    if args.check:
        keys, errors = equivalent_keys(top)
        for error in errors:
            print(error)
        if errors:
            return 1
        print(f"equivalent mutants: all {len(keys)} changes named are of lines still there")
        return 0
    if args.list:
        keys, _ = equivalent_keys(top)
        for file in sorted(source_files(top)):
            for m in mutants_of(file, read_lines(os.path.join(top, file))):
                if args.only in m.place():
                    named = " (named in the list)" if is_named(m, keys) else ""
                    print(f"{m.place()}: {m.change}: {m.text}{named}")
        return 0
    for stop in (signal.SIGINT, signal.SIGTERM):
        signal.signal(stop, lambda *_: stopping.set())
    return mutation_run(top, args.preset, args.only, max(1, args.workers))


if __name__ == "__main__":
    sys.exit(main())
