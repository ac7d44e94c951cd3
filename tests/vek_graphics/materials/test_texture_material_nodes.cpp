// Pattern, shader-program and image texture nodes: creation, defaults,
// copies, the colour stops and inputs, GUID walks and every encoding.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_graphics/materials/vek_image_texture_2d_material_node.h"
#include "vek_graphics/materials/vek_pattern_texture_2d_material_nodes.h"
#include "vek_graphics/materials/vek_shader_program_texture_2d_material_node.h"
#include "vek_graphics/materials/vek_test_material_nodes_setup.h"
#include "vek_test_saved_text.h"

namespace test_texture_material_nodes {

using namespace vek;
using namespace vek_test;

// Exercises the material nodes that supply 2D textures: gradient patterns, shader programs and
// images. Each test first constructs this setup, whose constructor registers the allocators, then
// makes nodes with new or through a factory and ends their life with release. Small helpers build
// GUIDs, colour stops, inputs and a transform from short literals and compare them member by
// member. The encoding tests send nodes through the shared save and load functions and inspect
// either the loaded object or the saved text, and some of them edit or cut that text before
// loading it.
class TextureNodesSetup : public MaterialNodesSetup {
public:
    TextureNodesSetup()
    {
        // The base constructor has already run here. These are the five concrete classes that the
        // factory test creates through their interfaces, so a class added to this list belongs in
        // that test's table too.
        vek_addObjectAllocator<PatternTexture2DMaterialNode>();
        vek_addObjectAllocator<LinearPatternTexture2DMaterialNode>();
        vek_addObjectAllocator<RadialPatternTexture2DMaterialNode>();
        vek_addObjectAllocator<ShaderProgramTexture2DMaterialNode>();
        vek_addObjectAllocator<ImageTexture2DMaterialNode>();
    }
};

// Builds a recognisable GUID by writing the seed into every byte, so guidOf(3) consists of bytes
// 0x03 throughout. Different seeds give different GUIDs, which lets a comparison show when two
// references were swapped.
GUID_t guidOf(uint8_t p_seed)
{
    GUID_t guid{};
    std::memset(&guid, p_seed, sizeof(guid));
    return guid;
}

// Appends the stops in the order of the list, without sorting them by offset.
Array<ColorRGBAStop<float>> stopsOf(std::initializer_list<ColorRGBAStop<float>> p_stops)
{
    Array<ColorRGBAStop<float>> stops;
    for (const ColorRGBAStop<float>& stop : p_stops) {
        stops.pushBack(stop);
    }
    return stops;
}

// Compares colours and offsets exactly, without a tolerance. That works because the tests use
// fractions such as 0.75 and 0.5, which a float holds without rounding.
void expectStops(const Array<ColorRGBAStop<float>>& p_expected, const Array<ColorRGBAStop<float>>& p_actual)
{
    // The size check has to be fatal, because the loop indexes the actual array by the expected
    // size. It leaves only this helper; the calling test goes on.
    ASSERT_EQ(p_expected.getSize(), p_actual.getSize());
    for (size_t index = 0; index < p_expected.getSize(); ++index) {
        // The index is added to the message because the loop would otherwise report the same
        // source line for each stop.
        EXPECT_TRUE(p_expected.m_data[index].color == p_actual.m_data[index].color) << index;
        EXPECT_EQ(p_expected.m_data[index].offset, p_actual.m_data[index].offset) << index;
    }
}

// Each pair is a GUID seed and an index: {2, 3} becomes a reference to guidOf(2) with index 3.
// Seed 0 stands for the empty GUID. The object pointer is null, so these inputs are named but not
// bound and hold no reference to anything.
Array<ObjectInputGUIDReference> inputsOf(std::initializer_list<std::pair<uint8_t, uint32_t>> p_inputs)
{
    Array<ObjectInputGUIDReference> inputs;
    for (const auto& input : p_inputs) {
        inputs.pushBack(ObjectInputGUIDReference(nullptr, input.first == 0 ? GUID_t{} : guidOf(input.first),
                                                 input.second));
    }
    return inputs;
}

// Sets a static matrix together with a uniform buffer binding at index 4, so a copy or a load has
// to carry both parts. The matrix elements are exact in a float, which lets expectTransform
// compare with plain equality.
MaterialInput<Matrix3x3<float>> boundTransform()
{
    return MaterialInput<Matrix3x3<float>>(Matrix3x3<float>(2, 0, 0, 0, 3, 0, 0.5f, 0.25f, 1),
                                           VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 4);
}

// Checks the static matrix even when the input type is a binding, since the nodes are expected to
// keep it in that case too.
void expectTransform(const MaterialInput<Matrix3x3<float>>& p_expected, const MaterialInput<Matrix3x3<float>>& p_actual)
{
    EXPECT_TRUE(p_expected.staticValue == p_actual.staticValue);
    EXPECT_EQ(p_expected.inputType, p_actual.inputType);
    EXPECT_EQ(p_expected.inputIndex, p_actual.inputIndex);
}

// The offsets 0.75, -0.5 and 2.0 are deliberately out of order and partly outside 0 to 1, and the
// last colour is fully transparent. A node that sorted, clamped or dropped stops would therefore
// fail the comparison. The list is built once and shared by reference.
const std::vector<ColorRGBAStop<float>>& sampleStops()
{
    static const std::vector<ColorRGBAStop<float>> s_stops = {
        ColorRGBAStop<float>(ColorRGBA<float>(1, 0, 0, 1), 0.75f),
        ColorRGBAStop<float>(ColorRGBA<float>(0, 0.5f, 1, 0.25f), -0.5f),
        ColorRGBAStop<float>(ColorRGBA<float>(0, 0, 0, 0), 2.0f),
    };
    return s_stops;
}

// Copies the shared list into a new Array on each call, so a test can hand its array to a node
// without touching the expected values of another.
Array<ColorRGBAStop<float>> sampleStopArray()
{
    Array<ColorRGBAStop<float>> stops;
    for (const ColorRGBAStop<float>& stop : sampleStops()) {
        stops.pushBack(stop);
    }
    return stops;
}

// Each slot's factory makes its class (what the classes answer is in the
// module's identity table).
TEST(TextureMaterialNodes, FactoriesMakeTheirClasses)
{
    TextureNodesSetup setup;
    // The lambdas return different interface pointers; std::function converts each to IObject* so
    // that one loop can serve them. The class name is both the trace label and the expected
    // answer.
    struct Case {
        const char* m_className;
        std::function<IObject*()> m_create;
    };
    const Case cases[] = {
        {"PatternTexture2DMaterialNode", [] { return vek_createObject<IPatternTexture2DMaterialNode>(); }},
        {"LinearPatternTexture2DMaterialNode", [] { return vek_createObject<ILinearPatternTexture2DMaterialNode>(); }},
        {"RadialPatternTexture2DMaterialNode", [] { return vek_createObject<IRadialPatternTexture2DMaterialNode>(); }},
        {"ShaderProgramTexture2DMaterialNode", [] { return vek_createObject<IShaderProgramTexture2DMaterialNode>(); }},
        {"ImageTexture2DMaterialNode", [] { return vek_createObject<IImageTexture2DMaterialNode>(); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_className);
        IObject* node = item.m_create();
        // Fatal, because the next lines call through the pointer.
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(item.m_className, vek_materialNodeText(node->getClassName()));
        // A new object starts with a count of zero, and a single release still ends its life. The
        // tests therefore release each node they make once, without adding a reference first.
        EXPECT_EQ(0u, node->getReferenceCount());
        node->release();
    }
}

TEST(TextureMaterialNodes, Defaults)
{
    TextureNodesSetup setup;
    // A default constructed input serves as the expected transform, so the nodes are held to the
    // default of MaterialInput itself and not to a second copy of its values.
    const MaterialInput<Matrix3x3<float>> identity;

    LinearPatternTexture2DMaterialNode* linear = new LinearPatternTexture2DMaterialNode();
    EXPECT_EQ(0xFFFFFFFEu, linear->getTexCoordIndex());
    expectTransform(identity, linear->getTransform());
    EXPECT_EQ(VEK_EXTEND_NONE, linear->getExtend());
    EXPECT_EQ(0u, linear->getColorStops().getSize());
    EXPECT_TRUE(linear->getStartPoint() == Vector2<float>(0, 0));
    EXPECT_TRUE(linear->getEndPoint() == Vector2<float>(0, 0));
    linear->release();

    RadialPatternTexture2DMaterialNode* radial = new RadialPatternTexture2DMaterialNode();
    EXPECT_EQ(0.0f, radial->getStartCircle().radius);
    // The two circles of a radial gradient have different defaults, 0 for the start radius and 50
    // for the end radius, so resetting both in the same way would be wrong.
    EXPECT_EQ(50.0f, radial->getEndCircle().radius);
    EXPECT_EQ(0.0f, radial->getEndCircle().origin.x);
    EXPECT_EQ(0u, radial->getEndCircle().origin.xAnchor);
    radial->release();

    ShaderProgramTexture2DMaterialNode* shader = new ShaderProgramTexture2DMaterialNode();
    EXPECT_TRUE(shader->getTextureSize() == RectSize<float>(128, 128));
    EXPECT_EQ(0xFFFFFFFEu, shader->getTexCoordIndex());
    expectTransform(identity, shader->getTransform());
    EXPECT_EQ(VEK_EXTEND_NONE, shader->getExtend());
    EXPECT_TRUE(shader->getShaderCode().isEmpty());
    EXPECT_TRUE(shader->getMainFunction().isEmpty());
    EXPECT_EQ(0u, shader->getInputs().getSize());
    shader->release();

    ImageTexture2DMaterialNode* image = new ImageTexture2DMaterialNode();
    EXPECT_EQ(GUID_t{}, image->getTexture().staticValue.getGUID());
    EXPECT_EQ(nullptr, image->getTexture().staticValue.getObject());
    EXPECT_EQ(0xFFFFFFFEu, uint32_t(image->getTexture().attributeSlot));
    EXPECT_EQ(0xFFFFFFFEu, image->getTexCoordIndex());
    EXPECT_EQ(0xFFFFFFFEu, uint32_t(image->getSubImageID().staticValue));
    EXPECT_EQ(0xFFFFFFFEu, uint32_t(image->getSubImageID().attributeSlot));
    expectTransform(identity, image->getTransform());
    // The order here has to match the table of static values below: horizontal extend, vertical
    // extend, filtering, subsampling. Filtering is the only one whose default is LINEAR; the other
    // three default to their NONE value.
    const SamplerControl<int16_t>* settings[] = {&image->getHExtend(), &image->getVExtend(), &image->getFiltering(),
                                                 &image->getSubsampling()};
    const int16_t statics[] = {VEK_EXTEND_NONE, VEK_EXTEND_NONE, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(statics[index], int16_t(settings[index]->staticValue)) << index;
        EXPECT_EQ(0xFFFFFFFEu, uint32_t(settings[index]->attributeSlot)) << index;
    }
    EXPECT_EQ(VEK_COLOR_ENCODING_LINEAR, image->getColorEncoding());
    image->release();
}

// The setter stores SRGB for the value 1 and LINEAR for any other tested value, including numbers
// that name no encoding. The cases share one node, so each also shows that the result doesn't
// depend on what was stored before.
TEST(TextureMaterialNodes, ColorEncodingKeepsOnlySrgb)
{
    TextureNodesSetup setup;
    ImageTexture2DMaterialNode* image = new ImageTexture2DMaterialNode();
    // The order matters at the end: 0xFFFFFFFF follows directly on SRGB, so a setter that merely
    // ignored unknown values would still answer SRGB and fail. It has to write LINEAR.
    const std::pair<uint32_t, ColorEncodingEnum> cases[] = {
        {1, VEK_COLOR_ENCODING_SRGB}, {0, VEK_COLOR_ENCODING_LINEAR}, {2, VEK_COLOR_ENCODING_LINEAR},
        {1, VEK_COLOR_ENCODING_SRGB}, {0xFFFFFFFFu, VEK_COLOR_ENCODING_LINEAR}};
    for (const auto& item : cases) {
        image->setColorEncoding(static_cast<ColorEncodingEnum>(item.first));
        EXPECT_EQ(item.second, image->getColorEncoding()) << item.first;
    }
    image->release();
}

// Covers the awkward arguments of the two array setters: the node's own array, and an array that
// holds nothing.
TEST(TextureMaterialNodes, SettersKeepTheirOwnMember)
{
    TextureNodesSetup setup;
    LinearPatternTexture2DMaterialNode* linear = new LinearPatternTexture2DMaterialNode();
    const Array<ColorRGBAStop<float>> stops = sampleStopArray();
    linear->setColorStops(stops);
    expectStops(stops, linear->getColorStops());
    // Hands the node its own stops. The setter must not empty its array before it has read the
    // argument, or the three stops would be lost.
    linear->setColorStops(linear->getColorStops());
    expectStops(stops, linear->getColorStops());
    // An array without storage leaves the node without stops.
    linear->setColorStops(Array<ColorRGBAStop<float>>());
    EXPECT_EQ(0u, linear->getColorStops().getSize());
    linear->release();

    ShaderProgramTexture2DMaterialNode* shader = new ShaderProgramTexture2DMaterialNode();
    shader->setInputs(inputsOf({{3, 1}, {4, 0}}));
    // The same self-assignment for the inputs. Afterwards both must be there, and the second must
    // still carry guidOf(4).
    shader->setInputs(shader->getInputs());
    ASSERT_EQ(2u, shader->getInputs().getSize());
    EXPECT_EQ(guidOf(4), shader->getInputs().m_data[1].getGUID());
    // Replacing two inputs with an empty array has to remove them, not leave the old ones in
    // place.
    shader->setInputs(Array<ObjectInputGUIDReference>());
    EXPECT_EQ(0u, shader->getInputs().getSize());
    shader->release();
}

// Clear brings every level back to its defaults.
TEST(TextureMaterialNodes, ClearRestoresDefaults)
{
    TextureNodesSetup setup;
    RadialPatternTexture2DMaterialNode* radial = new RadialPatternTexture2DMaterialNode();
    // The changes touch members that the pattern classes share as well as the circles that only
    // the radial node has, so a clear that reset just one class level would leave something
    // behind.
    radial->setColorStops(sampleStopArray());
    radial->setExtend(VEK_EXTEND_MIRROR);
    radial->setTexCoordIndex(2);
    radial->setTransform(boundTransform());
    radial->getMutableEndCircle().radius = 7;
    // Only one member of each circle is changed, the radius of one and the origin of the other,
    // and clear has to restore both kinds: radius 7 goes back to 50 and x from 3 to 0.
    radial->getMutableStartCircle().origin.x = 3;
    radial->clear();
    EXPECT_EQ(0u, radial->getColorStops().getSize());
    EXPECT_EQ(VEK_EXTEND_NONE, radial->getExtend());
    EXPECT_EQ(0xFFFFFFFEu, radial->getTexCoordIndex());
    expectTransform(MaterialInput<Matrix3x3<float>>(), radial->getTransform());
    EXPECT_EQ(50.0f, radial->getEndCircle().radius);
    EXPECT_EQ(0.0f, radial->getStartCircle().origin.x);
    radial->release();

    ShaderProgramTexture2DMaterialNode* shader = new ShaderProgramTexture2DMaterialNode();
    shader->setShaderCode(String("vec4 f(vec2 c, vec2 s) { return vec4(1.0); }"));
    shader->setMainFunction(String("f"));
    // An unusual size on purpose: clear has to bring back 128 by 128 whatever was stored before.
    shader->setTextureSize(RectSize<float>(-1, 0));
    shader->setInputs(inputsOf({{5, 2}}));
    shader->clear();
    EXPECT_TRUE(shader->getShaderCode().isEmpty());
    EXPECT_TRUE(shader->getMainFunction().isEmpty());
    EXPECT_EQ(0u, shader->getInputs().getSize());
    EXPECT_TRUE(shader->getTextureSize() == RectSize<float>(128, 128));
    shader->release();

    ImageTexture2DMaterialNode* image = new ImageTexture2DMaterialNode();
    image->getMutableTexture().staticValue.setGUID(guidOf(9));
    // Changes the static value and the attribute slot together, because clear has to reset both
    // halves of a sampler control.
    image->getMutableFiltering() = SamplerControl<int16_t>(VEK_INTERPOLATION_BEST, 3);
    image->setColorEncoding(VEK_COLOR_ENCODING_SRGB);
    image->clear();
    EXPECT_EQ(GUID_t{}, image->getTexture().staticValue.getGUID());
    EXPECT_EQ(VEK_INTERPOLATION_LINEAR, int16_t(image->getFiltering().staticValue));
    EXPECT_EQ(0xFFFFFFFEu, uint32_t(image->getFiltering().attributeSlot));
    EXPECT_EQ(VEK_COLOR_ENCODING_LINEAR, image->getColorEncoding());
    image->release();
}

// Copies name inputs and textures by GUID only and change independently.
TEST(TextureMaterialNodes, CopiesAndClones)
{
    TextureNodesSetup setup;
    RadialPatternTexture2DMaterialNode* radial = new RadialPatternTexture2DMaterialNode();
    // This copy test uses opaque stops at 0 and 1, so that the later change of one offset to 0.5
    // is easy to tell from either original value.
    radial->setColorStops(stopsOf({ColorRGBAStop<float>(ColorRGBA<float>(1, 1, 1, 1), 0.0f),
                                   ColorRGBAStop<float>(ColorRGBA<float>(0, 0, 1, 1), 1.0f)}));
    radial->getMutableStartCircle().radius = 5;
    radial->getMutableEndCircle().origin.y = 8;
    IObject* cloned = radial->clone();
    // clone returns the general object interface; the cast proves that the copy has the concrete
    // radial class and not just that of a base.
    RadialPatternTexture2DMaterialNode* clone = dynamic_cast<RadialPatternTexture2DMaterialNode*>(cloned);
    ASSERT_NE(nullptr, clone);
    // The copy starts its own count at zero instead of taking over the count of the original.
    EXPECT_EQ(0, clone->getReferenceCount());
    expectStops(radial->getColorStops(), clone->getColorStops());
    EXPECT_EQ(5.0f, clone->getStartCircle().radius);
    EXPECT_EQ(8.0f, clone->getEndCircle().origin.y);
    // Writes into the copy's array. The original must still read 0.0 for the same stop, which
    // shows that the two nodes don't share storage.
    clone->getMutableColorStops().m_data[0].offset = 0.5f;
    EXPECT_EQ(0.0f, radial->getColorStops().m_data[0].offset);
    clone->release();
    radial->release();

    // This class counts its living instances in s_alive, so the test can see both who holds a
    // reference and whether the object is really gone at the end.
    CountingMaterialNode* bound = new CountingMaterialNode();
    ShaderProgramTexture2DMaterialNode* shader = new ShaderProgramTexture2DMaterialNode();
    shader->getMutableInputs().pushBack(ObjectInputGUIDReference(nullptr, guidOf(1), 2));
    shader->getMutableInputs().pushBack(ObjectInputGUIDReference(nullptr, guidOf(2), 0));
    // Binds a live object to the first input, which takes a reference on it. The second input
    // stays a bare GUID, so the copy below meets both kinds.
    shader->getMutableInputs().m_data[0].setObjectAndOutput(bound, guidOf(1), 2);
    shader->setShaderCode(String("code"));
    shader->setMainFunction(String("main2"));
    shader->setExtend(VEK_EXTEND_REPEAT);
    ShaderProgramTexture2DMaterialNode* shaderCopy = new ShaderProgramTexture2DMaterialNode();
    // Copies into a node that already exists, the other route beside clone.
    shaderCopy->copyFromSameClass(shader);
    ASSERT_EQ(2u, shaderCopy->getInputs().getSize());
    for (uint32_t index = 0; index < 2; ++index) {
        EXPECT_EQ(shader->getInputs().m_data[index].getGUID(), shaderCopy->getInputs().m_data[index].getGUID());
        EXPECT_EQ(shader->getInputs().m_data[index].getInputIndex(),
                  shaderCopy->getInputs().m_data[index].getInputIndex());
        // Null for the bound input as well: the copy keeps the GUID and the index but not the
        // pointer, so it holds no reference to the bound object.
        EXPECT_EQ(nullptr, shaderCopy->getInputs().m_data[index].getObject());
    }
    EXPECT_EQ(bound, shader->getInputs().m_data[0].getObject());
    EXPECT_EQ("main2", vek_materialNodeText(shaderCopy->getMainFunction()));
    EXPECT_EQ(VEK_EXTEND_REPEAT, shaderCopy->getExtend());
    // Changing the copy's second GUID to guidOf(7) must leave guidOf(2) in the source, so the
    // input arrays are separate too.
    shaderCopy->getMutableInputs().m_data[1].setGUID(guidOf(7));
    EXPECT_EQ(guidOf(2), shader->getInputs().m_data[1].getGUID());
    shaderCopy->release();
    // Read after the copy has gone and before the source is released. The remaining 1 is the
    // reference of the source's first input.
    EXPECT_EQ(1, bound->getReferenceCount());
    // The node gives up the reference its input held; the creator's stays.
    shader->release();
    EXPECT_EQ(0, bound->getReferenceCount());
    // The count is already zero here, so this release destroys the object and s_alive must drop to
    // zero.
    bound->release();
    EXPECT_EQ(0, CountingMaterialNode::s_alive);

    ImageTexture2DMaterialNode* image = new ImageTexture2DMaterialNode();
    // The texture and the three settings below get the slots 1, 2, 3 and 4, all different, so a
    // copy that mixed up two controls would be noticed.
    image->setTexture(SamplerControl<ObjectGUIDReference>(ObjectGUIDReference(nullptr, guidOf(6)), 1));
    image->setHExtend(SamplerControl<int16_t>(VEK_EXTEND_REPEAT, 2));
    image->setVExtend(SamplerControl<int16_t>(VEK_EXTEND_MIRROR, 3));
    image->setSubsampling(SamplerControl<int16_t>(VEK_SUBSAMPLING_AREA, 4));
    IObject* imageClone = image->clone();
    ImageTexture2DMaterialNode* imageCopy = dynamic_cast<ImageTexture2DMaterialNode*>(imageClone);
    ASSERT_NE(nullptr, imageCopy);
    EXPECT_EQ(guidOf(6), imageCopy->getTexture().staticValue.getGUID());
    EXPECT_EQ(1u, uint32_t(imageCopy->getTexture().attributeSlot));
    EXPECT_EQ(VEK_EXTEND_MIRROR, int16_t(imageCopy->getVExtend().staticValue));
    EXPECT_EQ(4u, uint32_t(imageCopy->getSubsampling().attributeSlot));
    // Slot 9 in the clone must not appear in the original, whose horizontal extend stays at slot
    // 2.
    imageCopy->getMutableHExtend().attributeSlot = 9;
    EXPECT_EQ(2u, uint32_t(image->getHExtend().attributeSlot));
    imageCopy->release();
    image->release();
}

// Follows one texture reference through collecting and replacing. The steps build on each other:
// the reference is empty, then bound with its flag cleared, then missed by one map and finally hit
// by another.
TEST(TextureMaterialNodes, ImageNodeGUIDWalks)
{
    TextureNodesSetup setup;
    ImageTexture2DMaterialNode* image = new ImageTexture2DMaterialNode();
    HashMultiSet<String, GUID_t> references;
    image->collectResourceGUIDReferences(1, references);
    // With an empty GUID the node adds no "Textures" key at all, rather than a key with an empty
    // set or an empty GUID in it.
    EXPECT_EQ(references.end(), references.find(String("Textures")));

    CountingMaterialNode* texture = new CountingMaterialNode();
    image->getMutableTexture().staticValue.setObject(texture, guidOf(6));
    // Clears the flag by hand so that the replace calls below can show whether they wrote to the
    // reference. The collecting loop also runs with the flag cleared and still has to report the
    // GUID.
    image->getMutableTexture().staticValue.setGUIDSet(0);
    // The texture is the node's own reference, so it has to be reported once with and without
    // recursion. A new set per pass keeps the first result from hiding a failure in the second.
    for (bool_t recursive : {0, 1}) {
        HashMultiSet<String, GUID_t> found;
        image->collectResourceGUIDReferences(recursive, found);
        // Fatal, because the next two lines dereference what find returns.
        ASSERT_NE(found.end(), found.find(String("Textures")));
        EXPECT_EQ(1u, found.find(String("Textures"))->m_values.getSize());
        EXPECT_TRUE(found.find(String("Textures"))->m_values.contains(guidOf(6)));
    }

    // A map without the texture's GUID leaves the reference alone, flag included.
    HashMap<GUID_t, GUID_t> others;
    others.insert(guidOf(1), guidOf(2));
    image->replaceGUIDsWhereAvailable(1, others);
    EXPECT_EQ(guidOf(6), image->getTexture().staticValue.getGUID());
    // The flag is still 0, so the walk writes to a reference only when the map has an entry for
    // its GUID.
    EXPECT_EQ(0, image->getTexture().staticValue.isGUIDSet());

    HashMap<GUID_t, GUID_t> mapped;
    mapped.insert(guidOf(6), guidOf(8));
    // Here guidOf(6) maps to guidOf(8). The replacement works without recursion, sets the flag and
    // keeps the bound object, so GUID and pointer are updated independently of each other.
    image->replaceGUIDsWhereAvailable(0, mapped);
    EXPECT_EQ(guidOf(8), image->getTexture().staticValue.getGUID());
    EXPECT_EQ(1, image->getTexture().staticValue.isGUIDSet());
    EXPECT_EQ(texture, image->getTexture().staticValue.getObject());
    // The image goes first so that it gives up its reference; only then can the texture's count be
    // zero and its own release destroy it.
    image->release();
    EXPECT_EQ(0, texture->getReferenceCount());
    texture->release();
    EXPECT_EQ(0, CountingMaterialNode::s_alive);
}

// Three inputs meet a map with two entries. guidOf(1) isn't in the map and stays, guidOf(2)
// becomes guidOf(9) and keeps index 3, and the empty GUID stays empty.
TEST(TextureMaterialNodes, ShaderNodeReplacesInputGUIDs)
{
    TextureNodesSetup setup;
    ShaderProgramTexture2DMaterialNode* shader = new ShaderProgramTexture2DMaterialNode();
    shader->setInputs(inputsOf({{1, 0}, {2, 3}, {0, 1}}));
    HashMap<GUID_t, GUID_t> guids;
    guids.insert(guidOf(2), guidOf(9));
    // The map does have an entry for the empty GUID. An input without a GUID must be skipped all
    // the same, or an unconnected input would suddenly point at guidOf(7).
    guids.insert(GUID_t{}, guidOf(7));
    shader->replaceGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(guidOf(1), shader->getInputs().m_data[0].getGUID());
    EXPECT_EQ(guidOf(9), shader->getInputs().m_data[1].getGUID());
    EXPECT_EQ(3u, shader->getInputs().m_data[1].getInputIndex());
    EXPECT_EQ(GUID_t{}, shader->getInputs().m_data[2].getGUID());

    // The inputs are no resource references.
    HashMultiSet<String, GUID_t> references;
    shader->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(references.end(), references.find(String("Textures")));
    shader->release();
}

// Every member off its default, saved and loaded in each encoding. Raw
// content carries no colour stops.
TEST(TextureMaterialNodes, EveryEncoding)
{
    TextureNodesSetup setup;
    // Line breaks and both kinds of quote are characters that XML and JSON may have to escape; the
    // loaded code has to equal this text character for character.
    const char* const multiLine = "vec4 wave(vec2 c, vec2 s)\n{\n    return vec4(\"q\" == 'q', 0.5, 1.0, 1.0);\n}\n";
    // m_make returns a filled node, and m_check receives the loaded object, the encoding name and
    // the saved text. A fatal check inside m_check leaves only that function, so the loop still
    // releases the loaded node.
    struct Case {
        const char* m_name;
        std::function<IObject*()> m_make;
        std::function<void(IObject*, const std::string&, const std::string&)> m_check;
    };
    const Case cases[] = {
        {"linear",
         [] {
             LinearPatternTexture2DMaterialNode* node = new LinearPatternTexture2DMaterialNode();
             node->setTexCoordIndex(1);
             node->setTransform(boundTransform());
             node->setExtend(VEK_EXTEND_MIRROR);
             node->setColorStops(sampleStopArray());
             node->setStartPoint(Vector2<float>(-1.5f, 2));
             node->setEndPoint(Vector2<float>(10, 0.25f));
             return node;
         },
         [](IObject* p_loaded, const std::string& p_encoding, const std::string& p_text) {
             LinearPatternTexture2DMaterialNode* node = dynamic_cast<LinearPatternTexture2DMaterialNode*>(p_loaded);
             ASSERT_NE(nullptr, node);
             EXPECT_EQ(1u, node->getTexCoordIndex());
             expectTransform(boundTransform(), node->getTransform());
             EXPECT_EQ(VEK_EXTEND_MIRROR, node->getExtend());
             EXPECT_TRUE(node->getStartPoint() == Vector2<float>(-1.5f, 2));
             EXPECT_TRUE(node->getEndPoint() == Vector2<float>(10, 0.25f));
             // Three stops went in, but raw content must load with none while the members around
             // them still arrive intact.
             if (p_encoding == "raw") {
                 EXPECT_EQ(0u, node->getColorStops().getSize());
             } else {
                 expectStops(sampleStopArray(), node->getColorStops());
             }
             // The text encodings write enum values by name, so the word itself can be searched
             // for. The binary encodings are judged by the loaded values alone.
             if (p_encoding == "xml" || p_encoding == "json") {
                 EXPECT_NE(std::string::npos, p_text.find("MIRROR")) << p_text;
                 EXPECT_NE(std::string::npos, p_text.find("colorStops")) << p_text;
             }
         }},
        {"radial",
         [] {
             // Leaves the stops unset, so this case also takes an empty array through each
             // encoding.
             RadialPatternTexture2DMaterialNode* node = new RadialPatternTexture2DMaterialNode();
             node->setExtend(VEK_EXTEND_REPEAT);
             // The arguments are the point, its x and y anchors and the radius: point (1, 2),
             // anchors 1 and 2, radius 3. The checks read members from different places in both
             // circles, so a shifted or swapped field shows up.
             node->setStartCircle(Circle<float>(ExtVector2<float>(Vector2<float>(1, 2), 1, 2), 3));
             node->setEndCircle(Circle<float>(ExtVector2<float>(Vector2<float>(-4, 5), 0, 1), 60));
             return node;
         },
         [](IObject* p_loaded, const std::string&, const std::string&) {
             RadialPatternTexture2DMaterialNode* node = dynamic_cast<RadialPatternTexture2DMaterialNode*>(p_loaded);
             ASSERT_NE(nullptr, node);
             EXPECT_EQ(VEK_EXTEND_REPEAT, node->getExtend());
             EXPECT_EQ(0u, node->getColorStops().getSize());
             EXPECT_EQ(3.0f, node->getStartCircle().radius);
             EXPECT_EQ(2.0f, node->getStartCircle().origin.y);
             EXPECT_EQ(2u, node->getStartCircle().origin.yAnchor);
             EXPECT_EQ(60.0f, node->getEndCircle().radius);
             EXPECT_EQ(-4.0f, node->getEndCircle().origin.x);
             EXPECT_EQ(1u, node->getEndCircle().origin.yAnchor);
         }},
        {"shader program",
         [multiLine] {
             ShaderProgramTexture2DMaterialNode* node = new ShaderProgramTexture2DMaterialNode();
             node->setTextureSize(RectSize<float>(64, 32.5f));
             node->setTexCoordIndex(0);
             node->setTransform(boundTransform());
             node->setExtend(VEK_EXTEND_MIRROR);
             node->setShaderCode(String(multiLine));
             node->setMainFunction(String("wave"));
             node->setInputs(inputsOf({{3, 1}, {4, 4}}));
             return node;
         },
         [multiLine](IObject* p_loaded, const std::string&, const std::string&) {
             ShaderProgramTexture2DMaterialNode* node = dynamic_cast<ShaderProgramTexture2DMaterialNode*>(p_loaded);
             ASSERT_NE(nullptr, node);
             EXPECT_TRUE(node->getTextureSize() == RectSize<float>(64, 32.5f));
             EXPECT_EQ(0u, node->getTexCoordIndex());
             expectTransform(boundTransform(), node->getTransform());
             EXPECT_EQ(VEK_EXTEND_MIRROR, node->getExtend());
             EXPECT_EQ(multiLine, vek_materialNodeText(node->getShaderCode()));
             EXPECT_EQ("wave", vek_materialNodeText(node->getMainFunction()));
             ASSERT_EQ(2u, node->getInputs().getSize());
             EXPECT_EQ(guidOf(3), node->getInputs().m_data[0].getGUID());
             EXPECT_EQ(1u, node->getInputs().m_data[0].getInputIndex());
             EXPECT_EQ(guidOf(4), node->getInputs().m_data[1].getGUID());
             EXPECT_EQ(4u, node->getInputs().m_data[1].getInputIndex());
             // Loading brings back only the GUID and the index of an input; no object is attached
             // at this stage.
             EXPECT_EQ(nullptr, node->getInputs().m_data[1].getObject());
         }},
        {"image",
         [] {
             ImageTexture2DMaterialNode* node = new ImageTexture2DMaterialNode();
             node->setTexture(SamplerControl<ObjectGUIDReference>(ObjectGUIDReference(nullptr, guidOf(0x5a)), 2));
             node->setTexCoordIndex(1);
             // Slot 0 is a usable value that differs from the default slot 0xFFFFFFFE, so it must
             // not be stored or read as if nothing had been set.
             node->setSubImageID(SamplerControl<uint32_t>(7, 0));
             node->setTransform(boundTransform());
             node->setHExtend(SamplerControl<int16_t>(VEK_EXTEND_REPEAT, 1));
             // Combines a changed static value with the default slot, which shows that the two
             // halves are stored independently.
             node->setVExtend(SamplerControl<int16_t>(VEK_EXTEND_MIRROR, 0xFFFFFFFEu));
             node->setFiltering(SamplerControl<int16_t>(VEK_INTERPOLATION_BEST, 3));
             node->setSubsampling(SamplerControl<int16_t>(VEK_SUBSAMPLING_AREA, 5));
             node->setColorEncoding(VEK_COLOR_ENCODING_SRGB);
             return node;
         },
         [](IObject* p_loaded, const std::string& p_encoding, const std::string& p_text) {
             ImageTexture2DMaterialNode* node = dynamic_cast<ImageTexture2DMaterialNode*>(p_loaded);
             ASSERT_NE(nullptr, node);
             EXPECT_EQ(guidOf(0x5a), node->getTexture().staticValue.getGUID());
             EXPECT_EQ(nullptr, node->getTexture().staticValue.getObject());
             EXPECT_EQ(2u, uint32_t(node->getTexture().attributeSlot));
             EXPECT_EQ(1u, node->getTexCoordIndex());
             EXPECT_EQ(7u, uint32_t(node->getSubImageID().staticValue));
             EXPECT_EQ(0u, uint32_t(node->getSubImageID().attributeSlot));
             expectTransform(boundTransform(), node->getTransform());
             // Expected and actual tables share one order, the same in which the setters were
             // called above; a change to one has to be made in the other.
             const SamplerControl<int16_t> expected[] = {{VEK_EXTEND_REPEAT, 1},
                                                         {VEK_EXTEND_MIRROR, 0xFFFFFFFEu},
                                                         {VEK_INTERPOLATION_BEST, 3},
                                                         {VEK_SUBSAMPLING_AREA, 5}};
             const SamplerControl<int16_t>* actual[] = {&node->getHExtend(), &node->getVExtend(),
                                                        &node->getFiltering(), &node->getSubsampling()};
             for (int index = 0; index < 4; ++index) {
                 EXPECT_EQ(int16_t(expected[index].staticValue), int16_t(actual[index]->staticValue)) << index;
                 EXPECT_EQ(uint32_t(expected[index].attributeSlot), uint32_t(actual[index]->attributeSlot)) << index;
             }
             EXPECT_EQ(VEK_COLOR_ENCODING_SRGB, node->getColorEncoding());
             if (p_encoding == "xml" || p_encoding == "json") {
                 // The two halves of a sampler control are stored under dotted keys, such as
                 // filtering.staticValue and filtering.attributeSlot, with the enum values as
                 // words.
                 for (const char* word : {"filtering.staticValue", "filtering.attributeSlot", "BEST", "SRGB", "AREA",
                                          "hExtend.staticValue", "REPEAT"}) {
                     EXPECT_NE(std::string::npos, p_text.find(word)) << word << "\n" << p_text;
                 }
             }
         }},
    };
    // Four encodings with four nodes each give sixteen round trips, each with a newly made node.
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        for (const Case& item : cases) {
            SCOPED_TRACE(std::string(encoding) + ": " + item.m_name);
            IObject* node = item.m_make();
            // Kept in a local variable because the node is released before its GUID is compared.
            const GUID_t guid = node->getGUID();
            std::string saved;
            IObject* loaded = vek_materialNodeRoundTrip(node, encoding, saved);
            // Releases the original before the loaded node is inspected, so the loaded one can't
            // depend on anything the original owned.
            node->release();
            ASSERT_NE(nullptr, loaded) << saved;
            EXPECT_EQ(guid, loaded->getGUID());
            item.m_check(loaded, encoding, saved);
            loaded->release();
        }
    }
}

// The own keys of each class in stored order, all written as children in
// the second pass of the text encodings.
TEST(TextureMaterialNodes, TextKeysInOrderAndNotAttributes)
{
    TextureNodesSetup setup;
    // The nodes keep their defaults in this test, so it also shows that default values and empty
    // arrays still get their keys.
    struct Case {
        const char* m_name;
        std::function<IObject*()> m_make;
        std::vector<const char*> m_keys;
    };
    // The four pattern keys come first in the linear and radial lists, followed by the keys the
    // derived class adds. A derived class therefore has to store its base part before its own.
    const Case cases[] = {
        {"pattern", [] { return new PatternTexture2DMaterialNode(); },
         {"texCoordIndex", "transform", "extend", "colorStops"}},
        {"linear", [] { return new LinearPatternTexture2DMaterialNode(); },
         {"texCoordIndex", "transform", "extend", "colorStops", "startPoint", "endPoint"}},
        {"radial", [] { return new RadialPatternTexture2DMaterialNode(); },
         {"texCoordIndex", "transform", "extend", "colorStops", "startCircle", "endCircle"}},
        {"shader program", [] { return new ShaderProgramTexture2DMaterialNode(); },
         {"textureSize", "texCoordIndex", "transform", "extend", "inputs", "shaderCode", "mainFunction"}},
        {"image", [] { return new ImageTexture2DMaterialNode(); },
         {"texture", "texCoordIndex", "subImageID", "transform", "hExtend.staticValue", "hExtend.attributeSlot",
          "vExtend.staticValue", "vExtend.attributeSlot", "filtering.staticValue", "filtering.attributeSlot",
          "subsampling.staticValue", "subsampling.attributeSlot", "colorEncoding"}},
    };
    for (const char* encoding : {"xml", "json"}) {
        for (const Case& item : cases) {
            SCOPED_TRACE(std::string(encoding) + ": " + item.m_name);
            IObject* node = item.m_make();
            const std::string text = savedText(node, encoding);
            node->release();
            const bool xml = std::string(encoding) == "xml";
            // The search starts at the file object, so that matching words in the text before it
            // don't count.
            size_t position = text.find("fileObject");
            ASSERT_NE(std::string::npos, position) << text;
            // The object's attributes: up to the end of its XML start tag, up
            // to its "guid" in JSON.
            const size_t tagEnd = xml ? text.find('>', position) : text.find("\"guid\"", position);
            ASSERT_NE(std::string::npos, tagEnd) << text;
            for (const char* key : item.m_keys) {
                // For "extend" the marker is <extend in XML and "extend": in JSON. The XML form
                // leaves the tag open, so an element that carries attributes of its own matches as
                // well.
                const std::string marker = xml ? std::string("<") + key : std::string("\"") + key + "\":";
                // Searches onward from the end of the previous match. A key stored ahead of its
                // predecessor is not found any more, and that is how the order gets checked.
                const size_t found = text.find(marker, position);
                ASSERT_NE(std::string::npos, found) << key << "\n" << text;
                EXPECT_GT(found, tagEnd) << key;
                position = found + marker.size();
                if (xml) {
                    // Looks through the whole text, not just the part after the last match, for
                    // the key written as an attribute, for instance extend=" after a space.
                    EXPECT_EQ(std::string::npos, text.find(std::string(" ") + key + "=\"")) << key;
                }
            }
        }
    }
}

// Content edited by hand: without "colorStops" a gradient reads with no
// stops and keeps the rest; a stored colour encoding other than 1 reads as
// LINEAR.
TEST(TextureMaterialNodes, EditedTextContent)
{
    TextureNodesSetup setup;
    LinearPatternTexture2DMaterialNode* linear = new LinearPatternTexture2DMaterialNode();
    linear->setColorStops(sampleStopArray());
    linear->setEndPoint(Vector2<float>(4, 5));
    std::string text = savedText(linear, "xml");
    linear->release();
    const size_t begin = text.find("<colorStops>");
    const size_t end = text.find("</colorStops>");
    ASSERT_NE(std::string::npos, begin) << text;
    ASSERT_NE(std::string::npos, end) << text;
    // Cuts from the opening tag to the end of the closing tag. With begin at 100 and end at 150,
    // the 13 characters of the closing tag make it 150 + 13 - 100 = 63 characters.
    text.erase(begin, end + std::strlen("</colorStops>") - begin);
    IObject* loaded = loadText(text, "xml");
    LinearPatternTexture2DMaterialNode* read = dynamic_cast<LinearPatternTexture2DMaterialNode*>(loaded);
    ASSERT_NE(nullptr, read) << text;
    EXPECT_EQ(0u, read->getColorStops().getSize());
    // The end point is stored after the stops, so reading it correctly shows that the missing
    // element didn't disturb what follows.
    EXPECT_TRUE(read->getEndPoint() == Vector2<float>(4, 5));
    loaded->release();

    // Of the four texts, SRGB and 0x1 both load as SRGB, so the reader takes names as well as
    // hexadecimal numbers. LINEAR and 5 both give LINEAR.
    for (const char* stored : {"5", "SRGB", "0x1", "LINEAR"}) {
        SCOPED_TRACE(stored);
        ImageTexture2DMaterialNode* image = new ImageTexture2DMaterialNode();
        // Saving as SRGB gives a known element to search for and replace.
        image->setColorEncoding(VEK_COLOR_ENCODING_SRGB);
        std::string imageText = savedText(image, "xml");
        image->release();
        // Saved element text has a space on either side, and the search depends on that exact
        // form.
        const std::string original = "<colorEncoding> SRGB </colorEncoding>";
        const size_t at = imageText.find(original);
        // Has to be fatal: std::string::replace throws when its position is npos.
        ASSERT_NE(std::string::npos, at) << imageText;
        imageText.replace(at, original.size(), std::string("<colorEncoding> ") + stored + " </colorEncoding>");
        IObject* imageLoaded = loadText(imageText, "xml");
        ImageTexture2DMaterialNode* imageRead = dynamic_cast<ImageTexture2DMaterialNode*>(imageLoaded);
        ASSERT_NE(nullptr, imageRead) << imageText;
        const bool srgb = std::string(stored) == "SRGB" || std::string(stored) == "0x1";
        EXPECT_EQ(srgb ? VEK_COLOR_ENCODING_SRGB : VEK_COLOR_ENCODING_LINEAR, imageRead->getColorEncoding());
        imageLoaded->release();
    }
}

// Stored content cut short at every length loads as nothing or as a node,
// never past its end.
TEST(TextureMaterialNodes, TruncatedBinaryContent)
{
    TextureNodesSetup setup;
    LinearPatternTexture2DMaterialNode* linear = new LinearPatternTexture2DMaterialNode();
    linear->setColorStops(sampleStopArray());
    ShaderProgramTexture2DMaterialNode* shader = new ShaderProgramTexture2DMaterialNode();
    shader->setShaderCode(String("vec4 f(vec2 c, vec2 s) { return vec4(c / s, 0.0, 1.0); }"));
    shader->setInputs(inputsOf({{1, 0}, {2, 1}}));
    ImageTexture2DMaterialNode* image = new ImageTexture2DMaterialNode();
    image->getMutableTexture().staticValue.setGUID(guidOf(3));
    // The three nodes stay alive through both loops, because each is saved once per encoding and
    // its class name is compared on the way; they are released at the end.
    for (IObject* node : std::initializer_list<IObject*>{linear, shader, image}) {
        for (const char* encoding : {"raw", "vbf"}) {
            SCOPED_TRACE(std::string(encoding) + ": " + vek_materialNodeText(node->getClassName()));
            const std::string text = savedText(node, encoding);
            IObject* whole = loadText(text, encoding);
            ASSERT_NE(nullptr, whole);
            // Saving the loaded node has to give identical bytes. This holds for raw content too,
            // because the stops lost in loading were not in the saved bytes to begin with.
            EXPECT_EQ(text, savedText(whole, encoding));
            whole->release();
            size_t refused = 0;
            // Tries each prefix from the empty one up to one byte short of the full content; the
            // full length was handled just above.
            for (size_t length = 0; length < text.size(); ++length) {
                IObject* loaded = loadText(text.substr(0, length), encoding);
                // A null result is a valid answer to a cut text, so it is counted and not reported
                // as a failure.
                if (loaded == nullptr) {
                    ++refused;
                    continue;
                }
                // What a cut text yields is a whole node that saves again.
                EXPECT_STREQ(node->getClassName().getData(), loaded->getClassName().getData()) << length;
                // Saving again walks through the members of the loaded node, so a half-filled one
                // would have a chance to show itself here.
                EXPECT_FALSE(savedText(loaded, encoding).empty()) << length;
                loaded->release();
            }
            // Asks for at least one refusal per encoding without fixing the number, since some
            // cuts may still leave enough content for a node.
            EXPECT_GT(refused, 0u);
        }
    }
    linear->release();
    shader->release();
    image->release();
}

}  // namespace test_texture_material_nodes
