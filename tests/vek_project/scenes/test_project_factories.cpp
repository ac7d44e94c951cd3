// Creation through the project factory table: missing application data and
// empty slots give null with their log line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/vek_project_initialize.h"

namespace test_project_factories {

using namespace vek;
using namespace vek_test;

// Landmarks of the slot order.
static_assert(VEK_PROJECT_SLOT_ANIMATION_NODE_FLOAT == 0 && VEK_PROJECT_SLOT_TEMPLATE == 6);
// These numbers are part of the log messages, so a shifted slot should stop the build here and not
// surface as a wrong text in a test.
static_assert(VEK_PROJECT_SLOT_ELEMENT == 22 && VEK_PROJECT_SLOT_PROJECT == 36);
static_assert(VEK_PROJECT_SLOT_SCENE_LEVEL == 37 && VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART == 38);
static_assert(VEK_PROJECT_SLOT_SCENE_STAGE == 39 && VEK_PROJECT_SLOT_SCENE == 40);
static_assert(VEK_PROJECT_SLOT_SCENE_3D_FLOAT == 57 && VEK_PROJECT_SLOT_ITEM_ELEMENT_2D_DOUBLE == 78);
static_assert(VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES == 113 && VEK_PROJECT_SLOT_MESH_ELEMENT_3D_DOUBLE == 117);

namespace {

// A made-up signature. The factory must pass it unchanged into the log line's function, which the
// tests compare with it.
const char* const kSignature = "T* vek_createObject() [with T = test]";

// IObject is enough as the interface here, since the callers expect null or the end of the
// process.
IObject* createFromSlot(uint32_t p_slot, const char* p_factoryName)
{
    return vek_createProjectObjectFromSlot<IObject>(kSignature, p_slot, p_factoryName);
}

}  // namespace

TEST(ProjectFactories, WithoutApplicationDataGiveNullWithOneWarning)
{
    ASSERT_EQ(nullptr, vek_getApplicationData());
    // Started before the call, so that its warning is the one line counted below.
    LogCapture capture;
    EXPECT_EQ(nullptr, createFromSlot(VEK_PROJECT_SLOT_MESH_ELEMENT_3D_DOUBLE, "MeshElement3D_double_"));
    ASSERT_EQ(1u, loggedLines().size());
    const LoggedLine& line = loggedLines()[0];
    EXPECT_EQ("common", line.m_module);
    EXPECT_EQ(LOG_LEVEL_WARN, line.m_level);
    EXPECT_FALSE(line.m_echo);
    EXPECT_EQ(kSignature, line.m_function);
    EXPECT_EQ("Application data is NULL, cannot create object from name MeshElement3D_double_. Return NULL",
              line.m_message);
}

// Before the module starts every slot is empty; after it, a slot that
// lost its creator is empty again.
TEST(ProjectFactories, AnEmptySlotGivesNullWithItsLine)
{
    // The same message is expected in both passes: first from a slot not yet filled, then from one
    // filled by the start and emptied again.
    for (bool start : {false, true}) {
        CoreSetup setup(false);
        if (start) {
            setup->m_projectInitialize = &projectInitialize;
            ASSERT_EQ(1, setup->projectInitialize());
            setup->m_project->setEntry(VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT, static_cast<IObject* (*)()>(nullptr));
        }
        // Opened after the start, so that lines logged by the start itself do not count.
        LogCapture capture;
        EXPECT_EQ(nullptr, vek_createProjectObjectFromSlot<IViewItem<float>>(
                               kSignature, VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT, "ViewItem_float_"));
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("common", loggedLines()[0].m_module);
        EXPECT_EQ(kSignature, loggedLines()[0].m_function);
        EXPECT_EQ("No creator in the project factory slot 14, cannot create object from name ViewItem_float_. Return NULL",
                  loggedLines()[0].m_message);
    }
}

// By googletest's convention a suite whose name ends in DeathTest runs before the others.
TEST(ProjectFactoriesDeathTest, AMissingFactoryTableEndsTheProcess)
{
    // The block runs in a child process, so the broken application data does not reach other
    // tests. EXPECT_EXIT matches its pattern against stderr only; dup2 sends stdout there too, so
    // the assertion text is found on whichever stream it is written. The backslashes keep the
    // parentheses literal.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            [[maybe_unused]] static ProjectFactoryTable* s_table = setup->m_project;  // kept reachable
            setup->m_project = nullptr;
            createFromSlot(VEK_PROJECT_SLOT_PROJECT, "Project");
        },
        testing::ExitedWithCode(1), "assert\\(appData->m_project != NULL\\)");
}

}  // namespace test_project_factories
