# The system's libraries a Windows program of the framework links, for the tree's builds, the
# SDK's find_package and the SDK's live host (which builds programs with --exe).
set(FX_WINDOWS_SYSTEM_LIBS user32 gdi32 winmm ddraw)
