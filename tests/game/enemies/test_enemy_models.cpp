// Enemy models from model files: a table of fixtures and their outcome
// with the exact warnings, clip names after "|", slot 8's skipped takes,
// the hips of death takes kept in place, no second attempt, the template
// in its category, and the bounds cache per data folder.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/vek_test_enemy_fixtures.h"
#include "vek_common/resources/vek_i_resource.h"

namespace test_enemy_models {

using namespace vek_test;
using Slot = EnemyEncounter::ModelSlot;

// Writes small model files into a data folder, loads them through EnemyEncounter::loadModel and
// checks the clips, muzzle path, bounds and log messages that result. An EnemyModelSpec describes
// a file, and saving it for a slot replaces that slot's earlier file. The encounter remembers the
// outcome per slot, including a failure, so a test needs a new encounter or an unused slot to try
// a changed file. Templates, textures and materials land in resource categories that live as long
// as the fixture, which is why their counts can be checked as absolute numbers.
class EnemyModelsTest : public ::testing::Test {
protected:
    // Passes the fixture's own categories, so models loaded by several encounters in one test
    // gather in the same places. The folder string has to end with a separator, since the relative
    // file path is appended to it directly.
    EnemyEncounter::Model* load(EnemyEncounter& p_encounter, Slot p_slot)
    {
        return p_encounter.loadModel(p_slot, vek::String(m_data.directory().c_str()), m_categories.materials.get(),
                                     m_categories.textures.get(), m_categories.templates.get());
    }

    GraphicsSetup m_setup;
    EnemyDataFolder m_data;
    EnemyCategories m_categories;
};

TEST_F(EnemyModelsTest, FixturesAndTheirOutcome)
{
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything;
    // whatever they need has to be a constant or a global function.
    struct Case {
        const char* m_name;
        Slot m_slot;
        void (*m_change)(EnemyModelSpec& p_spec);
        const char* m_message;  // null: the model loads
    };
    // The rows pin limits as well as plain failures: a shooting clip of 349 ms is just under the
    // required 350. A missing muzzle is accepted for slots 1 and 2 but refused for 3 and 11, and
    // rest bounds below the floor are refused for the named model WALK but accepted for the rig
    // model ALN2.
    const Case cases[] = {
        {"the usual named model", EnemyEncounter::MODEL_SLOT_SKUL, [](EnemyModelSpec&) {}, nullptr},
        {"the usual rig model", EnemyEncounter::MODEL_SLOT_KONG, [](EnemyModelSpec&) {}, nullptr},
        {"a missing walk clip", EnemyEncounter::MODEL_SLOT_SKUL,
         [](EnemyModelSpec& p_spec) { p_spec.gaitNames = {"Idle", "Stroll", "Run", "Shoot"}; },
         "Enemy model SKUL is missing usable animation Walk"},
        {"an idle clip without nodes", EnemyEncounter::MODEL_SLOT_WALK,
         [](EnemyModelSpec& p_spec) { p_spec.emptyClips = {"Idle"}; },
         "Enemy model WALK is missing usable animation Idle"},
        {"a missing rig take", EnemyEncounter::MODEL_SLOT_CYB2,
         [](EnemyModelSpec& p_spec) {
             // Rig gaits are looked up by take number, with takes 1 to 4 for idle, walk, run and
             // shoot. Take 5 in the third place therefore does not stand in for take 3, although
             // there are still four gait clips.
             p_spec.gaitNames = {enemyTakeName(1), enemyTakeName(2), enemyTakeName(5), enemyTakeName(4)};
         },
         "Enemy model CYB2 is missing usable animation Take 001 3"},
        {"a short shoot clip", EnemyEncounter::MODEL_SLOT_EYE1,
         [](EnemyModelSpec& p_spec) { p_spec.gaitDurations = {1000.0, 800.0, 600.0, 349.0}; },
         "Enemy model EYE1 has a shooting clip shorter than 350 ms"},
        {"no death clip", EnemyEncounter::MODEL_SLOT_SPID,
         [](EnemyModelSpec& p_spec) { p_spec.deathDuration = 0.0; },
         "Enemy model SPID has no usable death animation"},
        {"an unusable death take", EnemyEncounter::MODEL_SLOT_DEV1,
         [](EnemyModelSpec& p_spec) { p_spec.emptyClips = {enemyTakeName(6)}; },
         "Enemy model DEV1 is missing usable animation Take 001 6"},
        {"slot 2 without a muzzle", EnemyEncounter::MODEL_SLOT_CYB2,
         [](EnemyModelSpec& p_spec) { p_spec.withMuzzle = false; }, nullptr},
        {"slot 1 without a muzzle", EnemyEncounter::MODEL_SLOT_SKUL,
         [](EnemyModelSpec& p_spec) { p_spec.withMuzzle = false; }, nullptr},
        {"slot 3 without a muzzle", EnemyEncounter::MODEL_SLOT_TERM,
         [](EnemyModelSpec& p_spec) { p_spec.withMuzzle = false; }, "Enemy model TERM is missing its firing muzzle"},
        {"slot 11 without a muzzle", EnemyEncounter::MODEL_SLOT_DEV2,
         [](EnemyModelSpec& p_spec) { p_spec.withMuzzle = false; }, "Enemy model DEV2 is missing its firing muzzle"},
        {"a named model below its floor", EnemyEncounter::MODEL_SLOT_WALK,
         [](EnemyModelSpec& p_spec) { p_spec.sunken = true; }, "Invalid rest bounds for enemy model WALK"},
        {"a rig model below its floor", EnemyEncounter::MODEL_SLOT_ALN2,
         [](EnemyModelSpec& p_spec) { p_spec.sunken = true; }, nullptr},
        {"slot 0 with the left hand as muzzle", EnemyEncounter::MODEL_SLOT_ENEMY01,
         [](EnemyModelSpec& p_spec) { p_spec.muzzleName = quorvantis::kEnemyRigNames.m_leftHandBone; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A new spec per row keeps one row's change from leaking into the next.
        EnemyModelSpec spec;
        // The clip naming follows the slot table, because the loader looks for names such as Walk
        // in some slots and for numbered takes in others. It is set before the change so that a
        // row could still override it.
        spec.namedClips = quorvantis::kEnemyModelSlots[c.m_slot].m_namedClips;
        c.m_change(spec);
        m_data.save(c.m_slot, spec);
        // SKUL and other slots occur in several rows. With a shared encounter a later row would
        // get the earlier outcome instead of reading its new file.
        EnemyEncounter encounter;
        // The log keeps growing over the rows, so the check compares the count before and after
        // the load.
        const size_t before = c.m_message != nullptr ? m_setup.countInLog(c.m_message) : 0;
        EnemyEncounter::Model* model = load(encounter, c.m_slot);
        if (c.m_message == nullptr) {
            ASSERT_NE(nullptr, model) << m_setup.logText();
            EXPECT_NE(nullptr, model->m_template);
            EXPECT_EQ(vek::String(quorvantis::kEnemyModelSlots[c.m_slot].m_name), model->m_template->getName());
            EXPECT_FALSE(model->m_deathClips.empty());
            // Where the muzzle is optional, the model loads with an empty path; callers have to
            // expect that.
            EXPECT_EQ(spec.withMuzzle, !model->m_muzzlePath.empty());
        } else {
            EXPECT_EQ(nullptr, model);
            // A refused file must not leave a half-built model behind: the slot's template stays
            // null.
            EXPECT_EQ(nullptr, encounter.m_models[c.m_slot].m_template);
            EXPECT_EQ(before + 1, m_setup.countInLog(c.m_message)) << m_setup.logText();
            // No second attempt, no second message.
            EXPECT_EQ(nullptr, load(encounter, c.m_slot));
            EXPECT_EQ(before + 1, m_setup.countInLog(c.m_message));
        }
    }
}

TEST_F(EnemyModelsTest, MissingFilesAndClipNames)
{
    // One encounter serves the whole test, so each part uses slots that no earlier part has tried;
    // a slot that failed would not be read again.
    EnemyEncounter encounter;
    // A missing enemy file fails silently, a missing slot 0 file with the path.
    const size_t warnings = m_setup.countInLog("Unable to load enemy model");
    // KONG has no file in the folder. The unchanged count shows that the missing file added no
    // warning.
    EXPECT_EQ(nullptr, load(encounter, EnemyEncounter::MODEL_SLOT_KONG));
    EXPECT_EQ(warnings, m_setup.countInLog("Unable to load enemy model"));
    EXPECT_EQ(nullptr, load(encounter, EnemyEncounter::MODEL_SLOT_ENEMY01));
    EXPECT_EQ(1u, m_setup.countInLog("Unable to load enemy model " + m_data.directory() + "gfx/pickups/Enemy01.v3d"));

    // Clips named after "|".
    EnemyModelSpec spec;
    // Mixes prefixed and plain names: Walk has to be found in "Armature|Walk", and Run without a
    // bar still has to match.
    spec.gaitNames = {"Armature|Idle", "Armature|Walk", "Run", "Rig|Shoot"};
    // Two bars: what follows the first one is "B|Death", so the match has to reach the part behind
    // the last bar.
    spec.deathNames = {"A|B|Death"};
    m_data.save(EnemyEncounter::MODEL_SLOT_SKUL, spec);
    EnemyEncounter::Model* model = load(encounter, EnemyEncounter::MODEL_SLOT_SKUL);
    ASSERT_NE(nullptr, model) << m_setup.logText();
    // The prefix is ignored only for matching; the clip keeps its full name, which is what
    // selecting it by name later needs.
    EXPECT_EQ(vek::String("Armature|Walk"), model->m_gaitClips[1]->getName());
    EXPECT_EQ(vek::String("A|B|Death"), model->m_deathClips[0]->getName());
    // A null clip list is a valid argument and simply finds nothing.
    EXPECT_EQ(nullptr, EnemyEncounter::findClip(nullptr, vek::String("Walk")));

    // Slot 8 skips takes 8 and 11; death takes keep the hips in place.
    EnemyModelSpec rig;
    rig.namedClips = false;
    // The animated bone gets the hips' name, so that the clips hold a hips node for the death
    // takes' correction to act on.
    rig.boneName = quorvantis::kEnemyRigNames.m_hipsBone;
    rig.deathNames = {enemyTakeName(6), enemyTakeName(7), enemyTakeName(8), enemyTakeName(11)};
    // Both slots get the same file, so a difference between the two models comes from the slot and
    // not from the data.
    m_data.save(EnemyEncounter::MODEL_SLOT_ALN1, rig);
    m_data.save(EnemyEncounter::MODEL_SLOT_ALN2, rig);
    EnemyEncounter::Model* aln1 = load(encounter, EnemyEncounter::MODEL_SLOT_ALN1);
    EnemyEncounter::Model* aln2 = load(encounter, EnemyEncounter::MODEL_SLOT_ALN2);
    ASSERT_NE(nullptr, aln1);
    ASSERT_NE(nullptr, aln2);
    // Of takes 6, 7, 8 and 11 only 6 and 7 remain here, in their order, while ALN2 keeps the four.
    ASSERT_EQ(2u, aln1->m_deathClips.size());
    EXPECT_EQ(vek::String(enemyTakeName(7).c_str()), aln1->m_deathClips[1]->getName());
    EXPECT_EQ(4u, aln2->m_deathClips.size());
    EXPECT_FLOAT_EQ(188.8f, aln2->m_restHeight);
    for (vek::IAnimationAction<float>* take : aln2->m_deathClips) {
        // The first node of the take is taken to be the hips. The cast is not checked, so a
        // fixture with another node in front would need a change here.
        auto* hips = dynamic_cast<vek::IAnimationNode<float>*>(take->getNodes()->get(0));
        const vek::Array<vek::AnimationPositionKey<float>>& keys = hips->getPositionKeys();
        ASSERT_EQ(3u, keys.getSize());
        EXPECT_EQ(0.0f, keys.m_data[1].value.x) << "the middle key moved 0.3 along x";
        // Only the sideways motion is taken out. The height of 1.2 stays in the key, so the hips
        // can still rise and fall during the take.
        EXPECT_FLOAT_EQ(1.2f, keys.m_data[1].value.y);
    }
    // Gait takes keep their motion.
    auto* walkHips = dynamic_cast<vek::IAnimationNode<float>*>(aln2->m_gaitClips[1]->getNodes()->get(0));
    // The same 0.3 that is removed from the death takes has to survive in the walk clip.
    EXPECT_FLOAT_EQ(0.3f, walkHips->getPositionKeys().m_data[1].value.x);
    // The muzzle path ends at the muzzle; the shoot clip drives its last entries.
    ASSERT_EQ(3u, aln2->m_muzzlePath.size());
    EXPECT_EQ(vek::String("Muzzle"), aln2->m_muzzlePath.back().first->getName());
    // The path runs from the root down to the muzzle, and each entry pairs an element with its
    // node in the shoot clip. The root has no such node, so its null means that the element's own
    // transform applies; the bone and the muzzle are animated.
    EXPECT_EQ(nullptr, aln2->m_muzzlePath[0].second);
    EXPECT_NE(nullptr, aln2->m_muzzlePath[1].second);
    EXPECT_NE(nullptr, aln2->m_muzzlePath[2].second);
    // SKUL, ALN1 and ALN2 have one template each; the failed KONG and Enemy01 loads added none.
    EXPECT_EQ(3u, m_categories.templates->getResources()->getCount());
}

// Embedded textures and materials go to the game's categories; the model
// keeps no pack.
TEST_F(EnemyModelsTest, EmbeddedResourcesMoveIntoTheCategories)
{
    EnemyModelSpec spec;
    spec.embeddedResources = true;
    m_data.save(EnemyEncounter::MODEL_SLOT_SKUL, spec);
    EnemyEncounter encounter;
    EnemyEncounter::Model* model = load(encounter, EnemyEncounter::MODEL_SLOT_SKUL);
    ASSERT_NE(nullptr, model) << m_setup.logText();
    ASSERT_NE(nullptr, m_categories.textures->getResources());
    // The fixture's categories are new for this test, so the counts come from this one file.
    EXPECT_EQ(2u, m_categories.textures->getResources()->getCount());
    ASSERT_NE(nullptr, m_categories.materials->getResources());
    EXPECT_EQ(1u, m_categories.materials->getResources()->getCount());
    EXPECT_NE(nullptr, m_categories.textures->findResourceByName(0, vek::String("Textures1")));
    auto* root = dynamic_cast<vek::IElement*>(model->m_template->getContent(0));
    ASSERT_NE(nullptr, root);
    // With the pack gone from the loaded root, the categories are the only place found here that
    // holds the resources.
    EXPECT_EQ(nullptr, root->getEmbeddedResourcesPack());
}

TEST_F(EnemyModelsTest, BoundsAreMeasuredOncePerDataFolder)
{
    // The scene brings its own categories, so the fixture's load() is not used here. No enemy is
    // added to the level, and the model is asked for directly.
    EnemyTestLevel level;
    EnemyScene scene;
    m_data.saveUsual(EnemyEncounter::MODEL_SLOT_SKUL);
    ASSERT_TRUE(scene.populate(level, m_data));
    EnemyEncounter::Model* model = scene.encounter->loadModel(
        EnemyEncounter::MODEL_SLOT_SKUL, vek::String(m_data.directory().c_str()), scene.categories.materials.get(),
        scene.categories.textures.get(), scene.categories.templates.get());
    ASSERT_NE(nullptr, model);
    // Rest box: the body from 0 to 2; the clips turn and lift the bone.
    EXPECT_FLOAT_EQ(2.0f, model->m_restHeight);
    EXPECT_FLOAT_EQ(0.0f, model->m_restMinY);
    EXPECT_LE(model->m_animMinY, 0.0f);
    // The rest box ends at 2.0, so an animated top of at least 2.2 shows that clips were sampled
    // and not just the rest pose measured.
    EXPECT_GE(model->m_animMaxY, 2.2f);
    EXPECT_GE(model->m_boundsMax.y, model->m_animMaxY);

    // A taller model in the same folder: the cache holds.
    EnemyModelSpec tall;
    tall.sunken = false;
    tall.gaitDurations = {1000.0, 800.0, 600.0, 700.0};
    m_data.save(EnemyEncounter::MODEL_SLOT_SKUL, tall);
    const float before = model->m_restHeight;
    // Plants a height that measuring would not give, since the fixture's box is 2 high. Reading 7
    // after the next populate therefore proves that the value came from the cache.
    scene.encounter->m_boundsCache[EnemyEncounter::MODEL_SLOT_SKUL].m_restHeight = 7.0f;
    ASSERT_TRUE(scene.populate(level, m_data));
    // Fetched again because populate sets the scene up anew; the earlier pointer is not used after
    // it.
    model = scene.encounter->loadModel(EnemyEncounter::MODEL_SLOT_SKUL, vek::String(m_data.directory().c_str()),
                                       scene.categories.materials.get(), scene.categories.textures.get(),
                                       scene.categories.templates.get());
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(7.0f, model->m_restHeight) << "measured again within one data folder";
    // Another folder resets the cache.
    EnemyDataFolder other;
    other.saveUsual(EnemyEncounter::MODEL_SLOT_SKUL);
    ASSERT_TRUE(scene.populate(level, other));
    model = scene.encounter->loadModel(EnemyEncounter::MODEL_SLOT_SKUL, vek::String(other.directory().c_str()),
                                       scene.categories.materials.get(), scene.categories.textures.get(),
                                       scene.categories.templates.get());
    ASSERT_NE(nullptr, model);
    // The same usual model measured afresh gives the first height again, so the planted 7 did not
    // survive the change of folder.
    EXPECT_EQ(before, model->m_restHeight);
}

}  // namespace test_enemy_models
