# The music decoders under SND_Play: stb_vorbis, one file that Debian's libstb-dev installs and
# every build compiles; libopenmpt for modules, Debian's library on Linux and, for Windows and
# the browser, Debian's source package built once into a cache by scripts/build/openmpt.sh, as a
# step of the build that only programs carrying a module (and the hosts that take every
# decoder) wait for. The configure is told where (FX_OPENMPT_PREFIX, which the script names:
# the scripts fetch the source before they configure); it runs nothing itself.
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
  set(FX_OPENMPT_PREFIX "" CACHE PATH
      "libopenmpt's prefix for ${target}: bash scripts/build/openmpt.sh ${target} --prefix names it")
  set(prefix ${FX_OPENMPT_PREFIX})
  if(prefix)
    # The cache the configure named, whatever the build's environment says.
    get_filename_component(cache "${prefix}" DIRECTORY)
    get_filename_component(cache "${cache}" DIRECTORY)
    add_custom_command(OUTPUT ${prefix}/lib/libopenmpt.a
      COMMAND ${CMAKE_COMMAND} -E env FX_CACHE=${cache}
              bash ${PROJECT_SOURCE_DIR}/scripts/build/openmpt.sh ${target}
      COMMENT "libopenmpt for ${target}, from Debian's source (once on this machine: minutes)")
    add_custom_target(fx_openmpt_build DEPENDS ${prefix}/lib/libopenmpt.a)
    set_property(GLOBAL PROPERTY FX_OPENMPT_ARCHIVE ${prefix}/lib/libopenmpt.a) # for the package
    add_library(fxopenmpt INTERFACE)
    target_link_libraries(fxopenmpt INTERFACE ${prefix}/lib/libopenmpt.a)
    target_include_directories(fxopenmpt INTERFACE ${prefix}/include)
    target_compile_definitions(fxopenmpt INTERFACE LIBOPENMPT_STATIC)
    add_dependencies(fxopenmpt fx_openmpt_build)
  else()
    message(WARNING "no libopenmpt for ${target} (FX_OPENMPT_PREFIX: bash "
                    "scripts/build/openmpt.sh ${target} --prefix names it): modules are refused")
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
