# Steps the off-screen game tests share; include() it from a script run with cmake -P.

# Stops the script, naming it, unless every variable named is set.
function(require_settings script)
  foreach(required ${ARGN})
    if(NOT DEFINED ${required})
      message(FATAL_ERROR "${script}: ${required} is not set")
    endif()
  endforeach()
endfunction()

# Runs a command that must succeed; its output lands in OUTPUT and ERRORS.
function(must)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited with ${result}:\n${output}\n${errors}")
  endif()
  set(OUTPUT "${output}" PARENT_SCOPE)
  set(ERRORS "${errors}" PARENT_SCOPE)
endfunction()

# The wallet of a save, as a whole number, read with the save tool; the decoded save lands in SAVED.
function(wallet_of tool file out)
  must(${tool} decode ${file})
  string(JSON mantissa GET "${OUTPUT}" Data Data.Currency SoftCurrency Mantissa)
  string(JSON exponent GET "${OUTPUT}" Data Data.Currency SoftCurrency Exponent)
  set(value ${mantissa})
  foreach(i RANGE 1 ${exponent})
    if(exponent GREATER 0)
      math(EXPR value "${value} * 10")
    endif()
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
  set(SAVED "${OUTPUT}" PARENT_SCOPE)
endfunction()
