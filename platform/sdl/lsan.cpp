// Sanitizer builds only: what the leak checker is not to report. SDL starts D-Bus for the screen
// saver, and the SDL 2.26 here does not shut it down at SDL_Quit, so libdbus' own connection
// state (and the runtime's records about it) outlive the program; none of it is ours.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libubsan.so\n";
}
