# add_demo(NAME PARTS effect... [MUSIC data-name] [TEMPO beatsPerMinute rowsPerBeat] [SYNC base]
#          [SIZE width height] [DATA file-or-folder...] [TITLE text]): one program of several
# effects, each given to add_effect anywhere in the project, run as parts in order (see
# demo/demo.h). Each part's source is compiled once more with its settings and hooks under names
# of its own, and its DATA joins the demo's. The program is made once the whole project is read.
function(add_demo name)
  cmake_parse_arguments(PARSE_ARGV 1 FX "" "MUSIC;SYNC;TITLE" "PARTS;TEMPO;SIZE;DATA")
  set(form "the form is add_demo(NAME PARTS effect... [MUSIC data-name] [TEMPO beatsPerMinute "
           "rowsPerBeat] [SYNC base] [SIZE width height] [DATA file-or-folder...] [TITLE text])")
  set(why "")
  list(LENGTH FX_TEMPO tempos)
  list(LENGTH FX_SIZE sizes)
  if(FX_UNPARSED_ARGUMENTS)
    set(why "unknown arguments ${FX_UNPARSED_ARGUMENTS}")
  elseif(NOT FX_PARTS)
    set(why "no PARTS")
  elseif(FX_TEMPO AND NOT (tempos EQUAL 2 AND FX_TEMPO MATCHES "^[0-9.]+;[0-9]+$"))
    set(why "TEMPO takes two numbers, beats a minute and rows a beat: ${FX_TEMPO}")
  elseif(FX_SIZE AND NOT (sizes EQUAL 2 AND FX_SIZE MATCHES "^[0-9]+;[0-9]+$"))
    set(why "SIZE takes two whole numbers, width and height: ${FX_SIZE}")
  endif()
  if(why)
    message(FATAL_ERROR "add_demo(${name}): ${why}; ${form}")
  endif()
  set(data "")
  foreach(item ${FX_DATA})
    get_filename_component(item "${item}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND data "${item}")
  endforeach()
  foreach(key PARTS MUSIC SYNC TITLE TEMPO SIZE)
    set_property(GLOBAL PROPERTY FX_DEMO_${key}_${name} "${FX_${key}}")
  endforeach()
  set_property(GLOBAL PROPERTY FX_DEMO_DATA_${name} "${data}")
  set_property(GLOBAL PROPERTY FX_DEMO_DIR_${name} "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY FX_DEMOS ${name})
  # For the gallery page, which marks demos.
  get_property(demos GLOBAL PROPERTY FX_DEMOS)
  list(JOIN demos " " demos)
  fx_write_changed(${PROJECT_BINARY_DIR}/demos.list "${demos}\n")
  # A deferred call reads its arguments when it runs: the name goes in now, as text.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL fx_make_demo [[${name}]])")
endfunction()

# A part's source compiled for demos: its settings and hooks renamed fxpart_EFFECT_..., so that
# several parts live in one program.
function(fx_demo_part part)
  if(TARGET fxpart_${part})
    return()
  endif()
  get_property(source GLOBAL PROPERTY FX_EFFECT_SOURCE_${part})
  add_library(fxpart_${part} OBJECT ${source})
  target_include_directories(fxpart_${part} PUBLIC ${FX_INCLUDE_DIRS})
  set(names "")
  foreach(symbol VIS_Width VIS_Height VIS_Depth VIS_Init VIS_Frame VIS_Shutdown)
    list(APPEND names "${symbol}=fxpart_${part}_${symbol}")
  endforeach()
  target_compile_definitions(fxpart_${part} PRIVATE ${names})
  if(NOT part IN_LIST FX_OWN_EFFECTS)
    target_compile_options(fxpart_${part} PRIVATE -Wno-error)
  endif()
endfunction()

# A C string for the table, or nullptr for nothing.
function(fx_c_string out text)
  if(text STREQUAL "")
    set(${out} "nullptr" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(fx_make_demo name)
  foreach(key PARTS MUSIC SYNC TITLE TEMPO SIZE DATA DIR)
    get_property(FX_${key} GLOBAL PROPERTY FX_DEMO_${key}_${name})
  endforeach()
  set(data ${FX_DATA})
  set(declarations "")
  set(entries "")
  foreach(part ${FX_PARTS})
    get_property(source GLOBAL PROPERTY FX_EFFECT_SOURCE_${part})
    if(NOT source)
      message(FATAL_ERROR "add_demo(${name}): the part \"${part}\" is no effect: PARTS names "
                          "effects given to add_effect")
    endif()
    get_property(partData GLOBAL PROPERTY FX_EFFECT_DATA_${part})
    list(APPEND data ${partData})
    if(NOT FX_HAVE_PLATFORM)
      continue()
    endif()
    fx_demo_part(${part})
    set(p fxpart_${part}_)
    string(APPEND declarations
      "extern int32_t ${p}VIS_Width, ${p}VIS_Height, ${p}VIS_Depth;\n"
      "int32_t ${p}VIS_Init(uint8_t *);\nvoid ${p}VIS_Frame(uint8_t *, float);\n"
      "void ${p}VIS_Shutdown(void);\n")
    string(APPEND entries "    {\"${part}\", &${p}VIS_Width, &${p}VIS_Height, &${p}VIS_Depth, "
                          "${p}VIS_Init, ${p}VIS_Frame, ${p}VIS_Shutdown},\n")
  endforeach()
  if(NOT FX_HAVE_PLATFORM)
    return()
  endif()
  list(LENGTH FX_PARTS count)
  fx_c_string(music "${FX_MUSIC}")
  fx_c_string(base "${FX_SYNC}")
  set(tempo "0, 0")
  if(FX_TEMPO)
    list(JOIN FX_TEMPO ", " tempo)
  endif()
  set(size "0, 0")
  if(FX_SIZE)
    list(JOIN FX_SIZE ", " size)
  endif()
  set(table ${PROJECT_BINARY_DIR}/data/${name}_parts.cpp)
  set(content "// The parts of the demo ${name}, from its add_demo line. Made by the build.
#include \"demo/demo.h\"

extern \"C\" {
${declarations}}
static const DemoPart parts[] = {
${entries}};
static const DemoSettings settings = {\"${name}\", ${music}, ${tempo}, ${base}, ${size}};
[[maybe_unused]] static const int registered = (DEMO_Set(parts, ${count}, &settings), 0);
")
  fx_write_changed("${table}" "${content}")
  # What the live host reads to run the demo with each part a library of its own.
  set(live "name ${name}\nroot ${FX_DIR}\ntable ${PROJECT_BINARY_DIR}/data/${name}.cpp\n")
  foreach(key MUSIC SYNC)
    if(FX_${key})
      string(TOLOWER ${key} word)
      string(APPEND live "${word} ${FX_${key}}\n")
    endif()
  endforeach()
  string(APPEND live "tempo ${tempo}\nsize ${size}\n")
  foreach(part ${FX_PARTS})
    get_property(source GLOBAL PROPERTY FX_EFFECT_SOURCE_${part})
    string(APPEND live "part ${part} ${source}\n")
  endforeach()
  fx_write_changed(${PROJECT_BINARY_DIR}/data/${name}.demo "${live}")
  set(CMAKE_CURRENT_SOURCE_DIR ${FX_DIR})
  fx_effect_program(${name} ${table} ${data})
  # The demo's own code and its parts go wherever the demo's objects go: the program, its tools.
  target_link_libraries(fxeffect_${name} INTERFACE fxdemo)
  foreach(part ${FX_PARTS})
    target_sources(fxeffect_${name} INTERFACE $<TARGET_OBJECTS:fxpart_${part}>)
  endforeach()
  if(FX_TITLE)
    fx_page(${name} "${FX_TITLE}")
  endif()
  fx_effect_tools(${name})
endfunction()
