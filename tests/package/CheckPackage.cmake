# Builds the package with CPack, checks what the ZIP holds, unpacks it into an empty folder and
# uses it from there under Wine: the simulator runs the demo with the unpacked module, the
# unpacked scanner lists a sample module, and both files carry the version resource.
# Run by ctest with BUILD_DIR, SOURCE_DIR, VERSION and WINE_PREFIX.

set(work ${BUILD_DIR}/package-check)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/unpacked)
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
set(zip ${work}/vokext-${VERSION}-win64.zip)

function(check_run what)
    cmake_parse_arguments(R "" "" "COMMAND" ${ARGN})
    execute_process(COMMAND ${R_COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE "\r" "" out "${out}")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what}: exit ${rc}\n${out}\n${err}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

set(wine env WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all wine)

check_run("cpack" COMMAND ${cmake_bin}/cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${work})
if(NOT EXISTS ${zip})
    message(FATAL_ERROR "cpack wrote no ${zip}")
endif()

check_run("listing the ZIP" COMMAND ${CMAKE_COMMAND} -E tar tf ${zip})
string(REPLACE "\n" ";" listed "${output}")
list(REMOVE_ITEM listed "")
list(SORT listed)
set(expected README.txt instfinder.exe user-guide.html vokext.dll)
if(NOT listed STREQUAL expected)
    message(FATAL_ERROR "the ZIP holds [${listed}], not [${expected}]")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${work}/unpacked
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "unpacking the ZIP failed")
endif()
set(dir Z:${work}/unpacked)

check_run("the demo with the unpacked module" COMMAND ${wine} ${BUILD_DIR}/bin/hostsim.exe
    --module ${dir}/vokext.dll Z:${SOURCE_DIR}/hostsim/scenarios/demo.txt)

check_run("the unpacked scanner" COMMAND ${wine} ${work}/unpacked/instfinder.exe
    Z:${BUILD_DIR}/bin/two_instruments.plx3 Z:${work}/list.txt)
file(STRINGS ${work}/list.txt list)
set(expected_list 2 "Alpha Synth" 2 4201 Cutoff 0 4202 Resonance 0 "Beta Keys" 1 4211 Volume 0)
if(NOT list STREQUAL expected_list)
    message(FATAL_ERROR "the list reads [${list}], not [${expected_list}]")
endif()

check_run("reading the version resources" COMMAND ${wine} ${BUILD_DIR}/bin/file_version.exe
    ${dir}/vokext.dll ${dir}/instfinder.exe)
if(NOT output STREQUAL "${VERSION}\n${VERSION}\n")
    message(FATAL_ERROR "version resources: ${output}")
endif()

check_run("hostsim --version" COMMAND ${wine} ${BUILD_DIR}/bin/hostsim.exe --version
    --module ${dir}/vokext.dll)
string(FIND "${output}" "file version ${VERSION}" at)
if(at LESS 0)
    message(FATAL_ERROR "hostsim --version: ${output}")
endif()
message(STATUS "package ${zip}: ${listed}; demo, scanner and versions ${VERSION} fine")
