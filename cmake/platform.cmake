# Picks the platform beneath the core by file list, and gives add_effect(name source) (effect.cmake).
# The emulated Win32 calls written once over a provider's record (SDL's, the browser's).
set(FX_PROVIDER_COMMON platform/common/window.cpp platform/common/message.cpp
    platform/common/wave.cpp platform/common/ddraw.cpp platform/common/chain.cpp
    platform/common/surface.cpp platform/common/gdi.cpp platform/common/font.cpp
    platform/common/glyphs.cpp platform/common/module.cpp platform/win32/iid.cpp)
if(EMSCRIPTEN)
  # The browser: our provider over the page, each effect a page of its own (NAME.html, .js, .wasm).
  add_library(fxweb STATIC ${FX_PROVIDER_COMMON}
    platform/web/backend.cpp platform/web/window.cpp platform/web/message.cpp
    platform/web/show.cpp platform/web/wave.cpp)
  target_include_directories(fxweb PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set(FX_PLATFORM_LIBS fxweb)
  set(FX_PLATFORM_MAIN ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/main.cpp)
  set(FX_HAVE_PLATFORM ON)
elseif(WIN32)
  # Windows itself: the system's own libraries, a GUI program with its runtime linked in.
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  set(FX_PLATFORM_LIBS ${FX_WINDOWS_SYSTEM_LIBS} -static)
  enable_language(RC)
  set(FX_PLATFORM_MAIN ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/sizes.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/guids.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/terminate.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/fxframe.rc)
  set(FX_HAVE_PLATFORM ON)
else()
  # The shared layer compiled once for the two providers on POSIX.
  add_library(fx_provider_objects OBJECT ${FX_PROVIDER_COMMON} platform/common/posix.cpp)
  target_include_directories(fx_provider_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  # The renderer's and the recorder's provider: no display, no sound device, no SDL.
  add_library(fxheadless STATIC $<TARGET_OBJECTS:fx_provider_objects>
                                platform/headless/backend.cpp)
  target_include_directories(fxheadless PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set(FX_HEADLESS_LIBS fxheadless)
  find_package(SDL2 QUIET)
  if(SDL2_FOUND)
    add_library(fxsdl STATIC $<TARGET_OBJECTS:fx_provider_objects>
      platform/sdl/backend.cpp platform/sdl/window.cpp platform/sdl/message.cpp platform/sdl/keys.cpp
      platform/sdl/wave.cpp platform/sdl/dialog.cpp platform/sdl/x11.cpp platform/sdl/screen.cpp)
    target_include_directories(fxsdl PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(fxsdl PUBLIC SDL2::SDL2)

    set(FX_PLATFORM_LIBS fxsdl)
    set(FX_PLATFORM_MAIN ${CMAKE_CURRENT_SOURCE_DIR}/platform/sdl/main.cpp)
    if(FX_SANITIZE)
      list(APPEND FX_PLATFORM_MAIN ${CMAKE_CURRENT_SOURCE_DIR}/platform/sdl/lsan.cpp)
    endif()
    set(FX_HAVE_PLATFORM ON)
  else()
    message(STATUS "SDL2 not found: no display provider, so no effect executables")
    set(FX_HAVE_PLATFORM OFF)
  endif()
endif()

# The platform as the core's archives link it (see cmake/area.cmake).
add_library(fxplatform INTERFACE)
target_link_libraries(fxplatform INTERFACE ${FX_PLATFORM_LIBS})

# The framework as programs link it, and where its headers are.
set(FX_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
set(FX_PAGE_TEMPLATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page.html.in)
set(FX_PART_RECORD ${CMAKE_CURRENT_SOURCE_DIR}/demo/part.c)
include(${CMAKE_CURRENT_LIST_DIR}/effect.cmake)
