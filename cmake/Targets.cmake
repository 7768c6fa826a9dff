# Targets made from folders: every .cpp below a folder belongs to its target, so adding a file needs no edit here.

function(gloptrix_sources out folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# gloptrix_library(NAME FOLDER INCLUDE [PUBLIC deps...] [PRIVATE deps...]): a static library whose users include
# from INCLUDE, or an interface target while the folder holds no source yet.
function(gloptrix_library name folder include)
    gloptrix_sources(sources ${folder})
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/${include})
        target_link_libraries(${name} ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/${include})
        set(links ${ARGN})
        list(FILTER links EXCLUDE REGEX "^(PUBLIC|PRIVATE)$")
        target_link_libraries(${name} INTERFACE ${links})
    endif()
endfunction()

# One program for each .cpp directly in the folder, named after the file.
function(gloptrix_programs folder)
    file(GLOB mains CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    foreach(main ${mains})
        get_filename_component(name ${main} NAME_WE)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${ARGN})
        add_dependencies(${name} resources)
        list(APPEND programs ${name})
    endforeach()
    set(GLOPTRIX_PROGRAMS ${programs} PARENT_SCOPE)
endfunction()

# One test program for each folder below tests/, named after the folder, run through CTest.
function(gloptrix_tests folder)
    include(GoogleTest)
    file(GLOB areas LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*)
    foreach(area ${areas})
        if(IS_DIRECTORY ${area})
            get_filename_component(name ${area} NAME)
            file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${area}/*.cpp)
            if(sources)
                add_executable(${name}_tests ${sources})
                target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
                target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
                target_compile_definitions(${name}_tests PRIVATE GLOPTRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                                GLOPTRIX_BUILD_DIR="${CMAKE_BINARY_DIR}")
                # Many tests play the game through its programs, so those are built first.
                add_dependencies(${name}_tests resources ${GLOPTRIX_PROGRAMS})
                gtest_discover_tests(${name}_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
            endif()
        endif()
    endforeach()
endfunction()
