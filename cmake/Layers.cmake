set(TAMBLO_PRECOMPILED_HEADERS
    <algorithm> <array> <cmath> <deque> <functional> <map> <memory> <optional> <set> <span> <string> <unordered_map>
    <variant> <vector> <fmt/format.h> ${PROJECT_SOURCE_DIR}/src/runtime/core/Core.h)

# tamblo_layer(<name> FOLDERS <folder>... [USES <library>...] [PRECOMPILE <header>...])
# A library of every source in and below the folders, which are relative to the calling list.
function(tamblo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES;PRECOMPILE")
    list(TRANSFORM layer_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${layer_USES})
    target_precompile_headers(${name} PRIVATE ${TAMBLO_PRECOMPILED_HEADERS} ${layer_PRECOMPILE})
endfunction()
