# Gathers the texts to translate into a gettext template: every tr(), trc()
# (with its context), trNoop() and qtr() of the sources, and the forms' texts through the code
# uic makes of them (QCoreApplication::translate). Run as a script:
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DOUTPUT=... -P GatherTexts.cmake
# With -DCHECK=ON it gathers into OUTPUT and fails, naming them, on the
# Russian texts of the sources that reach the user without a translation.
# A text that must stay as it is (written into a file, whatever the
# language) says so in a comment on the line before it:
#   // Untranslated: <why>
find_program(XGETTEXT xgettext REQUIRED)
set(folders translation model report files graphs cli ui)
set(sources)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
file(GLOB_RECURSE forms ${BINARY_DIR}/ui/ui_*.h)
list(FILTER forms INCLUDE REGEX "_autogen/include/ui_[^/]*\\.h$")
list(SORT sources)
list(SORT forms)

function(gather output)
  # The warnings are of strings that are no texts, met when gathering all.
  execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --package-name=kviral --force-po
      --sort-by-file --output=${output} ${ARGN} ${sources} ${forms}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result
    ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed")
  endif()
endfunction()

gather(${OUTPUT} --keyword= --keyword=tr --keyword=trc:1c,2 --keyword=trNoop --keyword=qtr
  --keyword=translate:2)
if(NOT CHECK)
  return()
endif()

# Every string of the sources, less those gathered: what is left in Russian
# is shown untranslated.
find_program(MSGCOMM msgcomm REQUIRED)
find_program(MSGGREP msggrep REQUIRED)
gather(${OUTPUT}.all --extract-all --add-comments=Untranslated:)
# The gathered texts without trc()'s contexts, as --extract-all finds them.
gather(${OUTPUT}.plain --keyword= --keyword=tr --keyword=trc:2 --keyword=trNoop --keyword=qtr
  --keyword=translate:2)
execute_process(
  COMMAND ${MSGCOMM} --force-po --unique ${OUTPUT}.all ${OUTPUT}.plain
  COMMAND ${MSGGREP} --msgid --extended-regexp --regexp=[А-Яа-яЁё]
  COMMAND ${MSGGREP} --invert-match --extracted-comment --regexp=^Untranslated:
  OUTPUT_VARIABLE untranslated
  ERROR_VARIABLE warnings
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 AND NOT result EQUAL 1)
  message(FATAL_ERROR "msgcomm or msggrep failed")
endif()
# The header, under the empty id, always stays.
if(untranslated MATCHES "msgid (\"[^\"]|\"\"\n\")")
  message(FATAL_ERROR "Texts that do not go through tr(), qtr() or trNoop():\n${untranslated}")
endif()
