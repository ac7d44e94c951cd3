// The node, stage, material and device material wrappers: every operation
// forwarded to a recording double, each step member reaching the part of its
// own level, a material held by its wrapper, and the assertion lines of
// misuse.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/materials/vek_w_computing_material_nodes.h"
#include "vek_common/materials/vek_w_device_material.h"
#include "vek_common/materials/vek_w_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_w_lighting_material_stage.h"
#include "vek_common/materials/vek_w_material.h"
#include "vek_common/materials/vek_w_material_node.h"
#include "vek_common/materials/vek_w_material_stage.h"
#include "vek_common/materials/vek_w_material_stage_kinds.h"
#include "vek_common/materials/vek_w_pattern_texture_2d_material_nodes.h"
#include "vek_common/materials/vek_w_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_w_value_material_nodes.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"

namespace test_material_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

// Checks the wrappers, classes that pass operations on to an object they hold, in two ways. The
// macros build recording doubles that follow the interface inheritance, so a derived double also
// has the operations of its bases, and the slot checks run each wrapper against the double of its
// kind. Other tests let wrappers hold the real graphics classes and compare what the wrapper
// answers with what the held object stores. There initObjectInterface has to run before a wrapper
// is used, and a MaterialSetup is made first.
VEK_TEST_RECORDING_DOUBLE(RecordingMaterialNode, RecordingObject, IMaterialNode, VEK_I_MATERIAL_NODE_OPERATIONS)
#define VEK_TEST_VALUE_NODE_DOUBLE(p_type, p_name, p_slot, p_guid)                                          \
    VEK_TEST_RECORDING_DOUBLE(Recording##p_name##MaterialNode, RecordingMaterialNode, I##p_name##MaterialNode, \
                              VEK_I_VALUE_MATERIAL_NODE_OPERATIONS)
VEK_VALUE_MATERIAL_NODE_KINDS(VEK_TEST_VALUE_NODE_DOUBLE)
#undef VEK_TEST_VALUE_NODE_DOUBLE
VEK_TEST_RECORDING_DOUBLE(RecordingPatternTexture2DMaterialNode, RecordingMaterialNode, IPatternTexture2DMaterialNode,
                          VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingLinearPatternTexture2DMaterialNode, RecordingPatternTexture2DMaterialNode,
                          ILinearPatternTexture2DMaterialNode, VEK_I_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingRadialPatternTexture2DMaterialNode, RecordingPatternTexture2DMaterialNode,
                          IRadialPatternTexture2DMaterialNode, VEK_I_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingShaderProgramTexture2DMaterialNode, RecordingMaterialNode,
                          IShaderProgramTexture2DMaterialNode, VEK_I_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingImageTexture2DMaterialNode, RecordingMaterialNode, IImageTexture2DMaterialNode,
                          VEK_I_IMAGE_TEXTURE_2D_MATERIAL_NODE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOperatorMaterialNode, RecordingMaterialNode, IOperatorMaterialNode,
                          VEK_I_OPERATOR_MATERIAL_NODE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingFunctionMaterialNode, RecordingMaterialNode, IFunctionMaterialNode,
                          VEK_I_FUNCTION_MATERIAL_NODE_OPERATIONS)

VEK_TEST_RECORDING_DOUBLE(RecordingMaterialStage, RecordingObject, IMaterialStage, VEK_I_MATERIAL_STAGE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDisplacementMaterialStage, RecordingMaterialStage, IDisplacementMaterialStage,
                          VEK_I_DISPLACEMENT_MATERIAL_STAGE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingBaseColorMaterialStage, RecordingMaterialStage, IBaseColorMaterialStage,
                          VEK_I_BASE_COLOR_MATERIAL_STAGE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOpacityMaterialStage, RecordingMaterialStage, IOpacityMaterialStage,
                          VEK_I_OPACITY_MATERIAL_STAGE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingEmissiveMaterialStage, RecordingMaterialStage, IEmissiveMaterialStage,
                          VEK_I_EMISSIVE_MATERIAL_STAGE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingLightingMaterialStage, RecordingMaterialStage, ILightingMaterialStage,
                          VEK_I_LIGHTING_MATERIAL_STAGE_OPERATIONS)

VEK_TEST_RECORDING_DOUBLE(RecordingResource, RecordingObject, IResource, VEK_I_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingMaterial, RecordingResource, IMaterial, VEK_I_MATERIAL_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceMaterial, RecordingObject, IDeviceMaterial, VEK_I_DEVICE_MATERIAL_OPERATIONS)

}  // namespace

// Each check ties a registry slot to a wrapper, an interface and a recording double. The slot and
// the class name in one line must be of the same kind, as the wrapper gets its held object through
// the slot.
TEST(MaterialWrapperForwarding, NodesForwardEveryOperationUnchanged)
{
    MaterialSetup setup;
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_MATERIAL_NODE, MaterialNode);
// With Vector3 as p_name this checks WVector3MaterialNode against IVector3MaterialNode and
// RecordingVector3MaterialNode, and the joined literals give the wrapper's name as text. The type
// and GUID parameters are unused, but the kinds list passes four arguments to whatever macro it is
// given.
#define VEK_TEST_CHECK_VALUE_NODE(p_type, p_name, p_slot, p_guid)                                                  \
    checkSlotWrapper<W##p_name##MaterialNode, I##p_name##MaterialNode, Recording##p_name##MaterialNode>(          \
        p_slot, "W" #p_name "MaterialNode", "getValueMaterialNodeReserved");
    // The list expands to one check per value node kind, each ending with its own semicolon, so a
    // kind added to the list is tested here and gets its double above without further edits.
    VEK_VALUE_MATERIAL_NODE_KINDS(VEK_TEST_CHECK_VALUE_NODE)
#undef VEK_TEST_CHECK_VALUE_NODE
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_PATTERN_TEXTURE_2D_MATERIAL_NODE, PatternTexture2DMaterialNode);
    // The double for this kind derives from the pattern double, which derives from the node
    // double, so the operations of all three levels can be recorded.
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE,
                                LinearPatternTexture2DMaterialNode);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE,
                                RadialPatternTexture2DMaterialNode);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE,
                                ShaderProgramTexture2DMaterialNode);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D_MATERIAL_NODE, ImageTexture2DMaterialNode);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_OPERATOR_MATERIAL_NODE, OperatorMaterialNode);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_FUNCTION_MATERIAL_NODE, FunctionMaterialNode);
}

TEST(MaterialWrapperForwarding, StagesMaterialAndDeviceMaterialForwardEveryOperationUnchanged)
{
    MaterialSetup setup;
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_MATERIAL_STAGE, MaterialStage);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DISPLACEMENT_MATERIAL_STAGE, DisplacementMaterialStage);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_BASE_COLOR_MATERIAL_STAGE, BaseColorMaterialStage);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_OPACITY_MATERIAL_STAGE, OpacityMaterialStage);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_EMISSIVE_MATERIAL_STAGE, EmissiveMaterialStage);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_LIGHTING_MATERIAL_STAGE, LightingMaterialStage);
    // The material's double sits on the resource double, so the resource operations can be
    // recorded as well as the material's own.
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_MATERIAL, Material);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_MATERIAL, DeviceMaterial);
}

// A material held by its wrapper answers the resource data and class name of
// the graphics class; a copy from another wrapper takes that wrapper's
// material (stages cloned), and neither wrapper's count moves.
TEST(MaterialWrapperForwarding, MaterialOverTheGraphicsClass)
{
    MaterialSetup setup;
    // Wrappers start with a count of 0 and are held here by plain pointers, so each needs its own
    // release at the end.
    WMaterial* source = new WMaterial();
    WMaterial* target = new WMaterial();
    // This gives the wrapper the graphics object it forwards to, and it must come before the first
    // forwarded call.
    source->initObjectInterface();
    target->initObjectInterface();
    EXPECT_STREQ(source->getClassName().getData(), "Material");
    EXPECT_EQ(source->getClassGUID(), VEK_MATERIAL_CLASS_GUID);
    EXPECT_TRUE(source->findClassGUID(VEK_RESOURCE_CLASS_GUID));

    source->setName(String("brick"));
    source->setLabel(String("Brick wall"));
    source->setDiscardAlphaThreshold(0.25f);
    source->setShadingModel(static_cast<ShadingModelEnum>(1));
    source->getMutableLightingStage(0)->setShininess(12.0f);
    EXPECT_STREQ(source->m_interfaceMaterial->getName().getData(), "brick");
    EXPECT_EQ(source->m_interfaceMaterial->getLightingStage()->getShininess(), 12.0f);

    target->copy_Backwards(source);
    EXPECT_STREQ(target->getName().getData(), "brick");
    EXPECT_STREQ(target->getLabel().getData(), "Brick wall");
    EXPECT_EQ(target->getDiscardAlphaThreshold(), 0.25f);
    EXPECT_EQ(target->getShadingModel(), static_cast<ShadingModelEnum>(1));
    ASSERT_NE(target->getLightingStage(), nullptr);
    // Different pointers with equal shininess mean the stage was cloned; a shared one would let a
    // change to one material alter the other.
    EXPECT_NE(target->getLightingStage(), source->getLightingStage());
    EXPECT_EQ(target->getLightingStage()->getShininess(), 12.0f);
    EXPECT_EQ(source->getReferenceCount(), 0u);
    EXPECT_EQ(target->getReferenceCount(), 0u);

    // The clone is the graphics class, not a wrapper.
    IObject* clone = target->clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->getClassName().getData(), "Material");
    EXPECT_EQ(dynamic_cast<WMaterial*>(clone), nullptr);
    // The clone has no counted holder, so a single release ends it, as it does for the two
    // wrappers that follow.
    clone->release();
    source->release();
    target->release();
}

// A value node wrapper reaches the node kind of its own slot.
TEST(MaterialWrapperForwarding, ValueNodeOverTheGraphicsClass)
{
    MaterialSetup setup;
    WVector3MaterialNode* node = new WVector3MaterialNode();
    node->initObjectInterface();
    EXPECT_STREQ(node->getClassName().getData(), "Vector3MaterialNode");
    // Value, input type and index travel in one MaterialInput; the 3.0f and the 4 checked below
    // are unlike the other numbers, so a mixed-up field would show.
    node->setValue(
        MaterialInput<Vector3<float>>(Vector3<float>(1.0f, 2.0f, 3.0f), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 4));
    EXPECT_EQ(node->m_interfaceValueMaterialNode->getValue().staticValue.z, 3.0f);
    EXPECT_EQ(node->m_interfaceValueMaterialNode->getValue().inputIndex, 4u);
    // Equal addresses show that the wrapper hands out the held object's own value, not a copy, so
    // writes through the reference take effect, and it must not be used after the release.
    EXPECT_EQ(&node->getMutableValue(), &node->m_interfaceValueMaterialNode->getMutableValue());
    node->release();
}

// A device back-end's material: its own identity, every device material
// operation served by the aggregated graphics class.
GUID_t backEndMaterialGUID()
{
    // The braces zero all bytes before the first is set, so every call returns the same GUID and
    // it differs from the zero one.
    GUID_t guid{};
    reinterpret_cast<unsigned char*>(&guid)[0] = 0x5A;
    return guid;
}

// Only the four identity operations are overridden; the rest comes from WDeviceMaterial.
// findClassGUID and queryInterface have to accept the same GUIDs, so each tests the class's own
// GUID first and passes any other to the base.
class BackEndMaterial : public WDeviceMaterial {
public:
    // During this constructor virtual calls already reach the overrides below, which would not be
    // so in the base constructor; the held object is there as soon as a BackEndMaterial exists.
    BackEndMaterial() { initObjectInterface(); }

    const String& getClassName() const override
    {
        // The function returns a reference, so the name has to outlive the call; a local static is
        // made on the first call and kept.
        static const String s_name("BackEndMaterial");
        return s_name;
    }
    const GUID_t& getClassGUID() const override
    {
        static const GUID_t s_guid = backEndMaterialGUID();
        return s_guid;
    }
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == getClassGUID() ? 1 : WDeviceMaterial::findClassGUID(p_guid);
    }
    IObject* queryInterface(const GUID_t& p_guid) override
    {
        return p_guid == getClassGUID() ? static_cast<IDeviceMaterial*>(this) : WDeviceMaterial::queryInterface(p_guid);
    }
};

TEST(MaterialWrapperForwarding, BackEndMaterialReusesTheGraphicsClass)
{
    MaterialSetup setup;
    BackEndMaterial* backEnd = new BackEndMaterial();
    IDeviceMaterial* implementation = backEnd->m_interfaceDeviceMaterial;
    ASSERT_NE(implementation, nullptr);
    EXPECT_STREQ(backEnd->getClassName().getData(), "BackEndMaterial");
    EXPECT_STREQ(implementation->getClassName().getData(), "DeviceMaterial");
    EXPECT_TRUE(backEnd->findClassGUID(VEK_DEVICE_MATERIAL_CLASS_GUID));

    // The graphics class starts its interface queries at the back-end object.
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(backEnd));
    IObject* topLevel = nullptr;
    // The back-end GUID is defined only in this test, so the graphics class can answer it only by
    // asking the outer object; the out parameter names that object too.
    EXPECT_EQ(implementation->queryInterfaceObject(backEndMaterialGUID(), &topLevel), static_cast<IObject*>(backEnd));
    EXPECT_EQ(topLevel, static_cast<IObject*>(backEnd));

    EXPECT_EQ(backEnd->getImageTextures(), nullptr);
    // The map is null until the mutable getter makes it; both objects then show the same pointer,
    // so the state lives in the graphics class.
    IHashMapOfObjects<unsigned int>* textures = backEnd->getMutableImageTextures(0);
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(implementation->getImageTextures(), textures);
    EXPECT_EQ(backEnd->getMutableHExtendControls(), implementation->getMutableHExtendControls());

    IMaterial* material = vek_createObject<IMaterial>();
    backEnd->setMaterial(material);
    EXPECT_EQ(implementation->getMaterial(0), material);
    // setMaterial takes one count, 0 to 1, though the wrapper and the held object are two objects.
    EXPECT_EQ(material->getReferenceCount(), 1u);
    backEnd->addRef();
    EXPECT_EQ(backEnd->getReferenceCount(), 1u);
    // The count moves on the outer object alone; addRef there leaves the held object at 0.
    EXPECT_EQ(implementation->getReferenceCount(), 0u);
    backEnd->release();
    // The first release goes from 1 to 0 and leaves the object alive; this one, at 0, ends it, and
    // with it the hold on the material.
    backEnd->release();
    EXPECT_EQ(material->getReferenceCount(), 0u);
    material->release();
}

TEST(MaterialWrapperDeathTest, MisusesEndTheProcessWithTheirAssertionLines)
{
    // Each entry lists the misuses of one wrapper class. The value node macro is defined inside
    // the argument list, which is undefined behaviour in the arguments of a macro call, so
    // expectWrapperMisusesEndTheProcess has to stay a function. Each expansion of that macro ends
    // in its own comma to continue the list.
    expectWrapperMisusesEndTheProcess({
        VEK_TEST_WRAPPER_MISUSES(WMaterialNode),
#define VEK_TEST_VALUE_NODE_MISUSES(p_type, p_name, p_slot, p_guid) \
    wrapperMisuses<W##p_name##MaterialNode>("W" #p_name "MaterialNode"),
        VEK_VALUE_MATERIAL_NODE_KINDS(VEK_TEST_VALUE_NODE_MISUSES)
#undef VEK_TEST_VALUE_NODE_MISUSES
        VEK_TEST_WRAPPER_MISUSES(WPatternTexture2DMaterialNode),
        VEK_TEST_WRAPPER_MISUSES(WLinearPatternTexture2DMaterialNode),
        VEK_TEST_WRAPPER_MISUSES(WRadialPatternTexture2DMaterialNode),
        VEK_TEST_WRAPPER_MISUSES(WShaderProgramTexture2DMaterialNode),
        VEK_TEST_WRAPPER_MISUSES(WImageTexture2DMaterialNode),
        VEK_TEST_WRAPPER_MISUSES(WOperatorMaterialNode),
        VEK_TEST_WRAPPER_MISUSES(WFunctionMaterialNode),
        VEK_TEST_WRAPPER_MISUSES(WMaterialStage),
        VEK_TEST_WRAPPER_MISUSES(WDisplacementMaterialStage),
        VEK_TEST_WRAPPER_MISUSES(WBaseColorMaterialStage),
        VEK_TEST_WRAPPER_MISUSES(WOpacityMaterialStage),
        VEK_TEST_WRAPPER_MISUSES(WEmissiveMaterialStage),
        VEK_TEST_WRAPPER_MISUSES(WLightingMaterialStage),
        VEK_TEST_WRAPPER_MISUSES(WMaterial),
        VEK_TEST_WRAPPER_MISUSES(WDeviceMaterial),
    });
}

}  // namespace test_material_wrappers
