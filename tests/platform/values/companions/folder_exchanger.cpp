// folder_exchanger FIRST SECOND: exchanges the two folders again and again, and prints a line after each exchange.

#include <cstdio>

#include "platform/values/files.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    for (;;) {
        qm::exchangeFolders(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        std::puts("exchanged");
        std::fflush(stdout);
    }
}
