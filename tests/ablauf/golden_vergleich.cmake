# Runs PROGRAMM and compares what it prints with the file ERWARTET; on a
# difference the output is left in AUSGABE to compare by hand.
execute_process(COMMAND ${PROGRAMM} OUTPUT_VARIABLE ist RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM} ended with ${rc}")
endif()
file(READ ${ERWARTET} soll)
if(NOT ist STREQUAL soll)
  file(WRITE ${AUSGABE} "${ist}")
  message(FATAL_ERROR "The exercises differ from ${ERWARTET}:\n"
                      "  diff ${ERWARTET} ${AUSGABE}\n"
                      "A deliberate generator change raises generatorVersion (testcode.h) and "
                      "regenerates the file as golden_testcode.cpp describes.")
endif()
