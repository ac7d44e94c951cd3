// The texture, material, drawing and mesh attribute wrappers: every
// operation forwarded to a recording double, each step member reaching the
// part of its own level, a run over the graphics classes, and the assertion
// lines of misuse.
#include <gtest/gtest.h>

#include "vek_common/materials/vek_w_drawing_attribute.h"
#include "vek_common/materials/vek_w_material_graphics_attribute.h"
#include "vek_common/materials/vek_w_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_w_texture_graphics_attribute.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_graphics/attributes/vek_test_attributes_setup.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"

namespace test_attribute_wrappers {

using namespace vek;
using namespace vek_test;

// The drawing attribute's part also answers its display scaling.
class RecordingDrawingAttributePart : public RecordingPart<DrawingAttributeReserved> {
public:
    double getDisplayScaling() const override { return 1.0; }
    void setDisplayScaling(double) override {}
};

}  // namespace test_attribute_wrappers

template <>
struct vek_test::RecordingPartOf<vek::DrawingAttributeReserved> {
    typedef test_attribute_wrappers::RecordingDrawingAttributePart Type;
};

namespace test_attribute_wrappers {

namespace {

#define VEK_TEST_GRAPHICS_ATTRIBUTE_OPERATIONS(X) \
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(X)      \
    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(X)

VEK_TEST_RECORDING_DOUBLE(RecordingGraphicsAttribute, RecordingObject, IGraphicsAttribute,
                          VEK_TEST_GRAPHICS_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTextureGraphicsAttribute, RecordingGraphicsAttribute, ITextureGraphicsAttribute,
                          VEK_I_TEXTURE_GRAPHICS_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingMaterialGraphicsAttribute, RecordingGraphicsAttribute, IMaterialGraphicsAttribute,
                          VEK_I_MATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDrawingAttribute, RecordingMaterialGraphicsAttribute, IDrawingAttribute,
                          VEK_I_DRAWING_ATTRIBUTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingMeshGraphicsAttribute, RecordingMaterialGraphicsAttribute, IMeshGraphicsAttribute,
                          VEK_I_MESH_GRAPHICS_ATTRIBUTE_OPERATIONS)

}  // namespace

TEST(AttributeWrapperForwarding, EveryOperationReachesTheImplementationUnchanged)
{
    AttributesSetup setup;
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_TEXTURE_GRAPHICS_ATTRIBUTE, TextureGraphicsAttribute);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_MATERIAL_GRAPHICS_ATTRIBUTE, MaterialGraphicsAttribute);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DRAWING_ATTRIBUTE, DrawingAttribute);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_MESH_GRAPHICS_ATTRIBUTE, MeshGraphicsAttribute);
}

// A drawing attribute held by its wrapper: the values set through the
// wrapper are the graphics class's, its part keeps the display scaling, a
// copy from another wrapper takes that wrapper's values, and a clone is a
// graphics object.
TEST(AttributeWrapperForwarding, DrawingAttributeOverTheGraphicsClass)
{
    AttributesSetup setup;
    WDrawingAttribute* source = new WDrawingAttribute();
    WDrawingAttribute* target = new WDrawingAttribute();
    source->initObjectInterface();
    target->initObjectInterface();
    EXPECT_STREQ(source->getClassName().getData(), "DrawingAttribute");
    EXPECT_TRUE(source->findClassGUID(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID));

    source->setThickness(3.5f);
    source->setLineCap(VEK_LINE_CAP_ROUND);
    EXPECT_TRUE(source->setExtendSlot(2, 1));
    EXPECT_EQ(source->m_interfaceDrawingAttribute->getThickness(), 3.5f);
    EXPECT_EQ(source->getExtendSlots().getSize(), 3u);
    EXPECT_EQ(source->getDrawingAttributeReserved()->getDisplayScaling(), 1.0);

    target->copy_Backwards(source);
    EXPECT_EQ(target->getThickness(), 3.5f);
    EXPECT_EQ(target->getLineCap(), VEK_LINE_CAP_ROUND);
    EXPECT_EQ(target->getExtendSlots().getSize(), 3u);
    EXPECT_EQ(source->getReferenceCount(), 0u);
    EXPECT_EQ(target->getReferenceCount(), 0u);

    IObject* clone = target->clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->getClassName().getData(), "DrawingAttribute");
    EXPECT_EQ(dynamic_cast<WDrawingAttribute*>(clone), nullptr);
    EXPECT_EQ(dynamic_cast<IDrawingAttribute*>(clone)->getThickness(), 3.5f);
    clone->release();
    source->release();
    target->release();
}

TEST(AttributeWrapperDeathTest, MisusesEndTheProcessWithTheirAssertionLines)
{
    expectWrapperMisusesEndTheProcess({
        VEK_TEST_WRAPPER_MISUSES(WTextureGraphicsAttribute),
        VEK_TEST_WRAPPER_MISUSES(WMaterialGraphicsAttribute),
        VEK_TEST_WRAPPER_MISUSES(WDrawingAttribute),
        VEK_TEST_WRAPPER_MISUSES(WMeshGraphicsAttribute),
    });
}

}  // namespace test_attribute_wrappers
