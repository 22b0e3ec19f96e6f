# The Windows package as a user downloads it: the module, the scanner, the user guide as one
# self-contained HTML page and a short README.txt, zipped by CPack as
# vokext-<version>-win64.zip (scripts/package.sh writes it to build/package/).

find_program(OSTREL_PANDOC pandoc REQUIRED)
set(OSTREL_GUIDE ${CMAKE_BINARY_DIR}/docs/user-guide.html)
file(GLOB guide_images CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/images/*.png)
add_custom_command(OUTPUT ${OSTREL_GUIDE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/docs
    # Images become data: addresses, so the page stands alone.
    COMMAND ${OSTREL_PANDOC} --standalone --self-contained --toc --toc-depth=2 --css=user-guide.css
            --resource-path=${CMAKE_SOURCE_DIR}/docs
            -o ${OSTREL_GUIDE} ${CMAKE_SOURCE_DIR}/docs/user-guide.md
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/user-guide.md ${CMAKE_SOURCE_DIR}/docs/user-guide.css
            ${guide_images}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/docs VERBATIM)
add_custom_target(user_guide ALL DEPENDS ${OSTREL_GUIDE})

install(TARGETS vokext LIBRARY DESTINATION . RUNTIME DESTINATION .)
install(TARGETS instfinder RUNTIME DESTINATION .)
set(VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/packaging/README.txt ${CMAKE_BINARY_DIR}/packaging/README.txt
    @ONLY NEWLINE_STYLE CRLF)
install(FILES ${OSTREL_GUIDE} ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vokext)
set(CPACK_PACKAGE_VENDOR "Velmar Corporation")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME vokext-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
