# What kviral-cli writes for other programs (automaton files, DOT, HDL and
# the JSON of the commands) is the same in Russian and in English: it runs
# the commands once in each language and compares all that came out.
#   CLI   the program
#   DATA  tests/data
#   OUT   a folder for the two runs, made anew
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
set(mealy ${DATA}/files/mealy_example.mla)
set(moore ${DATA}/files/moore_example.mra)
foreach(locale C en_US.UTF-8)
  set(dir ${OUT}/${locale})
  file(MAKE_DIRECTORY ${dir})
  set(commands
    "process|${mealy}|${dir}/mealy"
    "process|${moore}|${dir}/moore"
    "export|${DATA}/files/sample.kiss2|${dir}/sample.json"
    "export|${DATA}/files/sample.json|${dir}/sample.kiss2"
    "reduce|${DATA}/reduce/dont_care.mla|${dir}/reduced.mla"
    "hdl|${mealy}|${dir}/mealy.v|--testbench|${dir}/mealy_tb.v|--random|4"
    "hdl|${moore}|${dir}/moore.vhd|--style|structural|--testbench|${dir}/moore_tb.vhd|--random|4")
  set(printed
    "dot|${mealy}"
    "dot|${moore}|min-moore"
    "process|${mealy}|${dir}/json|--json"
    "explain|${mealy}|--json"
    "trace|${moore}|1111|--json"
    "equiv|${mealy}|${moore}|--json"
    "reduce|${DATA}/reduce/dont_care.mla|${dir}/reduced.json|--json|--explain"
    "synth|${mealy}|--format|json")
  set(index 0)
  foreach(command IN LISTS commands printed)
    string(REPLACE "|" ";" arguments "${command}")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_MESSAGES --unset=LANG
        LC_ALL=${locale} ${CLI} ${arguments}
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
    # equiv says "not comparable" with code 5.
    if(NOT code EQUAL 0 AND NOT code EQUAL 5)
      message(FATAL_ERROR "${command} (LC_ALL=${locale}): exit code ${code}\n${err}")
    endif()
    if(command IN_LIST printed)
      file(WRITE ${dir}/printed-${index}.txt "${out}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()

file(GLOB_RECURSE russian RELATIVE ${OUT}/C ${OUT}/C/*)
file(GLOB_RECURSE english RELATIVE ${OUT}/en_US.UTF-8 ${OUT}/en_US.UTF-8/*)
list(SORT russian)
list(SORT english)
if(NOT russian STREQUAL english)
  message(FATAL_ERROR "Other files in English:\n${english}\nthan in Russian:\n${russian}")
endif()
list(LENGTH russian count)
if(count LESS 20)
  message(FATAL_ERROR "Only ${count} files written: ${russian}")
endif()
set(differ)
foreach(name IN LISTS russian)
  file(READ ${OUT}/C/${name} a)
  file(READ ${OUT}/en_US.UTF-8/${name} b)
  # The folder of each run is named in what it prints.
  string(REPLACE "${OUT}/C" "" a "${a}")
  string(REPLACE "${OUT}/en_US.UTF-8" "" b "${b}")
  if(NOT a STREQUAL b)
    list(APPEND differ ${name})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "Written differently in English: ${differ}")
endif()
