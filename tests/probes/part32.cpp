// A demo test's part: 320 x 240 at 32 bits.
#define PART_NAME "part32"
#define PART_WIDTH 320
#define PART_HEIGHT 240
#define PART_DEPTH 32
#include "part.h"
