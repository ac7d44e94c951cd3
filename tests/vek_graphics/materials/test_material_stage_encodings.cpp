// The material stages in the four encodings: which fields go in which run
// and order, round trips, and saved texts as other parsers read them.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_graphics/materials/vek_test_stages_setup.h"
#include "vek_test_saved_text.h"

namespace test_material_stage_encodings {

using namespace vek;
using namespace vek_test;

// Checks what the material stages write and what comes back when they are read. The first tests
// run a stage against a recording serializer and compare its notes with the expected entries; the
// later ones save real text, then load it again or examine it with pugixml and string searches.
// The names below are the filter between the two: the recorder notes a named entry only if it is
// listed here, so a new stage entry has to be added before the order tests can see it. The list is
// built on the first call and shared afterwards, and its own order plays no part.
const std::vector<std::string>& stageKeys()
{
    static const std::vector<std::string> s_keys = {
        "input",     "enabled",   "mask",      "fromEmission", "radiateLight", "ambient",
        "diffuse",   "specular",  "metallic",  "roughness",    "shininess",    "strength",
        "normalMap", "heightMap", "lightMap",  "ambientOcclusion"};
    return s_keys;
}

// Only whole names match, so a reference's inputIndex is not taken for the stage's input.
bool isStageKey(const std::string& p_name)
{
    for (const std::string& key : stageKeys()) {
        if (key == p_name) {
            return true;
        }
    }
    return false;
}

// Notes the stage's own entries as "kind name" (with " @" for an attribute);
// the fields inside a reference and the object base's are left out. A write
// of m_failOn fails.
class StageRecordingSerializer : public RecordingSerializer {
public:
    // The flag picks the layout a stage writes: the tests pass 1 for the binary order and 0 for
    // the text order.
    explicit StageRecordingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    // The value is ignored here and in the other overrides, so the notes depend on kind, name and
    // attribute flag, not on how the stage was filled.
    bool_t writeSingleBooleanVariable(const String& p_name, const bool_t&, bool_t p_asAttribute,
                                      ValueTextConverter<bool_t>) override
    {
        return entry("boolean", p_name, p_asAttribute);
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float&, bool_t p_asAttribute,
                                    ValueTextConverter<float>) override
    {
        return entry("float", p_name, p_asAttribute);
    }
    bool_t writeSingleUInt32Variable(const String& p_name, const uint32_t&, bool_t, bool_t p_asAttribute,
                                     ValueTextConverter<uint32_t>) override
    {
        return entry("uint32", p_name, p_asAttribute);
    }
    bool_t beginWriteSingleVariable(const String& p_name, bool_t) override { return entry("open", p_name, 0); }
    // The end call carries no name to filter by, so every close is noted. An open and its close
    // pair up as long as the structures being opened are the stage's own entries.
    void endWriteSingleVariable() override { m_entries.push_back("close"); }
    // The kinds of the header run have a prefix of their own, so a declaration can't pass for a
    // written value. The last parameter is left as the caller set it.
    bool_t writeHeaderSingleBooleanVariable(const String& p_name, const bool_t&, bool_t&) override
    {
        return entry("header boolean", p_name, 0);
    }
    bool_t writeHeaderSingleFloatVariable(const String& p_name, const float&, bool_t&) override
    {
        return entry("header float", p_name, 0);
    }
    bool_t writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t&, bool_t&) override
    {
        return entry("header uint32", p_name, 0);
    }
    // Only reports success; what the tests look at is the declaration noted by the next method.
    bool_t beginWriteHeaderStructure(const String&) override { return 1; }
    // Puts both codes and the structure name into the kind, so the input reference is noted as
    // "header 254/0/ObjectInputGUIDReference input".
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_code, uint8_t p_elementCode,
                                     const String& p_structName) override
    {
        return entry(("header " + std::to_string(p_code) + "/" + std::to_string(p_elementCode) + "/" +
                      p_structName.getData())
                         .c_str(),
                     p_name, 0);
    }

    std::vector<std::string> m_entries;
    // This name is compared with every entry that passes through entry(), including those the
    // filter keeps out of the notes.
    std::string m_failOn;

private:
    // Notes the entry before deciding the result, so a failing stage entry is still the last one
    // in the list. The failure does not depend on the filter, which lets a test fail a field
    // inside a reference.
    bool_t entry(const char* p_kind, const String& p_name, bool_t p_asAttribute)
    {
        if (isStageKey(p_name.getData())) {
            m_entries.push_back(std::string(p_kind) + " " + p_name.getData() + (p_asAttribute ? " @" : ""));
        }
        return m_failOn == p_name.getData() ? 0 : 1;
    }
};

// A reference entry as the value runs see it: opened, the reference's own
// fields (not noted), closed.
std::vector<std::string> reference(const char* p_key)
{
    return {std::string("open ") + p_key, "close"};
}

// Flattens the parts in the order given, so that references, which take two notes each, can be
// mixed with single entries in one expected list.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> p_parts)
{
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : p_parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One stage type with the notes expected from its value run in each layout. The maker returns a
// new object, which the test takes over.
struct RunCase {
    const char* m_name;
    // Returning the common base lets makers of different stage types share one table.
    std::function<IObject*()> m_make;
    std::vector<std::string> m_binary;
    std::vector<std::string> m_text;
};

// Binary encodings write every entry in member order; the text ones write
// the Booleans (as attributes) in the first run and the rest after.
TEST(MaterialStageEncodings, EntriesRunsAndOrder)
{
    StagesSetup setup;
    // None of these entries is a Boolean, so the same tail follows in both layouts; only input and
    // enabled change places before it.
    const std::vector<std::string> lightingTail = join(
        {reference("ambient"), reference("diffuse"), reference("specular"), reference("metallic"),
         reference("roughness"), {"float shininess", "float strength"}, reference("normalMap"),
         reference("heightMap"), reference("lightMap"), reference("ambientOcclusion")});
    // The " @" stands in the binary lists too, because the stage passes the same attribute flag in
    // both layouts. For the emissive stage the text order moves three Booleans ahead of input and
    // mask, while the binary order keeps enabled between those two.
    const std::vector<RunCase> cases = {
        {"opacity", [] { return new OpacityMaterialStage(); }, join({reference("input"), {"boolean enabled @"}}),
         join({{"boolean enabled @"}, reference("input")})},
        {"emissive", [] { return new EmissiveMaterialStage(); },
         join({reference("input"), {"boolean enabled @"}, reference("mask"),
               {"boolean fromEmission @", "boolean radiateLight @"}}),
         join({{"boolean enabled @", "boolean fromEmission @", "boolean radiateLight @"}, reference("input"),
               reference("mask")})},
        {"lighting", [] { return new LightingMaterialStage(); },
         join({reference("input"), {"boolean enabled @"}, lightingTail}),
         join({{"boolean enabled @"}, reference("input"), lightingTail})},
    };
    for (const RunCase& testCase : cases) {
        SCOPED_TRACE(testCase.m_name);
        Owned<IObject> stage(testCase.m_make());
        for (bool_t binary : {1, 0}) {
            // Notes pile up in a serializer, so each layout gets a new one.
            StageRecordingSerializer serializer(binary);
            bool_t flag = 0;
            // The 0 asks for the run that writes values; the header test below passes 1 in its
            // place.
            EXPECT_EQ(1, stage->writeSerialized(&serializer, 0, flag));
            EXPECT_EQ(binary ? testCase.m_binary : testCase.m_text, serializer.m_entries) << int(binary);
        }
    }
}

// The header run declares every entry in member order, the references as
// structures of type "ObjectInputGUIDReference" (code 254).
TEST(MaterialStageEncodings, HeaderRunDeclaresEveryEntry)
{
    StagesSetup setup;
    Owned<LightingMaterialStage> stage(new LightingMaterialStage());
    StageRecordingSerializer serializer(1);
    bool_t flag = 0;
    EXPECT_EQ(1, stage->writeSerialized(&serializer, 1, flag));
    std::vector<std::string> expected;
    for (const char* key : {"input", "enabled", "ambient", "diffuse", "specular", "metallic", "roughness",
                            "shininess", "strength", "normalMap", "heightMap", "lightMap", "ambientOcclusion"}) {
        const std::string name(key);
        // Only three entries are plain values; every other key falls through to the reference
        // form.
        expected.push_back(name == "enabled"     ? "header boolean enabled"
                           : name == "shininess" ? "header float shininess"
                           : name == "strength"  ? "header float strength"
                                                 : "header 254/0/ObjectInputGUIDReference " + name);
    }
    EXPECT_EQ(expected, serializer.m_entries);
}

// A failing write ends the run; a reference is closed even when its own
// fields fail.
TEST(MaterialStageEncodings, FailedWriteEndsTheRun)
{
    StagesSetup setup;
    Owned<LightingMaterialStage> stage(new LightingMaterialStage());
    StageRecordingSerializer failing(1);
    // This entry is in the middle of the member order. Strength and four references would follow,
    // so a run that carried on would leave a later note.
    failing.m_failOn = "shininess";
    bool_t flag = 0;
    EXPECT_EQ(0, stage->writeSerialized(&failing, 0, flag));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was noted.
    ASSERT_FALSE(failing.m_entries.empty());
    EXPECT_EQ("float shininess", failing.m_entries.back());

    StageRecordingSerializer inner(1);
    // The field belongs to the reference and is not a stage key, so its failure leaves no note.
    // What remains is the open and close of input, which shows the closing call was made and
    // enabled was never reached.
    inner.m_failOn = "inputIndex";
    EXPECT_EQ(0, stage->writeSerialized(&inner, 0, flag));
    EXPECT_EQ(reference("input"), inner.m_entries);
}

// The maker gets a node to bind its references to. The check runs on the loaded object once for
// each encoding.
struct RoundTripCase {
    const char* m_name;
    std::function<IObject*(IObject* p_node)> m_make;
    std::function<void(IObject* p_loaded)> m_check;
};

// A loaded reference has its GUID and index but no object, whether or not it was bound when saved.
void expectNamed(const ObjectInputGUIDReference& p_reference, uint8_t p_guidByte, uint32_t p_index,
                 const char* p_what)
{
    SCOPED_TRACE(p_what);
    EXPECT_EQ(vek_stageTestGUID(p_guidByte), p_reference.getGUID());
    EXPECT_EQ(p_index, p_reference.getInputIndex());
    EXPECT_EQ(nullptr, p_reference.getObject());
}

// Every field comes back in every encoding; bound references come back named.
TEST(MaterialStageEncodings, RoundTripsInEveryEncoding)
{
    StagesSetup setup;
    // All bound references share this one node, so they can be told apart only by the GUID and
    // index given along with it.
    Owned<IObject> node(vek_newStageTestNode());
    // The lighting lambdas capture this by reference, so it has to be declared before the table
    // and outlive it.
    const std::vector<LightingReference> references = vek_lightingReferences();
    const std::vector<RoundTripCase> cases = {
        {"base colour",
         [](IObject* p_node) {
             BaseColorMaterialStage* stage = new BaseColorMaterialStage();
             stage->getMutableInput().setObjectAndOutput(p_node, vek_stageTestGUID(1), 0);
             stage->setEnabled(1);
             return stage;
         },
         [](IObject* p_loaded) {
             IBaseColorMaterialStage* stage = dynamic_cast<IBaseColorMaterialStage*>(p_loaded);
             // A failed ASSERT leaves only this lambda, so the remaining encodings are still
             // tried.
             ASSERT_NE(nullptr, stage);
             EXPECT_EQ(1, stage->isEnabled());
             expectNamed(stage->getInput(), 1, 0, "input");
         }},
        {"emissive",
         [](IObject* p_node) {
             EmissiveMaterialStage* stage = new EmissiveMaterialStage();
             stage->getMutableInput().setObjectAndOutput(p_node, vek_stageTestGUID(2), 4);
             stage->getMutableMask().setObjectAndOutput(p_node, vek_stageTestGUID(3), 1);
             // Just one of the three Booleans is set, so a mix-up with enabled or radiateLight
             // would show in the checks.
             stage->setFromEmission(1);
             return stage;
         },
         [](IObject* p_loaded) {
             IEmissiveMaterialStage* stage = dynamic_cast<IEmissiveMaterialStage*>(p_loaded);
             ASSERT_NE(nullptr, stage);
             EXPECT_EQ(0, stage->isEnabled());
             expectNamed(stage->getInput(), 2, 4, "input");
             expectNamed(stage->getMask(), 3, 1, "mask");
             EXPECT_EQ(1, stage->isFromEmission());
             EXPECT_EQ(0, stage->isRadiateLight());
         }},
        {"lighting",
         [&references](IObject* p_node) {
             LightingMaterialStage* stage = new LightingMaterialStage();
             stage->setEnabled(1);
             // Only the GUID is set, and the check expects the index to be still 0.
             stage->getMutableInput().setGUID(vek_stageTestGUID(4));
             // Reference i gets GUID byte 10 + i and index i + 1, so the first has 10 and 1, the
             // second 11 and 2. Two swapped references would therefore fail.
             for (size_t index = 0; index < references.size(); ++index) {
                 references[index].m_get(stage).setObjectAndOutput(
                     p_node, vek_stageTestGUID(static_cast<uint8_t>(10 + index)), static_cast<uint32_t>(index + 1));
             }
             // Both numbers have exact binary forms, so they can be compared for equality even
             // after passing through text.
             stage->setShininess(64.5f);
             stage->setStrength(-0.25f);
             return stage;
         },
         [&references](IObject* p_loaded) {
             ILightingMaterialStage* stage = dynamic_cast<ILightingMaterialStage*>(p_loaded);
             ASSERT_NE(nullptr, stage);
             EXPECT_EQ(1, stage->isEnabled());
             expectNamed(stage->getInput(), 4, 0, "input");
             for (size_t index = 0; index < references.size(); ++index) {
                 expectNamed(references[index].m_get(stage), static_cast<uint8_t>(10 + index),
                             static_cast<uint32_t>(index + 1), references[index].m_key);
             }
             EXPECT_EQ(64.5f, stage->getShininess());
             EXPECT_EQ(-0.25f, stage->getStrength());
         }},
    };
    for (const RoundTripCase& testCase : cases) {
        Owned<IObject> stage(testCase.m_make(node.get()));
        for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
            SCOPED_TRACE(std::string(testCase.m_name) + " in " + encoding);
            Owned<IObject> loaded(loadText(savedText(stage.get(), encoding), encoding));
            ASSERT_NE(nullptr, loaded.get());
            // Confirms that the loader created the same class before the fields are looked at.
            EXPECT_EQ(stage->getClassGUID(), loaded->getClassGUID());
            testCase.m_check(loaded.get());
        }
    }
}

// In XML the Booleans are attributes of the object and the rest child
// elements in member order; JSON has the same order.
TEST(MaterialStageEncodings, TextLayoutAsOtherParsersReadIt)
{
    StagesSetup setup;
    Owned<LightingMaterialStage> lighting(new LightingMaterialStage());
    lighting->setEnabled(1);
    const std::string xml = savedText(lighting.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    pugi::xml_node object = document.child("fileObject");
    EXPECT_STREQ("TRUE", object.attribute("enabled").value());
    EXPECT_TRUE(object.attribute("shininess").empty());
    std::vector<std::string> children;
    for (pugi::xml_node child : object.children()) {
        children.push_back(child.name());
    }
    // The member order without enabled, which is an attribute. The JSON part below uses the list
    // again.
    const std::vector<std::string> expected = {"input",     "ambient",   "diffuse",  "specular",        "metallic",
                                               "roughness", "shininess", "strength", "normalMap",       "heightMap",
                                               "lightMap",  "ambientOcclusion"};
    EXPECT_EQ(expected, children);
    // No shininess was set, so this is the stage's default.
    EXPECT_EQ(15.0f, object.child("shininess").text().as_float());
    // On an attribute handle, empty() says whether the attribute exists, not whether its value is
    // blank. The unbound input must still write its guidRef.
    EXPECT_FALSE(object.child("input").attribute("guidRef").empty());

    const std::string json = savedText(lighting.get(), "json");
    // Starting from enabled requires it to come before all the other keys.
    size_t previous = json.find("\"enabled\"");
    ASSERT_NE(std::string::npos, previous) << json;
    for (const std::string& key : expected) {
        // The quotes belong to the search, so "input" does not match the start of "inputIndex".
        // Each first position must lie after the one before it, which proves the order without a
        // parser.
        const size_t at = json.find("\"" + key + "\"");
        ASSERT_NE(std::string::npos, at) << key;
        EXPECT_LT(previous, at) << key;
        previous = at;
    }

    Owned<EmissiveMaterialStage> emissive(new EmissiveMaterialStage());
    const std::string emissiveXml = savedText(emissive.get(), "xml");
    pugi::xml_document emissiveDocument;
    ASSERT_TRUE(emissiveDocument.load_buffer(emissiveXml.data(), emissiveXml.size(),
                                             pugi::parse_default | pugi::parse_fragment));
    pugi::xml_node emissiveObject = emissiveDocument.child("fileObject");
    // Booleans that are false are written out too, not left away.
    for (const char* attribute : {"enabled", "fromEmission", "radiateLight"}) {
        EXPECT_STREQ("FALSE", emissiveObject.attribute(attribute).value()) << attribute;
    }
    EXPECT_STREQ("input", emissiveObject.first_child().name());
    EXPECT_STREQ("mask", emissiveObject.first_child().next_sibling().name());
}

// Entries a file lacks keep the defaults of the clear before reading.
TEST(MaterialStageEncodings, MissingEntriesKeepDefaults)
{
    StagesSetup setup;
    Owned<LightingMaterialStage> lighting(new LightingMaterialStage());
    lighting->setEnabled(1);
    lighting->getMutableInput().setGUID(vek_stageTestGUID(1));
    // Differs from the default, so a 15 after loading can't come from this object; the GUID set
    // above does the same for the input.
    lighting->setShininess(64.0f);
    lighting->setStrength(3.0f);
    const std::string xml = savedText(lighting.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment));
    pugi::xml_node object = document.child("fileObject");
    object.remove_child("input");
    object.remove_child("shininess");
    std::ostringstream edited;
    // pugixml would otherwise write a declaration of its own, and the text passed to the loader
    // below already starts with one.
    document.save(edited, "    ", pugi::format_default | pugi::format_no_declaration);

    Owned<IObject> loaded(loadText("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + edited.str(), "xml"));
    ILightingMaterialStage* stage = dynamic_cast<ILightingMaterialStage*>(loaded.get());
    ASSERT_NE(nullptr, stage) << edited.str();
    // Enabled and strength are still in the text, so they must come back as saved: the gaps affect
    // only the entries that were removed.
    EXPECT_EQ(1, stage->isEnabled());
    EXPECT_EQ(GUID_t{}, stage->getInput().getGUID());
    EXPECT_EQ(15.0f, stage->getShininess());
    EXPECT_EQ(3.0f, stage->getStrength());
}

}  // namespace test_material_stage_encodings
