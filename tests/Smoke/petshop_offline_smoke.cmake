# The offline income popup and its test advertisement in the real game, off screen. A shop played
# ten minutes headless without advertisements is the base; its save is given a leave time two
# hours back (in UTC, as the game runs with TZ=UTC here). Then, each run from that fixture:
#   during: the popup's rewarded button tapped at frame 150, the picture of frame 270 (the test
#           advertisement counting down) and the save written on quitting under it: the wallet as it
#           was and the original leave time, so the unpaid reward is offered again;
#   after:  the same tap, the advertisement's close button tapped at frame 480 (after its
#           countdown), quitting at 482: the wallet holds exactly three times the reward more.
# Run by CTest as cmake -DPETSHOP=... -DSIM=... -DSAVE=... -DCHECKER=... -DWORK=... -P this file.
include(${CMAKE_CURRENT_LIST_DIR}/SmokeSteps.cmake)
require_settings(petshop_offline_smoke PETSHOP SIM SAVE CHECKER WORK)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

must(${SIM} --level Level1 --minutes 10 --ads off --data-dir ${WORK}/base --json)
wallet_of(${SAVE} ${WORK}/base/pet.store base_wallet)
must(${SAVE} decode ${WORK}/base/pet.store)
set(base_document "${OUTPUT}")

string(TIMESTAMP now "%s" UTC)
# Ticks of 100 ns since 0001-01-01: 62135596800 seconds lie between that day and 1970-01-01.
math(EXPR leave "(${now} + 62135596800 - 7200) * 10000000")
string(JSON document SET "${base_document}" Data Core.Level.OfflineIncomeManager LeaveTime ${leave})
file(WRITE ${WORK}/fixture.json "${document}")

function(play name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  file(COPY ${WORK}/base/prefs.json DESTINATION ${WORK}/${name})
  must(${SAVE} encode ${WORK}/fixture.json ${WORK}/${name}/pet.store)
  must(${PETSHOP} --seed 7 --data-dir ${WORK}/${name} --screenshot ${WORK}/${name}.png ${ARGN})
  # The amount is written normalised, mantissa and power of ten ("768e1" for 7680).
  if(NOT ERRORS MATCHES "\\[Offline\\] ([0-9]+) s away: offering [^ ]+ \\(exactly ([0-9]+)e([0-9]+)\\)")
    message(FATAL_ERROR "the ${name} run offered no offline income:\n${ERRORS}")
  endif()
  if(CMAKE_MATCH_1 LESS 7200 OR CMAKE_MATCH_1 GREATER 7260)
    message(FATAL_ERROR "the ${name} run counted ${CMAKE_MATCH_1} s away, not two hours")
  endif()
  set(reward ${CMAKE_MATCH_2})
  set(power ${CMAKE_MATCH_3})
  while(power GREATER 0)
    math(EXPR reward "${reward} * 10")
    math(EXPR power "${power} - 1")
  endwhile()
  set(REWARD ${reward} PARENT_SCOPE)
endfunction()

play(during --frames 270 --tap 150:270,585)
must(${CHECKER} ${WORK}/during.png --size 540 960 --near 10 140 FFC83D 16 --near 20 500 1F2440 16
  --text 60 110 420 60 1F2440 200)
wallet_of(${SAVE} ${WORK}/during/pet.store during_wallet)
must(${SAVE} decode ${WORK}/during/pet.store)
string(JSON during_leave GET "${OUTPUT}" Data Core.Level.OfflineIncomeManager LeaveTime)
if(NOT during_leave STREQUAL leave)
  message(FATAL_ERROR "quitting with the reward unpaid saved the leave time ${during_leave}, not ${leave}")
endif()
if(during_wallet LESS base_wallet)
  message(FATAL_ERROR "the wallet shrank under the advertisement: ${during_wallet} < ${base_wallet}")
endif()

play(after --frames 482 --tap 150:270,585 --tap 480:492,48)
wallet_of(${SAVE} ${WORK}/after/pet.store after_wallet)
math(EXPR expected "${during_wallet} + 3 * ${REWARD}")
if(NOT after_wallet EQUAL expected)
  message(FATAL_ERROR "after the advertisement the wallet holds ${after_wallet}, not ${during_wallet} + 3 x ${REWARD}")
endif()
message(STATUS "offline reward ${REWARD}: ${during_wallet} under the advertisement, ${after_wallet} after it")
