# Gathers the texts to translate into a gettext template: every tr(),
# trNoop() and qtr() of the sources, and the forms' texts through the code
# uic makes of them (QCoreApplication::translate). Run as a script:
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DOUTPUT=... -P GatherTexts.cmake
find_program(XGETTEXT xgettext REQUIRED)
set(folders translation report files graphs cli ui)
set(sources)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
file(GLOB_RECURSE forms ${BINARY_DIR}/ui/ui_*.h)
list(FILTER forms INCLUDE REGEX "_autogen/include/ui_[^/]*\\.h$")
list(SORT sources)
list(SORT forms)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --package-name=kviral
    --keyword= --keyword=tr --keyword=trNoop --keyword=qtr --keyword=translate:2
    --sort-by-file --output=${OUTPUT} ${sources} ${forms}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
