// The project classes of the build after the module's start: by class name,
// by (class GUID, type name) and through their slots and vek_createObject.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/attributes/vek_audio_attribute.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/scenes/vek_scene.h"
#include "vek_project/scenes/vek_scene_environment_part.h"
#include "vek_project/scenes/vek_scene_level.h"
#include "vek_project/scenes/vek_scene_stage.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"

namespace test_project_classes {

using namespace vek;
using namespace vek_test;

namespace {

typedef IObject* (*CreateFunction)();

struct ProjectClass {
    uint32_t m_slot;
    const char* m_className;
    const GUID_t* m_classGUID;
    // vek_createObject of the slot's interface.
    CreateFunction m_createObject;
    // Whether an object is of the slot's class.
    bool (*m_isOfClass)(IObject* p_object);
    const char* m_interfaceName;
};

template <typename C>
bool isOf(IObject* p_object)
{
    return dynamic_cast<C*>(p_object) != nullptr;
}

template <typename I>
IObject* createThroughInterface()
{
    return vek_createObject<I>();
}

// The rows of the classes built so far.
const ProjectClass kClasses[] = {
    {VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE, "GraphicsAttribute", &VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID,
     &createThroughInterface<IGraphicsAttribute>, &isOf<GraphicsAttribute>, "vek::IGraphicsAttribute"},
    {VEK_PROJECT_SLOT_AUDIO_ATTRIBUTE, "AudioAttribute", &VEK_AUDIO_ATTRIBUTE_CLASS_GUID,
     &createThroughInterface<IAudioAttribute>, &isOf<AudioAttribute>, "vek::IAudioAttribute"},
    {VEK_PROJECT_SLOT_PHYSICS_ATTRIBUTE, "PhysicsAttribute", &VEK_PHYSICS_ATTRIBUTE_CLASS_GUID,
     &createThroughInterface<IPhysicsAttribute>, &isOf<PhysicsAttribute>, "vek::IPhysicsAttribute"},
    {VEK_PROJECT_SLOT_SCENE_LEVEL, "SceneLevel", &VEK_SCENE_LEVEL_CLASS_GUID, &createThroughInterface<ISceneLevel>,
     &isOf<SceneLevel>, "vek::ISceneLevel"},
    {VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART, "SceneEnvironmentPart", &VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID,
     &createThroughInterface<ISceneEnvironmentPart>, &isOf<SceneEnvironmentPart>,
     "vek::ISceneEnvironmentPart"},
    {VEK_PROJECT_SLOT_SCENE_STAGE, "SceneStage", &VEK_SCENE_STAGE_CLASS_GUID, &createThroughInterface<ISceneStage>,
     &isOf<SceneStage>, "vek::ISceneStage"},
    {VEK_PROJECT_SLOT_SCENE, "Scene", &VEK_SCENE_CLASS_GUID, &createThroughInterface<IScene>, &isOf<Scene>,
     "vek::IScene"},
};

class ProjectSetup : public CoreSetup {
public:
    ProjectSetup() : CoreSetup(false)
    {
        get()->m_projectInitialize = &projectInitialize;
        EXPECT_EQ(1, get()->projectInitialize());
    }
};

}  // namespace

TEST(ProjectClasses, RegisteredByNameAndByClassGUID)
{
    ProjectSetup setup;
    for (const ProjectClass& item : kClasses) {
        Owned<IObject> byName(vek_createObjectFromName(String(item.m_className)));
        ASSERT_NE(nullptr, byName.get()) << item.m_className;
        EXPECT_TRUE(item.m_isOfClass(byName.get())) << item.m_className;
        EXPECT_EQ(0u, byName->getReferenceCount());
        Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(*item.m_classGUID, String("")));
        ASSERT_NE(nullptr, byGUID.get()) << item.m_className;
        EXPECT_TRUE(item.m_isOfClass(byGUID.get())) << item.m_className;
        EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(*item.m_classGUID, String("float")));
    }
}

// Each call gives a new object of count 0 that one release destroys.
TEST(ProjectClasses, SlotsCreateTheirClass)
{
    ProjectSetup setup;
    for (const ProjectClass& item : kClasses) {
        ASSERT_NE(nullptr, setup->m_project->getEntry<CreateFunction>(item.m_slot)) << item.m_slot;
        Owned<IObject> first(item.m_createObject());
        Owned<IObject> second(item.m_createObject());
        ASSERT_NE(nullptr, first.get()) << item.m_className;
        ASSERT_NE(nullptr, second.get()) << item.m_className;
        EXPECT_NE(first.get(), second.get());
        EXPECT_TRUE(item.m_isOfClass(first.get())) << item.m_className;
        EXPECT_EQ(item.m_className, std::string(first->getClassName().getData()));
        EXPECT_EQ(0u, first->getReferenceCount());
        first.reset(nullptr);
        EXPECT_EQ(0u, second->getReferenceCount());
        EXPECT_EQ(item.m_className, std::string(second->getClassName().getData()));
    }
}

// Without application data, and before the module fills the table, each
// factory gives null with one line naming its factory.
TEST(ProjectClasses, FactoriesWithoutTheModuleGiveNull)
{
    ASSERT_EQ(nullptr, vek_getApplicationData());
    for (const ProjectClass& item : kClasses) {
        LogCapture capture;
        EXPECT_EQ(nullptr, item.m_createObject());
        ASSERT_EQ(1u, loggedLines().size());
        // The instance's signature, as gcc or clang writes it.
        const std::string& function = loggedLines()[0].m_function;
        const std::string name(item.m_interfaceName);
        EXPECT_TRUE(function == "T* vek_createObject() [with T = " + name + "]" ||
                    function == name + " *vek_createObject()")
            << function;
        EXPECT_EQ(std::string("Application data is NULL, cannot create object from name ") + item.m_className +
                      ". Return NULL",
                  loggedLines()[0].m_message);
    }
    CoreSetup setup(true);
    for (const ProjectClass& item : kClasses) {
        LogCapture capture;
        EXPECT_EQ(nullptr, item.m_createObject());
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("common", loggedLines()[0].m_module);
        EXPECT_EQ(std::string("No creator in the project factory slot ") + std::to_string(item.m_slot) +
                      ", cannot create object from name " + item.m_className + ". Return NULL",
                  loggedLines()[0].m_message);
    }
}

// A start that fails at its last dependency registers no class.
TEST(ProjectClasses, AFailedStartRegistersNoClass)
{
    CoreSetup setup(false);
    setup->m_languageState = VEK_MODULE_FAILED;
    setup->m_projectInitialize = &projectInitialize;
    EXPECT_EQ(0, setup->projectInitialize());
    for (const ProjectClass& item : kClasses) {
        EXPECT_EQ(nullptr, vek_createObjectFromName(String(item.m_className)));
        EXPECT_EQ(nullptr, setup->m_project->getEntry<CreateFunction>(item.m_slot));
    }
}

}  // namespace test_project_classes
