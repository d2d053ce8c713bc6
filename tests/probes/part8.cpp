// A demo test's part: 160 x 100 at 8 bits.
#define PART_NAME "part8"
#define PART_WIDTH 160
#define PART_HEIGHT 100
#define PART_DEPTH 8
#include "part.h"
