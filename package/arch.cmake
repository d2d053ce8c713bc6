# fx_package_arch(VAR): the folder under the package's lib/ that holds the libraries for this
# build's compiler and system, or "" for one the package has none for. The tree names its build
# by it when installing; a user's project looks it up by it.
function(fx_package_arch var)
  set(arch "")
  if(EMSCRIPTEN)
    set(arch wasm)
  elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(arch "")
  elseif(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(arch x86_64)
  elseif(WIN32)
    set(arch i686)
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(arch linux-${CMAKE_SYSTEM_PROCESSOR})
  endif()
  set(${var} "${arch}" PARENT_SCOPE)
endfunction()
