# The simulator's XML library: Debian's libxml2 on native; on windows the same library
# cross-built static from Debian's source package, once per build folder.
if(WIN32)
    set(OSTREL_LIBXML2_DIR ${CMAKE_BINARY_DIR}/libxml2)
    if(NOT EXISTS ${OSTREL_LIBXML2_DIR}/build/libxml2.a)
        message(STATUS "Cross-building libxml2 into ${OSTREL_LIBXML2_DIR}")
        execute_process(
            COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/libxml2-windows.sh ${OSTREL_LIBXML2_DIR}
                    ${CMAKE_TOOLCHAIN_FILE}
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "libxml2 for windows could not be built (see ${OSTREL_LIBXML2_DIR})")
        endif()
    endif()
    add_library(LibXml2::LibXml2 STATIC IMPORTED)
    # The generated libxml/xmlversion.h of the build folder comes before the source's headers.
    set_target_properties(LibXml2::LibXml2 PROPERTIES
        IMPORTED_LOCATION ${OSTREL_LIBXML2_DIR}/build/libxml2.a
        INTERFACE_INCLUDE_DIRECTORIES "${OSTREL_LIBXML2_DIR}/build;${OSTREL_LIBXML2_DIR}/src/include"
        INTERFACE_COMPILE_DEFINITIONS LIBXML_STATIC
        INTERFACE_LINK_LIBRARIES ws2_32)
else()
    find_package(LibXml2 REQUIRED)
endif()
