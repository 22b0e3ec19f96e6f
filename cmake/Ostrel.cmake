# Project-wide warning policy; applied per target so third-party sources keep their own flags.
function(ostrel_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# One gtest binary registered as one ctest test; the binary prints its own gtest summary.
# Under the windows build the test runs through the Wine emulator.
function(ostrel_test name)
    cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    ostrel_target(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock_main)
    add_test(NAME ${name} COMMAND ${name})
    set(labels ${T_LABEL})
    if(WIN32)
        list(APPEND labels windows)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 600)
endfunction()

# Embeds FILE in `target` as module resource (TYPE, NAME); "#1" is number 1 (type "#10" is
# Windows' raw data, RCDATA). Types and names are case-insensitive.
# Windows: a real resource compiled by windres. POSIX: the exported symbols
# ostrel_rsrc_<TYPE>_<NAME> (bytes) and ostrel_rsrc_<TYPE>_<NAME>_size (uint32_t count), with
# TYPE and NAME upper-case, without the "#" of a number.
function(ostrel_add_resource target type name file)
    string(TOUPPER "${type}" type)
    string(TOUPPER "${name}" name)
    string(REGEX REPLACE "^#" "" type_id "${type}")
    string(REGEX REPLACE "^#" "" id "${name}")
    string(REGEX REPLACE "[^A-Z0-9_]" "_" symbol "${type_id}_${id}")
    set(symbol "ostrel_rsrc_${symbol}")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${symbol})
    if(WIN32)
        # A number stays bare; a text name is quoted (it may hold a dot).
        if(NOT name MATCHES "^#")
            set(id "\"${id}\"")
        endif()
        file(WRITE ${out}.rc "${id} ${type_id} \"${file}\"\n")
        # The file as a source too, so that a generated one is made first.
        target_sources(${target} PRIVATE ${out}.rc ${file})
        set_source_files_properties(${out}.rc PROPERTIES OBJECT_DEPENDS ${file})
    else()
        add_custom_command(OUTPUT ${out}.cpp
            COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out}.cpp -DSYMBOL=${symbol}
                    -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResource.cmake
            DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/EmbedResource.cmake VERBATIM)
        target_sources(${target} PRIVATE ${out}.cpp)
    endif()
endfunction()
