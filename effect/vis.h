// Kept for effects written before fxframe.h: the effect's side of the framework is there now.
#pragma once

#include "fxframe.h"
