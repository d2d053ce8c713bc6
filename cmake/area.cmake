# fx_area(NAME SOURCES file... [USES area...]): an area of the core, its sources compiled once as
# fx_NAME_objects and archived as fx_NAME, which uses the areas beneath it that USES names. A
# program links the archives, so that only what it reaches is linked in; a host that loads effects
# built later (the live host) takes every object.
function(fx_area name)
  cmake_parse_arguments(PARSE_ARGV 1 FX "" "" "SOURCES;USES")
  add_library(fx_${name}_objects OBJECT ${FX_SOURCES})
  target_include_directories(fx_${name}_objects PUBLIC ${PROJECT_SOURCE_DIR})
  add_library(fx_${name} STATIC $<TARGET_OBJECTS:fx_${name}_objects>)
  target_include_directories(fx_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(use ${FX_USES})
    target_link_libraries(fx_${name} PUBLIC fx_${use})
  endforeach()
  # The platform beneath, after every archive that calls it: the build's own, the scripted fake
  # for a program (a test) that says FX_FAKE_PLATFORM, or the headless one for a program (the
  # renderer) that says FX_HEADLESS.
  target_link_libraries(fx_${name} PUBLIC
    "$<IF:$<BOOL:$<TARGET_PROPERTY:FX_FAKE_PLATFORM>>,fxfake,$<IF:$<BOOL:$<TARGET_PROPERTY:FX_HEADLESS>>,fxheadless,fxplatform>>")
  set_property(GLOBAL APPEND PROPERTY FX_AREAS ${name})
endfunction()

# Another library an area's code calls: for its compilation, its archive, and the hosts that
# take every object.
function(fx_area_uses name library)
  target_link_libraries(fx_${name}_objects PUBLIC ${library})
  target_link_libraries(fx_${name} PUBLIC ${library})
  set_property(GLOBAL APPEND PROPERTY FX_AREA_LIBRARIES ${library})
endfunction()
