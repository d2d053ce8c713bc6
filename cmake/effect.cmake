# add_effect and the programs it makes, in this tree and in the CMake package (package/), which
# each set beforehand: FX_INCLUDE_DIRS (fxframe.h and the tables' headers), FX_HAVE_PLATFORM,
# FX_PLATFORM_MAIN and FX_PLATFORM_LIBS, FX_PAGE_TEMPLATE (a page's) and FX_RENDER_MAIN (the
# renderer's start), and the targets fxcore (the framework), fxdemo (a demo's own code) and,
# where there is a renderer, fxrender.
include(${CMAKE_CURRENT_LIST_DIR}/data.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/demo.cmake)

# add_effect(name source.cpp [DATA file-or-folder...] [TITLE text]): an executable of that name
# that runs the effect in source.cpp, with the files named after DATA built into it (see
# data/data.h); TITLE names its window and its page. The effect is compiled once, as fxeffect_NAME, which the
# tools that drive effects link too.
function(add_effect name source)
  cmake_parse_arguments(PARSE_ARGV 2 FX "" "TITLE" "DATA")
  set_property(GLOBAL PROPERTY FX_TITLE_${name} "${FX_TITLE}") # the window's, and the page's
  if(FX_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_effect(${name}): unknown arguments ${FX_UNPARSED_ARGUMENTS}; "
                        "the form is add_effect(NAME source.cpp [DATA file-or-folder...] [TITLE text])")
  endif()
  if(NOT FX_HAVE_PLATFORM)
    fx_effect_record(${name} ${source} ${FX_DATA})
    return()
  endif()
  fx_effect_program(${name} ${source} ${FX_DATA})
  if(FX_TITLE)
    fx_page(${name} "${FX_TITLE}")
  endif()
  fx_effect_tools(${name})
endfunction()

# The tools beside a program: remembered for the tests, which render and run every effect (not a
# test's own demo), and NAME_render, its pictures and recordings without a display.
function(fx_effect_tools name)
  get_property(tests GLOBAL PROPERTY FX_TEST_DEMOS)
  if(NOT name IN_LIST tests)
    set_property(GLOBAL APPEND PROPERTY FX_EFFECTS ${name})
  endif()
  if(TARGET fxrender)
    fx_render_tool(${name})
  endif()
endfunction()

# NAME_render: the renderer and recorder over the effect's objects (fxeffect_NAME), on the
# headless provider.
function(fx_render_tool name)
  add_executable(${name}_render ${FX_RENDER_MAIN})
  set_target_properties(${name}_render PROPERTIES FX_HEADLESS ON)
  target_link_libraries(${name}_render PRIVATE fxeffect_${name} fxrender fxcore ${FX_HEADLESS_LIBS})
endfunction()

# The page that runs NAME in a browser (NAME.html beside NAME.js and NAME.wasm), titled.
function(fx_page name title)
  if(EMSCRIPTEN)
    set(FX_NAME ${name})
    set(FX_TITLE "${title}")
    if(NOT FX_TITLE)
      set(FX_TITLE "${name} - fxframe")
    endif()
    string(REPLACE "&" "&amp;" FX_TITLE "${FX_TITLE}")
    string(REPLACE "<" "&lt;" FX_TITLE "${FX_TITLE}")
    configure_file(${FX_PAGE_TEMPLATE} ${CMAKE_CURRENT_BINARY_DIR}/${name}.html @ONLY)
  endif()
endfunction()

# What a demo needs to build an effect as one of its parts (see cmake/demo.cmake): its source and
# its data, by their full paths.
function(fx_effect_record name source)
  get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL PROPERTY FX_EFFECT_SOURCE_${name} "${path}")
  set_property(GLOBAL PROPERTY FX_EFFECT_STRICT_${name} "${FX_STRICT}")
  set(data "")
  foreach(item ${ARGN})
    get_filename_component(item "${item}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND data "${item}")
  endforeach()
  set_property(GLOBAL PROPERTY FX_EFFECT_DATA_${name} "${data}")
endfunction()

# The executable alone, for programs the tests run but do not treat as effects to look at. What
# follows the source is its data, relative to the calling CMakeLists.txt's folder.
function(fx_effect_program name source)
  fx_effect_record(${name} ${source} ${ARGN})
  set(table ${PROJECT_BINARY_DIR}/data/${name}.cpp)
  fx_data_source(${name} ${source} ${CMAKE_CURRENT_SOURCE_DIR} ${table} ${ARGN})
  add_library(fxeffect_${name} OBJECT ${source} ${table})
  fx_data_cache(fxeffect_${name} ${name})
  # The module player for a program that carries a module, and for it alone: no other waits for
  # libopenmpt, where a build makes it.
  get_property(module GLOBAL PROPERTY FX_DATA_MODULE_${name})
  if(module AND TARGET fx_module_objects)
    target_sources(fxeffect_${name} INTERFACE $<TARGET_OBJECTS:fx_module_objects>)
    target_link_libraries(fxeffect_${name} INTERFACE fxopenmpt)
  endif()
  target_include_directories(fxeffect_${name} PUBLIC ${FX_INCLUDE_DIRS})
  fx_lenient(fxeffect_${name} ${name})
  fx_executable(${name} fxeffect_${name})
endfunction()

# The framework's own effects (declared while FX_STRICT is on) are held to warnings as errors;
# an effect of the user's shows its warnings and still builds.
function(fx_lenient target name)
  get_property(strict GLOBAL PROPERTY FX_EFFECT_STRICT_${name})
  if(NOT strict)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()

# The program NAME itself, of the objects given and the framework. In the browser, two of the same
# objects beside the page NAME.html: NAME.js and .wasm on every core, with a web worker for each
# of the browser's processors made before main starts (the page never waits for one), and
# NAME-1.js and .wasm on one thread, for a host that does not isolate the page.
function(fx_executable name)
  add_executable(${name} WIN32 ${FX_PLATFORM_MAIN})
  target_link_libraries(${name} PRIVATE ${ARGN} fxcore ${FX_PLATFORM_LIBS})
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE -sALLOW_MEMORY_GROWTH=1 -pthread
                        -sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency -Wno-pthreads-mem-growth)
    add_executable(${name}-1 ${FX_PLATFORM_MAIN})
    target_link_libraries(${name}-1 PRIVATE ${ARGN} fxcore ${FX_PLATFORM_LIBS})
    target_link_options(${name}-1 PRIVATE -sALLOW_MEMORY_GROWTH=1 -sUSE_PTHREADS=0)
    add_dependencies(${name} ${name}-1)
    fx_page(${name} "")
  endif()
endfunction()
