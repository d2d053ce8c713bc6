# The music decoders under SND_Play: stb_vorbis, one file that Debian's libstb-dev installs and
# every build compiles; libopenmpt for modules, Debian's library on Linux and, for Windows and
# the browser, Debian's source package built once into a cache by scripts/build/openmpt.sh.
find_path(FX_STB_VORBIS stb_vorbis.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH)
if(NOT FX_STB_VORBIS)
  message(FATAL_ERROR "stb_vorbis is needed: apt-get install libstb-dev")
endif()

if(WIN32 OR EMSCRIPTEN)
  if(WIN32)
    string(REGEX MATCH "[^/]*-w64-mingw32" target "${CMAKE_CXX_COMPILER}")
  else()
    set(target emscripten)
  endif()
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build/openmpt.sh ${target}
                  OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(NOT failed AND EXISTS "${prefix}/lib/libopenmpt.a")
    add_library(fxopenmpt STATIC IMPORTED)
    set_target_properties(fxopenmpt PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libopenmpt.a
      INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
      INTERFACE_COMPILE_DEFINITIONS LIBOPENMPT_STATIC)
  else()
    message(WARNING "libopenmpt could not be built for ${target}: modules are refused there")
  endif()
else()
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(FX_OPENMPT IMPORTED_TARGET libopenmpt)
  endif()
  if(FX_OPENMPT_FOUND)
    add_library(fxopenmpt ALIAS PkgConfig::FX_OPENMPT)
  else()
    message(WARNING "libopenmpt not found (apt-get install libopenmpt-dev): modules are refused")
  endif()
endif()
