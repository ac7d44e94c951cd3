// A demo level replaced by one short room of its world, written with the
// demo data's plans into a game's folder: its start faces the exit switch
// four cells ahead, and it loads in moments, also under the sanitizers; and
// a campaign that continues there.
#ifndef VEK_TEST_GAME_SHORT_LEVEL_H
#define VEK_TEST_GAME_SHORT_LEVEL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/persistence/quorvantis_checkpoint.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "tools/demo_data/quorvantis_demo_level_plan.h"
#include "tools/demo_data/quorvantis_demo_level_textures.h"

namespace vek_test {

// Level p_level (from 1) of the game in p_directory ('/'-ended) as the
// short room, with the objects given.
inline void writeShortLevel(const std::string& p_directory, uint32_t p_level,
                            const std::vector<quorvantis::demo::PlanObject>& p_objects = {})
{
    namespace demo = quorvantis::demo;
    const uint32_t world = demo::demoLevelWorld(p_level);
    demo::LevelPlan plan(demo::worldTexture(world, demo::WORLD_WALL));
    demo::PlanCell cell;
    cell.floor = demo::worldTexture(world, demo::WORLD_FLOOR);
    cell.ceiling = demo::worldTexture(world, demo::WORLD_CEILING);
    cell.light = 20;
    plan.room(60, 62, 6, 3, cell);
    plan.setStart(64, 63, 0);
    plan.exitSwitch(59, 63, 1, demo::kSwitchTexture);
    for (const demo::PlanObject& object : p_objects) {
        plan.addObject(object.kind, object.row, object.column, object.heading, object.tag);
    }
    demo::PlanRoute route;
    std::string error;
    ASSERT_TRUE(plan.route(route, &error)) << error;
    char name[32];
    std::snprintf(name, sizeof(name), "gfx/QRVS%04u.GLD", p_level + 5);
    ASSERT_TRUE(plan.write(p_directory + name, &error)) << error;
}

// The checkpoint of a campaign whose current level is p_level, started from
// p_record, that level written into p_directory as the short room with the
// objects given: "Continue" plays it.
inline std::vector<uint8_t> shortLevelCampaign(const std::string& p_directory, uint32_t p_level,
                                               const quorvantis::LevelStartState& p_record,
                                               const std::vector<quorvantis::demo::PlanObject>& p_objects = {})
{
    writeShortLevel(p_directory, p_level, p_objects);
    quorvantis::CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
    checkpoint.m_levels[p_level - 1] = p_record;
    checkpoint.m_highestUnlockedLevel = p_level;
    checkpoint.m_currentLevel = p_level;
    return quorvantis::encodeCampaignCheckpoint(checkpoint);
}

}  // namespace vek_test

#endif
