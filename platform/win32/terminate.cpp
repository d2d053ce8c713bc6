// std::terminate's handler for the Windows programs. libstdc++'s own names the exception through
// its demangler, 46 KB in every program for a line that a program without a console never
// shows; an exception that escapes an effect's hook is caught and named by the framework anyway.
#include <stdlib.h>

namespace __gnu_cxx {
void __verbose_terminate_handler() { abort(); }
} // namespace __gnu_cxx
