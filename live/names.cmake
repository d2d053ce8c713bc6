# The names fxlive.exe exports, of every name a first link of it gave (EVERY, a .def): all but
# the C++ runtime's, which our code instantiated from its templates (the namespaces std and
# __gnu_cxx) or which describe its types. Writes NAMES, a .def.   cmake -DEVERY= -DNAMES= -P
file(STRINGS ${EVERY} lines)
set(kept "")
foreach(line ${lines})
  string(STRIP "${line}" name)
  if(NOT name MATCHES "^_ZN?K?(St|9__gnu_cxx|10__cxxabiv1)" AND NOT name MATCHES "^_ZT[VIS]N?K?(St|9__gnu_cxx|10__cxxabiv1)")
    string(APPEND kept "${line}\n")
  endif()
endforeach()
file(WRITE ${NAMES} "${kept}")
