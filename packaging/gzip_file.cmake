# SPDX-License-Identifier: MIT
# cmake -DGZIP=PROGRAM -DIN=FILE -DOUT=FILE.gz -P gzip_file.cmake
# Compresses as Debian wants manual pages and changelogs: best compression, and no name or time
# stamp in the header, so that the same file always gives the same bytes.
get_filename_component(Folder ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${Folder})
execute_process(COMMAND ${GZIP} -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE Result)
if(NOT Result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip could not compress ${IN}: ${Result}")
endif()
