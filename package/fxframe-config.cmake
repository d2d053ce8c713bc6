# find_package(fxframe): add_effect and add_demo, with the same arguments as in fxframe's own
# tree, against the package's libraries for the project's compiler: g++ for Linux, MinGW-w64 g++
# for 32- or 64-bit Windows, emscripten for the browser. The package is the Debian package's
# /usr/lib/fxframe (found with no hint) or the unpacked Windows SDK (CMAKE_PREFIX_PATH at it); it
# runs no tool but CMake, the compiler and its own writer of tables (fxtable).
get_filename_component(FX_PACKAGE "${CMAKE_CURRENT_LIST_DIR}/.." REALPATH)
# The framework is C++: a project of C effects (project(NAME C)) links it with the C++ compiler.
if(NOT CMAKE_CXX_COMPILER_LOADED)
  enable_language(CXX)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/arch.cmake)
fx_package_arch(FX_PACKAGE_ARCH)
set(FX_PACKAGE_LIB ${FX_PACKAGE}/lib/${FX_PACKAGE_ARCH})
if(NOT FX_PACKAGE_ARCH OR NOT EXISTS ${FX_PACKAGE_LIB}/libfxframe.a)
  file(GLOB held RELATIVE ${FX_PACKAGE}/lib ${FX_PACKAGE}/lib/*/libfxframe.a)
  list(TRANSFORM held REPLACE "/libfxframe.a$" "")
  list(JOIN held ", " held)
  set(fxframe_FOUND FALSE)
  string(CONCAT fxframe_NOT_FOUND_MESSAGE
      "the package at ${FX_PACKAGE} holds libraries for ${held} (x86_64 and i686: MinGW-w64 g++ "
      "on Windows; linux-ARCH: g++ on Linux; wasm: emscripten); this project's compiler is "
      "${CMAKE_CXX_COMPILER_ID} for ${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR}")
  return()
endif()
set(FX_INCLUDE_DIRS ${FX_PACKAGE} ${FX_PACKAGE}/cmake/include)
set(FX_HAVE_PLATFORM ON)
set(FX_PLATFORM_MAIN ${FX_PACKAGE_LIB}/fxframe-main.o)
set(FX_PLATFORM_LIBS "")
set(FX_PAGE_TEMPLATE ${FX_PACKAGE}/cmake/page.html.in)
set(FX_PART_RECORD ${FX_PACKAGE}/cmake/include/demo/part.c)
set(FX_RENDER_MAIN ${FX_PACKAGE_LIB}/fxrender-main.o)
# The writer of the programs' tables of files runs where the build does: the package's own where
# it is for this machine (the Debian package's for Linux, the SDK's on Windows), else one on the
# PATH (the SDK used from Linux).
if(NOT FX_TABLE)
  set(FX_TABLE ${FX_PACKAGE}/bin/fxtable)
  if(CMAKE_HOST_WIN32)
    set(FX_TABLE ${FX_TABLE}.exe)
  endif()
  if(NOT EXISTS ${FX_TABLE})
    find_program(FX_TABLE_FOUND fxtable)
    set(FX_TABLE ${FX_TABLE_FOUND})
  endif()
endif()
# The framework's archive before the libraries it calls: CMake puts what an imported target links
# after the program's own libraries, so they are all named here, in order.
set(libraries ${FX_PACKAGE_LIB}/libfxframe.a)
if(WIN32)
  set(FX_PLATFORM_LIBS -static)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  list(APPEND libraries ${FX_PACKAGE_LIB}/libfxpng.a ${FX_PACKAGE_LIB}/libopenmpt.a
       ${FX_WINDOWS_SYSTEM_LIBS})
elseif(EMSCRIPTEN)
  list(APPEND libraries ${FX_PACKAGE_LIB}/libfxplatform.a ${FX_PACKAGE_LIB}/libfxpng.a
       ${FX_PACKAGE_LIB}/libopenmpt.a)
else() # Linux: the decoders and SDL2 are Debian's
  find_package(SDL2 REQUIRED)
  find_package(Threads REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FX_LINUX REQUIRED IMPORTED_TARGET libopenmpt libavformat libavcodec libswscale
                    libavutil)
  find_library(FX_LODEPNG_LIBRARY lodepng REQUIRED)
  # The renderer's tools (FX_HEADLESS) link the headless provider, and no SDL.
  set(headless $<BOOL:$<TARGET_PROPERTY:FX_HEADLESS>>)
  list(APPEND libraries
       $<IF:${headless},${FX_PACKAGE_LIB}/libfxheadless.a,${FX_PACKAGE_LIB}/libfxplatform.a>
       $<$<NOT:${headless}>:SDL2::SDL2> ${FX_LODEPNG_LIBRARY} PkgConfig::FX_LINUX Threads::Threads
       ${CMAKE_DL_LIBS})
endif()
if(NOT TARGET fxcore)
  add_library(fxcore INTERFACE IMPORTED)
  set_target_properties(fxcore PROPERTIES INTERFACE_LINK_LIBRARIES "${libraries}")
  add_library(fxdemo INTERFACE IMPORTED)
  set_target_properties(fxdemo PROPERTIES INTERFACE_LINK_LIBRARIES ${FX_PACKAGE_LIB}/fxframe-demo.o)
  if(EXISTS ${FX_PACKAGE_LIB}/libfxrender.a) # NAME_render beside each program
    add_library(fxrender INTERFACE IMPORTED)
    set_target_properties(fxrender PROPERTIES INTERFACE_LINK_LIBRARIES
                                              ${FX_PACKAGE_LIB}/libfxrender.a)
  endif()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/effect.cmake)
set(fxframe_FOUND TRUE)
