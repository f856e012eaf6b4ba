# Writes OUTPUT, a source defining scenes::EmbeddedLevels::Text() as the bytes of INPUT.
# A byte array, not a raw string: no delimiter the text could contain, no length limit.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.\n"
"#include \"scenes/EmbeddedLevels.h\"\n\n"
"namespace scenes {\n\nnamespace {\n\n"
"constexpr char kText[] = {\n${bytes}'\\0'};\n\n"
"}  // namespace\n\n"
"std::string_view EmbeddedLevels::Text() { return {kText, ${size}}; }\n\n"
"}  // namespace scenes\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
