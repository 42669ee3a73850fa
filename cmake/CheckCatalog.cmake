# Fails, naming them, on the texts of the program that CATALOG does not
# translate: new texts since it was written, and translations marked fuzzy.
# Run as a script:
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DPOT=... -DCATALOG=... -P CheckCatalog.cmake
# The texts are gathered into POT as for the kviral_pot target.
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGATTRIB msgattrib REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DBINARY_DIR=${BINARY_DIR} -DOUTPUT=${POT}
    -P ${CMAKE_CURRENT_LIST_DIR}/GatherTexts.cmake
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not gather the texts into ${POT}")
endif()
execute_process(COMMAND ${MSGFMT} --check -o /dev/null ${CATALOG}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CATALOG} is not a valid catalog:\n${errors}")
endif()
# The catalog brought up to the texts: a new text comes untranslated.
execute_process(
  COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --no-wrap -o ${POT}.merged.po ${CATALOG} ${POT}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "msgmerge failed:\n${errors}")
endif()
foreach(kind untranslated only-fuzzy)
  execute_process(
    COMMAND ${MSGATTRIB} --${kind} --no-obsolete --no-wrap ${POT}.merged.po
    OUTPUT_VARIABLE left
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "msgattrib failed")
  endif()
  # msgattrib keeps the header alone when nothing is left.
  string(REGEX MATCHALL "(^|\n)msgid " ids "${left}")
  list(LENGTH ids count)
  if(count GREATER 1)
    message(FATAL_ERROR "Texts without a translation (${kind}) in ${CATALOG}:\n${left}")
  endif()
endforeach()
