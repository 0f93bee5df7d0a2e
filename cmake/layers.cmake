# haulworks_layer(name below...): the library haulworks_<name> of src/<name>/*.cpp, linked to the
# libraries of the folders right below it. It compiles against build/layers/<name>/, a view of
# src/ that links in only its own folder and the folders below it (all the way down), so a folder
# cannot include a header of a folder above it or beside it.
function(haulworks_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/app/main\\.cpp$")
  add_library(haulworks_${name} STATIC ${sources})
  set(visible ${name})
  foreach(below ${ARGN})
    target_link_libraries(haulworks_${name} PUBLIC haulworks_${below})
    get_property(theirs GLOBAL PROPERTY HAULWORKS_VISIBLE_${below})
    list(APPEND visible ${theirs})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  list(SORT visible)
  set_property(GLOBAL PROPERTY HAULWORKS_VISIBLE_${name} ${visible})
  set_property(GLOBAL APPEND PROPERTY HAULWORKS_LAYERS ${name})

  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${view})
  # Only links are ever removed here, never what they point at.
  file(GLOB entries LIST_DIRECTORIES true ${view}/*)
  foreach(entry ${entries})
    get_filename_component(folder ${entry} NAME)
    if(IS_SYMLINK ${entry} AND NOT folder IN_LIST visible)
      file(REMOVE ${entry})
    endif()
  endforeach()
  foreach(folder ${visible})
    if(NOT IS_SYMLINK ${view}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(haulworks_${name} PUBLIC ${view})
endfunction()

# After the last layer: the rule written out for cmake/check_layers.cmake, which reads every
# source and header of src/ and fails the build on an include that goes up or sideways (a header
# that no source of its own folder includes is checked there too).
function(haulworks_layers_check)
  get_property(layers GLOBAL PROPERTY HAULWORKS_LAYERS)
  set(rules "")
  set(files "")
  foreach(name ${layers})
    get_property(visible GLOBAL PROPERTY HAULWORKS_VISIBLE_${name})
    string(APPEND rules "set(VISIBLE_${name} ${visible})\n")
    file(GLOB own CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.hpp)
    list(APPEND files ${own})
  endforeach()
  string(APPEND rules "set(LAYERS ${layers})\n")
  file(WRITE ${CMAKE_BINARY_DIR}/layers/rules.cmake "${rules}")
  set(stamp ${CMAKE_BINARY_DIR}/layers/checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DRULES=${CMAKE_BINARY_DIR}/layers/rules.cmake
      -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake ${CMAKE_BINARY_DIR}/layers/rules.cmake
    COMMENT "Checking that no include goes up a layer")
  add_custom_target(haulworks_layer_check DEPENDS ${stamp})
  foreach(name ${layers})
    add_dependencies(haulworks_${name} haulworks_layer_check)
  endforeach()
endfunction()
