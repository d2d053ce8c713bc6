// fxtable: the build's writer of each program's table of files (live/table.h).
#include "live/table.h"

int main(int argc, char **argv) {
    return LIV_TableMain(argc, argv);
}
