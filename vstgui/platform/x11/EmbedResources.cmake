# Links the images of a Windows resource script into a Linux binary: each
# "<id> PNG "<file>"" line of the script becomes an entry of the table that
# vstgui/platform/x11/EmbeddedResources.h declares, with the file's bytes.
#
#   vstgui_embed_resources(<object library> <resource script>)
#
# The table is generated at build time and again whenever the script or an
# image changes.
set(VSTGUI_RESOURCE_TABLE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GenerateResourceTable.cmake")

# Fills <out> with the image files the script names, with full paths.
function(vstgui_resource_files script out)
  get_filename_component(folder "${script}" DIRECTORY)
  file(STRINGS "${script}" lines REGEX "^[ \t]*[0-9]+[ \t]+PNG[ \t]+\"[^\"]+\"")
  set(files)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*[0-9]+[ \t]+PNG[ \t]+\"([^\"]+)\".*" "\\1" file "${line}")
    list(APPEND files "${folder}/${file}")
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

function(vstgui_embed_resources target script)
  vstgui_resource_files("${script}" images)
  set(table "${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp")
  add_custom_command(
    OUTPUT "${table}"
    COMMAND "${CMAKE_COMMAND}" "-DSCRIPT=${script}" "-DOUTPUT=${table}"
            -P "${VSTGUI_RESOURCE_TABLE_SCRIPT}"
    DEPENDS "${script}" ${images} "${VSTGUI_RESOURCE_TABLE_SCRIPT}"
    COMMENT "Linking the images of ${script} into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${table}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}")
endfunction()
