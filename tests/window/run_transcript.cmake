# Runs one golden transcript: DRIVER on SCRIPT, standard output compared with
# EXPECTED byte for byte, the exit code and standard error with the script's
# header lines (see CMakeLists.txt).
# EMULATOR, when given, runs DRIVER (its words separated by "|"). A Windows driver names
# itself with its extension ("calc5-script.exe") where the math error report names the
# executable.
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(STRINGS ${SCRIPT} header REGEX "^# (env|exit|stderr|stdin)")
set(environment --unset=LC_NUMERIC --unset=LANG QT_QPA_PLATFORM=offscreen LC_ALL=C)
set(expected_exit 0)
set(expected_stderr "")
set(use_stdin FALSE)
foreach(line IN LISTS header)
  if(line MATCHES "^# env: (.*)$")
    list(APPEND environment "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# stderr: (.*)$")
    set(expected_stderr "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# stdin$")
    set(use_stdin TRUE)
  endif()
endforeach()

if(use_stdin)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${emulator} ${DRIVER}
    INPUT_FILE ${SCRIPT} OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${emulator} ${DRIVER} ${SCRIPT}
    INPUT_FILE /dev/null OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
endif()

file(WRITE ${ACTUAL} "${actual}")
file(READ ${EXPECTED} expected)
if(DRIVER MATCHES "\\.exe$")
  string(REPLACE "matherror: calc5-script | " "matherror: calc5-script.exe | " expected
    "${expected}")
endif()
set(failures "")
if(NOT "${actual}" STREQUAL "${expected}")
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL} OUTPUT_VARIABLE difference)
  string(APPEND failures "transcript differs from ${EXPECTED}:\n${difference}\n")
endif()
if(NOT "${result}" STREQUAL "${expected_exit}")
  string(APPEND failures "exit code ${result}, expected ${expected_exit}\n")
endif()
if(NOT expected_stderr STREQUAL "")
  string(FIND "${errors}" "${expected_stderr}" found)
  if(found EQUAL -1)
    string(APPEND failures "standard error lacks \"${expected_stderr}\":\n${errors}\n")
  endif()
endif()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}standard error:\n${errors}")
endif()
