// The drawing, mesh and texture attributes beside their storage: defaults,
// the drawing attribute's display scaling, the mesh's texture-wrap list, the
// texture attribute's reference, path and GUID walks.
#include <gtest/gtest.h>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/attributes/vek_test_attributes_setup.h"
#include "vek_test_owned.h"

namespace test_drawing_mesh_texture_attributes {

using namespace vek;
using namespace vek_test;

namespace {

// The list takes its own reference; the creator's is given up.
void pushNewBuffer(IListOfObjects* p_list)
{
    IUniformBuffer* buffer = vek_createObject<IUniformBuffer>();
    p_list->pushBack(buffer);
    buffer->release();
}

}  // namespace


TEST(DrawingAttribute, StartsDisabledWithUnitThicknessAndDefaultEnums)
{
    // The setup stands first in the test because object creation depends on it. Locals go in
    // reverse order, so the attribute is released while the setup still exists.
    AttributesSetup setup;
    Owned<IDrawingAttribute> attribute(vek_createObject<IDrawingAttribute>());
    EXPECT_EQ(0, attribute->isEnabled());
    EXPECT_EQ(1.0f, attribute->getThickness());
    EXPECT_EQ(0, attribute->isThicknessDS());
    EXPECT_EQ(0, attribute->getCompositingOperator());
    EXPECT_EQ(0, attribute->getLineCap());
    EXPECT_EQ(0, attribute->getLineJoin());
    EXPECT_EQ(1.0, attribute->getDrawingAttributeReserved()->getDisplayScaling());
    // The number is cast straight to the enum and read back as 7, so the setter neither clamps nor
    // refuses it.
    attribute->setLineJoin(static_cast<LineJoinEnum>(7));
    EXPECT_EQ(7, attribute->getLineJoin());
}

// Thickness and the enabled flag travel with a clone or a copy, but the display scaling does not:
// it belongs to the one object it was set on and falls back to 1.
TEST(DrawingAttribute, DisplayScalingReturnsToOneOnCloneCopyAndClear)
{
    AttributesSetup setup;
    Owned<IDrawingAttribute> source(vek_createObject<IDrawingAttribute>());
    source->setThickness(3.0f);
    source->setEnabled(1);
    source->getDrawingAttributeReserved()->setDisplayScaling(2.0);

    // clone() hands back a general object, so the cast can give null; the assertion below ends the
    // test before a null clone is used.
    Owned<IDrawingAttribute> clone(dynamic_cast<IDrawingAttribute*>(source->clone()));
    ASSERT_NE(nullptr, clone.get());
    EXPECT_EQ(3.0f, clone->getThickness());
    EXPECT_EQ(1, clone->isEnabled());
    EXPECT_EQ(1.0, clone->getDrawingAttributeReserved()->getDisplayScaling());

    Owned<IDrawingAttribute> target(vek_createObject<IDrawingAttribute>());
    // The target starts at 3 and the source holds 2, so a result of 1 shows that the copy neither
    // keeps the target's own scaling nor takes the source's.
    target->getDrawingAttributeReserved()->setDisplayScaling(3.0);
    target->copyFromSameClass(source.get());
    EXPECT_EQ(3.0f, target->getThickness());
    EXPECT_EQ(1.0, target->getDrawingAttributeReserved()->getDisplayScaling());

    source->clear();
    EXPECT_EQ(1.0, source->getDrawingAttributeReserved()->getDisplayScaling());
    EXPECT_EQ(1.0f, source->getThickness());
    EXPECT_EQ(0, source->isEnabled());
}

TEST(DrawingAttribute, PathsOfTheMaterialAttributeStillWork)
{
    AttributesSetup setup;
    Owned<IDrawingAttribute> attribute(vek_createObject<IDrawingAttribute>());
    Owned<VariableValue> id(new VariableValue(VEK_VARIABLE_UINT32));
    id->setValueUInt32(4);
    // Writing to index 2 of an empty slot array grows it to 2 + 1 = 3 entries, and the value 4
    // lands in the last one.
    EXPECT_EQ(1, attribute->setVariableValueByPath(String("subImageIDSlots[2]"), id.get()));
    ASSERT_EQ(3u, attribute->getSubImageIDSlots().getSize());
    EXPECT_EQ(4u, attribute->getSubImageIDSlots().m_data[2]);
    // Thickness has a getter and a setter but is not reachable by path, so the lookup answers
    // null.
    EXPECT_EQ(nullptr, attribute->getVariableReferenceByPath(String("thickness")));
}

// The list does not exist until it is first asked for in mutable form; later requests give the
// same list. A clone gets a list of its own, so pushes to the source's list afterwards do not show
// in it.
TEST(MeshGraphicsAttribute, MakesItsListOnceAndCopiesItDeeply)
{
    AttributesSetup setup;
    Owned<IMeshGraphicsAttribute> source(vek_createObject<IMeshGraphicsAttribute>());
    EXPECT_EQ(nullptr, source->getTextureWraps());
    EXPECT_EQ(0, source->isGenerateNormals());
    EXPECT_EQ(90.0f, source->getNormalsAngle());
    // With 0 the pointer is borrowed: the attribute keeps the list alive and the test must not
    // release it.
    IListOfObjects* wraps = source->getMutableTextureWraps(0);
    ASSERT_NE(nullptr, wraps);
    EXPECT_EQ(wraps, source->getMutableTextureWraps(0));
    pushNewBuffer(wraps);
    source->setGenerateNormals(1);
    source->setNormalsAngle(30.0f);

    Owned<IMeshGraphicsAttribute> copy(dynamic_cast<IMeshGraphicsAttribute*>(source->clone()));
    ASSERT_NE(nullptr, copy.get());
    ASSERT_NE(nullptr, copy->getTextureWraps());
    EXPECT_NE(source->getTextureWraps(), copy->getTextureWraps());
    EXPECT_EQ(1u, copy->getTextureWraps()->getCount());
    // This push comes after the clone was made: the source's list now holds two buffers while the
    // clone's stays at one.
    pushNewBuffer(wraps);
    EXPECT_EQ(1u, copy->getTextureWraps()->getCount());
    EXPECT_EQ(1, copy->isGenerateNormals());
    EXPECT_EQ(30.0f, copy->getNormalsAngle());

    // With 1 the caller receives a reference of its own, which Owned gives back. It has to be
    // taken before clear(), which drops the attribute's list; the two buffers pushed so far can
    // then still be counted.
    Owned<IListOfObjects> kept(source->getMutableTextureWraps(1));
    source->clear();
    EXPECT_EQ(nullptr, source->getTextureWraps());
    EXPECT_EQ(90.0f, source->getNormalsAngle());
    EXPECT_EQ(2u, kept->getCount());
    copy->releaseTextureWraps();
    EXPECT_EQ(nullptr, copy->getTextureWraps());
}

TEST(TextureGraphicsAttribute, KeepsTheGraphicsAttributeDefaults)
{
    AttributesSetup setup;
    Owned<ITextureGraphicsAttribute> attribute(vek_createObject<ITextureGraphicsAttribute>());
    // Slot setters refuse here: the call answers 0 and the array stays empty, whereas a drawing
    // attribute grows its array on such a write.
    EXPECT_EQ(0, attribute->setSubImageIDSlot(0, 1));
    EXPECT_EQ(0u, attribute->getSubImageIDSlots().getSize());
    EXPECT_EQ(nullptr, attribute->getMaterialUniform(0));
    EXPECT_EQ(GUID_t{}, attribute->getTexture().getGUID());
    EXPECT_EQ(nullptr, attribute->getMutableDeviceTexture(0));
}

TEST(TextureGraphicsAttribute, TheTexturePathTakesGUIDsOnly)
{
    AttributesSetup setup;
    Owned<ITextureGraphicsAttribute> attribute(vek_createObject<ITextureGraphicsAttribute>());
    // The reference writes through to the attribute's own texture GUID. The caller owns it and
    // must delete it; the changed GUID outlasts it.
    VariableReference* reference = attribute->getVariableReferenceByPath(String("texture"));
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(VEK_VARIABLE_GUID, reference->getType());
    EXPECT_TRUE(reference->changeValueGUID(vek_testGUID(7)));
    delete reference;
    EXPECT_EQ(vek_testGUID(7), attribute->getTexture().getGUID());

    Owned<VariableValue> guid(new VariableValue(VEK_VARIABLE_GUID));
    guid->setValueGUID(vek_testGUID(8));
    // What follows "texture." is ignored, so the GUID is stored just as with the plain path.
    EXPECT_EQ(1, attribute->setVariableValueByPath(String("texture.anything"), guid.get()));
    EXPECT_EQ(vek_testGUID(8), attribute->getTexture().getGUID());

    Owned<VariableValue> text(new VariableValue(VEK_VARIABLE_STRING));
    // Capturing starts right before the refused call, so exactly one line is expected. The refusal
    // leaves GUID 8 from the previous step in place.
    LogCapture log;
    EXPECT_EQ(0, attribute->setVariableValueByPath(String("texture"), text.get()));
    ASSERT_EQ(1u, loggedLines().size());
    EXPECT_EQ("Variable value is not an object guid reference or compatible for texture", loggedLines()[0].m_message);
    EXPECT_EQ("graphics", loggedLines()[0].m_module);
    EXPECT_EQ(vek_testGUID(8), attribute->getTexture().getGUID());
}

TEST(TextureGraphicsAttribute, ClonesTakeTheGUIDButNoObjectsAndWalksSkipZero)
{
    AttributesSetup setup;
    Owned<ITextureGraphicsAttribute> attribute(vek_createObject<ITextureGraphicsAttribute>());
    // A texture GUID still at zero is skipped by the walk, so no entry is made for it.
    HashMultiSet<String, GUID_t> none;
    attribute->collectResourceGUIDReferences(1, none);
    EXPECT_EQ(0u, none.getSize());

    Owned<IDeviceTexture2D> device(vek_createObject<IDeviceTexture2D>());
    Owned<IDeviceTexture2D> bound(vek_createObject<IDeviceTexture2D>());
    attribute->getMutableTexture().setObject(bound.get(), vek_testGUID(3));
    attribute->setDeviceTexture(device.get());
    // Taken after setDeviceTexture, so the number includes the attribute's own reference. An equal
    // count after cloning shows that the clone took none, and count - 1 after clear() shows that
    // exactly one was given back.
    const uint32_t count = device->getReferenceCount();
    Owned<ITextureGraphicsAttribute> clone(dynamic_cast<ITextureGraphicsAttribute*>(attribute->clone()));
    ASSERT_NE(nullptr, clone.get());
    EXPECT_EQ(vek_testGUID(3), clone->getTexture().getGUID());
    EXPECT_EQ(nullptr, clone->getTexture().getObject());
    EXPECT_EQ(nullptr, clone->getMutableDeviceTexture(0));
    EXPECT_EQ(count, device->getReferenceCount());

    HashMultiSet<String, GUID_t> references;
    attribute->collectResourceGUIDReferences(1, references);
    HashMultiSet<String, GUID_t>::iterator textures = references.find(String("Textures"));
    // The iterator is dereferenced next, so a missing key must end the test here.
    ASSERT_NE(references.end(), textures);
    EXPECT_TRUE(textures->m_values.contains(vek_testGUID(3)));
    HashMap<GUID_t, GUID_t> map;
    // The walk looks up the current GUID as key: 3 becomes 4. The bound object is left as it was,
    // so GUID and object are replaced independently.
    map.insert(vek_testGUID(3), vek_testGUID(4));
    attribute->replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(vek_testGUID(4), attribute->getTexture().getGUID());
    EXPECT_EQ(bound.get(), attribute->getTexture().getObject());

    attribute->clear();
    EXPECT_EQ(count - 1, device->getReferenceCount());
    EXPECT_EQ(GUID_t{}, attribute->getTexture().getGUID());
}

}  // namespace test_drawing_mesh_texture_attributes
