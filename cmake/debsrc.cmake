# Libraries Debian ships built only for Linux, for the Windows and browser builds: the source of
# Debian's source package, which scripts/build/debsrc.sh fetches once into a cache on this
# machine and names. A configure only looks: the scripts fetch before they configure
# (tools/project.sh, fx_build).

# fx_debian_source(VAR package file): VAR (a cache entry) is the folder of the package's unpacked
# source, which holds file.
function(fx_debian_source var package file)
  set(${var} "" CACHE PATH "${package}'s source folder (with ${file}): bash scripts/build/debsrc.sh ${package} prints it")
  if(NOT EXISTS "${${var}}/${file}")
    message(FATAL_ERROR "${package}'s source is needed for this build: set ${var} to its folder "
                        "(with ${file}); bash scripts/build/debsrc.sh ${package} fetches Debian's "
                        "source package once and prints the folder")
  endif()
endfunction()
