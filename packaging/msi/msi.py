#!/usr/bin/env python3
"""The codes and times of the Windows installer, which wixl takes from
chance and the clock: each code from the version, as a name-based UUID,
and every time in the summary information from SOURCE_DATE_EPOCH.

Usage: msi.py product-code VERSION     prints the product code
       msi.py stamp MSI VERSION EPOCH  sets the package code and times
"""
import struct
import sys
import uuid

# The upgrade code of packaging/msi/utf8hex.wxs, the product's for ever.
UPGRADE_CODE = uuid.UUID("8124B7F8-1A82-474F-AB73-3F92A308DDF8")


def code(kind, version):
    return "{" + str(uuid.uuid5(UPGRADE_CODE, f"{kind} {version}")).upper() + "}"


# The summary information's properties that hold a time (printed, created,
# saved) or the package code, and the types they are written with.
TIMES = {11, 12, 13}
PACKAGE_CODE = 9
VT_LPSTR, VT_FILETIME = 0x1E, 0x40
SUMMARY = "\x05SummaryInformation"


class Storage:
    """The streams of a compound file (version 3, 512-byte sectors) as
    lists of file offsets, so that a stream is rewritten where it lies."""

    def __init__(self, data):
        if data[:8] != bytes.fromhex("D0CF11E0A1B11AE1") or struct.unpack_from("<H", data, 30)[0] != 9:
            sys.exit("msi.py: not a compound file of 512-byte sectors")
        if struct.unpack_from("<I", data, 68)[0] != 0xFFFFFFFE:
            sys.exit("msi.py: a compound file of more than 109 FAT sectors")  # far larger than ours
        self.data = data
        first_dir, = struct.unpack_from("<I", data, 48)
        self.mini_cutoff, first_minifat, _ = struct.unpack_from("<III", data, 56)
        fat_sectors = [s for s in struct.unpack_from("<109I", data, 76) if s < 0xFFFFFFFA]
        self.fat = [e for s in fat_sectors for e in struct.unpack_from("<128I", data, self.sector(s))]
        directory = b"".join(self.read_chain(first_dir))
        self.entries = [directory[i:i + 128] for i in range(0, len(directory), 128)]
        self.minifat = [e for chunk in self.read_chain(first_minifat) for e in struct.unpack("<128I", chunk)]
        root_start, = struct.unpack_from("<I", self.entries[0], 116)
        self.mini_sectors = [self.sector(s) for s in self.chain(root_start)]

    @staticmethod
    def sector(number):
        return (number + 1) * 512

    def chain(self, start, table=None):
        table = self.fat if table is None else table
        while start < 0xFFFFFFFA:
            yield start
            start = table[start]

    def read_chain(self, start):
        return [self.data[self.sector(s):self.sector(s) + 512] for s in self.chain(start)]

    def stream_offsets(self, name):
        """The file offset of each byte of the stream NAME."""
        for entry in self.entries:
            length, = struct.unpack_from("<H", entry, 64)
            if entry[:max(length - 2, 0)].decode("utf-16-le") == name:
                start, size = struct.unpack_from("<II", entry, 116)
                if size >= self.mini_cutoff:
                    offsets = [self.sector(s) + i for s in self.chain(start) for i in range(512)]
                else:
                    offsets = [self.mini_sectors[s * 64 // 512] + s * 64 % 512 + i
                               for s in self.chain(start, self.minifat) for i in range(64)]
                return offsets[:size]
        sys.exit(f"msi.py: no stream {name!r}")


def stamp(path, version, epoch):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    offsets = Storage(bytes(data)).stream_offsets(SUMMARY)
    stream = bytearray(data[o] for o in offsets)
    section, = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, section)
    filetime = struct.pack("<Q", (epoch + 11644473600) * 10**7)  # 100 ns since 1601
    new_code = code("package", version).encode() + b"\0"
    found = set()
    for i in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        at = section + offset
        kind, = struct.unpack_from("<I", stream, at)
        if pid in TIMES and kind == VT_FILETIME:
            stream[at + 4:at + 12] = filetime
            found.add(pid)
        elif pid == PACKAGE_CODE and kind == VT_LPSTR:
            size, = struct.unpack_from("<I", stream, at + 4)
            if size != len(new_code):
                sys.exit(f"msi.py: a package code of {size} bytes, not {len(new_code)}")
            stream[at + 8:at + 8 + size] = new_code
            found.add(pid)
    if not {12, 13, PACKAGE_CODE} <= found:
        sys.exit("msi.py: the summary information lacks a time or the package code")
    for o, byte in zip(offsets, stream):
        data[o] = byte
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "product-code":
        print(code("product", sys.argv[2]))
    elif len(sys.argv) == 5 and sys.argv[1] == "stamp":
        stamp(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    else:
        sys.exit(__doc__)


main()
