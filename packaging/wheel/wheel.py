#!/usr/bin/env python3
"""Makes the wheel of a Linux program, for pip and pipx, with the standard
library alone: utf8hex-VERSION-py3-none-TAGS.whl in OUT_DIR, holding the
program of an install under PREFIX as the wheel's script, so that pip puts
the program itself on PATH, its manual page under share/man/man1, and its
licences. The program is static, so the wheel is tagged for every glibc
that pip knows for the processor (manylinux2014 on) and every musl
(musllinux_1_1 on).

The same bytes every time: the entries in one order, each stamped with
SOURCE_DATE_EPOCH, which a zip cannot hold before 1980, so an earlier one
is 1980-01-01.

Usage: SOURCE_DATE_EPOCH=SECONDS wheel.py PREFIX VERSION DESCRIPTION CPU OUT_DIR
       (CPU: x86_64, aarch64, armv7l, i686, s390x or riscv64)
"""

import base64
import hashlib
import os
import re
import sys
import time
import zipfile
from pathlib import Path

CPUS = {"x86_64", "aarch64", "armv7l", "i686", "s390x", "riscv64"}
EARLIEST = 315532800  # 1980-01-01T00:00:00Z, the first time a zip holds
# PEP 440's versions, as cmake/version.cmake makes them: a release, or a
# snapshot with its count, date and commit as a local version.
VERSION = re.compile(r"[0-9]+(\.[0-9]+)*(\+[a-z0-9]+(\.[a-z0-9]+)*)?")


def tags(cpu):
    return [f"py3-none-{platform}_{cpu}" for platform in ("manylinux_2_17", "manylinux2014", "musllinux_1_1")]


def metadata(version, description, licences, readme):
    lines = [
        "Metadata-Version: 2.1",
        "Name: utf8hex",
        f"Version: {version}",
        f"Summary: {description}",
        "License: MIT",
        *(f"License-File: {name}" for name in licences),
        "Requires-Python: >=3",
        "Description-Content-Type: text/markdown",
    ]
    return ("\n".join(lines) + "\n\n" + readme).encode()


def record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}\n"


def main():
    if len(sys.argv) != 6 or sys.argv[4] not in CPUS or "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit(__doc__.strip().split("\n\n")[-1])
    prefix, version, description, cpu, out_dir = sys.argv[1:]
    if not VERSION.fullmatch(version):
        sys.exit(f"wheel.py: {version} is no version that pip takes (PEP 440)")
    prefix = Path(prefix)
    epoch = max(int(os.environ["SOURCE_DATE_EPOCH"]), EARLIEST)
    stamp = time.gmtime(epoch)[:6]

    data = f"utf8hex-{version}.data"
    info = f"utf8hex-{version}.dist-info"
    docs = prefix / "share/doc/utf8hex"
    licences = sorted(path.name for path in docs.glob("LICENSE*"))
    # Each entry: its name, its bytes, and whether it runs.
    entries = [
        (f"{data}/scripts/utf8hex", (prefix / "bin/utf8hex").read_bytes(), True),
        (f"{data}/data/share/man/man1/utf8hex.1.gz", (prefix / "share/man/man1/utf8hex.1.gz").read_bytes(), False),
        *((f"{info}/licenses/{name}", (docs / name).read_bytes(), False) for name in licences),
        (f"{info}/METADATA", metadata(version, description, licences, (docs / "README.md").read_text()), False),
        # The generator as every wheel so far names it, from where this
        # script once lay: another name would change the wheels' bytes.
        (
            f"{info}/WHEEL",
            "".join(
                ["Wheel-Version: 1.0\n", "Generator: utf8hex packaging/wheel.py\n", "Root-Is-Purelib: false\n"]
                + [f"Tag: {tag}\n" for tag in tags(cpu)]
            ).encode(),
            False,
        ),
    ]
    record = "".join(record_line(name, content) for name, content, _ in entries) + f"{info}/RECORD,,\n"
    entries.append((f"{info}/RECORD", record.encode(), False))

    wheel = Path(out_dir) / f"utf8hex-{version}-py3-none-{'.'.join(t.split('-')[2] for t in tags(cpu))}.whl"
    with zipfile.ZipFile(wheel, "w") as archive:
        for name, content, runs in entries:
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.create_system = 3  # Unix, whose modes follow
            entry.external_attr = (0o100755 if runs else 0o100644) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, content, compresslevel=9)
    print(wheel)


if __name__ == "__main__":
    main()
