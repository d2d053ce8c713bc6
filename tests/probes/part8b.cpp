// A demo test's part: 320 x 240 at 8 bits, with a palette other than part8's.
#define PART_NAME "part8b"
#define PART_WIDTH 320
#define PART_HEIGHT 240
#define PART_DEPTH 8
#define PART_PALETTE 128
#include "part.h"
