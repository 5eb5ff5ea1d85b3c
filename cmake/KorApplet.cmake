# kor_add_applet(NAME): builds libNAME.so from the wrapper areas that applets/NAME/areas.txt
# names (wrapper/AREA/), the deliverable's own folder applets/NAME/ (tables, identity,
# variants), its design description (embedded as the design image and copied beside the
# build as NAME.bix) and its icon.
set(KOR_APPLET_DIR ${CMAKE_CURRENT_LIST_DIR})

# Every area of the wrapper. A deliverable has core and any of the others; each area becomes
# KOR_AREA_<AREA> (1 when the deliverable has it, else 0) in the deliverable's objects.
set(KOR_KNOWN_AREAS core image lut simulator status debug area_trigger line_trigger image_gate)

# The one list of deliverables: applets/deliverables.txt, one name a line (# starts a comment).
# The list and every areas.txt are inputs of the configuration: an edit of one re-runs CMake at
# the next build.
function(kor_read_list file out)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines)
  set(items)
  foreach(line ${lines})
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line)
      list(APPEND items ${line})
    endif()
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()
kor_read_list(${CMAKE_SOURCE_DIR}/applets/deliverables.txt KOR_DELIVERABLES)

# The areas of deliverable `name`, checked against the known ones.
function(kor_applet_areas name out)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/applets/${name}/areas.txt)
    message(FATAL_ERROR "applets/deliverables.txt names ${name}, but applets/${name}/areas.txt is missing")
  endif()
  kor_read_list(${CMAKE_SOURCE_DIR}/applets/${name}/areas.txt areas)
  foreach(area ${areas})
    if(NOT area IN_LIST KOR_KNOWN_AREAS)
      message(FATAL_ERROR "applets/${name}/areas.txt: unknown area '${area}'")
    endif()
  endforeach()
  if(NOT core IN_LIST areas)
    message(FATAL_ERROR "applets/${name}/areas.txt: every deliverable has the core area")
  endif()
  set(${out} ${areas} PARENT_SCOPE)
endfunction()

function(kor_add_applet name)
  set(dir ${CMAKE_SOURCE_DIR}/applets/${name})
  kor_applet_areas(${name} areas)
  set(area_dirs)
  set(area_defs)
  foreach(area ${KOR_KNOWN_AREAS})
    string(TOUPPER ${area} upper)
    if(area IN_LIST areas)
      list(APPEND area_dirs ${CMAKE_SOURCE_DIR}/wrapper/${area})
      list(APPEND area_defs KOR_AREA_${upper}=1)
    else()
      list(APPEND area_defs KOR_AREA_${upper}=0)
    endif()
  endforeach()
  list(TRANSFORM area_dirs APPEND /*.cpp OUTPUT_VARIABLE area_globs)
  file(GLOB shared_sources CONFIGURE_DEPENDS ${area_globs})
  file(GLOB own_sources CONFIGURE_DEPENDS ${dir}/*.cpp)

  # The design image: the design description file, embedded whole, and the same
  # bytes on disk as NAME.bix for "__DORN_FORCE_EXTERNAL_BIX".
  set(design ${dir}/${name}.design)
  set(bix ${CMAKE_BINARY_DIR}/designs/${name}.bix)
  add_custom_command(OUTPUT ${bix}
    COMMAND ${CMAKE_COMMAND} -E copy ${design} ${bix}
    DEPENDS ${design} VERBATIM)
  set(BIX_PATH ${design})
  set(ICON_PATH ${dir}/icon.png)
  set(embed ${CMAKE_CURRENT_BINARY_DIR}/${name}_embed.S)
  configure_file(${KOR_APPLET_DIR}/embed.S.in ${embed} @ONLY)
  set_source_files_properties(${embed} PROPERTIES OBJECT_DEPENDS "${design};${dir}/icon.png")

  # The objects serve the deliverable and the handler-level tests (tests link
  # ${name}_objects to reach FgQvWrapperImpl directly).
  add_library(${name}_objects OBJECT ${shared_sources} ${own_sources} ${embed})
  # Headers by bare name from the deliverable's folder and the core (applet_config.h, the
  # tables, FgQvWrapperImpl.h); everything of another area by its path from wrapper/
  # ("lut/members/lut.inc").
  target_include_directories(${name}_objects PUBLIC ${dir} ${CMAKE_SOURCE_DIR}/wrapper/core
    ${CMAKE_SOURCE_DIR}/wrapper)
  target_compile_definitions(${name}_objects PUBLIC KOR_APPLET_NAME="${name}" ${area_defs})
  # A feature macro that the deliverable's constants leave undefined stops the build.
  target_compile_options(${name}_objects PRIVATE -Wundef -Werror=undef)
  set_target_properties(${name}_objects PROPERTIES KOR_AREAS "${areas}")
  target_link_libraries(${name}_objects PUBLIC kor_framework bixrt dorn_hw ${CMAKE_DL_LIBS} pthread)
  add_custom_target(${name}_design DEPENDS ${bix})
  add_dependencies(${name}_objects ${name}_design)

  # The library: the objects and the exported C functions (framework/exports/), which no other
  # program gets; only the names of the one list of exports are visible.
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects> $<TARGET_OBJECTS:kor_framework_exports>)
  target_link_libraries(${name} PRIVATE ${name}_objects)
  # Never unloaded: the logging singleton lives until the process ends, and a registered
  # logging dispatcher keeps callbacks into the library.
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${KOR_EXPORT_MAP} -Wl,--no-undefined -Wl,-z,nodelete)
  set_target_properties(${name} PROPERTIES
    LINK_DEPENDS ${KOR_EXPORT_MAP}
    OUTPUT_NAME ${name})
endfunction()
