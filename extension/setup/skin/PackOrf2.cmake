# Packs files into an ORF2 resource container (format: ORF2.md beside this script).
#   cmake -DOUT=<container> -DDIR=<folder> -DENTRIES=<name|name|...> -P PackOrf2.cmake
# Entries are files of DIR, packed in the order given under their file names.
string(REPLACE "|" ";" entries "${ENTRIES}")
list(LENGTH entries count)
set(header "Ostrel Resource File\nORF2 ${count}\n")
set(files)
foreach(name IN LISTS entries)
    string(LENGTH "${name}" length)
    if(NOT name MATCHES "^[!-~]([ -~]*[!-~])?$" OR length GREATER 255)
        message(FATAL_ERROR "ORF2: '${name}' cannot be an entry name")
    endif()
    file(SIZE ${DIR}/${name} size)
    string(APPEND header "${size} ${name}\n")
    list(APPEND files ${DIR}/${name})
endforeach()
file(WRITE ${OUT}.header "${header}")
# cmake -E cat copies bytes unchanged; the header goes first.
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${OUT}.header ${files}
                OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
file(REMOVE ${OUT}.header)
if(NOT result EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "ORF2: packing ${OUT} failed")
endif()
