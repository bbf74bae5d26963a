# The equipment screen and the loot boxes end to end, off screen: from a save that owns five items,
# wears the Crown, holds two loot boxes and has seen the whole tutorial,
# after the greeting the equipment button opens the screen, whose live preview shows the crown on the figure; tapping
# the Winter Hat's card and its wear button puts the hat on the preview instead. Run by CTest as
# The loot-box button opens both boxes by taps: each box's two items are revealed and join the save.
#   cmake -DPETSHOP=... -DSAVE_TOOL=... -DCHECKER=... -DSAVE=fixture.json -DWORK=... -P equip_preview.cmake
foreach(required PETSHOP SAVE_TOOL CHECKER SAVE WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "equip_preview: ${required} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

function(run_game name)
  file(MAKE_DIRECTORY ${WORK}/${name})
  execute_process(COMMAND ${SAVE_TOOL} encode ${SAVE} ${WORK}/${name}/pet.store
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "petshop-save could not write the fixture:\n${output}\n${errors}")
  endif()
  execute_process(COMMAND ${PETSHOP} --seed 7 --ads off --data-dir ${WORK}/${name} ${ARGN} --screenshot ${WORK}/${name}.png
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "petshop ${ARGN} exited with ${result}:\n${output}\n${errors}")
  endif()
endfunction()

function(check picture)
  execute_process(COMMAND ${CHECKER} ${WORK}/${picture}.png --size 540 960 ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  message(STATUS "${output}${errors}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${picture} picture is not as it should be")
  endif()
endfunction()

# In the 540 x 960 window the heads-up bar stands above the advertising banner's place. The fixture
# holds no shop, so the shop's greeting comes first: its button is at 270,660. Then the equipment
# button is at 270,820, the Winter Hat's card (second among the hats, the worn Crown first) at
# 207,567, the item's wear button at 270,655.
run_game(crown --frames 220 --tap 120:270,660 --tap 170:270,820)
run_game(winter-hat --frames 340 --tap 120:270,660 --tap 170:270,820 --tap 220:207,567 --tap 270:270,655)
# The same point of the preview shows the crown's gold, then the beanie's red; the worn-hat card's
# back takes the rarity's colour (Epic, then Common).
check(crown --lit 155 222 F1C40F --near 296 240 9B59B6 6 --text 20 100 500 40 FFFFFF 40)
check(winter-hat --lit 155 222 C0392B --near 296 240 8FA3B8 6)

# The loot-box button (375,820) opens the first box's popup; a tap on its panel (270,480) opens the
# box, one a second later shows the second item, one more closes it and the popup comes back for the
# next box.
run_game(boxes --frames 560 --tap 120:270,660 --tap 170:375,820 --tap 200:270,480 --tap 270:270,480
  --tap 340:270,480 --tap 380:270,480 --tap 450:270,480 --tap 520:270,480)
execute_process(COMMAND ${SAVE_TOOL} decode ${WORK}/boxes/pet.store OUTPUT_VARIABLE saved RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT saved MATCHES "\"LootBoxesCount\":0")
  message(FATAL_ERROR "the boxes were not all opened:\n${saved}")
endif()
string(REGEX MATCHALL "\"Guid\"" copies "${saved}")
list(LENGTH copies owned)
if(NOT owned EQUAL 9)
  message(FATAL_ERROR "expected the five items and four from the boxes, got ${owned}:\n${saved}")
endif()
check(boxes --text 20 10 200 50 FFFFFF 40)
