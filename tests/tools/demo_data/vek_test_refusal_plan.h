// The small level the walk checks refuse or pass: a start room (rows 10 to
// 13, columns 10 to 13) and a corridor east through a door at (10, 15) to
// the exit switch beyond (10, 18), the corridor past the door p_step
// higher with p_ceiling of clear height, a wall across it at (10, 16) when
// asked, the door locked by key p_key (1 green to 4 blue; 0 none) with that
// key in the room's far corner when asked.
#ifndef TESTS_TOOLS_DEMO_DATA_VEK_TEST_REFUSAL_PLAN_H
#define TESTS_TOOLS_DEMO_DATA_VEK_TEST_REFUSAL_PLAN_H

#include <cstdint>

#include "tools/demo_data/quorvantis_demo_level_plan.h"

namespace vek_test {

inline quorvantis::demo::LevelPlan refusalPlan(uint8_t p_key, bool p_keyInRoom, int16_t p_step, int16_t p_ceiling,
                                               bool p_wall)
{
    using namespace quorvantis::demo;
    static const char* const s_keys[4] = {"KEYG", "KEYY", "KEYR", "KEYB"};
    LevelPlan plan("WALL");
    PlanCell open;
    open.floor = "FLOOR";
    open.ceiling = "CEIL";
    plan.room(10, 10, 4, 4, open);
    plan.setStart(12, 11, 0);
    plan.corridor(10, 14, 0, 2, 1, open);
    PlanCell far = open;
    far.floorHeight = p_step;
    far.ceilingHeight = int16_t(p_step + p_ceiling);
    plan.corridor(10, 16, 0, 2, 1, far);
    if (p_wall) {
        plan.cell(10, 16).walls[0] = "WALL";
    }
    plan.door(10, 15, 0, PLAN_DOOR, "DOOR", 128, p_key);
    if (p_keyInRoom && p_key >= 1 && p_key <= 4) {
        plan.addObject(s_keys[p_key - 1], 13, 13);
    }
    plan.exitSwitch(10, 18, 2, "Swtc03_1");
    return plan;
}

}  // namespace vek_test

#endif
