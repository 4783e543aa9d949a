#!/usr/bin/python3
"""Serial lines for the tests under Wine, which has no pseudo-terminal of its own.

    scripts/serial-pairs.py WINEPREFIX [PAIRS]

Makes PAIRS (12 unless told) pairs of pseudo-terminals joined back to back, as a null-modem cable joins two ports,
and links their ends into the prefix as COM ports: the first pair is COM101 and COM102, the next COM103 and COM104,
and so on. A test opens the far end (the even port) itself and gives the application the near one. In the folder
drive_c/serial-pairs, the empty file COMn-COMm marks each pair; a test claims a pair by opening that file with no
sharing, and the system lets it go with the test.

A test that needs the near end under the number of an installation's port (COM3) writes the near end's name into
the file wanted-COM3 there, made new and deleted when it is closed. Then COM3 is linked to that near end and the file
linked-COM3 says so, until the request is gone; one test at a time can have a number.

It prints "ready" once every pair is linked, and passes the bytes until it is ended or the program that started it
ends; then it takes its links away again.
"""

import os
import re
import selectors
import signal
import sys
import tty

FIRST_PORT = 101


def main():
    prefix = sys.argv[1]
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    dosdevices = os.path.join(prefix, "dosdevices")
    marks = os.path.join(prefix, "drive_c", "serial-pairs")
    os.makedirs(marks, exist_ok=True)
    for stale in os.listdir(marks):
        os.unlink(os.path.join(marks, stale))
    # Links left by a run that was ended before it could take them away; Wine's own link only real ports.
    for name in os.listdir(dosdevices):
        path = os.path.join(dosdevices, name)
        if re.fullmatch(r"com\d+", name) and os.path.islink(path) and os.readlink(path).startswith("/dev/pts/"):
            os.unlink(path)

    def link(name, target):
        path = os.path.join(dosdevices, name.lower())
        if os.path.lexists(path):
            os.unlink(path)
        if target:
            os.symlink(target, path)

    links, other_end, devices = [], {}, {}
    for pair in range(pairs):
        ends = []
        for side in range(2):
            master, slave = os.openpty()
            tty.setraw(slave)
            # The slave stays open here as well: when the last one closes, the line hangs up and the master reads
            # nothing but errors until it is opened again.
            ends.append(master)
            name = "COM%d" % (FIRST_PORT + 2 * pair + side)
            devices[name] = os.ttyname(slave)
            link(name, devices[name])
            links.append(name)
        near, far = ends
        other_end[near], other_end[far] = far, near
        with open(os.path.join(marks, "COM%d-COM%d" % (FIRST_PORT + 2 * pair, FIRST_PORT + 2 * pair + 1)), "w"):
            pass

    # Port numbers lent to a test: name -> (near end, what the link was before)
    lent = {}

    def lend_numbers():
        requests = {}
        for name in os.listdir(marks):
            wanted = re.fullmatch(r"wanted-(COM\d+)", name)
            if wanted:
                try:
                    with open(os.path.join(marks, name)) as request:
                        requests[wanted[1]] = request.read().strip()
                except FileNotFoundError:
                    pass
        for name in list(lent):
            if requests.get(name) != lent[name][0]:
                link(name, lent.pop(name)[1])
                if os.path.lexists(os.path.join(marks, "linked-" + name)):
                    os.unlink(os.path.join(marks, "linked-" + name))
        for name, near in requests.items():
            if name not in lent and near in devices:
                path = os.path.join(dosdevices, name.lower())
                lent[name] = (near, os.readlink(path) if os.path.islink(path) else None)
                link(name, devices[near])
                with open(os.path.join(marks, "linked-" + name), "w") as linked:
                    linked.write(near)

    def take_away(*_):
        for name in list(lent):
            link(name, lent.pop(name)[1])
        for name in links:
            link(name, None)
        for mark in os.listdir(marks):
            os.unlink(os.path.join(marks, mark))
        sys.exit(0)

    signal.signal(signal.SIGTERM, take_away)
    signal.signal(signal.SIGINT, take_away)
    print("ready", flush=True)

    lines = selectors.DefaultSelector()
    for master in other_end:
        os.set_blocking(master, False)
        lines.register(master, selectors.EVENT_READ)
    starter = os.getppid()
    while True:
        if os.getppid() != starter:
            take_away()
        lend_numbers()
        for key, _ in lines.select(timeout=0.01):
            try:
                data = os.read(key.fd, 4096)
            except BlockingIOError:
                continue
            # As on a real cable, what the other end cannot take now is lost rather than held up.
            try:
                os.write(other_end[key.fd], data)
            except BlockingIOError:
                pass


if __name__ == "__main__":
    main()
