# pugixml, the XML parser under the sync editor's documents: Debian's library on Linux; for the
# Windows editor, the source of Debian's source package (cmake/debsrc.cmake) compiled here.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/debsrc.cmake)
  fx_debian_source(FX_PUGIXML_SOURCE pugixml src/pugixml.cpp)
  add_library(fxpugixml STATIC ${FX_PUGIXML_SOURCE}/src/pugixml.cpp)
  target_include_directories(fxpugixml SYSTEM PUBLIC ${FX_PUGIXML_SOURCE}/src)
  target_compile_options(fxpugixml PRIVATE -w) # its own code, its own warnings
else()
  find_package(pugixml QUIET)
  if(NOT TARGET pugixml::pugixml)
    message(FATAL_ERROR "pugixml is needed for the sync editor: apt-get install libpugixml-dev")
  endif()
  add_library(fxpugixml INTERFACE)
  target_link_libraries(fxpugixml INTERFACE pugixml::pugixml)
endif()
