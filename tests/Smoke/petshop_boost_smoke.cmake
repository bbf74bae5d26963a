# The income boost in the real game, off screen, by taps alone, on a new game: the greeting closed at
# frame 60, the income boost button offered 15 s into the level and tapped at frame 1000, then
#   during: the picture of frame 1200 is the test advertisement (its yellow mark on the dark picture);
#   after:  its close button tapped at frame 1340, after its countdown, and quitting at 1500: the save
#           holds the boost's end 5 minutes after the reward, less the little real time that passed
#           (the end is wall-clock time), so the heads-up text counted down from "05:00".
# Run by CTest as cmake -DPETSHOP=... -DSAVE=... -DCHECKER=... -DWORK=... -P this file.
include(${CMAKE_CURRENT_LIST_DIR}/SmokeSteps.cmake)
require_settings(petshop_boost_smoke PETSHOP SAVE CHECKER WORK)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(taps --tap 60:270,660 --tap 1000:480,822)
must(${PETSHOP} --seed 7 --data-dir ${WORK}/during --frames 1200 ${taps} --screenshot ${WORK}/during.png)
must(${CHECKER} ${WORK}/during.png --size 540 960 --near 10 140 FFC83D 16 --near 20 500 1F2440 16)

must(${PETSHOP} --seed 7 --data-dir ${WORK}/after --frames 1500 ${taps} --tap 1340:492,48 --screenshot ${WORK}/after.png)
must(${SAVE} decode ${WORK}/after/pet.store)
string(JSON saved_at GET "${OUTPUT}" Time)
string(JSON ends_at GET "${OUTPUT}" Data Core.Level.IncomeBoostManager BoostEndTime)
math(EXPR left "(${ends_at} - ${saved_at}) / 10000000")
if(left GREATER 300 OR left LESS 240)
  message(FATAL_ERROR "the income boost saved ${left} s left when the game quit, not a little under 300")
endif()
message(STATUS "the income boost had ${left} s left when the game quit")
