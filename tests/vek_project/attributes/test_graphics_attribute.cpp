// The default answers of the material operations, and the wrappers the
// attribute kinds of other modules derive from, linked to the bases through
// the project module's start.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"

namespace test_graphics_attribute {

using namespace vek;
using namespace vek_test;

namespace {

// Built as the graphics module's attributes are: on the wrapper, with the
// implementation made in the constructor.
class TestMaterialAttribute : public WGraphicsAttribute {
public:
    TestMaterialAttribute() { initObjectInterface(); }
};

// Every material operation of p_attribute answers its default: null, false
// or the shared empty array, which stays empty.
void expectMaterialDefaults(IGraphicsAttribute* p_attribute)
{
    // Count 0: the caller is the one holder, and one release deletes it.
    VariableValue* value = new VariableValue(VEK_VARIABLE_INT32);
    EXPECT_EQ(0, p_attribute->insertMaterialUniform(0, value));
    EXPECT_EQ(0u, value->getReferenceCount());
    value->release();
    EXPECT_EQ(nullptr, p_attribute->getMaterialUniform(0));
    p_attribute->clearMaterialUniforms();

    EXPECT_EQ(0, p_attribute->setTextureSlot(0, ObjectGUIDReference()));
    EXPECT_EQ(0, p_attribute->setSubImageIDSlot(0, 7));
    EXPECT_EQ(0, p_attribute->setSrcRectSlot(3, Rect<float>()));
    p_attribute->clearTextureSlots();
    p_attribute->clearSubImageIDSlots();
    p_attribute->clearSrcRectSlots();
    EXPECT_EQ(0u, p_attribute->getTextureSlots().m_size);
    EXPECT_EQ(0u, p_attribute->getSubImageIDSlots().m_size);
    EXPECT_EQ(0u, p_attribute->getSrcRectSlots().m_size);
}

}  // namespace

TEST(GraphicsAttribute, MaterialOperationsAnswerTheirDefaults)
{
    AttributeSetup setup;
    Owned<GraphicsAttribute> first(new GraphicsAttribute());
    Owned<GraphicsAttribute> second(new GraphicsAttribute());
    expectMaterialDefaults(first.get());
    expectMaterialDefaults(second.get());
    // One shared array per slot type.
    EXPECT_EQ(&first->getTextureSlots(), &second->getTextureSlots());
    EXPECT_EQ(&first->getSubImageIDSlots(), &second->getSubImageIDSlots());
    EXPECT_EQ(&first->getSrcRectSlots(), &second->getSrcRectSlots());

    // Through the wrappers too, which reach the same arrays.
    Owned<WGraphicsAttribute> wrapper(new WGraphicsAttribute());
    wrapper->initObjectInterface();
    Owned<TestMaterialAttribute> derived(new TestMaterialAttribute());
    expectMaterialDefaults(wrapper.get());
    expectMaterialDefaults(derived.get());
    EXPECT_EQ(&first->getTextureSlots(), &derived->getTextureSlots());
    EXPECT_EQ(&first->getSrcRectSlots(), &wrapper->getSrcRectSlots());
}

// Each wrapper holds the base of its family, made through the project
// module's factory, and answers as it does.
TEST(AttributeWrappers, HoldTheBaseOfTheirFamily)
{
    AttributeSetup setup;
    Owned<WGraphicsAttribute> graphics(new WGraphicsAttribute());
    Owned<WPhysicsAttribute> physics(new WPhysicsAttribute());
    Owned<WAudioAttribute> audio(new WAudioAttribute());
    graphics->initObjectInterface();
    physics->initObjectInterface();
    audio->initObjectInterface();
    const struct {
        IObject* m_wrapper;
        IObject* m_inner;
        bool m_isOfClass;
        const char* m_className;
        const GUID_t* m_classGUID;
    } cases[] = {
        {graphics.get(), graphics->m_interfaceObject,
         dynamic_cast<GraphicsAttribute*>(graphics->m_interfaceGraphicsAttribute) != nullptr, "GraphicsAttribute",
         &VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID},
        {physics.get(), physics->m_interfaceObject,
         dynamic_cast<PhysicsAttribute*>(physics->m_interfacePhysicsAttribute) != nullptr, "PhysicsAttribute",
         &VEK_PHYSICS_ATTRIBUTE_CLASS_GUID},
        {audio.get(), audio->m_interfaceObject,
         dynamic_cast<AudioAttribute*>(audio->m_interfaceAudioAttribute) != nullptr, "AudioAttribute",
         &VEK_AUDIO_ATTRIBUTE_CLASS_GUID},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_className);
        EXPECT_TRUE(item.m_isOfClass);
        EXPECT_EQ(item.m_wrapper, item.m_inner->getTopLevelInterface());
        EXPECT_STREQ(item.m_className, item.m_wrapper->getClassName().getData());
        EXPECT_EQ(*item.m_classGUID, item.m_wrapper->getClassGUID());
        EXPECT_EQ(1, item.m_wrapper->findClassGUID(*item.m_classGUID));
        EXPECT_EQ(1, item.m_wrapper->findClassGUID(IObject::getClassGUIDStatic()));
        EXPECT_EQ(item.m_inner, item.m_wrapper->queryInterface(*item.m_classGUID));
        for (const GUID_t* other : {&VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID, &VEK_PHYSICS_ATTRIBUTE_CLASS_GUID,
                                    &VEK_AUDIO_ATTRIBUTE_CLASS_GUID}) {
            if (other != item.m_classGUID) {
                EXPECT_EQ(0, item.m_wrapper->findClassGUID(*other));
            }
        }
    }
}

// A derived attribute is its base's top-level interface; the wrapper's
// steps copy, clear and store the base's state.
TEST(AttributeWrappers, ADerivedAttributeRunsTheBaseSteps)
{
    AttributeSetup setup;
    Owned<TestMaterialAttribute> source(new TestMaterialAttribute());
    Owned<TestMaterialAttribute> target(new TestMaterialAttribute());
    GraphicsAttribute* inner = dynamic_cast<GraphicsAttribute*>(source->m_interfaceGraphicsAttribute);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(static_cast<IObject*>(source.get()), inner->getTopLevelInterface());
    EXPECT_EQ(static_cast<IObject*>(source.get()), inner->m_interfaceObject->getTopLevelInterface());
    EXPECT_EQ(0u, source->getReferenceCount());

    source->setReadOnly(1);
    source->setFilePath(String("material.vprj"));
    target->copy_Backwards(source.get());
    EXPECT_EQ(1, target->isReadOnly());
    ASSERT_NE(nullptr, target->getFilePath());
    EXPECT_STREQ("material.vprj", target->getFilePath()->getData());
    // From itself nothing changes.
    target->copy_Backwards(target.get());
    EXPECT_EQ(1, target->isReadOnly());

    target->release_Backwards();
    target->clear();
    target->init_Backwards();
    EXPECT_EQ(0, target->isReadOnly());
    EXPECT_EQ(nullptr, target->getFilePath());

    // Stored, it is read back as the base class with its GUID.
    const GUID_t guid = target->getGUID();
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<GraphicsAttribute> read(loadedAs<GraphicsAttribute>(savedText(target.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        EXPECT_EQ(guid, read->getGUID());
    }
}

}  // namespace test_graphics_attribute
