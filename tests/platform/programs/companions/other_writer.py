#!/usr/bin/python3
"""Another xBase program, which writes a table beside ours as such programs do.

  other_writer.py TABLE add FIELD TIMES RECNO...   adds 1 to a numeric field of the records in turn, TIMES times in
                                                   all, and prints how many it added
  other_writer.py TABLE delete RECNO               marks the record deleted

Each change is made under the customary lock of its record (the byte at 0x7FFFFFFE less its number), waited for, after
reading the record again."""

import fcntl
import os
import struct
import sys

path, verb = sys.argv[1], sys.argv[2]
fd = os.open(path, os.O_RDWR)
header = os.pread(fd, 32, 0)
header_length, record_length = struct.unpack("<HH", header[8:12])


def field(wanted):
    """The offset of the field in its record, and its width."""
    offset, place = 1, 32
    while True:
        descriptor = os.pread(fd, 32, place)
        assert descriptor[0] != 0x0D, wanted
        if descriptor[:11].split(b"\0")[0].decode("ascii") == wanted:
            return offset, descriptor[16]
        offset += descriptor[16]
        place += 32


def locked(recno, change):
    lock = 0x7FFFFFFE - recno
    fcntl.lockf(fd, fcntl.LOCK_EX, 1, lock)
    change(header_length + (recno - 1) * record_length)
    fcntl.lockf(fd, fcntl.LOCK_UN, 1, lock)


if verb == "add":
    (offset, width), times, recnos = field(sys.argv[3].upper()), int(sys.argv[4]), [int(n) for n in sys.argv[5:]]

    def add_one(record):
        value = int(os.pread(fd, width, record + offset).decode("ascii").strip() or "0")
        os.pwrite(fd, str(value + 1).rjust(width).encode("ascii"), record + offset)

    for i in range(times):
        locked(recnos[i % len(recnos)], add_one)
    print(times)
elif verb == "delete":
    locked(int(sys.argv[3]), lambda record: os.pwrite(fd, b"*", record))
else:
    sys.exit(f"other_writer.py: no verb {verb}")
