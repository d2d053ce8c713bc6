# The DATA option of add_effect: files built into the program, found by their names at run time.

# Refuses, naming it, a file the build cannot carry: a name with a ';' (CMake splits it into
# pieces that do not exist), a '"' or a line break (they break the build files), or a size past
# what a table's 32-bit size can say.
function(fx_data_check name base)
  foreach(path ${ARGN})
    set(why "")
    if(NOT EXISTS "${path}")
      set(why "its name has a ';' in it, which CMake takes for a list's separator (or it is a broken link)")
    elseif(path MATCHES "[\"\n\r]")
      set(why "its name has a '\"' or a line break in it, which the build files cannot carry")
    else()
      file(SIZE "${path}" size)
      if(size GREATER 2147483646)
        set(why "it is ${size} bytes; a file built in may have 2147483646 at the most")
      endif()
    endif()
    if(why)
      file(RELATIVE_PATH shown "${base}" "${path}")
      message(FATAL_ERROR "add_effect(${name}): the DATA file \"${shown}\" cannot be built in: "
                          "${why}. Rename or shrink it, or leave it out of the DATA.")
    endif()
  endforeach()
endfunction()

# Writes content into path only when it changes, so that a new configure rebuilds nothing.
function(fx_write_changed path content)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${path}" "${content}")
  endif()
endfunction()

# fx_data_source(name source base out items...): writes into out the source of a table of the
# files that items name (files, or folders for every file under them), each by its path relative
# to base, for the effect in source (named in the table, where the live host looks for it).
# The bytes are assembled straight from the files (.incbin), so megabytes cost no compile time.
function(fx_data_source name source base out)
  set(files "")
  foreach(item ${ARGN})
    get_filename_component(path "${item}" ABSOLUTE BASE_DIR "${base}")
    if(IS_DIRECTORY "${path}")
      file(GLOB_RECURSE found LIST_DIRECTORIES false CONFIGURE_DEPENDS "${path}/*")
      # What the tools keep beside data is not data: the sync editor's documents, their backups
      # and copies, files half written, old track files kept aside.
      list(FILTER found EXCLUDE REGEX "\\.(rocket|backup|mine|partial)$|~$")
      list(SORT found)
      list(APPEND files ${found})
    elseif(EXISTS "${path}")
      list(APPEND files "${path}")
    else()
      message(FATAL_ERROR "add_effect(${name}): the DATA \"${item}\" does not exist (looked for ${path})")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  fx_data_check(${name} "${base}" ${files})
  if(EMSCRIPTEN)
    set(section ".section .rodata.fxdata,\\\"\\\",@")
  elseif(WIN32)
    set(section ".section .rdata,\\\"dr\\\"")
  else()
    set(section ".section .rodata")
  endif()
  # The decoders the program needs, by its files: Ogg Vorbis and PNG by their first bytes, a
  # module by its file's name (libopenmpt judges content only at run time).
  set(uses "")
  foreach(path ${files})
    file(READ "${path}" head LIMIT 4 HEX)
    get_filename_component(ext "${path}" LAST_EXT)
    string(TOLOWER "${ext}" ext)
    if(head STREQUAL "4f676753")
      list(APPEND uses "SND_UseVorbis()")
    elseif(head STREQUAL "89504e47")
      list(APPEND uses "PIC_UsePng()")
    elseif(ext MATCHES "^\\.(mod|s3m|xm|it|mptm|stm|669|mtm|med|okt|far|ult|umx|dmf|dsm|amf|ams|dbm|mdl|mt2|psm|ptm|j2b|gdm|imf|digi|plm|stp|mo3)$")
      list(APPEND uses "SND_UseModule()")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES uses)
  set(module OFF)
  if("SND_UseModule()" IN_LIST uses)
    set(module ON)
  endif()
  set_property(GLOBAL PROPERTY FX_DATA_MODULE_${name} ${module})
  list(JOIN uses ", " uses)
  if(uses)
    string(APPEND uses ", ")
  endif()
  set(labels "")
  set(assembly "")
  set(entries "")
  set(index 0)
  foreach(path ${files})
    file(RELATIVE_PATH entry "${base}" "${path}")
    string(REPLACE "\\" "\\\\" quoted "${path}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}") # once more: it stands in a C string
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" entry "${entry}")
    string(REPLACE "\"" "\\\"" entry "${entry}")
    set(symbol "fxdata_${index}")
    string(APPEND labels "extern const uint8_t ${symbol}[] __asm__(\"${symbol}\");\n")
    string(APPEND labels "extern const uint8_t ${symbol}_end[] __asm__(\"${symbol}_end\");\n")
    string(APPEND assembly "        \"${symbol}:\\n .incbin \\\"${quoted}\\\"\\n${symbol}_end:\\n .byte 0\\n\"\n")
    string(APPEND entries "    {\"${entry}\", ${symbol}, ${symbol}_end},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(index EQUAL 0)
    set(table "static const DataFile *const files = nullptr;\n")
  else()
    set(table "__asm__(\"${section}\\n .balign 16\\n\"\n${assembly}        \".text\\n\");\n${labels}static const DataFile files[] = {\n${entries}};\n")
  endif()
  get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${base}")
  if(source MATCHES "[\n\r]")
    message(FATAL_ERROR "add_effect(${name}): the source's name has a line break in it, which the build files cannot carry")
  endif()
  # The window's title, where the program's line gives one: a C string.
  get_property(title GLOBAL PROPERTY FX_TITLE_${name})
  if(title)
    string(REPLACE "\\" "\\\\" title "${title}")
    string(REPLACE "\"" "\\\"" title "${title}")
    string(REPLACE "\n" " " title "${title}")
    string(APPEND table "[[maybe_unused]] static const int titled = (DATA_SetTitle(\"${title}\"), 0);\n")
  endif()
  set(content "// The files built into ${name}, from the DATA of its add_effect line. Made by the build.
#include \"data/table.h\"

${table}
[[maybe_unused]] static const int registered = (DATA_SetFiles(files, ${index}), ${uses}0);
")
  fx_write_changed("${out}" "${content}")
  # Beside the table, what the live host and the scripts read of the effect (live/describe.cpp):
  # one "key value" line each, the paths whole; no path holds a line break (refused above).
  set(described "name ${name}\nsource ${source}\nroot ${base}\n")
  foreach(item ${ARGN})
    get_filename_component(path "${item}" ABSOLUTE BASE_DIR "${base}")
    string(APPEND described "data ${path}\n")
  endforeach()
  foreach(path ${files})
    string(APPEND described "file ${path}\n")
  endforeach()
  string(REGEX REPLACE "\\.cpp$" ".files" described_path "${out}")
  fx_write_changed("${described_path}" "${described}")
  # A changed file is assembled again.
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${files}")
  set_property(GLOBAL PROPERTY FX_DATA_FILES_${name} "${files}")
endfunction()

# fx_data_cache(target name): where target compiles through ccache, the files of name's table
# are hashed with every source of it (ccache's CCACHE_EXTRAFILES): a changed file is assembled
# again rather than taken from the cache, whose key sees only the table's text.
function(fx_data_cache target name)
  get_property(files GLOBAL PROPERTY FX_DATA_FILES_${name})
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(NOT files OR NOT launcher MATCHES "ccache")
    return()
  endif()
  if(CMAKE_HOST_WIN32) # its list is separated by the list separator of CMake's own
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
    return()
  endif()
  list(JOIN files ":" extra)
  set_target_properties(${target} PROPERTIES
    CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;CCACHE_EXTRAFILES=${extra};${launcher}")
endfunction()
