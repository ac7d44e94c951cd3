// The size of the image that a drawing attribute's material shows: the
// texture of the node or of the attribute's slot, the whole texture or one
// of its atlas rectangles, and the found and missing flags.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_graphics/context/vek_test_graphics_context_fixture.h"

namespace vek_test {
namespace {

// Stands for "no slot" in an attributeSlot and for "no sub-image" in a static value.
// AtlasWithoutSubImage leaves it in both places and gets the whole 20 x 10 texture.
constexpr uint32_t kExtentsNoSlot = 0xFFFFFFFEu;

// An initialised context, a drawing attribute whose material reference is
// resolved to an empty material, and two textures of 20 x 10 (with the
// atlas rectangles 4 x 3 and 6 x 5) and 30 x 7, and an object that is no
// texture.
class ImageExtentsScene {
public:
    ImageExtentsScene()
        : m_attribute(vek_createObject<vek::IDrawingAttribute>()),
          m_material(vek_createObject<vek::IMaterial>()),
          m_atlas(vek_createObject<vek::IImageTexture2D>()),
          m_plain(vek_createObject<vek::IImageTexture2D>()),
          m_notATexture(vek_createObject<vek::IDrawingAttribute>())
    {
        // The cases start from a resolved reference because one that carries only a GUID makes the
        // query report the material as missing, as MaterialWaitingForItsGUID shows.
        resolve(m_attribute->getMutableMaterial(), m_material.get());
        m_atlas->initImageData(20, 10, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_RGBA_32, 0);
        // Rectangle 0 is 4 x 3 and rectangle 1 is 6 x 5. No two sizes in the scene are equal, so
        // the extents alone tell which texture or rectangle was chosen.
        m_atlas->pushBackTextureAtlasRect(vek::Rect<int>(0, 0, 4, 3));
        m_atlas->pushBackTextureAtlasRect(vek::Rect<int>(4, 0, 6, 5));
        m_plain->initImageData(30, 7, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_RGBA_32, 0);
    }

    // Holds p_object as a resolved reference (as the engine leaves it).
    static void resolve(vek::ObjectGUIDReference& p_reference, vek::IObject* p_object)
    {
        // The flag is cleared after setObject, so it ends at 0 whatever setObject does to it.
        p_reference.setObject(p_object, p_object->getGUID());
        p_reference.setGUIDSet(0);
    }

    // A new image-texture node in the material's node map, with its texture
    // slot and sub-image as given (its own texture reference left empty).
    vek::IImageTexture2DMaterialNode* addImageNode(uint32_t p_textureSlot, uint32_t p_subImage,
                                                   uint32_t p_subImageSlot)
    {
        vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
        node->getMutableTexture().attributeSlot = p_textureSlot;
        node->getMutableSubImageID().staticValue = p_subImage;
        node->getMutableSubImageID().attributeSlot = p_subImageSlot;
        // Nodes are appended, so the order of the calls is the order of the map.
        // FirstNodeWithATextureDecides depends on that.
        m_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        // The map keeps the node alive from here on. The returned pointer is borrowed: callers
        // must not release it, and it is good only while the map holds the node.
        node->release();
        return node;
    }

    // A node showing p_texture through its own reference.
    vek::IImageTexture2DMaterialNode* addTextureNode(vek::IObject* p_texture, uint32_t p_subImage = kExtentsNoSlot,
                                                     uint32_t p_subImageSlot = kExtentsNoSlot)
    {
        // Without a texture slot the node falls back on its own reference, which is filled in
        // next.
        vek::IImageTexture2DMaterialNode* node = addImageNode(kExtentsNoSlot, p_subImage, p_subImageSlot);
        resolve(node->getMutableTexture().staticValue, p_texture);
        return node;
    }

    // Texture slot p_slot of the attribute, resolved to p_texture.
    void setTextureSlot(uint32_t p_slot, vek::IObject* p_texture, bool p_resolved = true)
    {
        // The slot first gets the GUID alone; with p_resolved false it stays that way. A failed
        // ASSERT leaves only this function, not the case that called it.
        ASSERT_TRUE(m_attribute->setTextureSlot(p_slot, vek::ObjectGUIDReference(nullptr, p_texture->getGUID())));
        // Indexing m_data by p_slot relies on the slot having just been accepted above, so this
        // cannot move before the ASSERT.
        if (p_resolved) {
            // The slots are resolved in place by whoever binds them.
            resolve(const_cast<vek::ObjectGUIDReference&>(m_attribute->getTextureSlots().m_data[p_slot]), p_texture);
        }
    }

    Owned<vek::IDrawingAttribute> m_attribute;
    Owned<vek::IMaterial> m_material;
    Owned<vek::IImageTexture2D> m_atlas;
    Owned<vek::IImageTexture2D> m_plain;
    Owned<vek::IDrawingAttribute> m_notATexture;
};

// One row of the table. m_arrange prepares a fresh scene, m_useAttribute false passes a null
// attribute, and the rest is the expected answer. The return value has no field because it is true
// in every row.
struct ExtentsCase {
    const char* m_name;
    std::function<void(ImageExtentsScene&)> m_arrange;
    bool m_useAttribute;
    bool m_found;
    bool m_missing;
    // A size of -1 x -1 means that the call must leave the caller's extents alone, since the test
    // starts them at that value.
    float m_width;
    float m_height;
};

// GraphicsContextFixture already is a ::testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ImageExtentsContextTest : public GraphicsContextFixture, public ::testing::WithParamInterface<ExtentsCase> {};

TEST_P(ImageExtentsContextTest, FindsTheImageSize)
{
    const ExtentsCase& c = GetParam();
    initializeContext();
    ImageExtentsScene scene;
    c.m_arrange(scene);
    vek::RectSize<float> extents(-1.0f, -1.0f);
    // The flags start at found and not missing, so a row that expects the opposite passes only if
    // the call writes them.
    bool_t found = 1;
    bool_t missing = 0;
    // True says only that the query was allowed in this state. Whether an image was found is told
    // by the flag, so NullAttribute also returns true.
    EXPECT_TRUE(context().calculateImageExtents(c.m_useAttribute ? scene.m_attribute.get() : nullptr, extents,
                                                found, &missing));
    EXPECT_EQ(c.m_found, found != 0);
    EXPECT_EQ(c.m_missing, missing != 0);
    EXPECT_EQ(c.m_width, extents.width);
    EXPECT_EQ(c.m_height, extents.height);
    // The answer must come from the attribute and its material alone: no log line and no device
    // call, not even when something is missing.
    EXPECT_EQ(0u, lineCount());
    EXPECT_TRUE(device().names().empty());
}

void extentsNothing(ImageExtentsScene&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageExtentsContextTest,
    ::testing::Values(
        ExtentsCase{"NullAttribute", extentsNothing, false, false, false, -1, -1},
        ExtentsCase{"MaterialWaitingForItsGUID",
                    [](ImageExtentsScene& s) {
                        s.m_attribute->setMaterial(vek::GUIDReference<vek::IMaterial>(nullptr, s.m_material->getGUID()));
                    },
                    true, false, true, -1, -1},
        ExtentsCase{"MaterialWithoutNodes", extentsNothing, true, false, true, -1, -1},
        ExtentsCase{"NoImageNode",
                    [](ImageExtentsScene& s) {
                        // A map that holds only nodes of another kind is missing nothing, whereas
                        // the empty map of MaterialWithoutNodes sets the missing flag.
                        vek::IColorRGBAMaterialNode* node = vek_createObject<vek::IColorRGBAMaterialNode>();
                        s.m_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
                        node->release();
                    },
                    true, false, false, -1, -1},
        ExtentsCase{"WholeTexture", [](ImageExtentsScene& s) { s.addTextureNode(s.m_plain.get()); }, true, true, false,
                    30, 7},
        ExtentsCase{"AtlasRectangleOfTheStaticSubImage",
                    [](ImageExtentsScene& s) { s.addTextureNode(s.m_atlas.get(), 1); }, true, true, false, 6, 5},
        ExtentsCase{"AtlasWithoutSubImage", [](ImageExtentsScene& s) { s.addTextureNode(s.m_atlas.get()); }, true,
                    true, false, 20, 10},
        ExtentsCase{"SubImageBeyondTheAtlas", [](ImageExtentsScene& s) { s.addTextureNode(s.m_atlas.get(), 2); }, true,
                    true, false, 20, 10},
        ExtentsCase{"SubImageFromTheAttributeSlot",
                    [](ImageExtentsScene& s) {
                        // Slot 1 names sub-image 0, which wins over the node's static value 1, so
                        // the result is 4 x 3 and not 6 x 5. A slot that does not exist does not
                        // fall back to the static value: SubImageSlotBeyondTheAttributeSlots gets
                        // the whole 20 x 10.
                        ASSERT_TRUE(s.m_attribute->setSubImageIDSlot(1, 0));
                        s.addTextureNode(s.m_atlas.get(), 1, 1);
                    },
                    true, true, false, 4, 3},
        ExtentsCase{"SubImageSlotBeyondTheAttributeSlots",
                    [](ImageExtentsScene& s) { s.addTextureNode(s.m_atlas.get(), 1, 3); }, true, true, false, 20, 10},
        ExtentsCase{"TextureFromTheAttributeSlot",
                    [](ImageExtentsScene& s) {
                        // The node's own reference stays empty, so 30 x 7 can only come from the
                        // attribute's slot.
                        s.setTextureSlot(1, s.m_plain.get());
                        s.addImageNode(1, kExtentsNoSlot, kExtentsNoSlot);
                    },
                    true, true, false, 30, 7},
        ExtentsCase{"TextureSlotBeyondTheAttributeSlots",
                    [](ImageExtentsScene& s) {
                        // Only slot 0 is filled while the node asks for slot 1. A slot out of
                        // range counts as no texture, not as a missing one.
                        s.setTextureSlot(0, s.m_plain.get());
                        s.addImageNode(1, kExtentsNoSlot, kExtentsNoSlot);
                    },
                    true, false, false, -1, -1},
        ExtentsCase{"TextureSlotNotResolved",
                    [](ImageExtentsScene& s) {
                        // Here the slot exists but holds a GUID without its object, which does set
                        // the missing flag.
                        s.setTextureSlot(0, s.m_plain.get(), false);
                        s.addImageNode(0, kExtentsNoSlot, kExtentsNoSlot);
                    },
                    true, false, true, -1, -1},
        ExtentsCase{"TextureThatIsNotAnImageTexture",
                    [](ImageExtentsScene& s) { s.addTextureNode(s.m_notATexture.get()); }, true, false, false, -1, -1},
        ExtentsCase{"FirstNodeWithATextureDecides",
                    [](ImageExtentsScene& s) {
                        // The first node has no texture: it sets the missing flag but does not
                        // stop the search. The second gives rectangle 0, 4 x 3, and the third,
                        // which would give 30 x 7, no longer counts. Found and missing are
                        // therefore both set.
                        s.addImageNode(kExtentsNoSlot, kExtentsNoSlot, kExtentsNoSlot);
                        s.addTextureNode(s.m_atlas.get(), 0);
                        s.addTextureNode(s.m_plain.get());
                    },
                    true, true, true, 4, 3}),
    [](const ::testing::TestParamInfo<ExtentsCase>& p_info) { return std::string(p_info.param.m_name); });

using ImageExtentsRefusalTest = GraphicsContextFixture;

TEST_F(ImageExtentsRefusalTest, ImageExtentsAreRefusedBeforeInitialisationAndDuringAFrame)
{
    // The same valid scene serves all three calls, so the two refusals can come only from the
    // state of the context.
    ImageExtentsScene scene;
    scene.addTextureNode(scene.m_plain.get());
    vek::RectSize<float> extents(-1.0f, -1.0f);
    bool_t found = 1;
    EXPECT_FALSE(context().calculateImageExtents(scene.m_attribute.get(), extents, found, nullptr));
    EXPECT_FALSE(found);
    EXPECT_EQ(1u, warnings("This graphics context has not been initialized yet"));

    initializeContext();
    ASSERT_TRUE(context().beginFrameRendering(vek::ColorRGBA<float>(), 1.0f));
    // The first refusal cleared the flag; it is set again to show that the second one clears it
    // too.
    found = 1;
    EXPECT_FALSE(context().calculateImageExtents(scene.m_attribute.get(), extents, found, nullptr));
    EXPECT_FALSE(found);
    EXPECT_EQ(1u, warnings("Unable to calculate image extents during frame rendering"));
    // Neither refusal has written the extents.
    EXPECT_EQ(-1.0f, extents.width);

    context().endFrameRendering(0);
    EXPECT_TRUE(context().calculateImageExtents(scene.m_attribute.get(), extents, found, nullptr));
    EXPECT_TRUE(found);
    EXPECT_EQ(30.0f, extents.width);
}

}  // namespace
}  // namespace vek_test
