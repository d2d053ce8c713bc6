# find_package(fxframe) with CMAKE_PREFIX_PATH at the unpacked SDK: add_effect and add_demo, with
# the same arguments as in fxframe's own tree, for Windows programs built with MinGW-w64 g++
# against the SDK's libraries. It runs no tool but CMake and the compiler.
get_filename_component(FX_SDK "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(fxframe_FOUND FALSE)
  set(fxframe_NOT_FOUND_MESSAGE
      "the SDK's libraries are for MinGW-w64 g++ on Windows; this project's compiler is "
      "${CMAKE_CXX_COMPILER_ID} for ${CMAKE_SYSTEM_NAME} (see the SDK's README.txt)")
  return()
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(FX_SDK_ARCH x86_64)
else()
  set(FX_SDK_ARCH i686)
endif()
set(FX_SDK_LIB ${FX_SDK}/lib/${FX_SDK_ARCH})
set(FX_INCLUDE_DIRS ${FX_SDK} ${FX_SDK}/cmake/include)
set(FX_HAVE_PLATFORM ON)
set(FX_PLATFORM_MAIN ${FX_SDK_LIB}/fxframe-main.o)
# The framework's archive before the libraries it calls: CMake puts what an imported target links
# after the program's own libraries, so they are all named here, in order.
set(FX_PLATFORM_LIBS -static)
if(NOT TARGET fxcore)
  add_library(fxcore INTERFACE IMPORTED)
  set_target_properties(fxcore PROPERTIES INTERFACE_LINK_LIBRARIES
    "${FX_SDK_LIB}/libfxframe.a;${FX_SDK_LIB}/libfxpng.a;${FX_SDK_LIB}/libopenmpt.a;user32;gdi32;winmm;ddraw")
  add_library(fxdemo INTERFACE IMPORTED)
  set_target_properties(fxdemo PROPERTIES INTERFACE_LINK_LIBRARIES ${FX_SDK_LIB}/fxframe-demo.o)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/effect.cmake)
set(fxframe_FOUND TRUE)
