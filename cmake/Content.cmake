# The target "content" turns content/ into the game's data folder.

set(TAMBLO_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
set(TAMBLO_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(TAMBLO_BAKE_LAUNCHER "" CACHE STRING "A command to run every baker through")

# The bakers use Debian's Python packages, which another interpreter on the path would not see.
find_program(TAMBLO_PYTHON python3 HINTS /usr/bin REQUIRED)

add_custom_target(content ALL)

# tamblo_bake(<name> SCRIPT <script> SOURCES <folder under content/>...)
# Runs "<script> CONTENT_DIR DATA_DIR WORK_DIR" whenever the sources or the calling tool's files change.
function(tamblo_bake name)
    cmake_parse_arguments(PARSE_ARGV 1 bake "" "SCRIPT" "SOURCES")
    list(TRANSFORM bake_SOURCES PREPEND ${TAMBLO_CONTENT_DIR}/ OUTPUT_VARIABLE folders)
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR})
    list(TRANSFORM folders APPEND /* OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${patterns})
    list(FILTER inputs EXCLUDE REGEX "__pycache__|\\.md$")
    set(work_dir ${CMAKE_BINARY_DIR}/baking/${name})
    file(MAKE_DIRECTORY ${work_dir} ${TAMBLO_DATA_DIR})
    if(TAMBLO_BAKE_LAUNCHER)
        set(launcher ${TAMBLO_BAKE_LAUNCHER} ${folders} --)
    endif()
    add_custom_command(
        OUTPUT ${work_dir}.stamp
        COMMAND ${launcher} ${TAMBLO_PYTHON} -B ${CMAKE_CURRENT_SOURCE_DIR}/${bake_SCRIPT}
                ${TAMBLO_CONTENT_DIR} ${TAMBLO_DATA_DIR} ${work_dir}
        COMMAND ${CMAKE_COMMAND} -E touch ${work_dir}.stamp
        DEPENDS ${inputs}
        COMMENT "Baking ${name}"
        VERBATIM)
    add_custom_target(bake_${name} DEPENDS ${work_dir}.stamp)
    add_dependencies(content bake_${name})
endfunction()

# tamblo_copy_content(<folder under content/> <folder under data/>)
# For content that the game reads as it is written.
function(tamblo_copy_content source destination)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${TAMBLO_CONTENT_DIR}/${source}/*)
    if(NOT inputs)
        return()
    endif()
    set(stamp ${CMAKE_BINARY_DIR}/baking/copy_${source}.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${TAMBLO_CONTENT_DIR}/${source} ${TAMBLO_DATA_DIR}/${destination}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${inputs}
        COMMENT "Copying ${source}"
        VERBATIM)
    add_custom_target(copy_${source} DEPENDS ${stamp})
    add_dependencies(content copy_${source})
endfunction()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/baking)
tamblo_copy_content(data .)
tamblo_copy_content(clips clips)
tamblo_copy_content(kit kit)

install(DIRECTORY ${TAMBLO_DATA_DIR}/ DESTINATION share/tamblo)
install(FILES ${TAMBLO_DATA_DIR}/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME tamblo.png)
install(FILES ${TAMBLO_CONTENT_DIR}/tamblo.desktop DESTINATION share/applications)
