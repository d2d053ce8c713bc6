# LodePNG, the PNG decoder under PIC_Load: Debian's library on Linux; for Windows and the browser,
# which Debian does not build it for, the source of Debian's source package, fetched once into a
# cache on this machine by scripts/build/debsrc.sh and compiled here.
if(WIN32 OR EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/debsrc.cmake)
  fx_debian_source(FX_LODEPNG_SOURCE lodepng lodepng.cpp)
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
