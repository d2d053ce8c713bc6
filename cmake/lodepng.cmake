# LodePNG, the PNG decoder under PIC_Load: Debian's library on Linux; for Windows and the browser,
# which Debian does not build it for, the source of Debian's source package, fetched once into a
# cache on this machine by scripts/build/debsrc.sh and compiled here.
if(WIN32 OR EMSCRIPTEN)
  set(FX_LODEPNG_SOURCE "" CACHE PATH "LodePNG's source folder (lodepng.cpp); found by scripts/build/debsrc.sh when empty")
  if(NOT EXISTS "${FX_LODEPNG_SOURCE}/lodepng.cpp")
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build/debsrc.sh lodepng
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed OR NOT EXISTS "${found}/lodepng.cpp")
      message(FATAL_ERROR "LodePNG's source is needed for this build: scripts/build/debsrc.sh lodepng "
                          "could not fetch Debian's source package (set FX_LODEPNG_SOURCE to a folder with lodepng.cpp)")
    endif()
    set(FX_LODEPNG_SOURCE "${found}" CACHE PATH "LodePNG's source folder (lodepng.cpp)" FORCE)
  endif()
  add_library(fxlodepng STATIC ${FX_LODEPNG_SOURCE}/lodepng.cpp)
  target_include_directories(fxlodepng SYSTEM PUBLIC ${FX_LODEPNG_SOURCE})
  target_compile_options(fxlodepng PRIVATE -w) # its own code, its own warnings
else()
  find_path(FX_LODEPNG_INCLUDE lodepng.h)
  find_library(FX_LODEPNG_LIBRARY lodepng)
  if(NOT FX_LODEPNG_INCLUDE OR NOT FX_LODEPNG_LIBRARY)
    message(FATAL_ERROR "LodePNG is needed: apt-get install liblodepng-dev")
  endif()
  add_library(fxlodepng INTERFACE)
  target_include_directories(fxlodepng SYSTEM INTERFACE ${FX_LODEPNG_INCLUDE})
  target_link_libraries(fxlodepng INTERFACE ${FX_LODEPNG_LIBRARY})
endif()
