// Reading a GLD level file into the level's tables: every record kind field
// by field, effects and groups, the grid's signed values, the texture-name
// rule and the sky, releases; then hostile files, which must fail (with a
// warning, except the wrong magic) and never read out of bounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "game/level/quorvantis_gld_format.h"
#include "game/level/vek_test_gld_level.h"

namespace test_gld_level_reader {

using gld_writer::Block;
using gld_writer::Effect;
using gld_writer::Level;
using gld_writer::Side;

// Blocks 0 solid, 1 a room, 2 with a distinct value in every field (open
// to the sky through texture number -3), 3 to 5 rooms, 6 a later sky block;
// effects of types 0 to 19 in groups 1 and 3 around an empty group 2, id 7
// in both; cells (0, 0) = -5, (0, 1) = -32768, (1, 1) = 2, (5, 5) = 6.
Level fixtureLevel()
{
    // The room level already holds blocks 0 and 1 and side 0, so the records pushed here take the
    // next numbers: sky is block 2, laterSky block 6 and odd side 1. The tests address them by
    // these numbers, so a record inserted earlier would shift every later check.
    Level level = vek_test::gldRoomLevel();
    Block sky;
    sky.floorHeight = -32;
    sky.ceilingHeight = 200;
    sky.floorTexture = 1;
    // A negative texture number means sky. Floor and ceiling numbers lose one whatever their sign,
    // so floor texture 1 is read as material 0 and -3 as material -4, while the level's sky
    // material is the magnitude less one: 3 - 1 = 2.
    sky.ceilingTexture = -3;
    sky.tag = -7;
    sky.light = -20;
    sky.flags = 0x85;
    sky.sides[0] = 0;
    sky.sides[1] = 1;
    sky.sides[2] = -1;
    // 70000 needs more than 16 bits; cut to them it would come back as 70000 - 65536 = 4464. It
    // also lies far beyond the two sides of this level, which the import has to accept.
    sky.sides[3] = 70000;
    sky.triggerGroup = 3;
    sky.lightEffectId = 9;
    sky.triggerSides = 0xF3;
    sky.effectId = 7;
    level.blocks.push_back(sky);
    for (int k = 0; k < 3; ++k) {
        level.blocks.push_back(level.blocks[1]);
    }
    Block laterSky = level.blocks[1];
    // Texture number -1 would make the sky material 0. The test expects 2, so the earlier sky
    // block must decide and this one must not replace it.
    laterSky.ceilingTexture = -1;
    level.blocks.push_back(laterSky);
    Side odd;
    odd.wallTexture = 0;
    // Upper textures follow another rule than wall textures: -4 is read as material 0, not -5,
    // while the wall texture 0 above is read as -1.
    odd.upperTexture = -4;
    odd.lowerTexture = 2;
    odd.edgeFlags = 0xFFFF;
    level.sides.push_back(odd);
    level.groups.resize(3);
    for (uint16_t type = 0; type < 20; ++type) {
        Effect effect;
        // Ids run one ahead of types, so the effect of a type is found under type + 1. The values
        // high and low grow with the type as well, which exposes a value taken from a neighbouring
        // effect, and low starts at 0xFF00, where signed and unsigned 16-bit readings differ.
        effect.id = type + 1u;
        effect.type = type;
        effect.high = uint16_t(0x1234 + type);
        effect.low = uint16_t(0xFF00 + type);
        effect.requiredKey = uint8_t(type);
        // Groups are numbered from 1 in file order: index 0 is group 1 with types 0 to 9, index 2
        // is group 3 with types 10 to 19. Index 1 stays empty but still uses up number 2.
        level.groups[type < 10 ? 0 : 2].push_back(effect);
    }
    // This second effect with id 7 makes 21 effects under 20 ids. Its 640 is a travel of 640 / 64
    // = 10 and its 100 a wait of 100 / 50 = 2 seconds.
    level.groups[2].push_back(Effect{7, 5, 640, 100, 0});
    level.cell(0, 0) = -5;
    // The grid keeps the magnitude of a cell, and 32768 is the one magnitude of a signed 16-bit
    // value that does not fit back into that type, so the negation has to be done in a wider one.
    level.cell(0, 1) = -32768;
    level.cell(1, 1) = 2;
    level.cell(5, 5) = 6;
    // A name ends at a space unless the space comes first: "FLOOR 2" becomes FLOOR, the same
    // texture as entry 0, while " LEAD" keeps its leading space in the file name.
    level.materials = {"FLOOR", "CEIL", "Sky3", "FLOOR 2", " LEAD", "ABCDE"};
    level.kinds = {"SKUL", "AMMO"};
    level.objects = {{0, 100, 200, 0x0FFF, 1, 2}, {2, 65535, 1, 5, 255, 0}};
    return level;
}

TEST(GldLevelReaderTest, ReadsEveryRecordFieldByField)
{
    vek_test::GldSetup setup;
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, fixtureLevel())) << setup.logText();

    ASSERT_EQ(level.m_blocks.getSize(), 7u);
    const GLDMapBlock& b = level.m_blocks.getData()[2];
    // Heights stay in file units here; the division by 64 that effects get for their travel is not
    // applied to blocks. Base and current values start out equal, with both offsets at 0.
    EXPECT_EQ(b.baseFloorHeight, -32.0f);
    EXPECT_EQ(b.floorHeight, -32.0f);
    EXPECT_EQ(b.baseCeilingHeight, 200.0f);
    EXPECT_EQ(b.ceilingHeight, 200.0f);
    EXPECT_EQ(b.floorOffset, 0.0f);
    EXPECT_EQ(b.ceilingOffset, 0.0f);
    EXPECT_EQ(b.linkedLight, 0.0f);
    EXPECT_EQ(b.floorMaterial, 0);
    EXPECT_EQ(b.ceilingMaterial, -4);
    EXPECT_EQ(b.blockTag, -7);
    EXPECT_EQ(b.baseLight, -20.0f);
    EXPECT_EQ(b.light, -20.0f);
    EXPECT_EQ(b.lightFlag, 1);
    EXPECT_EQ(b.sideEdges[0], 0);
    EXPECT_EQ(b.sideEdges[1], 1);
    EXPECT_EQ(b.sideEdges[2], -1);
    EXPECT_EQ(b.sideEdges[3], 70000);
    EXPECT_EQ(b.triggerGroup, 3);
    EXPECT_EQ(b.lightEffectId, 9);
    EXPECT_EQ(b.triggerSides, 0xF3);
    EXPECT_EQ(b.effectId, 7);
    EXPECT_EQ(level.m_blocks.getData()[0].floorMaterial, -1);
    EXPECT_EQ(level.m_blocks.getData()[0].ceilingMaterial, -1);
    EXPECT_EQ(level.m_blocks.getData()[1].effect, nullptr);

    ASSERT_EQ(level.m_edges.getSize(), 2u);
    const GLDMapEdge& wall = level.m_edges.getData()[0];
    EXPECT_EQ(wall.wallMaterial, 2);
    EXPECT_EQ(wall.upperMaterial, 0);
    EXPECT_EQ(wall.lowerMaterial, 0);
    const GLDMapEdge& odd = level.m_edges.getData()[1];
    EXPECT_EQ(odd.wallMaterial, -1);
    EXPECT_EQ(odd.upperMaterial, 0);
    EXPECT_EQ(odd.lowerMaterial, 1);
    EXPECT_EQ(odd.edgeFlags, 0xFFFF);

    // Effects: 20 ids, groups 1 and 3 (the empty group 2 counted, absent).
    EXPECT_EQ(level.m_effects.getSize(), 20u);
    EXPECT_EQ(level.m_effectGroups.count(), 2u);
    EXPECT_EQ(level.m_effectGroups.count(2u), 0u);
    ASSERT_EQ(level.m_effectGroups.find(1u)->m_values.getSize(), 10u);
    ASSERT_EQ(level.m_effectGroups.find(3u)->m_values.getSize(), 11u);
    GLDEffect* firstSeven = level.m_effectGroups.find(1u)->m_values.getData()[6];
    GLDEffect* laterSeven = level.m_effectGroups.find(3u)->m_values.getData()[10];
    // With a repeated id the first effect in file order keeps the entry in the id table, and the
    // block's effect pointer follows that table. The later one is reachable through its group
    // alone.
    EXPECT_EQ(level.m_effects.find(7)->m_second, firstSeven);
    EXPECT_EQ(firstSeven->type, 6u);
    EXPECT_EQ(laterSeven->id, 7);
    EXPECT_EQ(laterSeven->type, 5u);
    EXPECT_FLOAT_EQ(laterSeven->travel, 10.0f);
    EXPECT_DOUBLE_EQ(laterSeven->waitTime, 2.0);
    EXPECT_EQ(b.effect, firstSeven);
    EXPECT_EQ(b.lightEffect, level.m_effects.find(9)->m_second);

    // The lookup goes by id, so type 6 finds the first effect with id 7, and the duplicate of type
    // 5 does not disturb the loop below.
    auto effect = [&](uint16_t p_type) { return level.m_effects.find(uint16_t(p_type + 1))->m_second; };
    for (uint16_t type = 0; type < 20; ++type) {
        const GLDEffect* e = effect(type);
        const uint16_t high = uint16_t(0x1234 + type);
        const uint16_t low = uint16_t(0xFF00 + type);
        EXPECT_EQ(e->type, type);
        EXPECT_EQ(e->requiredKey, type);
        // The type decides what high and low mean, and fields a type does not use must stay 0. For
        // type 1, high is 0x1235 = 4661, giving a travel of 4661 / 64 = 72.828125.
        const bool travels = (type >= 1 && type <= 8) || type == 12;
        EXPECT_EQ(e->travel, travels ? float(high) / 64.0f : 0.0f) << type;
        const bool waits = (type >= 5 && type <= 8) || type == 12;
        // Waits come from low in fiftieths of a second, except for type 17, which takes them from
        // high: type 5 gives 65285 / 50 = 1305.7 and type 17 gives 4677 / 50 = 93.54.
        EXPECT_EQ(e->waitTime, waits ? double(low) / 50.0 : type == 17 ? double(high) / 50.0 : 0.0) << type;
        const bool blinks = type == 9 || type == 10 || type == 16;
        EXPECT_EQ(e->lightPeriod, blinks ? double(low) / 50.0 : 0.0) << type;
        const bool lights = blinks || type == 13;
        EXPECT_EQ(e->lightLevel, lights ? int8_t(high & 0xFF) : 0) << type;
        EXPECT_EQ(e->terminalKind, type == 11 ? uint8_t(high & 0xFF) : 0) << type;
        EXPECT_EQ(e->linkedEffectId, type == 13 ? int16_t(low) : 0) << type;
        EXPECT_EQ(e->teleportX, type == 15 ? float(high) : 0.0f) << type;
        EXPECT_EQ(e->teleportZ, type == 15 ? float(low) : 0.0f) << type;
        EXPECT_EQ(e->liftLow, type == 18 ? float(high) / 64.0f : 0.0f) << type;
        EXPECT_EQ(e->liftHigh, type == 18 ? float(low) / 64.0f : 0.0f) << type;
    }
    // The linked id is signed: for type 13, low is 0xFF0D, which is -243 as a 16-bit number, not
    // 65293.
    EXPECT_LT(effect(13)->linkedEffectId, 0);

    ASSERT_NE(level.m_grid, nullptr);
    EXPECT_EQ(level.m_grid[0], 5);
    // The grid runs row by row with 128 cells to a row, so cell (0, 1) is index 1 and cell (1, 1)
    // is 128 + 1 = 129.
    EXPECT_EQ(level.m_grid[1], 32768);
    EXPECT_EQ(level.m_grid[129], 2);
    EXPECT_EQ(level.m_skyMaterial, 2) << "texture number -3 of the first sky block";
    EXPECT_EQ(level.m_skyNumber, 3u);

    ASSERT_EQ(setup.textures->getSize(), 6u);
    EXPECT_EQ(setup.textures->get(3), setup.textures->get(0)) << "FLOOR twice, loaded once";
    const char* const files[5] = {"FLOOR.png", "CEIL.png", "Sky3.png", " LEAD.png", "ABCDE.png"};
    ASSERT_EQ(vek_test::gldTextureRequests().files.size(), 5u);
    for (uint32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(vek_test::gldTextureRequests().files[k], setup.folder() + "textures/" + files[k]);
    }

    ASSERT_EQ(level.m_objectKindNames.getSize(), 2u);
    EXPECT_STREQ(level.m_objectKindNames.getData()[0].getData(), "SKUL");
    EXPECT_STREQ(level.m_objectKindNames.getData()[1].getData(), "AMMO");
    ASSERT_EQ(level.m_objects.getSize(), 2u);
    const GLDMapObject& start = level.m_objects.getData()[0];
    EXPECT_EQ(start.kind, 0);
    EXPECT_EQ(start.positionX, 100);
    EXPECT_EQ(start.positionZ, 200);
    EXPECT_EQ(start.heading, 0x0FFF);
    EXPECT_EQ(start.extraByte1, 1);
    EXPECT_EQ(start.extraByte2, 2);
    const GLDMapObject& ammo = level.m_objects.getData()[1];
    EXPECT_EQ(ammo.kind, 2);
    EXPECT_EQ(ammo.positionX, 65535);
    EXPECT_EQ(ammo.positionZ, 1);
    EXPECT_EQ(ammo.heading, 5);
    EXPECT_EQ(ammo.extraByte1, 255);
}

TEST(GldLevelReaderTest, ReleaseGivesUpEveryEffectOnceAndReimportReplacesAll)
{
    vek_test::GldSetup setup;
    GLDLevel level;
    // Releasing a level that was never imported must be harmless and leave the same empty state as
    // after a real release.
    level.release_This();
    EXPECT_EQ(level.m_grid, nullptr);
    EXPECT_EQ(level.m_skyMaterial, -1);
    EXPECT_EQ(level.m_switchMaterial, 0);
    EXPECT_EQ(level.m_gridStage3D, nullptr);

    ASSERT_TRUE(setup.import(level, fixtureLevel()));
    // Held once more here, each effect must come back to count 0.
    std::vector<GLDEffect*> effects;
    // The walk goes through the groups and not the id table, because the table has no entry for
    // the second effect with id 7 and would yield 20 effects instead of 21.
    for (auto group = level.m_effectGroups.begin(); group != level.m_effectGroups.end(); ++group) {
        for (size_t k = 0; k < group->m_values.getSize(); ++k) {
            effects.push_back(group->m_values.getData()[k]);
            effects.back()->addRef();
        }
    }
    ASSERT_EQ(effects.size(), 21u);
    // The extra reference keeps the old stage alive across the second import. Without it the new
    // stage could be allocated at the same address, and comparing the two pointers would prove
    // nothing.
    level.m_gridStage3D->addRef();
    vek::IGridSceneStage3D<float>* stage = level.m_gridStage3D;

    Level second = vek_test::gldRoomLevel();
    second.fill(10, 10, 2, 2, 1);
    second.groups = {{{3, 5, 64, 50, 0}}};
    second.objects = {{0, 700, 700, 0, 0, 0}};
    // No release is called in between: the import itself has to give up the old level first. A
    // count of 0 with this test still holding its reference means that the level dropped its own
    // exactly once.
    ASSERT_TRUE(setup.import(level, second));
    for (GLDEffect* effect : effects) {
        EXPECT_EQ(effect->getReferenceCount(), 0u);
        effect->release();
    }
    EXPECT_EQ(stage->getReferenceCount(), 0u);
    EXPECT_NE(level.m_gridStage3D, stage);
    stage->release();
    EXPECT_EQ(level.m_blocks.getSize(), 2u);
    EXPECT_EQ(level.m_effects.getSize(), 1u);
    EXPECT_EQ(level.m_effectGroups.count(), 1u);
    EXPECT_EQ(level.m_objects.getSize(), 1u);
    // The second level has neither object kinds nor sky, so these values can only be right if the
    // import resets what the new file does not set.
    EXPECT_EQ(level.m_objectKindNames.getSize(), 0u);
    EXPECT_EQ(level.m_skyMaterial, -1);
    EXPECT_EQ(level.m_skyNumber, 0u);
}

// Byte offsets of the counts in the level data of p_level.
struct CountOffsets {
    // The members effects and grid mark where data without a count begins; the effect list is
    // closed by an end mark instead.
    size_t blocks, sides, materials, kinds, objects, effects, grid;
};

CountOffsets countOffsets(const Level& p_level)
{
    CountOffsets at;
    at.blocks = 15;
    // Each table is a 4-byte count followed by fixed-size records. Two blocks put the sides at 15
    // + 4 + 2 * 32 = 83, and one side then puts the effects at 83 + 4 + 16 = 103.
    at.sides = at.blocks + 4 + 32 * p_level.blocks.size();
    at.effects = at.sides + 4 + 16 * p_level.sides.size();
    size_t effects = at.effects;
    for (const auto& group : p_level.groups) {
        effects += 10 * group.size() + 4;
    }
    // Each group takes 10 bytes per effect plus 4 to close it, and 4 more close the list. One
    // group of one effect and an empty one give 103 + 14 + 4 + 4 = 125.
    at.grid = effects + 4;
    at.materials = at.grid + 2 * gld_writer::kGridCells;
    at.kinds = at.materials + 4 + 8 * p_level.materials.size();
    at.objects = at.kinds + 4 + 4 * p_level.kinds.size();
    return at;
}

TEST(GldLevelReaderTest, HostileFilesFailWithoutReadingOutOfBounds)
{
    vek_test::GldSetup setup;
    Level small = vek_test::gldRoomLevel();
    small.cell(3, 3) = 1;
    small.groups = {{{1, 5, 64, 50, 0}}, {}};
    small.kinds = {"SKUL"};
    small.objects = {{0, 200, 200, 0, 0, 0}};
    std::vector<uint8_t> data;
    ASSERT_TRUE(gld_writer::levelData(small, data, nullptr));
    const CountOffsets at = countOffsets(small);
    {
        // The undamaged data must import first; otherwise the cases below could fail for a reason
        // unrelated to their damage.
        GLDLevel level;
        ASSERT_TRUE(setup.importBytes(level, gld_writer::levelFile(data, gld_writer::Packing::Literal)));
    }

    struct Case {
        std::string what;
        std::vector<uint8_t> file;
        const char* warning;  // null: fails silently
    };
    std::vector<Case> cases;
    const auto literal = [](const std::vector<uint8_t>& p_data) {
        return gld_writer::levelFile(p_data, gld_writer::Packing::Literal);
    };
    cases.push_back({"an empty file", {}, "shorter than its 13-byte prefix"});
    cases.push_back({"12 bytes", std::vector<uint8_t>(12, 0), "shorter than its 13-byte prefix"});
    cases.push_back({"the prefix only", std::vector<uint8_t>(13, 0), "ends inside its magic"});
    std::vector<uint8_t> wrongMagic = data;
    wrongMagic[0] = 'X';
    cases.push_back({"a wrong magic", literal(wrongMagic), nullptr});
    for (const auto& count : {std::make_pair(at.blocks, "block table"), std::make_pair(at.sides, "side table"),
                              std::make_pair(at.materials, "material names"),
                              std::make_pair(at.kinds, "object kind names"), std::make_pair(at.objects, "objects")}) {
        // All four bytes are set, giving 4294967295 records. At 32 bytes each that is more than
        // 137 thousand million bytes, and the product no longer fits in 32 bits.
        std::vector<uint8_t> huge = data;
        for (size_t k = 0; k < 4; ++k) {
            huge[count.first + k] = 0xFF;
        }
        cases.push_back({std::string(count.second) + " count 0xFFFFFFFF", literal(huge), "does not fit in the data"});
    }
    // Everything from the effect list on is replaced by 120 zero bytes. As the list has no count,
    // the reader has to notice that the data runs out before the end mark.
    std::vector<uint8_t> noListEnd(data.begin(), data.begin() + long(at.effects));
    for (int k = 0; k < 30; ++k) {
        gld_writer::put32(noListEnd, 0);
    }
    cases.push_back({"an effect list without its end", literal(noListEnd), "ends inside its effect list"});
    Level outside = small;
    outside.materials[1] = "../x";
    std::vector<uint8_t> outsideFile;
    ASSERT_TRUE(gld_writer::levelFile(outside, gld_writer::Packing::Greedy, outsideFile, nullptr));
    cases.push_back({"a texture name leaving textures/", outsideFile, "is not a file name"});
    // The level data cut at every byte (a stride through the grid).
    for (size_t cut = 0; cut < data.size(); cut += (cut > at.grid + 8 && cut + 8 < at.materials) ? 997 : 1) {
        std::vector<uint8_t> part(data.begin(), data.begin() + long(cut));
        cases.push_back({"data cut at " + std::to_string(cut), literal(part), "Level file "});
    }
    // The packed file cut inside its stream ends the data there too.
    const std::vector<uint8_t> packed = gld_writer::levelFile(data, gld_writer::Packing::Greedy);
    for (size_t cut = gld_writer::kPrefixSize; cut < packed.size() - 2; cut += 7) {
        cases.push_back({"packed file cut at " + std::to_string(cut),
                         std::vector<uint8_t>(packed.begin(), packed.begin() + long(cut)), "Level file "});
    }

    size_t number = 0;
    for (const Case& c : cases) {
        GLDLevel level;
        const std::string name = "QRVS" + std::to_string(++number) + ".GLD";
        // One log serves all cases, so earlier warnings are still in it. Comparing the counts
        // before and after ties a warning to this import.
        const size_t warningsBefore = setup.countInLog("WARN  Quorvantis");
        const size_t textBefore = c.warning != nullptr ? setup.countInLog(c.warning) : 0;
        EXPECT_FALSE(setup.importBytes(level, c.file, name)) << c.what;
        if (c.warning == nullptr) {
            EXPECT_EQ(setup.countInLog("WARN  Quorvantis"), warningsBefore) << c.what;
        } else {
            EXPECT_GT(setup.countInLog(c.warning), textBefore) << c.what;
        }
    }
}

TEST(GldLevelReaderDeathTest, FailedPreconditionsEndTheProcessNamingTheirFunction)
{
    // The statement runs in a child process, so its exit does not end the test run. Death tests
    // match their pattern against stderr, hence the dup2 that sends stdout there as well.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek_test::CoreSetup setup(true, false);
            GLDLevel level;
            level.m_effects.insert(3, nullptr);
            level.release_This();
        },
        testing::ExitedWithCode(1), "Quorvantis void GLDLevel::release_This\\(\\) - assert\\(it->m_second != NULL\\)");

    // Without the physics module nothing makes the stage's collision hull.
    vek_test::TemporaryDirectory folder;
    Level data = vek_test::gldRoomLevel();
    data.cell(5, 5) = 1;
    const std::string file = folder.file("QRVS0006.GLD");
    // The file is written before the child starts and is a valid level, so the import gets past
    // reading and stops at the missing collision attribute.
    ASSERT_TRUE(gld_writer::writeLevelFile(file, data, gld_writer::Packing::Greedy, nullptr));
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek_test::GraphicsSetup setup(false);
            GLDLevel::setTextureLoader(&vek_test::gldMemoryTextureLoader);
            vek_test::Owned<vek::IArrayOfObjects> textures(vek_createObject<vek::IArrayOfObjects>());
            vek_test::Owned<vek::IArrayOfObjects> materials(vek_createObject<vek::IArrayOfObjects>());
            GLDLevel level;
            level.importFromFile(vek::String(file.c_str()), textures.get(), materials.get());
        },
        testing::ExitedWithCode(1),
        "Quorvantis bool_t GLDLevel::importFromFile\\(const vek::String&, vek::IArrayOfObjects\\*, "
        "vek::IArrayOfObjects\\*\\) - assert\\(collisionAttribute != NULL\\)");
}

}  // namespace test_gld_level_reader
