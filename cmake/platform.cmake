# Picks the platform beneath the core by file list, and gives add_effect(name source).
if(WIN32)
  set(FX_PLATFORM_LIBS user32 gdi32 winmm ddraw dxguid)
  set(FX_PLATFORM_SOURCES)
elseif(FX_SDL)
  find_package(SDL2 REQUIRED)
  file(GLOB FX_PLATFORM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/sdl/*.cpp)
  list(APPEND FX_PLATFORM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/win32/iid.cpp)
  set(FX_PLATFORM_LIBS SDL2::SDL2)
endif()

# add_effect(name source.cpp): an executable of that name running the effect in source.cpp.
function(add_effect name source)
  if(NOT WIN32 AND NOT FX_SDL)
    return()
  endif()
  add_executable(${name} WIN32 ${source} ${FX_PLATFORM_SOURCES})
  target_link_libraries(${name} PRIVATE fxcore ${FX_PLATFORM_LIBS})
endfunction()
