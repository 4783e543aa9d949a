"""record_adder.py TABLE FIELD TIMES RECNO...: another xBase program that adds 1 to a numeric field of records.

Each time it takes the customary lock of one record (the byte at 0x7FFFFFFE less its number), reads the record again,
writes it back with the field one higher and lets go, as such programs do. It prints how many it added."""

import fcntl
import os
import struct
import sys

path, field_name, times, recnos = sys.argv[1], sys.argv[2].upper(), int(sys.argv[3]), [int(n) for n in sys.argv[4:]]
fd = os.open(path, os.O_RDWR)
header = os.pread(fd, 32, 0)
header_length, record_length = struct.unpack("<HH", header[8:12])

offset, width = 1, None
place = 32
while True:
    descriptor = os.pread(fd, 32, place)
    if descriptor[0] == 0x0D:
        break
    name = descriptor[:11].split(b"\0")[0].decode("ascii")
    if name == field_name:
        width = descriptor[16]
        break
    offset += descriptor[16]
    place += 32
assert width, field_name

for i in range(times):
    recno = recnos[i % len(recnos)]
    lock = 0x7FFFFFFE - recno
    fcntl.lockf(fd, fcntl.LOCK_EX, 1, lock)
    start = header_length + (recno - 1) * record_length + offset
    value = int(os.pread(fd, width, start).decode("ascii").strip() or "0")
    os.pwrite(fd, str(value + 1).rjust(width).encode("ascii"), start)
    fcntl.lockf(fd, fcntl.LOCK_UN, 1, lock)
print(times)
