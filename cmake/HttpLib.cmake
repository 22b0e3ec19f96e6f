# The panel server's HTTP library, cpp-httplib, as target httplib::httplib. Native: Debian's
# libcpp-httplib-dev (its header with a compiled Linux library). Windows: the single header of
# Debian's cpp-httplib source package, fetched once per build folder; it needs Windows 10's
# socket API (WSAPoll, inet_pton) and ws2_32.
if(WIN32)
    set(OSTREL_HTTPLIB_DIR ${CMAKE_BINARY_DIR}/cpp-httplib)
    if(NOT EXISTS ${OSTREL_HTTPLIB_DIR}/httplib.h)
        message(STATUS "Fetching the cpp-httplib source into ${OSTREL_HTTPLIB_DIR}")
        execute_process(
            COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh cpp-httplib
                    ${OSTREL_HTTPLIB_DIR}
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0 OR NOT EXISTS ${OSTREL_HTTPLIB_DIR}/httplib.h)
            message(FATAL_ERROR "cpp-httplib for windows could not be fetched")
        endif()
    endif()
    add_library(httplib::httplib INTERFACE IMPORTED)
    set_target_properties(httplib::httplib PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${OSTREL_HTTPLIB_DIR}
        INTERFACE_COMPILE_DEFINITIONS _WIN32_WINNT=0x0A00
        INTERFACE_LINK_LIBRARIES ws2_32)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
    add_library(httplib::httplib ALIAS PkgConfig::HTTPLIB)
endif()
