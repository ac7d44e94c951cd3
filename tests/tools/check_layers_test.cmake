# Runs tools/check_layers.py on small trees of one file each (cmake -P, with
# PYTHON, SCRIPT and TREE set): includes that keep the order pass, each kind
# of breach fails with exit 1 and a line naming the include. A file named
# from "../game/" lies in the game's folder beside src/.

function(expect_check file include result text)
  file(REMOVE_RECURSE ${TREE})
  file(MAKE_DIRECTORY ${TREE}/src)
  file(WRITE ${TREE}/src/${file} "// one include\n#include \"${include}\"\n")
  execute_process(COMMAND ${PYTHON} ${SCRIPT} ${TREE} RESULT_VARIABLE actual OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  string(FIND "${output}" "${text}" position)
  if(NOT actual EQUAL result OR position EQUAL -1)
    message(FATAL_ERROR "${file} -> ${include}: exit ${actual}, expected ${result} and \"${text}\":\n${output}")
  endif()
endfunction()

expect_check(vek_common/text/vek_a.h vek_common/base/vek_types.h 0 "")
expect_check(vek_common/text/vek_a.h vek_common/text/vek_b.h 0 "")
expect_check(vek_common/vek_common.h vek_common/values/vek_b.h 0 "")
expect_check(vek_core/io/vek_a.h vek_common/values/vek_b.h 0 "")
expect_check(vek_common/base/vek_a.h vek_common/text/vek_b.h 1
             "src/vek_common/base/vek_a.h:2 -> vek_common/text/vek_b.h: vek_common/text ranks above vek_common/base")
expect_check(vek_common/text/vek_a.h vek_common/threads/vek_b.h 1 "have the same rank")
expect_check(vek_common/app/vek_a.h vek_common/vek_common_initialize.h 1 "the module root ranks above every area")
expect_check(vek_common/app/vek_a.h vek_core/io/vek_b.h 1 "vek_core ranks above vek_common")
expect_check(vek_common/nowhere/vek_a.h vek_common/base/vek_b.h 1 "unknown area vek_common/nowhere")
# The game: its own areas, vek_common and the module root headers only.
expect_check(../game/persistence/quorvantis_a.h game/support/quorvantis_b.h 0 "")
expect_check(../game/sound/quorvantis_a.h vek_common/audio/vek_i_sound.h 0 "")
expect_check(../game/persistence/quorvantis_a.cpp vek_core/vek_core.h 0 "")
expect_check(../game/persistence/quorvantis_a.cpp vek_core/documents/vek_xml_element.h 1
             "game/persistence/quorvantis_a.cpp:2 -> vek_core/documents/vek_xml_element.h: the game uses vek_common and module root headers only")
expect_check(../game/support/quorvantis_a.h game/sound/quorvantis_b.h 1 "game/sound ranks above game/support")
expect_check(../game/display/quorvantis_a.h game/loaders/quorvantis_b.h 1 "have the same rank")
expect_check(../game/nowhere/quorvantis_a.h game/support/quorvantis_b.h 1 "unknown area game/nowhere")
expect_check(vek_audio/sounds/vek_a.h game/sound/quorvantis_b.h 1 "the game ranks above every module")
file(REMOVE_RECURSE ${TREE})
