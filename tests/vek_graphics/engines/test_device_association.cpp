// Texture, material and uniform references of graphics attributes turned
// into the context's device textures, materials and uniform buffers: the
// lookups and their messages, the shared maps of the handler, slot growth,
// discarding, and uniform buffers that follow the GUI theme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_image_texture_1d.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"

namespace test_device_association {

using namespace vek;
using namespace vek_test;

// An iteration in progress on the fixture's engine.
class DeviceAssociationTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown. A test that
    // ends the iteration itself has to begin another one, because TearDown ends whichever is open.
    void SetUp() override { ASSERT_TRUE(engine().beginIteration()); }
    void TearDown() override { engine().endIteration(); }

    GraphicsEngine3D& engine() { return m_fixture.engine(); }
    RecordingGraphicsDevice& device() { return m_fixture.device(); }

    // A texture attribute (count 0) naming p_guid.
    static ITextureGraphicsAttribute* textureAttribute(const GUID_t& p_guid)
    {
        // The caller gets the creation reference and has to release the attribute. Only the GUID
        // is filled in; the object and the device texture come from a later update by the engine.
        ITextureGraphicsAttribute* attribute = vek_createObject<ITextureGraphicsAttribute>();
        GUIDReference<ITexture> reference;
        reference.setGUID(p_guid);
        attribute->setTexture(reference);
        return attribute;
    }

    IHashMapOfObjects<IObject*>* deviceTextures() { return m_fixture.m_handler->getDeviceTextures(); }
    IHashMapOfObjects<IObject*>* deviceMaterials() { return m_fixture.m_handler->getDeviceMaterials(); }

    GraphicsEngine3DFixture m_fixture;
};

TEST_F(DeviceAssociationTest, TextureLookupsAndTheirMessages)
{
    // A zero GUID resolves to nothing without a word, every time.
    ITextureGraphicsAttribute* empty = textureAttribute(GUID_t());
    loggedLines().clear();
    // The second pass starts from the reference as the first one left it, so a lookup that altered
    // the empty reference would show here.
    for (int time = 0; time < 2; ++time) {
        engine().updateTextureAssociatedToAttribute(empty, "empty");
        EXPECT_EQ(nullptr, empty->getTexture().getObject());
    }
    EXPECT_TRUE(graphicsWarnings().empty());
    empty->release();

    GUID_t missing = GUID_t();
    // Bytes are printed in order, two hex digits each, so 0x2f in byte 1 appears as the third and
    // fourth digits: 002f0000.
    missing.m_bytes[1] = 0x2f;
    ITextureGraphicsAttribute* lost = textureAttribute(missing);
    engine().updateTextureAssociatedToAttribute(lost, "lost");
    EXPECT_EQ(std::vector<std::string>({"System texture with guid:002f0000-0000-0000-0000-000000000000 cannot be "
                                        "found in textures category. Cannot set the device texture for lost"}),
              graphicsWarnings());
    lost->release();

    // Two textures of one GUID: the earlier category of the list wins.
    IResourcesPack* second = vek_createObject<IResourcesPack>();
    // This category sits in a pack appended behind the fixture's own, which puts it later in the
    // search order. It is still used after its release below, so it relies on the pack keeping it
    // alive.
    IResourcesCategory* later = vek_createObject<IResourcesCategory>();
    later->setName(String("Textures"));
    second->insertCategory(later);
    later->release();
    m_fixture.m_handler->getMutableResourcesPacks(0)->pushBack(second);
    second->release();
    // The list of packs has changed, so the iteration is restarted before the next lookup, which
    // leaves one open for TearDown.
    engine().endIteration();
    ASSERT_TRUE(engine().beginIteration());
    IImageTexture2D* first = vek_createObject<IImageTexture2D>();
    IImageTexture2D* shadowed = vek_createObject<IImageTexture2D>();
    HashMap<GUID_t, GUID_t> renaming;
    // Two separately created textures have different GUIDs. Mapping the GUID of shadowed to that
    // of first is what produces the duplicate.
    renaming.insert(shadowed->getGUID(), first->getGUID());
    shadowed->replaceGUIDsWhereAvailable(0, renaming);
    ASSERT_EQ(first->getGUID(), shadowed->getGUID());
    // The texture expected to lose is added first, so the order of insertion cannot be what
    // decides the result; only the position of the category can.
    ASSERT_EQ(1, later->pushBackResource(shadowed));
    ASSERT_EQ(1, m_fixture.m_textures->pushBackResource(first));
    shadowed->release();
    first->release();
    // Both textures were released above, so from here on they live through the references of their
    // categories.
    ITextureGraphicsAttribute* found = textureAttribute(first->getGUID());
    engine().updateTextureAssociatedToAttribute(found, "found");
    EXPECT_EQ(static_cast<IObject*>(first), found->getTexture().getObject());
    found->release();
}

// Only an ImageTexture2D gets a device texture; it is shared through the
// handler's map and refreshed when the texture changes.
TEST_F(DeviceAssociationTest, DeviceTexturesAreSharedAndRefreshed)
{
    IImageTexture1D* line = vek_createObject<IImageTexture1D>();
    ASSERT_EQ(1, m_fixture.m_textures->pushBackResource(line));
    line->release();
    ITextureGraphicsAttribute* other = textureAttribute(line->getGUID());
    // A 1D texture is still found and stored as the object of the reference; only the device side
    // stays empty, with no creation call made.
    engine().updateTextureAssociatedToAttribute(other, "line");
    EXPECT_EQ(static_cast<IObject*>(line), other->getTexture().getObject());
    EXPECT_EQ(nullptr, other->getMutableDeviceTexture(0));
    EXPECT_EQ(0u, device().count("createDeviceImageTexture2D"));
    other->release();

    IImageTexture2D* texture = m_fixture.addTexture();
    ITextureGraphicsAttribute* a = textureAttribute(texture->getGUID());
    ITextureGraphicsAttribute* b = textureAttribute(texture->getGUID());
    engine().updateTextureAssociatedToAttribute(a, "a");
    engine().updateTextureAssociatedToAttribute(b, "b");
    // Two attributes name the same texture, yet one creation call is recorded: the second update
    // takes the device texture which the first one put in the map.
    EXPECT_EQ(1u, device().count("createDeviceImageTexture2D"));
    IDeviceTexture* shared = a->getMutableDeviceTexture(0);
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, b->getMutableDeviceTexture(0));
    ASSERT_NE(nullptr, deviceTextures());
    EXPECT_TRUE(deviceTextures()->contains(static_cast<IObject*>(texture)));
    EXPECT_FALSE(shared->isChanged());

    // Kept while unchanged; a changed texture is resolved again and uploaded.
    engine().updateTextureAssociatedToAttribute(a, "a");
    EXPECT_EQ(0u, device().count("updateImageTexture2D"));
    // Marking the source texture is enough to trigger the upload. The update also clears the mark,
    // otherwise each later update would upload again.
    texture->setChanged(1);
    engine().updateTextureAssociatedToAttribute(a, "a");
    EXPECT_EQ(1u, device().count("updateImageTexture2D"));
    EXPECT_FALSE(texture->isChanged());

    // Discarded: the next update drops the object, the device texture and the
    // map entry and reports the change; the GUID is resolved again after.
    texture->setFlagged();
    IDeviceTexture* before = shared;
    bool_t changed = 0;
    // The engine receives the address of this local pointer and sets it to null. The attribute's
    // own device texture is not passed in, which is why it is cleared separately further down.
    IDeviceTexture* held = a->getMutableDeviceTexture(1);
    engine().updateDeviceTextureAssociatedToReference(a->getMutableTexture(), &held, &changed, "a");
    EXPECT_EQ(1, changed);
    EXPECT_EQ(nullptr, held);
    EXPECT_EQ(nullptr, a->getTexture().getObject());
    // Dropping takes two passes. The first loses the object but keeps the GUID, so the next update
    // still has something to look up; that one finds the texture discarded and unsets the GUID as
    // well.
    EXPECT_TRUE(a->getTexture().isGUIDSet());
    EXPECT_FALSE(deviceTextures()->contains(static_cast<IObject*>(texture)));
    (void)before;
    a->setDeviceTexture(nullptr);
    loggedLines().clear();
    engine().updateTextureAssociatedToAttribute(a, "a");
    EXPECT_EQ(nullptr, a->getTexture().getObject());
    EXPECT_FALSE(a->getTexture().isGUIDSet());
    a->release();
    b->release();
}

// Texture slots are updated in place and the device-texture array grows by
// appending, nulls included.
TEST_F(DeviceAssociationTest, TextureSlotsGrowByAppending)
{
    IMaterial* material = m_fixture.addMaterial();
    IImageTexture2D* first = m_fixture.addTexture();
    IImageTexture2D* third = m_fixture.addTexture();
    IMeshGraphicsAttribute* attribute = GraphicsEngine3DFixture::newMeshAttribute(material);
    ObjectGUIDReference slot;
    slot.setGUID(first->getGUID());
    attribute->setTextureSlot(0, slot);
    slot.setGUID(GUID_t());
    // The zero GUID leaves a gap between two real textures. If nulls were skipped, the third
    // texture would move to index 1 and no longer match its slot.
    attribute->setTextureSlot(1, slot);
    slot.setGUID(third->getGUID());
    attribute->setTextureSlot(2, slot);
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(attribute, "slots"));
    const Array<IDeviceTexture*>& textures = attribute->getDeviceTextures();
    ASSERT_EQ(3u, textures.getSize());
    EXPECT_NE(nullptr, textures.m_data[0]);
    EXPECT_EQ(nullptr, textures.m_data[1]);
    EXPECT_NE(nullptr, textures.m_data[2]);
    IDeviceTexture* kept = textures.m_data[0];
    // Repeating the update must reuse the entries: a size of 6 would mean that the slots were
    // appended again, and a different pointer that the device texture was made anew.
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(attribute, "slots"));
    ASSERT_EQ(3u, attribute->getDeviceTextures().getSize());
    EXPECT_EQ(kept, attribute->getDeviceTextures().m_data[0]);

    // The device material is made once and shared through the handler.
    EXPECT_EQ(1u, device().count("createDeviceMaterial"));
    IDeviceMaterial* deviceMaterial = attribute->getMutableDeviceMaterial(0);
    ASSERT_NE(nullptr, deviceMaterial);
    EXPECT_TRUE(deviceMaterials()->contains(static_cast<IObject*>(material)));
    EXPECT_FALSE(deviceMaterial->isChanged());
    // A changed device material is rebuilt from the material.
    deviceMaterial->setChanged(1);
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(attribute, "slots"));
    EXPECT_EQ(1u, device().count("updateDeviceMaterial"));
    EXPECT_FALSE(deviceMaterial->isChanged());
    // A failed update is the one false result.
    deviceMaterial->setChanged(1);
    // This makes the recording device report failure for the update. It is set back to 1 right
    // after the call, so that the remaining steps do not fail for the same reason.
    device().m_updateResult = 0;
    loggedLines().clear();
    EXPECT_EQ(0, engine().updateMaterialAssociatedToAttribute(attribute, "slots"));
    device().m_updateResult = 1;
    ASSERT_EQ(1u, graphicsWarnings().size());
    // The message goes on with a pointer value that differs between runs, so only its beginning is
    // compared.
    EXPECT_EQ(0u, graphicsWarnings()[0].find("Unable to update device material:0x"));

    // Discarded: the next resolution drops the device material from the map
    // and the attribute.
    attribute->getMutableMaterial().setGUIDSet(1);
    material->setFlagged();
    // The failed update may have left the change mark set. Clearing it keeps a rebuild out of this
    // step, so what follows comes from the discarded material alone.
    deviceMaterial->setChanged(0);
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(attribute, "slots"));
    EXPECT_EQ(nullptr, attribute->getMutableDeviceMaterial(0));
    EXPECT_FALSE(deviceMaterials()->contains(static_cast<IObject*>(material)));
    EXPECT_EQ(nullptr, attribute->getMaterial().getObject());
    attribute->release();
}

// A changed (not discarded) node texture counts as changed and leaves the
// removed flag as it was.
TEST_F(DeviceAssociationTest, MaterialTexturesChangedOrRemoved)
{
    IMaterial* material = m_fixture.addMaterial();
    IImageTexture2D* texture = m_fixture.addTexture();
    IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
    // Only the GUID is set, so the node's texture has no object until
    // updateTexturesAssociatedToMaterial resolves it. The first query below therefore runs on an
    // unresolved reference and must answer 0.
    node->getMutableTexture().staticValue.setGUID(texture->getGUID());
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    node->release();
    bool_t removed = 0;
    EXPECT_EQ(0, engine().isMaterialTextureChanged(material, &removed));
    engine().updateTexturesAssociatedToMaterial(material);
    // The node was released after being put in the material's map and is reached here through the
    // reference held by that map.
    EXPECT_EQ(static_cast<IObject*>(texture), node->getTexture().staticValue.getObject());
    EXPECT_EQ(1u, device().count("createDeviceImageTexture2D"));
    EXPECT_EQ(0, engine().isMaterialTextureChanged(material, &removed));
    texture->setChanged(1);
    EXPECT_EQ(1, engine().isMaterialTextureChanged(material, &removed));
    EXPECT_EQ(0, removed);
    texture->setFlagged();
    // The removed flag is optional, and a null pointer must not alter the answer. Since this call
    // cannot write to removed, the variable is still 0 until the next call sets it.
    EXPECT_EQ(1, engine().isMaterialTextureChanged(material, nullptr));
    EXPECT_EQ(1, engine().isMaterialTextureChanged(material, &removed));
    EXPECT_EQ(1, removed);
    IMaterial* bare = m_fixture.addMaterial();
    // A material without texture nodes has nothing that could have changed, so the answer is 0.
    EXPECT_EQ(0, engine().isMaterialTextureChanged(bare, &removed));
}

// Attributes sharing a material: a texture of the material changed between
// iterations is uploaded once, at the first attribute of the next one.
TEST_F(DeviceAssociationTest, SharedMaterialTexturesRefreshOncePerIteration)
{
    IMaterial* material = m_fixture.addMaterial();
    IImageTexture2D* texture = m_fixture.addTexture();
    IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
    node->getMutableTexture().staticValue.setGUID(texture->getGUID());
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    node->release();
    IMeshGraphicsAttribute* first = GraphicsEngine3DFixture::newMeshAttribute(material);
    IMeshGraphicsAttribute* second = GraphicsEngine3DFixture::newMeshAttribute(material);
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(first, "first"));
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(second, "second"));
    EXPECT_EQ(1u, device().count("createDeviceMaterial"));
    EXPECT_EQ(1u, device().count("createDeviceImageTexture2D"));
    for (int iteration = 0; iteration < 2; ++iteration) {
        engine().endIteration();
        // The mark is set while no iteration is open, so both attributes meet the changed texture
        // within the same iteration.
        texture->setChanged(1);
        ASSERT_TRUE(engine().beginIteration());
        EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(first, "first"));
        EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(second, "second"));
        // The device's count adds up over the whole test: 1 after the first pass and 2 after the
        // second. If the second attribute uploaded the texture as well, the first pass would
        // already give 2.
        EXPECT_EQ(iteration + 1u, device().count("updateImageTexture2D"));
        EXPECT_FALSE(texture->isChanged());
    }
    first->release();
    second->release();
}

// Uniform buffers are rewritten when their uniforms changed; those with a
// GUI colour also when the theme moved.
TEST_F(DeviceAssociationTest, UniformBuffersFollowTheTheme)
{
    IMaterial* material = m_fixture.addMaterial();
    IMeshGraphicsAttribute* themed = GraphicsEngine3DFixture::newMeshAttribute(material);
    themed->insertMaterialUniform(0, vek_createVariableValueGuiColor(String("tint"), GuiColor()));
    IMeshGraphicsAttribute* plain = GraphicsEngine3DFixture::newMeshAttribute(material);
    plain->insertMaterialUniform(0, vek_createVariableValueFloat(String("gain"), 2.0f));
    // Both attributes are updated at each step, so the counts show which of the two buffers
    // reacted and not merely that one did.
    auto update = [&]() {
        EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(themed, "themed"));
        EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(plain, "plain"));
    };
    update();
    // The attributes share a material, but uniform buffers belong to the attribute, hence two
    // creations.
    EXPECT_EQ(2u, device().count("createDeviceUniformBuffer"));
    update();
    EXPECT_EQ(0u, device().count("updateDeviceUniformBuffer"));
    // The palette being set is the one already in use. The themed buffer must be rewritten all the
    // same, so setting a palette counts as a move of the theme even when its colours are equal.
    m_fixture.m_context->setThemePalette(m_fixture.m_context->getThemePalette());
    update();
    // A fatal check is needed here, because the result of find() is dereferenced just below.
    ASSERT_EQ(1u, device().count("updateDeviceUniformBuffer"));
    // The count alone does not tell the buffers apart; the recorded object proves that the
    // rewritten one is that of the themed attribute.
    EXPECT_EQ(static_cast<const void*>(themed->getMutableDeviceUniformBuffer(0)),
              device().find("updateDeviceUniformBuffer")->m_object);
    // No theme change is involved this time: the plain attribute's uniforms are marked directly,
    // which adds one rewrite to the one already counted.
    plain->getMutableMaterialUniforms(0)->setChanged(1);
    update();
    EXPECT_EQ(2u, device().count("updateDeviceUniformBuffer"));
    themed->release();
    plain->release();
}

// A material reference resolved through a dynamic resource holds the
// content; the dynamic resource's GUID is not recorded as used.
TEST_F(DeviceAssociationTest, DynamicMaterialResolvesToItsContent)
{
    IDynamicResource* dynamic = vek_createObject<IDynamicResource>();
    IMaterial* content = vek_createObject<IMaterial>();
    dynamic->setResource(content);
    content->release();
    ASSERT_EQ(1, m_fixture.m_materials->pushBackResource(dynamic));
    dynamic->release();
    IMeshGraphicsAttribute* attribute = vek_createObject<IMeshGraphicsAttribute>();
    GUIDReference<IMaterial> reference;
    // The reference names the dynamic resource and not the material inside it, so the lookup has
    // to step through to the content, which is what the attribute ends up holding.
    reference.setGUID(dynamic->getGUID());
    attribute->setMaterial(reference);
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(attribute, "dynamic"));
    EXPECT_EQ(static_cast<IObject*>(content), attribute->getMaterial().getObject());
    EXPECT_NE(nullptr, attribute->getMutableDeviceMaterial(0));
    EXPECT_FALSE(engine().m_usedDynamicResources.contains(dynamic->getGUID()));

    // Missing materials and the missing category say so.
    GUID_t missing = GUID_t();
    // Byte 15 is the last one, so it is printed as the final two digits of the GUID in the
    // message.
    missing.m_bytes[15] = 0x7e;
    reference.setGUID(missing);
    attribute->setMaterial(reference);
    loggedLines().clear();
    // A material that cannot be found is not a failure: the result stays 1, while the device
    // material left from the dynamic resource is dropped.
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(attribute, "lost"));
    EXPECT_EQ(nullptr, attribute->getMutableDeviceMaterial(0));
    // With the category gone and the iteration restarted, the same reference now fails one step
    // earlier, which gives a different message.
    m_fixture.m_pack->removeCategory(String("Materials"));
    engine().endIteration();
    ASSERT_TRUE(engine().beginIteration());
    EXPECT_EQ(1, engine().updateMaterialAssociatedToAttribute(attribute, "lost"));
    // The log is not cleared between the two updates, so both warnings are expected here, in the
    // order in which they were raised.
    EXPECT_EQ(std::vector<std::string>(
                  {"System material with guid:00000000-0000-0000-0000-00000000007e cannot be found in materials "
                   "category on current resource. Cannot set the device material for lost",
                   "There is no materials category on current resources packs. Cannot set the device material for "
                   "lost"}),
              graphicsWarnings());
    attribute->release();
}

}  // namespace test_device_association
