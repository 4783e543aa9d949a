#pragma once

namespace qm {

/// The twenty strings of the mark store, each by the last character of its name: `_xSysmark`, `_xSysmark2` ...
enum class MarkString : char {
    main = ' ',
    second = '2',
    third,
    fourth,
    fifth,
    sixth,
    seventh,
    eighth,
    ninth,
    zero = '0',
    a = 'a',
    b,
    c,
    d,
    e,
    f,
    g,
    h,
    i,
    j,
};

/// Where one setting lies in the mark store. Positions count Big5 bytes from 1.
struct Mark {
    MarkString string;
    int position;
    int length = 1;
};

}  // namespace qm
