# Writes the C++ source of a resource table (see EmbedResources.cmake).
# Run as: cmake -DSCRIPT=<resource script> -DOUTPUT=<source> -P GenerateResourceTable.cmake
get_filename_component(folder "${SCRIPT}" DIRECTORY)
file(STRINGS "${SCRIPT}" lines REGEX "^[ \t]*[0-9]+[ \t]+PNG[ \t]+\"[^\"]+\"")

set(arrays "")
set(entries "")
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[ \t]*([0-9]+)[ \t]+PNG[ \t]+\"([^\"]+)\".*" "\\1;\\2" fields "${line}")
  list(GET fields 0 id)
  list(GET fields 1 file)
  file(READ "${folder}/${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const uint8_t image${id}[] = {${bytes}};\n")
  string(APPEND entries "    {${id}, \"PNG\", image${id}, ${size}},\n")
  math(EXPR count "${count} + 1")
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} names no PNG resource")
endif()

file(WRITE "${OUTPUT}.new"
  "// Generated from ${SCRIPT}; do not edit.\n"
  "#include \"vstgui/platform/x11/EmbeddedResources.h\"\n\n"
  "namespace VSTGUI {\nnamespace platform {\n\nnamespace {\n\n"
  "${arrays}\n}  // namespace\n\n"
  "const EmbeddedResource kEmbeddedResources[] = {\n${entries}};\n"
  "const size_t kEmbeddedResourceCount = ${count};\n\n"
  "}  // namespace platform\n}  // namespace VSTGUI\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
