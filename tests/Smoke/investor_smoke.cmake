# The investor in the real game, off screen, by taps. From a save of the first shop that has bought one
# store-wide upgrade (tests/data/saves/FirstUpgradeLevel1.json), he comes 40 s after the shop opens:
#   popup: a tap on him at frame 2460 opens his offer, free the first time: its green button and the
#          amount in green on the card;
#   paid:  the same tap, then the free button at frame 2550: the save written on quitting holds the
#          money and no free reward any more.
# Run by CTest as cmake -DPETSHOP=... -DSAVE_TOOL=... -DCHECKER=... -DSAVE=fixture.json -DWORK=... -P this file.
foreach(required PETSHOP SAVE_TOOL CHECKER SAVE WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "investor_smoke: ${required} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

function(must)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited with ${result}:\n${output}\n${errors}")
  endif()
  set(OUTPUT "${output}" PARENT_SCOPE)
endfunction()

function(run_game name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  must(${SAVE_TOOL} encode ${SAVE} ${WORK}/${name}/pet.store)
  must(${PETSHOP} --seed 7 --ads watch --data-dir ${WORK}/${name} ${ARGN} --screenshot ${WORK}/${name}.png)
endfunction()

# In the 540 x 960 window the investor stands at 97,165 at the back of the first shop; the offer's
# free button is at 270,555.
run_game(popup --frames 2550 --tap 2460:97,165)
must(${CHECKER} ${WORK}/popup.png --size 540 960 --near 270 580 5CC65C 8 --text 200 405 200 60 2E7D32 150)
message(STATUS "${OUTPUT}")

run_game(paid --frames 2580 --tap 2460:97,165 --tap 2550:270,555)
must(${SAVE_TOOL} decode ${WORK}/paid/pet.store)
string(JSON free GET "${OUTPUT}" Data Core.Level.InvestorManager IsFree)
string(JSON mantissa GET "${OUTPUT}" Data Data.Currency SoftCurrency Mantissa)
string(JSON exponent GET "${OUTPUT}" Data Data.Currency SoftCurrency Exponent)
if(NOT free STREQUAL "OFF" AND NOT free STREQUAL "false")
  message(FATAL_ERROR "the free reward was not taken:\n${OUTPUT}")
endif()
# 500 in the fixture, 1,600 from him (50 times the income of 32): at least 2,100.
set(value ${mantissa})
if(exponent GREATER 0)
  foreach(i RANGE 1 ${exponent})
    math(EXPR value "${value} * 10")
  endforeach()
endif()
if(value LESS 2100)
  message(FATAL_ERROR "expected his 1,600 in the wallet, got ${value}:\n${OUTPUT}")
endif()
message(STATUS "the investor paid: the wallet holds ${value}")
