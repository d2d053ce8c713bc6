# Libraries Debian ships built only for Linux, for the Windows and browser builds: the source of
# Debian's source package, fetched once into a cache on this machine by scripts/build/debsrc.sh.

# fx_debian_source(VAR package file): VAR (a cache entry the user may set) is the folder of the
# package's unpacked source, which holds file; fetched where it is not set.
function(fx_debian_source var package file)
  set(${var} "" CACHE PATH "${package}'s source folder (with ${file}); found by scripts/build/debsrc.sh when empty")
  if(EXISTS "${${var}}/${file}")
    return()
  endif()
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build/debsrc.sh ${package}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT EXISTS "${found}/${file}")
    message(FATAL_ERROR "${package}'s source is needed for this build: scripts/build/debsrc.sh ${package} "
                        "could not fetch Debian's source package (set ${var} to a folder with ${file})")
  endif()
  set(${var} "${found}" CACHE PATH "${package}'s source folder (with ${file})" FORCE)
endfunction()
