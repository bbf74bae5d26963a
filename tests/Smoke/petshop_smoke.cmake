# The real game end to end, off screen: finds where the first machine is, taps it, and checks the
# picture of the frame after. Run by CTest as
#   cmake -DPETSHOP=... -DCHECKER=... -DWORK=... -DTAP_FRAME=N -DSHOT_FRAME=N
#         -DFIXED_CHECKS="..." -DPANEL_CHECK="DX DY W H RRGGBB PERCENT" -DGREETING_TAP=FRAME:X,Y
#         -P petshop_smoke.cmake
# GREETING_TAP closes the greeting a new game opens with, in every run, before the machine's tap.
# FIXED_CHECKS are check_screenshot options separated by "|" (places that do not depend on the
# machine); PANEL_CHECK is a --fill box placed relative to the machine's point; POINTER_CHECK (optional,
# "DX DY RRGGBB TOLERANCE") a --near pixel placed so.
foreach(required PETSHOP CHECKER WORK TAP_FRAME SHOT_FRAME FIXED_CHECKS PANEL_CHECK GREETING_TAP)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "petshop_smoke: ${required} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_game name)
  execute_process(COMMAND ${PETSHOP} --seed 7 --data-dir ${WORK}/${name} --tap ${GREETING_TAP} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "petshop ${ARGN} exited with ${result}:\n${output}\n${errors}")
  endif()
  set(OUTPUT "${output}" PARENT_SCOPE)
endfunction()

# 1. Where the first machine stands when the tap comes (a counted run always draws the same).
run_game(aim --frames ${TAP_FRAME} --print-machines)
if(NOT OUTPUT MATCHES "machine 0 [A-Za-z]+ ([0-9]+),([0-9]+)")
  message(FATAL_ERROR "petshop printed no machine:\n${OUTPUT}")
endif()
set(X ${CMAKE_MATCH_1})
set(Y ${CMAKE_MATCH_2})
message(STATUS "the first machine is at ${X},${Y}")

# 2. The same run with the tap, on to the picture; quitting after the frames writes the save.
run_game(play --frames ${SHOT_FRAME} --tap ${TAP_FRAME}:${X},${Y} --screenshot ${WORK}/tapped.png)
if(NOT EXISTS ${WORK}/play/pet.store)
  message(FATAL_ERROR "the counted run quit without writing ${WORK}/play/pet.store")
endif()

string(REPLACE "|" " " fixed "${FIXED_CHECKS}")
separate_arguments(panel UNIX_COMMAND "${PANEL_CHECK}")
list(GET panel 0 dx)
list(GET panel 1 dy)
math(EXPR panel_x "${X} + ${dx}")
math(EXPR panel_y "${Y} + ${dy}")
list(SUBLIST panel 2 -1 panel_rest)
set(panel_box --fill ${panel_x} ${panel_y} ${panel_rest})
# The tutorial's hand points at the panel's button: its blue cuff at a point relative to the machine's.
set(pointer_check)
if(DEFINED POINTER_CHECK)
  separate_arguments(pointer UNIX_COMMAND "${POINTER_CHECK}")
  list(GET pointer 0 px)
  list(GET pointer 1 py)
  math(EXPR pointer_x "${X} + ${px}")
  math(EXPR pointer_y "${Y} + ${py}")
  list(SUBLIST pointer 2 -1 pointer_rest)
  set(pointer_check --near ${pointer_x} ${pointer_y} ${pointer_rest})
endif()
separate_arguments(fixed_arguments UNIX_COMMAND "${fixed}")

execute_process(COMMAND ${CHECKER} ${WORK}/tapped.png --size 540 960 ${fixed_arguments} ${panel_box} ${pointer_check}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tapped frame is wrong:\n${output}${errors}")
endif()
message(STATUS "${output}")

# 3. Without the tap the panel's box must not pass: the check sees the panel, not what is under it.
run_game(control --frames ${SHOT_FRAME} --screenshot ${WORK}/untapped.png)
execute_process(COMMAND ${CHECKER} ${WORK}/untapped.png ${panel_box}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the machine panel's check passes on a frame without the panel")
endif()
