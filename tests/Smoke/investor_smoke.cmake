# The investor in the real game, off screen, by taps. From a save of the first shop that has bought one
# store-wide upgrade (tests/data/saves/FirstUpgradeLevel1.json), he comes 40 s after the shop opens:
#   popup: a tap on him at frame 2460 opens his offer, free the first time: its green button and the
#          amount in green on the card;
#   paid:  the same tap, then the free button at frame 2550: the save written on quitting holds the
#          money and no free reward any more.
# Run by CTest as cmake -DPETSHOP=... -DSAVE_TOOL=... -DCHECKER=... -DSAVE=fixture.json -DWORK=... -P this file.
include(${CMAKE_CURRENT_LIST_DIR}/SmokeSteps.cmake)
require_settings(investor_smoke PETSHOP SAVE_TOOL CHECKER SAVE WORK)
file(REMOVE_RECURSE ${WORK})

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
wallet_of(${SAVE_TOOL} ${WORK}/paid/pet.store value)
string(JSON free GET "${SAVED}" Data Core.Level.InvestorManager IsFree)
if(NOT free STREQUAL "OFF" AND NOT free STREQUAL "false")
  message(FATAL_ERROR "the free reward was not taken:\n${SAVED}")
endif()
# 500 in the fixture, 1,600 from him (50 times the income of 32): at least 2,100.
if(value LESS 2100)
  message(FATAL_ERROR "expected his 1,600 in the wallet, got ${value}:\n${SAVED}")
endif()
message(STATUS "the investor paid: the wallet holds ${value}")
