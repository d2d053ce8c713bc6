# The Linux package's programs and commands (component bin) and what lies outside its folder
# (component system): links on the PATH and the include path, and the pkg-config file.
install(TARGETS fxlive_package fxsync fxtable RUNTIME DESTINATION ${FX_PACKAGE_DIR}/bin COMPONENT bin)
set(FX_COMMANDS fxrelease fxrecord fxweb)
foreach(command ${FX_COMMANDS})
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/${command} DESTINATION ${FX_PACKAGE_DIR}/bin
          COMPONENT bin)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/tools/project.sh ${PROJECT_SOURCE_DIR}/tools/usage.sh
        DESTINATION ${FX_PACKAGE_DIR}/bin COMPONENT bin)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/serve.py DESTINATION ${FX_PACKAGE_DIR}/bin
        COMPONENT bin)

# The links are relative, so that the package's files may be unpacked under any root.
set(links "")
foreach(command fxlive fxsync ${FX_COMMANDS})
  list(APPEND links "bin/${command}" "../${FX_PACKAGE_DIR}/bin/${command}")
endforeach()
list(APPEND links "include/fxframe.h" "../${FX_PACKAGE_DIR}/fxframe.h")
install(CODE "
  set(links \"${links}\")
  while(links)
    list(POP_FRONT links link target)
    set(at \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${link}\")
    get_filename_component(folder \"\${at}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    file(REMOVE \"\${at}\")
    file(CREATE_LINK \"\${target}\" \"\${at}\" SYMBOLIC)
  endwhile()" COMPONENT system)

set(FX_PACKAGE_LIB_DIR ${FX_PACKAGE_DIR}/lib/${arch})
# Where pkg-config looks for this architecture's files (Debian's multiarch folder); the prefix
# is found from there, so that the file holds no absolute path.
set(pc lib/pkgconfig)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(pc lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig)
endif()
string(REGEX REPLACE "[^/]+" ".." FX_PC_PREFIX "${pc}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/fxframe.pc.in ${CMAKE_CURRENT_BINARY_DIR}/fxframe.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/fxframe.pc DESTINATION ${pc} COMPONENT system)
