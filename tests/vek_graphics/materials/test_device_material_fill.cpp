// The device material's refill from a material's image texture nodes and
// the draw-time resolution of its samplers against an element's slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_graphics/materials/vek_device_material_fill.h"
#include "vek_graphics/materials/vek_device_material_samplers.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_graphics/attributes/vek_test_attributes_setup.h"
#include "vek_graphics/materials/vek_test_device_material_doubles.h"

namespace test_device_material_fill {

using namespace vek;
using namespace vek_test;

// Prints as 4294967294 in the control texts below. The next value up, 0xFFFFFFFF, is not special:
// the fill numbers it as an ordinary slot source.
const uint32_t kNoSlot = 0xFFFFFFFEu;

// One image texture node in short form. The specs are brace-initialised by position, so the order
// of the fields must match the rows of kMixedNodes and the other node lists.
struct NodeSpec {
    int m_texture;  // index into the fixture's textures, -1 for none
    // Must be kNoSlot for a static texture to be used. With -1 as texture and kNoSlot here the
    // node has no source and gets no index.
    uint32_t m_textureSlot;
    SamplerControl<uint32_t> m_subImageID;
    SamplerControl<int16_t> m_hExtend;
    SamplerControl<int16_t> m_vExtend;
    SamplerControl<int16_t> m_filtering;
    SamplerControl<int16_t> m_subsampling;
};

// A control whose value does not depend on the element, as it names no slot.
SamplerControl<int16_t> fixed(int16_t p_value)
{
    return SamplerControl<int16_t>(p_value, kNoSlot);
}

// A control read from an element's slot array. Its static value is 0, so a lookup that finds
// nothing gives 0 in the tests below.
SamplerControl<int16_t> slot16(uint32_t p_slot)
{
    return SamplerControl<int16_t>(0, p_slot);
}

// Three textures, the first two with device textures, the third without;
// a material listing the nodes given, plus one object that is no image
// texture node.
class FillFixture {
public:
    // Builds the chain the fill walks: material, node list, node, texture, and from the texture
    // through the map to its device texture. The device material starts empty, so each test
    // decides when to fill it.
    explicit FillFixture(const std::vector<NodeSpec>& p_nodes)
    {
        for (int i = 0; i < 3; ++i) {
            m_textures[i] = new CountingTexture();
        }
        for (int i = 0; i < 2; ++i) {
            m_deviceTextures[i] = new CountingDeviceTexture();
        }
        // Keyed by the texture object itself, with the device texture as value. The third texture
        // gets no entry, which is how the fill finds out that it has no device texture.
        m_map = vek_createObject<IHashMapOfObjects<IObject*>>();
        m_map->pushBack(m_textures[0], m_deviceTextures[0], nullptr);
        m_map->pushBack(m_textures[1], m_deviceTextures[1], nullptr);
        m_nodes = vek_createObject<IListOfObjects>();
        for (const NodeSpec& spec : p_nodes) {
            PlainImageNode* node = new PlainImageNode();
            // Resolved in place, as the graphics engine does: an assigned
            // reference keeps only the GUID.
            SamplerControl<ObjectGUIDReference>& texture = node->getMutableTexture();
            // With -1 the reference stays unset, which leaves the slot as the one possible source.
            if (spec.m_texture >= 0) {
                texture.staticValue.setObject(m_textures[spec.m_texture], GUID_t());
            }
            texture.attributeSlot = spec.m_textureSlot;
            node->setSubImageID(spec.m_subImageID);
            node->setHExtend(spec.m_hExtend);
            node->setVExtend(spec.m_vExtend);
            node->setFiltering(spec.m_filtering);
            node->setSubsampling(spec.m_subsampling);
            m_nodes->pushBack(node);
            node->release();  // the list's reference is the one left
        }
        // Stands at the end of the list, so front() still gives the first node of the spec.
        IObject* stray = new CountingTexture();  // not a node: skipped
        m_nodes->pushBack(stray);
        stray->release();
        m_material = new ListingMaterial(m_nodes);
        m_deviceMaterial = new DeviceMaterial();
    }

    ~FillFixture()
    {
        // Releases run from the holders down to what they hold: the device material, which may
        // have the material set, then the material, its nodes, the map, and the textures last.
        m_deviceMaterial->release();
        m_material->release();
        m_nodes->release();
        m_map->release();
        for (IObject* texture : m_deviceTextures) {
            texture->release();
        }
        for (IObject* texture : m_textures) {
            texture->release();
        }
    }

    // Index 2 is the texture without a device texture, which is why m_deviceTextures has one place
    // less.
    CountingTexture* m_textures[3];
    CountingDeviceTexture* m_deviceTextures[2];
    IHashMapOfObjects<IObject*>* m_map;
    IListOfObjects* m_nodes;
    ListingMaterial* m_material;
    // A test may release this and put a new one in its place, but must leave a live object, since
    // the destructor releases whatever is here.
    DeviceMaterial* m_deviceMaterial;
};

// (texture, slot) -> index entries in table order.
struct IndexEntry {
    // Null for a slot source, in which case m_slot names the element's texture.
    ITexture* m_texture;
    uint32_t m_slot;
    uint32_t m_index;

    // Needed by the EXPECT_EQ on whole vectors, which compares the number and order of entries as
    // well as their contents.
    bool operator==(const IndexEntry& p_other) const
    {
        return m_texture == p_other.m_texture && m_slot == p_other.m_slot && m_index == p_other.m_index;
    }
};

// Flattens the index table in iteration order, so a test can check the numbering and the order of
// first appearance in one comparison.
std::vector<IndexEntry> indexEntries(const IDeviceMaterial* p_material)
{
    std::vector<IndexEntry> entries;
    for (const auto& entry : *p_material->getImageTextureIndices()) {
        entries.push_back({entry.m_first.m_first, entry.m_first.m_second, entry.m_second});
    }
    return entries;
}

// "index:static/slot" for each entry of a control table, in table order.
template <typename Map>
std::string controlText(const Map* p_map)
{
    std::string text;
    for (const auto& entry : *p_map) {
        // A space follows the last entry too, so the expected strings end in one.
        text += std::to_string(entry.m_first) + ":" + std::to_string(entry.m_second.staticValue) + "/" +
                std::to_string(entry.m_second.attributeSlot) + " ";
    }
    return text;
}

// Shared sources share the first node's index and controls; a static
// texture without a device texture, a node without texture and an object
// that is no image texture node get none; slot sources are numbered
// whatever their slot.
const std::vector<NodeSpec> kMixedNodes = {
    {0, kNoSlot, {5, kNoSlot}, fixed(1), fixed(2), fixed(1), fixed(0)},
    {2, kNoSlot, {6, kNoSlot}, fixed(2), fixed(2), fixed(2), fixed(2)},
    {-1, 3, {0, 1}, slot16(0), slot16(2), slot16(1), slot16(70000)},
    {0, kNoSlot, {7, kNoSlot}, fixed(3), fixed(3), fixed(3), fixed(3)},
    {1, kNoSlot, {kNoSlot, kNoSlot}, fixed(2), fixed(1), fixed(0), fixed(1)},
    {-1, 3, {9, kNoSlot}, fixed(3), fixed(3), fixed(3), fixed(3)},
    {-1, 0xFFFFFFFFu, {kNoSlot, 5}, fixed(1), fixed(1), fixed(1), fixed(1)},
    {-1, kNoSlot, {1, kNoSlot}, fixed(1), fixed(1), fixed(1), fixed(1)},
    {-1, 2, {2, kNoSlot}, slot16(1), fixed(0), fixed(2), fixed(0)},
};

// Nodes 0, 2, 4, 6 and 8 bring new sources and get indices 0 to 4. Nodes 3 and 5 repeat a source
// and share 0 and 1, node 1 has no device texture, and node 7 has neither texture nor slot.
TEST(DeviceMaterialFill, NumbersEachTextureSourceOnce)
{
    DeviceMaterialSetup setup;
    FillFixture fixture(kMixedNodes);
    // Taken before the first fill, so that the map's references are part of the baseline and the
    // later differences are the fill's own.
    const uint32_t deviceTextureCounts[] = {fixture.m_deviceTextures[0]->getReferenceCount(),
                                            fixture.m_deviceTextures[1]->getReferenceCount()};
    // The second round fills the same device material again and must end with the same tables and
    // counts. Entries left from the first round would lengthen the tables or raise the counts.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "fill" : "refill");
        ASSERT_TRUE(vek_fillDeviceMaterial(fixture.m_deviceMaterial, fixture.m_material, fixture.m_map));
        const std::vector<IndexEntry> expected = {
            {fixture.m_textures[0], kNoSlot, 0},
            {nullptr, 3, 1},
            {fixture.m_textures[1], kNoSlot, 2},
            {nullptr, 0xFFFFFFFFu, 3},
            {nullptr, 2, 4},
        };
        EXPECT_EQ(expected, indexEntries(fixture.m_deviceMaterial));
        IHashMapOfObjects<unsigned int>* textures = fixture.m_deviceMaterial->getImageTextures();
        ASSERT_NE(nullptr, textures);
        // Static sources alone have a device texture to store. Indices 1, 3 and 4 are slot
        // sources, so the table's keys are 0 and 2, with a gap between them.
        ASSERT_EQ(2u, textures->getCount());
        EXPECT_EQ(0u, textures->begin()->m_first);
        EXPECT_EQ(fixture.m_deviceTextures[0], textures->begin()->m_second);
        EXPECT_EQ(2u, (--textures->end())->m_first);
        EXPECT_EQ(fixture.m_deviceTextures[1], textures->back());
        // The table is the one reference the fill adds; a refill gives its
        // old table up.
        EXPECT_EQ(deviceTextureCounts[0] + 1, fixture.m_deviceTextures[0]->getReferenceCount());
        EXPECT_EQ(deviceTextureCounts[1] + 1, fixture.m_deviceTextures[1]->getReferenceCount());

        // Index 0 keeps 5 from node 0, not the 7 of node 3, which shares the source. Index 3 has
        // kNoSlot as its static value and 5 as its slot, so the two must not be mixed up.
        EXPECT_EQ("0:5/4294967294 1:0/1 2:4294967294/4294967294 3:4294967294/5 4:2/4294967294 ",
                  controlText(fixture.m_deviceMaterial->getSubImageIDControls()));
        EXPECT_EQ("0:1/4294967294 1:0/0 2:2/4294967294 3:1/4294967294 4:0/1 ",
                  controlText(fixture.m_deviceMaterial->getHExtendControls()));
        EXPECT_EQ("0:2/4294967294 1:0/2 2:1/4294967294 3:1/4294967294 4:0/4294967294 ",
                  controlText(fixture.m_deviceMaterial->getVExtendControls()));
        EXPECT_EQ("0:1/4294967294 1:0/1 2:0/4294967294 3:1/4294967294 4:2/4294967294 ",
                  controlText(fixture.m_deviceMaterial->getFilteringControls()));
        // The control values are 16 bits wide but their slots are 32: 70000 has to come through
        // whole, where a narrowed slot would read 4464.
        EXPECT_EQ("0:0/4294967294 1:0/70000 2:1/4294967294 3:1/4294967294 4:0/4294967294 ",
                  controlText(fixture.m_deviceMaterial->getSubsamplingControls()));
    }
    // Destroying the device material must bring both counts back to the baseline. A new one takes
    // its place for the fixture's destructor.
    fixture.m_deviceMaterial->release();
    fixture.m_deviceMaterial = new DeviceMaterial();
    EXPECT_EQ(deviceTextureCounts[0], fixture.m_deviceTextures[0]->getReferenceCount());
    EXPECT_EQ(deviceTextureCounts[1], fixture.m_deviceTextures[1]->getReferenceCount());
}

// Without device textures or without gathered nodes the tables end empty,
// the old image-texture table released; the device and material stay.
TEST(DeviceMaterialFill, EmptiesTheTablesWhenNothingIsGiven)
{
    DeviceMaterialSetup setup;
    FillFixture fixture(kMixedNodes);
    // Has no node list at all, unlike a material whose list is empty.
    ListingMaterial* unrelocated = new ListingMaterial(nullptr);
    CountingGraphicsDevice* device = new CountingGraphicsDevice();
    fixture.m_deviceMaterial->setGraphicsDevice(device);
    fixture.m_deviceMaterial->setMaterial(fixture.m_material);
    struct Case {
        const char* m_name;
        const IMaterial* m_material;
        bool m_withMap;
    };
    const Case cases[] = {
        {"no device textures", fixture.m_material, false},
        {"no gathered nodes", unrelocated, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        // Filled first in each turn, so that the second fill has entries to remove and an old
        // table to give up.
        ASSERT_TRUE(vek_fillDeviceMaterial(fixture.m_deviceMaterial, fixture.m_material, fixture.m_map));
        // The added reference keeps the old table alive through the next fill, so its count can
        // still be read afterwards. It is released by hand below.
        IHashMapOfObjects<unsigned int>* old = fixture.m_deviceMaterial->getMutableImageTextures(1);
        const uint32_t held = old->getReferenceCount();
        // Having nothing to fill from counts as success: the call returns true and still does the
        // emptying.
        ASSERT_TRUE(vek_fillDeviceMaterial(fixture.m_deviceMaterial, item.m_material,
                                           item.m_withMap ? fixture.m_map : nullptr));
        EXPECT_EQ(held - 1, old->getReferenceCount());
        old->release();
        // The image-texture table is null again rather than empty, while the embedded tables below
        // stay in place and lose their entries.
        EXPECT_EQ(nullptr, fixture.m_deviceMaterial->getImageTextures());
        EXPECT_TRUE(fixture.m_deviceMaterial->getImageTextureIndices()->isEmpty());
        EXPECT_TRUE(fixture.m_deviceMaterial->getSubImageIDControls()->isEmpty());
        EXPECT_TRUE(fixture.m_deviceMaterial->getHExtendControls()->isEmpty());
        EXPECT_TRUE(fixture.m_deviceMaterial->getVExtendControls()->isEmpty());
        EXPECT_TRUE(fixture.m_deviceMaterial->getFilteringControls()->isEmpty());
        EXPECT_TRUE(fixture.m_deviceMaterial->getSubsamplingControls()->isEmpty());
        EXPECT_EQ(device, fixture.m_deviceMaterial->getGraphicsDevice(0));
        // In the second case the fill was given another material, yet the one set here stays. The
        // fill does not set the material, so callers do that themselves.
        EXPECT_EQ(fixture.m_material, fixture.m_deviceMaterial->getMaterial(0));
    }
    unrelocated->release();
    device->release();  // the device material's reference is the one left
}

// Missing objects are refused; a static "texture" that is no texture is
// skipped, both with a warning.
TEST(DeviceMaterialFill, RefusesMissingObjectsAndNonTextures)
{
    DeviceMaterialSetup setup;
    // A single valid node, so that the empty tables at the end can come only from the change made
    // to it below.
    FillFixture fixture({{0, kNoSlot, {5, kNoSlot}, fixed(1), fixed(2), fixed(1), fixed(0)}});
    LogCapture capture;
    EXPECT_FALSE(vek_fillDeviceMaterial(nullptr, fixture.m_material, fixture.m_map));
    EXPECT_FALSE(vek_fillDeviceMaterial(fixture.m_deviceMaterial, nullptr, fixture.m_map));
    EXPECT_TRUE(capture.contains("Device material or material is NULL. Unable to fill device material"));

    IDeviceTexture* notATexture = fixture.m_deviceTextures[1];
    // The wrong object gets a map entry of its own, so the node is skipped for its type and not
    // for want of a device texture.
    fixture.m_map->pushBack(notATexture, fixture.m_deviceTextures[0], nullptr);
    IImageTexture2DMaterialNode* node = dynamic_cast<IImageTexture2DMaterialNode*>(fixture.m_nodes->front());
    ASSERT_NE(nullptr, node);
    // Changed in place through the mutable getter, for the same reason as in the fixture:
    // assigning a reference would keep the GUID and lose the object.
    node->getMutableTexture().staticValue.setObject(notATexture, GUID_t());
    // A bad node does not fail the fill, in contrast to a missing device material or material
    // above.
    EXPECT_TRUE(vek_fillDeviceMaterial(fixture.m_deviceMaterial, fixture.m_material, fixture.m_map));
    EXPECT_TRUE(fixture.m_deviceMaterial->getImageTextureIndices()->isEmpty());
    EXPECT_TRUE(fixture.m_deviceMaterial->getSubImageIDControls()->isEmpty());
    EXPECT_TRUE(capture.contains("Image texture node refers to an object that is not a texture, node skipped"));
}

// A cap on the number of indices: sources past it get none, with one
// warning however many there are; a source met before still shares its
// index; exactly as many sources as the cap allows warn nothing.
TEST(DeviceMaterialFill, StopsAtTheIndexCap)
{
    DeviceMaterialSetup setup;
    // The slots become one slot-source node each, in this order. The indexed slots are those
    // expected to get an index, and their position is that index.
    struct Case {
        const char* m_name;
        std::vector<uint32_t> m_slots;
        std::vector<uint32_t> m_indexedSlots;
        size_t m_warnings;
    };
    // In the first case slots 0, 1 and 2 take indices 0 to 2, the repeated 0 shares the first, and
    // 3 and 4 are refused under one warning. In the second, the repeats come when the cap is
    // already reached and must not warn.
    const Case cases[] = {
        {"two sources past the cap", {0, 1, 0, 2, 3, 4}, {0, 1, 2}, 1},
        {"as many sources as the cap", {0, 1, 2, 1, 0}, {0, 1, 2}, 0},
        {"fewer sources", {5, 5}, {5}, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        std::vector<NodeSpec> nodes;
        for (uint32_t slot : item.m_slots) {
            nodes.push_back({-1, slot, {0, kNoSlot}, fixed(1), fixed(1), fixed(1), fixed(0)});
        }
        FillFixture fixture(nodes);
        LogCapture capture;
        // The last argument is the cap; the calls without it use the default.
        ASSERT_TRUE(vek_fillDeviceMaterial(fixture.m_deviceMaterial, fixture.m_material, fixture.m_map, 3));
        std::vector<IndexEntry> expected;
        for (uint32_t slot : item.m_indexedSlots) {
            // The size is read before the entry is added, so the indices run 0, 1, 2.
            expected.push_back({nullptr, slot, static_cast<uint32_t>(expected.size())});
        }
        EXPECT_EQ(expected, indexEntries(fixture.m_deviceMaterial));
        // A refused source must leave no controls behind either, so the control tables are as long
        // as the index table.
        EXPECT_EQ(item.m_indexedSlots.size(), fixture.m_deviceMaterial->getHExtendControls()->getSize());
        EXPECT_EQ(item.m_indexedSlots.size(), fixture.m_deviceMaterial->getSubsamplingControls()->getSize());
        size_t warnings = 0;
        // Counts the lines instead of testing for one, as a warning per refused source would give
        // 2 in the first case. The later cases expect 0, so they also need lines not to carry over
        // between turns.
        for (const LoggedLine& line : loggedLines()) {
            warnings += line.m_message.find("more than 3 texture sources") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(item.m_warnings, warnings);
    }
}

// The filled fixture's samplers resolved for elements with different slot
// arrays: static sources ignore them, slots at or past an array's end fall
// back.
TEST(DeviceMaterialSamplers, ResolveAgainstTheElementSlots)
{
    DeviceMaterialSetup setup;
    FillFixture fixture(kMixedNodes);
    ASSERT_TRUE(vek_fillDeviceMaterial(fixture.m_deviceMaterial, fixture.m_material, fixture.m_map));
    Array<DeviceMaterialSampler> samplers;
    vek_collectDeviceMaterialSamplers(fixture.m_deviceMaterial, samplers);
    // One sampler per index entry in table order. The fill numbered them from 0, so here position
    // and index are the same, which the cases below rely on.
    ASSERT_EQ(5u, samplers.m_size);

    IDeviceTexture* e[4];
    for (IDeviceTexture*& texture : e) {
        texture = new CountingDeviceTexture();
    }
    // Three textures against four in the long array. Sampler 1 asks for slot 3, which is just past
    // the end of the first and the last place of the second.
    Array<IDeviceTexture*> shortTextures;
    shortTextures.pushBack(e[0]);
    shortTextures.pushBack(e[1]);
    shortTextures.pushBack(e[2]);
    Array<IDeviceTexture*> longTextures(shortTextures);
    longTextures.pushBack(e[3]);
    Array<uint32_t> subImageIDs;
    subImageIDs.pushBack(10);
    subImageIDs.pushBack(11);
    // One array serves both extend controls, each with its own slot: sampler 1 reads slot 0 for
    // the horizontal and slot 2 for the vertical.
    Array<int16_t> extends;
    extends.pushBack(1);
    extends.pushBack(2);
    Array<int16_t> filterings;
    filterings.pushBack(3);
    filterings.pushBack(4);
    Array<int16_t> subsamplings;
    subsamplings.pushBack(1);

    // Left as constructed, it stands for an element that offers no slot arrays.
    DeviceMaterialElementSlots none;
    DeviceMaterialElementSlots shortElement;
    shortElement.m_deviceTextures = &shortTextures;
    shortElement.m_subImageIDSlots = &subImageIDs;
    shortElement.m_extendSlots = &extends;
    shortElement.m_filteringSlots = &filterings;
    shortElement.m_subsamplingSlots = &subsamplings;
    // Copies the pointers, so both elements share the control arrays and differ in their textures
    // alone.
    DeviceMaterialElementSlots longElement = shortElement;
    longElement.m_deviceTextures = &longTextures;

    IDeviceTexture* dA = fixture.m_deviceTextures[0];
    IDeviceTexture* dB = fixture.m_deviceTextures[1];
    // The expected values follow the order texture, sub-image ID, horizontal extend, vertical
    // extend, filtering, subsampling.
    struct Case {
        const char* m_name;
        const DeviceMaterialElementSlots* m_element;
        uint32_t m_sampler;
        DeviceMaterialResolvedSampler m_expected;
    };
    // Sampler 1 on the long element: texture slot 3 gives e[3], sub-image slot 1 gives 11, extend
    // slot 0 gives 1, extend slot 2 is past two entries and gives 0, filtering slot 1 gives 4,
    // subsampling slot 70000 gives 0. Without arrays its sub-image ID becomes kNoSlot, although
    // the static value is 0.
    const Case cases[] = {
        {"static source, static controls", &shortElement, 0, {dA, 5, 1, 2, 1, 0}},
        {"static source, no slots", &none, 0, {dA, 5, 1, 2, 1, 0}},
        {"texture slot at the end", &shortElement, 1, {nullptr, 11, 1, 0, 4, 0}},
        {"texture slot inside", &longElement, 1, {e[3], 11, 1, 0, 4, 0}},
        {"slots without arrays", &none, 1, {nullptr, kNoSlot, 0, 0, 0, 0}},
        {"second static source", &none, 2, {dB, kNoSlot, 2, 1, 0, 1}},
        {"slot far past the end", &longElement, 3, {nullptr, kNoSlot, 1, 1, 1, 1}},
        {"sub-image slot past the end", &shortElement, 3, {nullptr, kNoSlot, 1, 1, 1, 1}},
        {"last slot of the array", &shortElement, 4, {e[2], 2, 2, 0, 2, 0}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        DeviceMaterialResolvedSampler result;
        // The samplers are collected once and resolved per element, so the resolve step must leave
        // them unchanged for the later cases.
        vek_resolveDeviceMaterialSampler(samplers.m_data[item.m_sampler], *item.m_element, result);
        EXPECT_EQ(item.m_expected.m_texture, result.m_texture);
        EXPECT_EQ(item.m_expected.m_subImageID, result.m_subImageID);
        EXPECT_EQ(item.m_expected.m_hExtend, result.m_hExtend);
        EXPECT_EQ(item.m_expected.m_vExtend, result.m_vExtend);
        EXPECT_EQ(item.m_expected.m_filtering, result.m_filtering);
        EXPECT_EQ(item.m_expected.m_subsampling, result.m_subsampling);
    }
    // Released after the last case, since the arrays and the expected results carry these pointers
    // until then.
    for (IDeviceTexture* texture : e) {
        texture->release();
    }
}

// Tables set by hand: entries keep the index table's order and indices, a
// static source without its device texture binds none, and missing
// controls read as their fallbacks.
TEST(DeviceMaterialSamplers, CollectFallsBackForMissingEntries)
{
    DeviceMaterialSetup setup;
    DeviceMaterial* material = new DeviceMaterial();
    Array<DeviceMaterialSampler> samplers;
    // An empty material and a null one both give no samplers, so a caller need not test for null
    // first.
    vek_collectDeviceMaterialSamplers(material, samplers);
    EXPECT_EQ(0u, samplers.m_size);
    vek_collectDeviceMaterialSamplers(nullptr, samplers);
    EXPECT_EQ(0u, samplers.m_size);

    CountingTexture* texture = new CountingTexture();
    // Index 7 goes in before index 2, so the order checked below is that of insertion and not of
    // the numbers, which may also have gaps.
    material->getMutableImageTextureIndices()->insert(DeviceMaterialTextureSource(texture, kNoSlot), 7);
    material->getMutableImageTextureIndices()->insert(DeviceMaterialTextureSource(nullptr, 4), 2);
    // The one control that is set. It belongs to index 2, so the sampler at position 1 must find
    // it by index and not by position.
    material->getMutableFilteringControls()->insert(2, SamplerControl<int16_t>(3, 9));
    vek_collectDeviceMaterialSamplers(material, samplers);
    ASSERT_EQ(2u, samplers.m_size);
    const DeviceMaterialSampler& first = samplers.m_data[0];
    EXPECT_EQ(7u, first.m_index);
    EXPECT_EQ(kNoSlot, first.m_textureSlot);
    // The source names a texture, but no image-texture table exists to supply the device texture,
    // so the sampler is kept with a null one instead of being dropped.
    EXPECT_EQ(nullptr, first.m_staticTexture);
    // The sub-image ID falls back to kNoSlot in both members, whereas the 16-bit controls fall
    // back to the value 0 without a slot.
    EXPECT_EQ(kNoSlot, static_cast<uint32_t>(first.m_subImageID.staticValue));
    EXPECT_EQ(kNoSlot, static_cast<uint32_t>(first.m_subImageID.attributeSlot));
    EXPECT_EQ(0, static_cast<int16_t>(first.m_hExtend.staticValue));
    EXPECT_EQ(kNoSlot, static_cast<uint32_t>(first.m_hExtend.attributeSlot));
    const DeviceMaterialSampler& second = samplers.m_data[1];
    EXPECT_EQ(2u, second.m_index);
    EXPECT_EQ(4u, second.m_textureSlot);
    EXPECT_EQ(9u, static_cast<uint32_t>(second.m_filtering.attributeSlot));
    EXPECT_EQ(kNoSlot, static_cast<uint32_t>(second.m_subsampling.attributeSlot));
    material->release();
    // Released after the material, whose index table uses this pointer as a key.
    texture->release();
}

// A material of the graphics module: relocation gathers its image texture
// nodes in map order, the graphics engine resolves their textures in place,
// and the fill numbers their sources.
TEST(DeviceMaterialFill, ReadsTheNodesARelocatedMaterialGathers)
{
    AttributesSetup setup;
    IMaterial* material = vek_createObject<IMaterial>();
    ASSERT_NE(nullptr, material);
    ITexture* textures[3];
    IObject* deviceTextures[3];
    IHashMapOfObjects<IObject*>* map = vek_createObject<IHashMapOfObjects<IObject*>>();
    for (int i = 0; i < 3; ++i) {
        textures[i] = vek_createObject<ITexture>();
        deviceTextures[i] = vek_createObject<IDeviceTexture>();
        if (i != 1) {  // the second texture has no device texture
            map->pushBack(textures[i], deviceTextures[i], nullptr);
        }
    }
    // (texture, slot) per node in map order; a value node between them.
    const int nodeTextures[] = {0, -1, 0, 1, 2};
    // Read together with the line above: node 0 gets index 0, node 1 reads slot 2 and gets 1, node
    // 2 shares 0, node 3 has no device texture and gets none, node 4 gets 2.
    const uint32_t nodeSlots[] = {kNoSlot, 2, kNoSlot, kNoSlot, kNoSlot};
    IHashMapOfObjects<GUID_t>* nodes = material->getMutableNodes(0);
    GUID_t key{};
    for (int i = 0; i < 5; ++i) {
        IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
        // The filtering value is the node's own position, so the filtering table later tells which
        // node supplied the controls of an index.
        node->getMutableFiltering().staticValue = static_cast<int16_t>(i);
        // Changing the first byte is enough to tell the keys apart: 1 to 5 for the image nodes and
        // 100 for the value node. The next turn overwrites the 100.
        key.m_bytes[0] = static_cast<uint8_t>(i + 1);
        nodes->pushBack(key, node, nullptr);
        node->release();  // the map's reference is the one left
        // Puts the value node between the first and second image nodes, so the gathering has to
        // leave something out in the middle.
        if (i == 0) {
            IObject* value = vek_createObject<IScalarMaterialNode>();
            key.m_bytes[0] = 100;
            nodes->pushBack(key, value, nullptr);
            value->release();
        }
    }
    // Must run before the gathered list is read or the fill is called, because this step builds
    // the list that both of them use.
    material->relocateMaterialNodes();
    const IListOfObjects* gathered = material->getMaterialNodesWithTextures();
    ASSERT_NE(nullptr, gathered);
    // Six nodes went into the map; the value node is not among the gathered ones.
    ASSERT_EQ(5u, gathered->getCount());
    int position = 0;
    for (IListOfObjects::const_iterator item = gathered->begin(); item != gathered->end(); ++item, ++position) {
        // Bound by reference on purpose: the texture and the slot have to be written into the node
        // itself for the fill to see them.
        SamplerControl<ObjectGUIDReference>& texture =
            dynamic_cast<IImageTexture2DMaterialNode*>(*item)->getMutableTexture();
        if (nodeTextures[position] >= 0) {
            texture.staticValue.setObject(textures[nodeTextures[position]], GUID_t());
        }
        texture.attributeSlot = nodeSlots[position];
    }

    IDeviceMaterial* deviceMaterial = vek_createObject<IDeviceMaterial>();
    deviceMaterial->setMaterial(material);
    ASSERT_TRUE(vek_fillDeviceMaterial(deviceMaterial, material, map));
    const std::vector<IndexEntry> expected = {{textures[0], kNoSlot, 0}, {nullptr, 2, 1}, {textures[2], kNoSlot, 2}};
    EXPECT_EQ(expected, indexEntries(deviceMaterial));
    // Index 0 shows 0 from node 0 and not 2 from node 2, which shares its texture. Index 2 shows
    // 4, as node 3 was skipped.
    EXPECT_EQ("0:0/4294967294 1:1/4294967294 2:4/4294967294 ", controlText(deviceMaterial->getFilteringControls()));
    IHashMapOfObjects<unsigned int>* bound = deviceMaterial->getImageTextures();
    ASSERT_NE(nullptr, bound);
    EXPECT_EQ(2u, bound->getCount());
    // Looked up by sampler index: the third device texture is found under 2 because its source was
    // the third to be numbered.
    EXPECT_EQ(deviceTextures[0], bound->find(0)->m_second);
    EXPECT_EQ(deviceTextures[2], bound->find(2)->m_second);

    // Goes first, since it holds the material and the device textures bound by the fill. The
    // textures that the nodes refer to are released last, after the material.
    deviceMaterial->release();
    map->release();
    for (int i = 0; i < 3; ++i) {
        deviceTextures[i]->release();
    }
    material->release();
    for (ITexture* texture : textures) {
        texture->release();
    }
}

// An element's attribute gives each control its own slot array.
TEST(DeviceMaterialSamplers, ReadTheSlotArraysOfAnAttribute)
{
    AttributesSetup setup;
    IMaterialGraphicsAttribute* attribute = vek_createObject<IMaterialGraphicsAttribute>();
    ASSERT_NE(nullptr, attribute);
    IDeviceTexture* texture = new CountingDeviceTexture();
    attribute->getMutableDeviceTextures().pushBack(texture);  // the attribute's reference
    // Slot 1 is set while slot 0 is not. The sampler reads slot 1, so the test does not depend on
    // what slot 0 then holds.
    attribute->setSubImageIDSlot(1, 11);
    // The two extend slots hold different values and the sampler reads them crosswise, slot 1 for
    // the horizontal and slot 0 for the vertical, so a mix-up would swap the expected 2 and 1.
    attribute->setExtendSlot(0, 1);
    attribute->setExtendSlot(1, 2);
    attribute->setFilteringSlot(1, 4);
    attribute->setSubsamplingSlot(0, 1);
    // Filled by hand to test the attribute's arrays without a fill. Its static values are 0 and
    // its static texture is null, so the nonzero results below must come from the slots.
    DeviceMaterialSampler sampler;
    sampler.m_index = 0;
    sampler.m_textureSlot = 0;
    sampler.m_staticTexture = nullptr;
    sampler.m_subImageID = SamplerControl<uint32_t>(0, 1);
    sampler.m_hExtend = slot16(1);
    sampler.m_vExtend = slot16(0);
    sampler.m_filtering = slot16(1);
    sampler.m_subsampling = slot16(0);
    DeviceMaterialResolvedSampler result;
    vek_resolveDeviceMaterialSampler(sampler, vek_getDeviceMaterialElementSlots(attribute), result);
    EXPECT_EQ(texture, result.m_texture);
    EXPECT_EQ(11u, result.m_subImageID);
    EXPECT_EQ(2, result.m_hExtend);
    EXPECT_EQ(1, result.m_vExtend);
    EXPECT_EQ(4, result.m_filtering);
    EXPECT_EQ(1, result.m_subsampling);
    // A null attribute yields slots without arrays. The result object is reused, so the values of
    // the first resolve must be overwritten: 11 becomes kNoSlot and the filtering 4 becomes 0.
    vek_resolveDeviceMaterialSampler(sampler, vek_getDeviceMaterialElementSlots(nullptr), result);
    EXPECT_EQ(nullptr, result.m_texture);
    EXPECT_EQ(kNoSlot, result.m_subImageID);
    EXPECT_EQ(0, result.m_filtering);
    // The device texture is not released separately, because its creation reference was handed to
    // the attribute above.
    attribute->release();
}

}  // namespace test_device_material_fill
