# build/res: the game's own resources, linked from res/, and the two system fonts under the names the game asks for.

set(GLOPTRIX_FONT_DIR /usr/share/fonts/truetype/nanum CACHE PATH "Folder of NanumSquareR.ttf and NanumSquareB.ttf")
set(GLOPTRIX_FALLBACK_FONT /usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf
    CACHE FILEPATH "Font for the characters that the game's fonts lack")

foreach(font NanumSquareR NanumSquareB)
    if(NOT EXISTS ${GLOPTRIX_FONT_DIR}/${font}.ttf)
        message(FATAL_ERROR "${GLOPTRIX_FONT_DIR}/${font}.ttf is missing: install the Debian package fonts-nanum")
    endif()
endforeach()
if(NOT EXISTS ${GLOPTRIX_FALLBACK_FONT})
    message(FATAL_ERROR "${GLOPTRIX_FALLBACK_FONT} is missing: install the Debian package fonts-vlgothic")
endif()

set(font_dir ${CMAKE_BINARY_DIR}/res/6.Font)
add_custom_command(
    OUTPUT ${font_dir}/NanumSquareRegular.ttf ${font_dir}/NanumSquareBold.ttf ${font_dir}/Fallback.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${GLOPTRIX_FONT_DIR}/NanumSquareR.ttf ${font_dir}/NanumSquareRegular.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${GLOPTRIX_FONT_DIR}/NanumSquareB.ttf ${font_dir}/NanumSquareBold.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${GLOPTRIX_FALLBACK_FONT} ${font_dir}/Fallback.ttf
    VERBATIM)

# Every top-level folder and file of res/ is linked, so an edit in res/ shows without a rebuild.
file(GLOB res_entries CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/res/*)
set(links)
foreach(entry ${res_entries})
    get_filename_component(name ${entry} NAME)
    set(link ${CMAKE_BINARY_DIR}/res/${name})
    add_custom_command(OUTPUT ${link} COMMAND ${CMAKE_COMMAND} -E create_symlink ${entry} ${link} VERBATIM)
    list(APPEND links ${link})
endforeach()

add_custom_target(resources ALL DEPENDS ${font_dir}/NanumSquareRegular.ttf ${font_dir}/NanumSquareBold.ttf
                                        ${font_dir}/Fallback.ttf ${links})

# The programs find the operator nodes that seed a new database beside them, in server/.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/server
                   COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_SOURCE_DIR}/server ${CMAKE_BINARY_DIR}/server
                   VERBATIM)
add_custom_target(server_folder ALL DEPENDS ${CMAKE_BINARY_DIR}/server)
add_dependencies(resources server_folder)
