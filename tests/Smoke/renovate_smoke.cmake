# The loop closes in the real game, off screen: from a save whose machines all stand at their
# maximum, a tap on the renovate button and one on the renovation's own button bring the next
# shop with its greeting; the picture shows that greeting, and the save written on quit holds the
# new shop from nothing with the loot boxes kept. Run by CTest as
#   cmake -DPETSHOP=... -DPETSHOP_SAVE=... -DCHECKER=... -DWORK=... -DFIXTURE=... -P renovate_smoke.cmake
foreach(required PETSHOP PETSHOP_SAVE CHECKER WORK FIXTURE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "renovate_smoke: ${required} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

execute_process(COMMAND ${PETSHOP_SAVE} encode ${FIXTURE} ${WORK}/data/pet.store
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fixture could not be encoded:\n${output}${errors}")
endif()

# The level has opened and its loading screen has faded by frame 150; the renovate button sits at
# the bottom bar's second tile, lifted above the advertising banner, the renovation's button low
# in its panel (540 x 960 window points).
execute_process(COMMAND ${PETSHOP} --seed 7 --data-dir ${WORK}/data --frames 330 --tap 150:165,822
    --tap 190:270,720 --screenshot ${WORK}/next-level.png
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "petshop exited with ${result}:\n${output}\n${errors}")
endif()
if(NOT errors MATCHES "Game started: level index 1")
  message(FATAL_ERROR "the next level did not open:\n${errors}")
endif()

# The greeting's dark card, the next shop's name in yellow, and its icon's green roof (the first
# shop's is red).
execute_process(COMMAND ${CHECKER} ${WORK}/next-level.png --size 540 960 --fill 60 560 80 160 2B2F3A 90
    --text 160 540 220 50 FFD54F 40 --fill 250 372 40 12 3F6E3A 80
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the next level's greeting is not on the picture:\n${output}${errors}")
endif()

execute_process(COMMAND ${PETSHOP_SAVE} decode ${WORK}/data/pet.store
  RESULT_VARIABLE result OUTPUT_VARIABLE save ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the save written on quit cannot be read:\n${errors}")
endif()
foreach(expected "\"MachineLevels\":[0,0,0,0]" "\"LootBoxesCount\":2" "\"PurchasedUpgrades\":[]"
                 "\"SoftCurrency\":{\"Mantissa\":\"14\",\"Exponent\":3}")
  string(FIND "${save}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the save written on quit lacks ${expected}:\n${save}")
  endif()
endforeach()
file(READ ${WORK}/data/prefs.json prefs)
if(NOT prefs MATCHES "\"CurrentLevelIndex\": *1")
  message(FATAL_ERROR "the stored level is not the next one:\n${prefs}")
endif()
message(STATUS "renovated into the next level; its greeting is on ${WORK}/next-level.png")
