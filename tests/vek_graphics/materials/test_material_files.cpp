// The material's stored form in the four encodings: every field back, the
// node list turned into the map again, enumeration names in the text
// encodings, the text layout, and damaged or unusual node lists.

#include <gtest/gtest.h>

#include <string>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_core/resources/vek_test_resources.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_test_owned.h"

namespace test_material_files {

using namespace vek;
using namespace vek_test;

// Writes materials out, reads them back and compares the result with what went in. Four tests go
// through roundTripMaterial in each encoding; the other two look at the saved text, and one of
// them edits it before loading. References come back holding GUIDs without objects, so bound
// objects can be compared only after relocateMaterialNodes has run on the read material. Nodes are
// stored as a list and keyed on reading by their own GUIDs. findNode needs a material that has a
// node map, and the pointer it returns is borrowed.
IObject* findNode(const IMaterial* p_material, const GUID_t& p_guid)
{
    IHashMapOfObjects<GUID_t>::const_iterator it = p_material->getNodes()->find(p_guid);
    return it == p_material->getNodes()->end() ? nullptr : it->m_second;
}

// The caller owns the result. An object that is no material gives null and a recorded failure;
// gtest's ASSERT macros need a function returning void, so callers stop on null themselves.
IMaterial* roundTripMaterial(IMaterial* p_material, const char* p_format)
{
    IObject* loaded = roundTrip(p_material, p_format);
    IMaterial* material = dynamic_cast<IMaterial*>(loaded);
    EXPECT_NE(material, nullptr);
    return material;
}

TEST(MaterialFilesTest, FreshMaterialComesBackEmpty)
{
    MaterialSetup setup;
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IMaterial> read(roundTripMaterial(material.get(), format));
        ASSERT_NE(read.get(), nullptr);
        EXPECT_EQ(read->getDisplacementStage(), nullptr);
        EXPECT_EQ(read->getBaseColorStage(), nullptr);
        EXPECT_EQ(read->getLightingStage(), nullptr);
        EXPECT_EQ(read->getOpacityStage(), nullptr);
        EXPECT_EQ(read->getEmissiveStage(), nullptr);
        // No map comes back as no map, which is not the same as a map that exists and holds
        // nothing.
        EXPECT_EQ(read->getNodes(), nullptr);
        EXPECT_EQ(read->getVertexAttributesLayout(), nullptr);
        EXPECT_EQ(read->getUniformBufferDescriptor(), nullptr);
        EXPECT_EQ(read->getDiscardAlphaThreshold(), 0.0f);
        EXPECT_EQ(read->getAlphaMode(), VEK_ALPHA_MODE_DEFAULT);
        EXPECT_EQ(read->getShadingModel(), VEK_SHADING_MODEL_LEGACY);
    }
}

// Field by field; the references come back unbound and relocation binds
// the same GUIDs to the read material's own nodes.
TEST(MaterialFilesTest, FixtureComesBackInEveryEncoding)
{
    MaterialSetup setup;
    Owned<IMaterial> material(newFixtureMaterial());
    // Binding the references and making the texture node list before saving lets the null checks
    // below show that neither is carried over into the read material.
    material->relocateMaterialNodes();
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IMaterial> read(roundTripMaterial(material.get(), format));
        ASSERT_NE(read.get(), nullptr);
        EXPECT_STREQ(read->getName().getData(), "fixture");
        EXPECT_EQ(read->getDiscardAlphaThreshold(), 0.25f);
        EXPECT_EQ(read->getAlphaMode(), VEK_ALPHA_MODE_BLEND);
        EXPECT_EQ(read->getShadingModel(), VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
        ASSERT_NE(read->getVertexAttributesLayout(), nullptr);
        EXPECT_EQ(read->getVertexAttributesLayout()->getVertexStride(), 20u);
        ASSERT_NE(read->getUniformBufferDescriptor(), nullptr);
        EXPECT_STREQ(read->getUniformBufferDescriptor()->getName().getData(), "MaterialBlock");
        EXPECT_EQ(read->getUniformBufferDescriptor()->getBindingPoint(), 3u);

        // Listed in the order of the fixture's GUIDs, not of the stored fields: base colour refers
        // to 1, displacement to 2, and so on. Emissive has index 3, so 4 is expected.
        const IMaterialStage* stages[] = {read->getBaseColorStage(), read->getDisplacementStage(),
                                          read->getOpacityStage(), read->getEmissiveStage(),
                                          read->getLightingStage()};
        for (uint8_t index = 0; index < 5; ++index) {
            ASSERT_NE(stages[index], nullptr) << int(index);
            EXPECT_TRUE(stages[index]->isEnabled());
            EXPECT_EQ(stages[index]->getInput().getGUID(), materialGUID(static_cast<uint8_t>(index + 1)));
            EXPECT_EQ(stages[index]->getInput().getInputIndex(), 1u);
            EXPECT_EQ(stages[index]->getInput().getObject(), nullptr);
        }
        EXPECT_EQ(read->getEmissiveStage()->getMask().getGUID(), materialGUID(6));
        // The nine references carry GUIDs 10 to 18. The pointers lead into the read stage, so the
        // same array serves again after relocation.
        std::array<ObjectInputGUIDReference*, 9> references = lightingReferences(read->getMutableLightingStage(0));
        for (uint8_t index = 0; index < 9; ++index) {
            EXPECT_EQ(references[index]->getGUID(), materialGUID(static_cast<uint8_t>(10 + index)));
            EXPECT_EQ(references[index]->getObject(), nullptr);
        }

        ASSERT_NE(read->getNodes(), nullptr);
        // With equal counts, finding every expected GUID leaves no room for an extra node.
        ASSERT_EQ(read->getNodes()->getCount(), std::size(kFixtureNodeBytes));
        for (uint8_t byte : kFixtureNodeBytes) {
            const IObject* node = findNode(read.get(), materialGUID(byte));
            // The cast prints the byte as a number; a uint8_t would go out as a character.
            ASSERT_NE(node, nullptr) << int(byte);
            EXPECT_EQ(node->getClassGUID(), findNode(material.get(), materialGUID(byte))->getClassGUID());
        }
        EXPECT_EQ(read->getMaterialNodesWithTextures(), nullptr);

        read->relocateMaterialNodes();
        EXPECT_EQ(read->getBaseColorStage()->getInput().getObject(), findNode(read.get(), materialGUID(1)));
        IFunctionMaterialNode* function =
            dynamic_cast<IFunctionMaterialNode*>(findNode(read.get(), materialGUID(20)));
        ASSERT_NE(function, nullptr);
        EXPECT_STREQ(function->getFunctionName().getData(), "saturate");
        // Node 20 takes node 21 as its first input, so this covers references inside nodes as well
        // as those in stages.
        EXPECT_EQ(function->getMutableInputs().getData()[0].getObject(), findNode(read.get(), materialGUID(21)));
        EXPECT_EQ(references[8]->getObject(), findNode(read.get(), materialGUID(18)));
        ASSERT_NE(read->getMaterialNodesWithTextures(), nullptr);
        EXPECT_EQ(read->getMaterialNodesWithTextures()->getCount(), 1u);
    }
}

// The text encodings name the enumerations; in XML the material's own
// fields are elements in table order after the resource's attributes, and
// a missing node map leaves no "nodes" element.
TEST(MaterialFilesTest, XmlNamesEnumerationsAndKeepsFieldOrder)
{
    MaterialSetup setup;
    Owned<IMaterial> material(newFixtureMaterial());
    const std::string text = savedText(material.get(), "xml");
    // The opening bracket ties each key to the start of a tag, so closing tags do not match.
    const char* const keys[] = {"<displacementStage", "<baseColorStage", "<lightingStage", "<opacityStage",
                                "<emissiveStage", "<discardAlphaThreshold", "<alphaMode", "<shadingModel",
                                "<nodes", "<vertexAttributesLayout", "<uniformBufferDescriptor"};
    size_t previous = text.find("fixture");
    ASSERT_NE(previous, std::string::npos) << text;
    for (const char* key : keys) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key << "\n" << text;
        EXPECT_LT(previous, at) << key;
        // Moves the lower bound along, so comparing neighbours settles the order of all eleven
        // elements.
        previous = at;
    }
    EXPECT_NE(text.find("BLEND"), std::string::npos);
    EXPECT_NE(text.find("METALLIC_ROUGHNESS"), std::string::npos);
    // The leading space and the equals sign would match an attribute, so this rules out that form.
    EXPECT_EQ(text.find(" alphaMode="), std::string::npos);
    const std::string json = savedText(material.get(), "json");
    EXPECT_NE(json.find("\"BLEND\""), std::string::npos) << json;

    material->releaseNodes();
    EXPECT_EQ(savedText(material.get(), "xml").find("<nodes"), std::string::npos);
}

// Stored enumeration values out of range leave the defaults; a name reads
// as its value.
TEST(MaterialFilesTest, OutOfRangeEnumerationsAreIgnored)
{
    MaterialSetup setup;
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    // Neither value is the default, so a case that expects 0 shows the stored value being ignored,
    // and both names stand in the text to be replaced.
    material->setAlphaMode(VEK_ALPHA_MODE_BLEND);
    material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    const std::string text = savedText(material.get(), "xml");
    struct Case {
        const char* m_alpha;
        const char* m_shading;
        uint32_t m_expectedAlpha;
        uint32_t m_expectedShading;
    };
    // The names read as 3 and 1. 7 and 2 lie past the last valid values, so the defaults 0 and 0
    // stay. 2 and 1 are in range and show that plain numbers are read as well as names.
    const Case cases[] = {{"BLEND", "METALLIC_ROUGHNESS", 3, 1}, {"7", "2", 0, 0}, {"2", "1", 2, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_alpha);
        // Each case starts from the saved text again, since the edits remove the names searched
        // for.
        std::string changed = text;
        const size_t alpha = changed.find("BLEND");
        ASSERT_NE(alpha, std::string::npos) << text;
        changed.replace(alpha, 5, test.m_alpha);
        // Searched after the first replacement, because that may have moved it: BLEND turned into
        // 7 shortens the text by 4.
        const size_t shading = changed.find("METALLIC_ROUGHNESS");
        ASSERT_NE(shading, std::string::npos) << text;
        // 18 is the length of METALLIC_ROUGHNESS, as 5 is of BLEND; another length would leave
        // letters behind or cut into the markup.
        changed.replace(shading, 18, test.m_shading);
        Owned<IObject> loaded(loadText(changed, "xml"));
        IMaterial* read = dynamic_cast<IMaterial*>(loaded.get());
        ASSERT_NE(read, nullptr) << changed;
        EXPECT_EQ(static_cast<uint32_t>(read->getAlphaMode()), test.m_expectedAlpha);
        EXPECT_EQ(static_cast<uint32_t>(read->getShadingModel()), test.m_expectedShading);
    }
}

// An empty stored list gives an empty map, not none.
TEST(MaterialFilesTest, EmptyNodeListGivesAnEmptyMap)
{
    MaterialSetup setup;
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    // Asking for the map creates it, which is all that sets this material apart from a fresh one.
    material->getMutableNodes(0);
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IMaterial> read(roundTripMaterial(material.get(), format));
        ASSERT_NE(read.get(), nullptr);
        ASSERT_NE(read->getNodes(), nullptr);
        EXPECT_TRUE(read->getNodes()->isEmpty());
    }
}

// A stored list holding an object that is no node and two nodes with one
// GUID: the first node is kept, the others are dropped with a warning.
TEST(MaterialFilesTest, NodeListDropsNonNodesAndRepeatedGUIDs)
{
    MaterialSetup setup;
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    IScalarMaterialNode* first = addMaterialNode<IScalarMaterialNode>(material.get(), 1);
    // The value 1.0 marks the node that has to survive; its twin gets 2.0.
    first->getMutableValue().staticValue = 1.0f;
    IHashMapOfObjects<GUID_t>* nodes = material->getMutableNodes(0);
    IObject* stranger = vek_createObject<IUniformBufferDescriptor>();
    nodes->pushBack(materialGUID(2), stranger, nullptr);
    // The map holds a reference of its own, so the creator's can go; the twin is handed over the
    // same way.
    stranger->release();
    IScalarMaterialNode* twin = vek_createObject<IScalarMaterialNode>();
    // The twin's own GUID is 1 but it is filed under 3, so the map takes both. Reading goes by the
    // node's own GUID, and there the two clash.
    setObjectGUID(twin, materialGUID(1));
    twin->getMutableValue().staticValue = 2.0f;
    nodes->pushBack(materialGUID(3), twin, nullptr);
    twin->release();
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IMaterial> read(roundTripMaterial(material.get(), format));
        ASSERT_NE(read.get(), nullptr);
        // Three objects went in: node 1, the descriptor and the twin. Two of them are dropped.
        ASSERT_EQ(read->getNodes()->getCount(), 1u);
        IScalarMaterialNode* node = dynamic_cast<IScalarMaterialNode*>(findNode(read.get(), materialGUID(1)));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getValue().staticValue, 1.0f);
    }
    // The log is read once after all passes, so it shows that the warnings were given, not in
    // which encoding.
    const std::string log = setup.logText();
    EXPECT_NE(log.find("is no material node"), std::string::npos) << log;
    EXPECT_NE(log.find("taken by an earlier node"), std::string::npos) << log;
}

}  // namespace test_material_files
