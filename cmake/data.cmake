# The DATA option of add_effect: files built into the program, found by their names at run time.
include(${CMAKE_CURRENT_LIST_DIR}/carry.cmake)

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

# The writer of the tables (fxtable, live/table.cpp), run by the build: FX_TABLE where it is
# given (a package's, or one built for this machine when the build is for another), else the
# tree's own.
function(fx_table_command out)
  if(FX_TABLE)
    set(${out} "${FX_TABLE}" PARENT_SCOPE)
  elseif(TARGET fxtable AND NOT CMAKE_CROSSCOMPILING)
    set(${out} fxtable PARENT_SCOPE)
  else()
    message(FATAL_ERROR "the programs' tables of files are written by fxtable, a program of the "
                        "machine the build runs on, and none is here: name one, -DFX_TABLE=PATH "
                        "(fxframe's tree builds it natively: cmake --build build --target "
                        "fxtable, then build/live/fxtable)")
  endif()
endfunction()

# fx_data_source(name source base out items...): has the build write into out the source of a
# table of the files that items name (files, or folders for every file under them), each by its
# path relative to base, for the effect in source. What the build knows of the effect is written
# beside it now (NAME.files: what the live host and the table's writer read).
function(fx_data_source name source base out)
  set(files "")
  foreach(item ${ARGN})
    get_filename_component(path "${item}" ABSOLUTE BASE_DIR "${base}")
    if(IS_DIRECTORY "${path}")
      file(GLOB_RECURSE found LIST_DIRECTORIES false CONFIGURE_DEPENDS "${path}/*")
      set(kept ${FX_DATA_KEPT_ENDINGS})
      list(TRANSFORM kept REPLACE "[.]" "[.]")
      list(JOIN kept "|" kept)
      list(FILTER found EXCLUDE REGEX "(${kept})$")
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
  # A program carrying a module links the module player (the one decoder known by name alone).
  set(module OFF)
  foreach(path ${files})
    get_filename_component(ext "${path}" LAST_EXT)
    string(TOLOWER "${ext}" ext)
    if(ext IN_LIST FX_MODULE_EXTENSIONS)
      set(module ON)
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY FX_DATA_MODULE_${name} ${module})
  get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${base}")
  if(source MATCHES "[\n\r]")
    message(FATAL_ERROR "add_effect(${name}): the source's name has a line break in it, which the build files cannot carry")
  endif()
  # One "key value" line each, the paths whole; no path holds a line break (refused above).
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
  fx_table_command(table)
  get_property(title GLOBAL PROPERTY FX_TITLE_${name}) # the window's, where the line gives one
  string(REGEX REPLACE "[\r\n]" " " title "${title}") # one line: it is an argument
  # Written again when the description, a file (its first bytes name its decoder) or the writer
  # changes; left alone where its text would not.
  add_custom_command(OUTPUT "${out}"
    COMMAND ${table} "${described_path}" "${out}" "${title}"
    DEPENDS "${described_path}" ${files} ${table}
    COMMENT "The table of ${name}'s files" VERBATIM)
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
