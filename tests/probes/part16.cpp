// A demo test's part: 106 x 80 at 16 bits.
#define PART_NAME "part16"
#define PART_WIDTH 106
#define PART_HEIGHT 80
#define PART_DEPTH 16
#include "part.h"
