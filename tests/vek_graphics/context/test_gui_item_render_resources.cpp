// The render resources of GUI item visuals on the recording device: the
// flat-colour material, the colour cache (signed zeros, NaN, first-in
// first-out), the built-in shapes, objects of another device and retries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/gui_visuals/vek_gui_item_render_resources.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace test_gui_item_render_resources {

using namespace vek;
using namespace vek_test;

namespace {

// The recording device keeping a copy of every shape it makes a path buffer
// from; on request its device materials, uniform buffers or path buffers
// report another device (and it keeps a reference on each, to check that
// the resources gave theirs back).
class ResourcesDevice : public RecordingGraphicsDevice {
public:
    // The references taken in keepForeign are dropped here, so the foreign objects live as long as
    // the device and a test can still read their counts after the resources have let go of them.
    ~ResourcesDevice() override
    {
        for (IObject* object : m_foreignObjects) {
            object->release();
        }
    }

    IDeviceMaterial* createDeviceMaterial(IMaterial* p_material,
                                          const IHashMapOfObjects<IObject*>* p_resources) override
    {
        IDeviceMaterial* made = RecordingGraphicsDevice::createDeviceMaterial(p_material, p_resources);
        // The base class makes and records the object first; only then is it moved to the other
        // device. The call log therefore looks like that of a normal creation, and a null from a
        // refused creation passes through untouched.
        if (made != nullptr && m_foreignMaterial) {
            made->setGraphicsDevice(m_otherDevice);
            keepForeign(made);
        }
        return made;
    }

    IDeviceUniformBuffer* createDeviceUniformBuffer(IUniformBuffer* p_buffer,
                                                    const IUniformBufferDescriptor* p_descriptor) override
    {
        IDeviceUniformBuffer* made = RecordingGraphicsDevice::createDeviceUniformBuffer(p_buffer, p_descriptor);
        if (made != nullptr && m_foreignUniformBuffer) {
            made->setGraphicsDevice(m_otherDevice);
            keepForeign(made);
        }
        return made;
    }

    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect) override
    {
        // The copy is taken before the base call, so a creation that is then refused still adds an
        // entry. A shape that is not a Path2D<float> adds an empty path, which keeps the entries
        // in step with the calls.
        const Path2D<float>* path = dynamic_cast<const Path2D<float>*>(p_shape);
        m_shapes.push_back(path != nullptr ? *path : Path2D<float>());
        IDevicePathBuffer* made = RecordingGraphicsDevice::createDevicePathBufferFromShape2D(p_shape, p_rect);
        if (made != nullptr && m_foreignPathBuffer) {
            made->setGraphicsDevice(m_otherDevice);
            keepForeign(made);
        }
        return made;
    }

    // Borrowed, with no reference taken here. The fixture points it at the device of its own
    // setup, which outlives this one.
    IGraphicsDevice* m_otherDevice = nullptr;
    bool m_foreignMaterial = false;
    bool m_foreignUniformBuffer = false;
    bool m_foreignPathBuffer = false;
    // One entry for each path buffer request that reached the device, in call order; a test clears
    // it when it wants index 0 to be its own shape.
    std::vector<Path2D<float>> m_shapes;
    std::vector<IObject*> m_foreignObjects;

private:
    // Adds a reference of the device's own next to the one handed to the caller. When the
    // resources reject the object and release it, this one keeps it readable instead of letting it
    // be destroyed.
    void keepForeign(IObject* p_object)
    {
        p_object->addRef();
        m_foreignObjects.push_back(p_object);
    }
};

// Each test gets fresh resources on a context driven by the recording device. The counters are
// shared by all requests of one test, so their expected values are running totals.
class GuiItemRenderResourcesTest : public ::testing::Test {
protected:
    // Order matters: the log is cleared after initialize so that calls made by the context do not
    // count, and both reference counts are read before the resources exist, so they are the values
    // to return to once the resources are gone. EXPECT is used because ASSERT cannot return from a
    // constructor.
    GuiItemRenderResourcesTest() : m_device(new ResourcesDevice()), m_context(vek_createObject<IGraphicsContext>())
    {
        m_device->m_otherDevice = &m_setup.device();
        m_context->setDevice(m_device);
        EXPECT_TRUE(m_context->initialize(nullptr, GraphicsDeviceSettings()));
        m_device->clearCalls();
        m_contextCount = m_context->getReferenceCount();
        m_deviceCount = m_device->getReferenceCount();
        m_resources = new GuiItemRenderResources2D(m_context);
    }
    // The resources go first, while the context and device they work with are still held by the
    // fixture.
    ~GuiItemRenderResourcesTest() override
    {
        destroyResources();
        m_context->release();
        m_device->release();
    }

    // A test may call this early to look at what is left behind; the pointer is then null and the
    // call from the destructor does nothing.
    void destroyResources()
    {
        if (m_resources != nullptr) {
            m_resources->release();
            m_resources = nullptr;
        }
    }

    // The attribute comes back with a reference for the caller, on a hit as well as on a miss, so
    // each non-null result needs its own release.
    IDrawingAttribute* colorAttribute(float p_r, float p_g, float p_b, float p_a)
    {
        return m_resources->getColorAttribute(ColorRGBA<float>(p_r, p_g, p_b, p_a), &m_counters);
    }

    // Declared first and so destroyed last: its device is the one the foreign objects are moved
    // to, and it must still exist when the recording device releases them.
    GraphicsContextSetup m_setup;
    ResourcesDevice* m_device;
    IGraphicsContext* m_context;
    uint32_t m_contextCount = 0;
    uint32_t m_deviceCount = 0;
    GuiItemRenderResources2D* m_resources = nullptr;
    GuiRenderCounters m_counters;
};

// A closed polygon in the 10 by 10 box, as a shape of the resources is
// compared.
Path2D<float> resourcesPolygon(const std::vector<float>& p_points)
{
    Path2D<float> path(vek_makeExtVector2(0.0f, 0.0f), 10.0f, 10.0f);
    // The points are a flat list of x, y pairs, so an even number of values and at least one pair
    // are needed. {2, 1, 8, 5, 2, 9} becomes a move to (2, 1), lines to (8, 5) and (2, 9), and a
    // close.
    path.pushBackMoveTo(vek_makeExtVector2(p_points[0], p_points[1]));
    for (size_t i = 2; i < p_points.size(); i += 2) {
        path.pushBackLineTo(vek_makeExtVector2(p_points[i], p_points[i + 1]));
    }
    path.pushBackClose();
    return path;
}

float resourcesNaN()
{
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

// Follows one colour from the material's node through the uniform buffer descriptor to the
// attribute's uniform and its upload. Index 0 and the name "color" must agree at each step.
TEST_F(GuiItemRenderResourcesTest, TheFlatColourMaterialAndAnAttributeHoldWhatTheyShould)
{
    ASSERT_TRUE(m_resources->prepareMaterial());
    IMaterial* material = m_resources->getMaterial();
    ASSERT_NE(nullptr, material);
    ASSERT_NE(nullptr, m_resources->getDeviceMaterial());
    EXPECT_EQ(static_cast<IGraphicsDevice*>(m_device), m_resources->getDeviceMaterial()->getGraphicsDevice(0));
    ASSERT_EQ(1u, m_device->count("createDeviceMaterial"));
    EXPECT_EQ(material, m_device->find("createDeviceMaterial")->m_object);
    // The second object is the resource map, and the flat-colour material passes none.
    EXPECT_EQ(nullptr, m_device->find("createDeviceMaterial")->m_object2);

    const IHashMapOfObjects<GUID_t>* nodes = material->getNodes();
    ASSERT_NE(nullptr, nodes);
    ASSERT_EQ(1u, nodes->getCount());
    IColorRGBAMaterialNode* node = dynamic_cast<IColorRGBAMaterialNode*>(nodes->front());
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(nodes->contains(node->getGUID()));
    // The node holds no colour itself: it reads variable 0 of the uniform buffer, which is why one
    // material can serve attributes of different colours.
    EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, node->getValue().inputType);
    EXPECT_EQ(0u, node->getValue().inputIndex);

    const IBaseColorMaterialStage* baseColor = material->getBaseColorStage();
    ASSERT_NE(nullptr, baseColor);
    EXPECT_TRUE(baseColor->isEnabled());
    // The stage names its input by the node's GUID, so it has to match the node found in the
    // material's own map.
    EXPECT_EQ(node->getGUID(), baseColor->getInput().getGUID());
    EXPECT_EQ(0u, baseColor->getInput().getInputIndex());
    EXPECT_EQ(nullptr, material->getLightingStage());

    const IUniformBufferDescriptor* descriptor = material->getUniformBufferDescriptor();
    ASSERT_NE(nullptr, descriptor);
    EXPECT_EQ(String("material"), descriptor->getName());
    EXPECT_EQ(String("materialUBO"), descriptor->getTypeName());
    ASSERT_EQ(1u, descriptor->getDescriptors().getSize());
    const VariableDescriptor* color = descriptor->getDescriptor(0);
    ASSERT_NE(nullptr, color);
    EXPECT_EQ(String("color"), color->getName());
    EXPECT_EQ(VEK_VARIABLE_COLOR_RGBA_FLOAT, color->getType());
    EXPECT_EQ(VEK_VARIABLE_CATEGORY_COLOR, color->getCategory());
    EXPECT_FALSE(color->isTemporary());

    // Prepared once.
    EXPECT_TRUE(m_resources->prepareMaterial());
    EXPECT_EQ(1u, m_device->count("createDeviceMaterial"));

    IDrawingAttribute* attribute = colorAttribute(0.25f, 0.5f, 0.75f, 1.0f);
    ASSERT_NE(nullptr, attribute);
    EXPECT_TRUE(attribute->isEnabled());
    EXPECT_EQ(m_resources->getDeviceMaterial(), attribute->getMutableDeviceMaterial(0));
    EXPECT_EQ(material->getGUID(), attribute->getMaterial().getGUID());
    // The attribute refers to the material by GUID alone and holds no pointer to it; the device
    // material is what it draws with.
    EXPECT_EQ(nullptr, attribute->getMaterial().getObject());
    VariableValue* uniform = attribute->getMaterialUniform(0);
    ASSERT_NE(nullptr, uniform);
    EXPECT_EQ(String("color"), uniform->getName());
    ASSERT_EQ(VEK_VARIABLE_COLOR_RGBA_FLOAT, uniform->getType());
    EXPECT_EQ(ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1.0f), uniform->getValueColorRGBAFloat());
    EXPECT_EQ(nullptr, attribute->getMaterialUniform(1));

    ASSERT_EQ(1u, m_device->count("createDeviceUniformBuffer"));
    const RecordedCall* upload = m_device->find("createDeviceUniformBuffer");
    // The upload takes the attribute's own uniforms as data and the material's descriptor as
    // layout; the buffer it returns is the one the attribute then holds.
    EXPECT_EQ(attribute->getMutableMaterialUniforms(0), upload->m_object);
    EXPECT_EQ(descriptor, upload->m_object2);
    EXPECT_EQ(upload->m_result, attribute->getMutableDeviceUniformBuffer(0));
    EXPECT_EQ(1u, m_counters.attributesCreated);
    EXPECT_EQ(0u, m_counters.colorCacheHits);
    EXPECT_EQ(1u, m_resources->getColorCache().getSize());
    // The caller's reference and the cache's.
    EXPECT_EQ(1u, attribute->getReferenceCount());
    // getReferenceCount leaves out one reference: two holders read as 1, and a sole holder reads
    // as 0. The counts in the other tests are read the same way.
    attribute->release();
}

TEST_F(GuiItemRenderResourcesTest, SignedZerosShareOneAttributeAndCountAsAHit)
{
    // Red and alpha are -0 here and green is -0 in the next call, so the two colours differ in the
    // sign bits of three channels while comparing equal as floats.
    IDrawingAttribute* negative = colorAttribute(-0.0f, 0.0f, 1.0f, -0.0f);
    IDrawingAttribute* positive = colorAttribute(0.0f, -0.0f, 1.0f, 0.0f);
    ASSERT_NE(nullptr, negative);
    EXPECT_EQ(negative, positive);
    EXPECT_EQ(1u, m_counters.attributesCreated);
    EXPECT_EQ(1u, m_counters.colorCacheHits);
    EXPECT_EQ(1u, m_resources->getColorCache().getSize());
    EXPECT_EQ(1u, m_device->count("createDeviceUniformBuffer"));
    // The uniform keeps the colour as first given.
    EXPECT_TRUE(std::signbit(negative->getMaterialUniform(0)->getValueColorRGBAFloat().r));
    // Both names stand for the same object, but the hit added a reference of its own, so two
    // releases are due.
    negative->release();
    positive->release();
}

// The map's power-of-two buckets put -0 and +0 keys together even unfolded:
// the key's own bits and hash show the fold. A NaN key equals nothing.
TEST(GuiItemColorKey, FoldsSignedZerosAndNeverMatchesANaN)
{
    const GuiItemColorKey negative(ColorRGBA<float>(-0.0f, -0.0f, -0.0f, -0.0f));
    const GuiItemColorKey positive(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f));
    // Compared as bytes because -0.0f == 0.0f holds for floats anyway; an equality test would pass
    // without the fold.
    EXPECT_EQ(0, std::memcmp(&negative, &positive, sizeof(GuiItemColorKey)));
    EXPECT_EQ(Hash<GuiItemColorKey>()(positive), Hash<GuiItemColorKey>()(negative));
    // The hash covers the 16 bytes of the four floats, so keys that are equal but differ in bits
    // would hash apart; folding the zeros beforehand prevents that.
    EXPECT_EQ(vek_hashBytes(&positive, 16), Hash<GuiItemColorKey>()(positive));
    const GuiItemColorKey withNaN(ColorRGBA<float>(0.5f, resourcesNaN(), 0.5f, 1.0f));
    // Even a key compared with itself is unequal, since NaN != NaN. Such a colour can be stored
    // but not looked up again, so eviction must not depend on finding its key.
    EXPECT_FALSE(withNaN == withNaN);
}

// The cache holds 64 attributes and drops the oldest by insertion. A hit does not move its entry
// back, so this is not a least-recently-used order.
TEST_F(GuiItemRenderResourcesTest, TheSixtyFifthColourEvictsTheFirstEvenAfterAHit)
{
    std::vector<IDrawingAttribute*> attributes;
    for (int i = 0; i < 64; ++i) {
        // Steps of 1/64 are exact in a float, so the 64 reds from 0 to 63/64 are distinct keys and
        // none of them folds into another.
        attributes.push_back(colorAttribute(static_cast<float>(i) / 64.0f, 0.0f, 0.0f, 1.0f));
        ASSERT_NE(nullptr, attributes.back());
    }
    // The same colour as i = 0, the oldest entry. Were a hit to renew an entry, the next insertion
    // would evict attributes[1] instead.
    IDrawingAttribute* hit = colorAttribute(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(attributes[0], hit);
    hit->release();
    EXPECT_EQ(1u, m_counters.colorCacheHits);
    EXPECT_EQ(1u, attributes[0]->getReferenceCount());

    IDrawingAttribute* newest = colorAttribute(1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_NE(nullptr, newest);
    EXPECT_EQ(64u, m_resources->getColorCache().getSize());
    EXPECT_EQ(65u, m_counters.attributesCreated);
    // The cache gave up its reference on the first colour only.
    EXPECT_EQ(0u, attributes[0]->getReferenceCount());
    EXPECT_EQ(1u, attributes[1]->getReferenceCount());
    EXPECT_EQ(attributes[1], m_resources->getColorCache().front());
    EXPECT_EQ(newest, m_resources->getColorCache().back());

    // The evicted colour is made again and evicts the second.
    IDrawingAttribute* again = colorAttribute(0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_NE(nullptr, again);
    // Comparing pointers is meaningful here because the test still holds attributes[0], so its
    // address cannot have been reused for the new object.
    EXPECT_NE(attributes[0], again);
    // 64 from the loop, the white one and this one: the colour asked for again after its eviction
    // counts as a creation, not a hit.
    EXPECT_EQ(66u, m_counters.attributesCreated);
    EXPECT_EQ(1u, m_counters.colorCacheHits);
    EXPECT_EQ(0u, attributes[1]->getReferenceCount());
    EXPECT_EQ(attributes[2], m_resources->getColorCache().front());

    for (IDrawingAttribute* attribute : attributes) {
        attribute->release();
    }
    newest->release();
    again->release();
}

TEST_F(GuiItemRenderResourcesTest, NaNColoursNeverHitAndLeaveNothingAliveAfterDestruction)
{
    std::vector<IDrawingAttribute*> attributes;
    std::vector<IDeviceUniformBuffer*> deviceBuffers;
    for (int i = 0; i < 100; ++i) {
        IDrawingAttribute* attribute = colorAttribute(resourcesNaN(), 0.5f, 0.5f, 1.0f);
        ASSERT_NE(nullptr, attribute);
        attributes.push_back(attribute);
        // Passing 1 asks for a reference of the test's own, released further down; with it the
        // buffer's count can still be read after its attribute is gone.
        deviceBuffers.push_back(attribute->getMutableDeviceUniformBuffer(1));
    }
    EXPECT_EQ(100u, m_counters.attributesCreated);
    EXPECT_EQ(0u, m_counters.colorCacheHits);
    EXPECT_EQ(64u, m_resources->getColorCache().getSize());
    EXPECT_EQ(100u, m_device->count("createDeviceUniformBuffer"));
    // The 36 oldest went by position, though no key of theirs can be found.
    EXPECT_EQ(0u, attributes[35]->getReferenceCount());
    EXPECT_EQ(1u, attributes[36]->getReferenceCount());
    EXPECT_EQ(attributes[36], m_resources->getColorCache().front());

    IDevicePathBuffer* glyph = m_resources->getGlyphPathBuffer(VEK_GUI_GLYPH_CLOSE, 0, &m_counters);
    ASSERT_NE(nullptr, glyph);
    IMaterial* material = m_resources->getMaterial();
    IDeviceMaterial* deviceMaterial = m_resources->getDeviceMaterial();
    // Extra references on both, so that their counts can be read once the resources have been
    // destroyed.
    material->addRef();
    deviceMaterial->addRef();

    destroyResources();
    EXPECT_EQ(m_contextCount, m_context->getReferenceCount());
    EXPECT_EQ(0u, glyph->getReferenceCount());
    for (size_t i = 0; i < attributes.size(); ++i) {
        // The evicted attributes read 0 already; the last 64 reach 0 because destruction empties
        // the cache, NaN keys included.
        EXPECT_EQ(0u, attributes[i]->getReferenceCount()) << i;
        attributes[i]->release();
        // Now only the test's reference is left.
        EXPECT_EQ(0u, deviceBuffers[i]->getReferenceCount()) << i;
        deviceBuffers[i]->release();
    }
    glyph->release();
    // The device material keeps the material.
    EXPECT_EQ(0u, deviceMaterial->getReferenceCount());
    // Has to come before the check on the material: while the device material lives, its reference
    // would make that count 1.
    deviceMaterial->release();
    EXPECT_EQ(0u, material->getReferenceCount());
    material->release();
    // No object of the device is left.
    EXPECT_EQ(m_deviceCount, m_device->getReferenceCount());
}

TEST_F(GuiItemRenderResourcesTest, GlyphsTakeTheSelectedFormForCheckAndRadioOnly)
{
    IDevicePathBuffer* checkPlain = m_resources->getGlyphPathBuffer(VEK_GUI_GLYPH_CHECK, 0, &m_counters);
    IDevicePathBuffer* checkSelected = m_resources->getGlyphPathBuffer(VEK_GUI_GLYPH_CHECK, 1, &m_counters);
    IDevicePathBuffer* closePlain = m_resources->getGlyphPathBuffer(VEK_GUI_GLYPH_CLOSE, 0, &m_counters);
    IDevicePathBuffer* closeSelected = m_resources->getGlyphPathBuffer(VEK_GUI_GLYPH_CLOSE, 1, &m_counters);
    ASSERT_NE(nullptr, checkPlain);
    ASSERT_NE(nullptr, checkSelected);
    ASSERT_NE(nullptr, closePlain);
    EXPECT_NE(checkPlain, checkSelected);
    // A glyph without a selected form ignores the flag and gets the plain buffer, so four requests
    // make three buffers.
    EXPECT_EQ(closePlain, closeSelected);
    EXPECT_EQ(3u, m_counters.pathBuffersCreated);
    EXPECT_EQ(3u, m_device->count("createDevicePathBufferFromShape2D"));
    // Glyph g has its plain form in slot 5 + 2g and its selected form in slot 6 + 2g. For a glyph
    // with one form the second slot stays null, as the close glyph shows.
    EXPECT_EQ(checkPlain, m_resources->getPathBufferSlot(5 + 2 * VEK_GUI_GLYPH_CHECK));
    EXPECT_EQ(checkSelected, m_resources->getPathBufferSlot(6 + 2 * VEK_GUI_GLYPH_CHECK));
    EXPECT_EQ(closePlain, m_resources->getPathBufferSlot(5 + 2 * VEK_GUI_GLYPH_CLOSE));
    EXPECT_EQ(nullptr, m_resources->getPathBufferSlot(6 + 2 * VEK_GUI_GLYPH_CLOSE));
    // The selected check box holds the mark: one more closed subpath's worth
    // of commands than the empty box.
    ASSERT_EQ(3u, m_device->m_shapes.size());
    // Shapes are in order of creation: 0 is the plain check box, 1 the selected one.
    EXPECT_LT(m_device->m_shapes[0].getCommands()->getSize(), m_device->m_shapes[1].getCommands()->getSize());

    // Glyph 0 and glyphs past 15 make nothing.
    EXPECT_EQ(nullptr, m_resources->getGlyphPathBuffer(VEK_GUI_GLYPH_NONE, 0, &m_counters));
    EXPECT_EQ(nullptr, m_resources->getGlyphPathBuffer(16, 1, &m_counters));
    EXPECT_EQ(3u, m_counters.pathBuffersCreated);
    EXPECT_EQ(3u, m_device->count("createDevicePathBufferFromShape2D"));

    // Every glyph's data is read by the path: each gives a shape ending in a close.
    for (uint32_t glyph = VEK_GUI_GLYPH_CHECK; glyph <= VEK_GUI_GLYPH_UNLOCKED; ++glyph) {
        // The loop needs bool_t to be an integer type that can reach 2; a built-in bool would stay
        // at true and never end it.
        for (bool_t selected = 0; selected <= 1; ++selected) {
            IDevicePathBuffer* buffer = m_resources->getGlyphPathBuffer(glyph, selected, &m_counters);
            ASSERT_NE(nullptr, buffer) << glyph;
            buffer->release();
        }
    }
    // 15 glyphs plus the selected forms of check and radio make 17; three existed before the loop,
    // so it adds 14.
    EXPECT_EQ(17u, m_counters.pathBuffersCreated);
    ASSERT_EQ(17u, m_device->m_shapes.size());
    for (const Path2D<float>& shape : m_device->m_shapes) {
        ASSERT_FALSE(shape.getCommands()->isEmpty());
        EXPECT_EQ(static_cast<uint32_t>(VEK_PATH2D_COMMAND_CLOSE), shape.getCommands()->back()->getCommandType());
    }

    checkPlain->release();
    checkSelected->release();
    // closePlain and closeSelected are one object, released twice because each request gave a
    // reference.
    closePlain->release();
    closeSelected->release();
}

TEST_F(GuiItemRenderResourcesTest, DisclosureSignsAndTheCheckMarkAreTheirPolygons)
{
    struct Case {
        bool_t m_expanded;
        bool_t m_plusMinus;
        std::vector<float> m_points;
    };
    // In order: a triangle with its tip at x = 8 for collapsed, one with its tip at y = 8 for
    // expanded, a twelve-point plus and a four-point minus.
    const Case cases[] = {
        {0, 0, {2, 1, 8, 5, 2, 9}},
        {1, 0, {1, 2, 9, 2, 5, 8}},
        {0, 1, {4, 1, 6, 1, 6, 4, 9, 4, 9, 6, 6, 6, 6, 9, 4, 9, 4, 6, 1, 6, 1, 4, 4, 4}},
        {1, 1, {1, 4, 9, 4, 9, 6, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expanded " << c.m_expanded << " plus-minus " << c.m_plusMinus);
        // Shapes and calls are cleared for each case so that index 0 and find refer to this
        // request. The counters are not, and reach 4 after the loop.
        m_device->m_shapes.clear();
        m_device->clearCalls();
        IDevicePathBuffer* buffer = m_resources->getDisclosurePathBuffer(c.m_expanded, c.m_plusMinus, &m_counters);
        ASSERT_NE(nullptr, buffer);
        ASSERT_EQ(1u, m_device->m_shapes.size());
        // The whole path is compared, including the 10 by 10 box and the order of the points, so
        // the same outline started from another corner would not match.
        EXPECT_TRUE(resourcesPolygon(c.m_points) == m_device->m_shapes[0]);
        const RecordedCall* call = m_device->find("createDevicePathBufferFromShape2D");
        ASSERT_NE(nullptr, call);
        EXPECT_EQ(Rect<float>(0, 0, 0, 0), call->m_rect);
        EXPECT_EQ(buffer, call->m_result);
        // A second request gives the same buffer and counts nothing.
        const uint64_t created = m_counters.pathBuffersCreated;
        IDevicePathBuffer* again = m_resources->getDisclosurePathBuffer(c.m_expanded, c.m_plusMinus, &m_counters);
        EXPECT_EQ(buffer, again);
        EXPECT_EQ(created, m_counters.pathBuffersCreated);
        EXPECT_EQ(1u, m_device->count("createDevicePathBufferFromShape2D"));
        again->release();
        buffer->release();
    }
    EXPECT_EQ(4u, m_counters.pathBuffersCreated);

    m_device->m_shapes.clear();
    IDevicePathBuffer* mark = m_resources->getCheckMarkPathBuffer(&m_counters);
    ASSERT_NE(nullptr, mark);
    ASSERT_EQ(1u, m_device->m_shapes.size());
    EXPECT_TRUE(resourcesPolygon({0, 5, 1.5f, 3.5f, 4, 6, 8.5f, 0, 10, 1.5f, 4, 10}) == m_device->m_shapes[0]);
    mark->release();
}

// Walks through the failures in the order the resources meet them: material, uniform buffer, path
// buffer. Each switch is turned off again before the next, so one cause is tested at a time.
TEST_F(GuiItemRenderResourcesTest, FailedOrForeignObjectsAreGivenBackAndTheNextRequestTriesAgain)
{
    // No device material: nothing is kept, and every colour tries again.
    m_device->m_refuseDeviceMaterial = true;
    EXPECT_EQ(nullptr, colorAttribute(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(nullptr, colorAttribute(1.0f, 0.0f, 0.0f, 1.0f));
    // Two requests, two attempts: a failure is not remembered.
    EXPECT_EQ(2u, m_device->count("createDeviceMaterial"));
    EXPECT_EQ(nullptr, m_resources->getMaterial());
    m_device->m_refuseDeviceMaterial = false;

    // A device material of another device.
    m_device->m_foreignMaterial = true;
    // This call and the colour request after it each make a foreign device material, which gives
    // two of the four foreign objects counted below.
    EXPECT_FALSE(m_resources->prepareMaterial());
    EXPECT_EQ(nullptr, colorAttribute(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(nullptr, m_resources->getMaterial());
    EXPECT_EQ(nullptr, m_resources->getDeviceMaterial());
    // An attribute needs the device material first, so none of the requests so far got as far as a
    // uniform buffer.
    EXPECT_EQ(0u, m_device->count("createDeviceUniformBuffer"));
    m_device->m_foreignMaterial = false;

    // A uniform buffer of another device, then none at all.
    m_device->m_foreignUniformBuffer = true;
    EXPECT_EQ(nullptr, colorAttribute(1.0f, 0.0f, 0.0f, 1.0f));
    m_device->m_foreignUniformBuffer = false;
    m_device->m_refuseUniformBuffer = true;
    EXPECT_EQ(nullptr, colorAttribute(1.0f, 0.0f, 0.0f, 1.0f));
    m_device->m_refuseUniformBuffer = false;
    // An attribute enters the cache only once its uniform buffer is accepted; otherwise a later
    // request would hit an unusable entry.
    EXPECT_TRUE(m_resources->getColorCache().isEmpty());

    // A path buffer of another device, then none at all.
    m_device->m_foreignPathBuffer = true;
    EXPECT_EQ(nullptr, m_resources->getCheckMarkPathBuffer(&m_counters));
    m_device->m_foreignPathBuffer = false;
    m_device->m_refuseOtherCreates = true;
    EXPECT_EQ(nullptr, m_resources->getCheckMarkPathBuffer(&m_counters));
    m_device->m_refuseOtherCreates = false;
    EXPECT_EQ(nullptr, m_resources->getPathBufferSlot(GuiItemRenderResources2D::kCheckMarkSlot));

    // The counters record successes only, so all the attempts above leave them at zero.
    EXPECT_EQ(0u, m_counters.attributesCreated);
    EXPECT_EQ(0u, m_counters.colorCacheHits);
    EXPECT_EQ(0u, m_counters.pathBuffersCreated);
    // The device's references are all that is left of the foreign objects:
    // two device materials (each with its material), the uniform buffer
    // (with the attribute's uniforms) and the path buffer.
    ASSERT_EQ(4u, m_device->m_foreignObjects.size());
    for (IObject* object : m_device->m_foreignObjects) {
        // 0 means the device is the sole holder: the resources released what they rejected.
        EXPECT_EQ(0u, object->getReferenceCount());
        if (IDeviceMaterial* foreignMaterial = dynamic_cast<IDeviceMaterial*>(object)) {
            ASSERT_NE(nullptr, foreignMaterial->getMaterial(0));
            EXPECT_EQ(0u, foreignMaterial->getMaterial(0)->getReferenceCount());
        }
    }

    // Everything succeeds once the device does.
    IDrawingAttribute* attribute = colorAttribute(1.0f, 0.0f, 0.0f, 1.0f);
    IDevicePathBuffer* mark = m_resources->getCheckMarkPathBuffer(&m_counters);
    ASSERT_NE(nullptr, attribute);
    ASSERT_NE(nullptr, mark);
    EXPECT_EQ(1u, m_counters.attributesCreated);
    EXPECT_EQ(1u, m_counters.pathBuffersCreated);
    EXPECT_EQ(1u, m_resources->getColorCache().getSize());
    EXPECT_EQ(mark, m_resources->getPathBufferSlot(GuiItemRenderResources2D::kCheckMarkSlot));
    attribute->release();
    mark->release();
}

}  // namespace test_gui_item_render_resources
