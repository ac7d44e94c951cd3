// The four attribute kinds saved and loaded in every encoding, field by
// field; the text encodings checked for which entries are attributes and
// which are children (XML through pugixml).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/attributes/vek_test_attributes_setup.h"
#include "vek_test_owned.h"
#include "vek_test_saved_text.h"

namespace test_graphics_attribute_round_trips {

using namespace vek;
using namespace vek_test;

namespace {

// The last two are the text encodings, whose output the tests below also inspect as text.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// Slots and uniforms in every array, with gaps left as default entries.
void fillMaterialFields(IMaterialGraphicsAttribute* p_attribute)
{
    // The arrays get different lengths on purpose: three texture slots, two sub-image, rectangle
    // and extend slots, one filtering slot and three subsampling slots. Values saved under the
    // wrong array would then tend to show up as a wrong size. Any change here has to be matched in
    // expectMaterialFields.
    GUIDReference<IMaterial> material;
    material.setGUID(vek_testGUID(1));
    p_attribute->setMaterial(material);
    ObjectGUIDReference texture;
    texture.setGUID(vek_testGUID(2));
    p_attribute->setTextureSlot(0, texture);
    // The same reference object is refilled for slot 2, so the GUIDs expected later, 2 in slot 0
    // and 3 in slot 2, hold only if each slot keeps its own copy.
    texture.setGUID(vek_testGUID(3));
    p_attribute->setTextureSlot(2, texture);
    p_attribute->setSubImageIDSlot(1, 9);
    p_attribute->setSrcRectSlot(0, Rect<float>(1, 2, 3, 4));
    p_attribute->setSrcRectSlot(1, Rect<float>(0.5f, 0.25f, 8, 16));
    p_attribute->setExtendSlot(1, 2);
    p_attribute->setFilteringSlot(0, 1);
    p_attribute->setSubsamplingSlot(2, 1);
    // Index 0 is left without a value to cover a gap in the uniform list. The number 2.5, like the
    // other fractions used here, is exact in binary, so it can be compared with plain equality
    // after a trip through text.
    VariableValue* value = new VariableValue(VEK_VARIABLE_FLOAT);
    value->setValueFloat(2.5f);
    p_attribute->insertMaterialUniform(1, value);
}

// Checks a loaded copy against what fillMaterialFields set. The size assertions come before the
// indexed reads, so a short array stops the check instead of being read past its end. A failed
// assertion leaves only this helper; the calling test goes on.
void expectMaterialFields(IMaterialGraphicsAttribute* p_attribute)
{
    EXPECT_EQ(vek_testGUID(1), p_attribute->getMaterial().getGUID());
    const Array<ObjectGUIDReference>& textures = p_attribute->getTextureSlots();
    ASSERT_EQ(3u, textures.getSize());
    EXPECT_EQ(vek_testGUID(2), textures.m_data[0].getGUID());
    // Slot 1 was never set, yet it must survive as a zero GUID, or slot 2 would move down into its
    // place.
    EXPECT_EQ(GUID_t{}, textures.m_data[1].getGUID());
    EXPECT_EQ(vek_testGUID(3), textures.m_data[2].getGUID());
    ASSERT_EQ(2u, p_attribute->getSubImageIDSlots().getSize());
    EXPECT_EQ(0u, p_attribute->getSubImageIDSlots().m_data[0]);
    EXPECT_EQ(9u, p_attribute->getSubImageIDSlots().m_data[1]);
    ASSERT_EQ(2u, p_attribute->getSrcRectSlots().getSize());
    EXPECT_EQ(Rect<float>(1, 2, 3, 4), p_attribute->getSrcRectSlots().m_data[0]);
    EXPECT_EQ(Rect<float>(0.5f, 0.25f, 8, 16), p_attribute->getSrcRectSlots().m_data[1]);
    ASSERT_EQ(2u, p_attribute->getExtendSlots().getSize());
    EXPECT_EQ(2, p_attribute->getExtendSlots().m_data[1]);
    ASSERT_EQ(1u, p_attribute->getFilteringSlots().getSize());
    EXPECT_EQ(1, p_attribute->getFilteringSlots().m_data[0]);
    ASSERT_EQ(3u, p_attribute->getSubsamplingSlots().getSize());
    EXPECT_EQ(1, p_attribute->getSubsamplingSlots().m_data[2]);
    // The gap must come back as a null uniform and not as a value with default contents.
    EXPECT_EQ(nullptr, p_attribute->getMaterialUniform(0));
    ASSERT_NE(nullptr, p_attribute->getMaterialUniform(1));
    EXPECT_EQ(2.5f, p_attribute->getMaterialUniform(1)->getValueFloat());
    // Device objects are not part of the saved fields, so a freshly loaded copy has none.
    EXPECT_EQ(nullptr, p_attribute->getMutableDeviceMaterial(0));
    EXPECT_EQ(nullptr, p_attribute->getMutableDeviceUniformBuffer(0));
    EXPECT_EQ(0u, p_attribute->getDeviceTextures().getSize());
}

}  // namespace

TEST(GraphicsAttributeRoundTrips, MaterialAttributeKeepsEveryFieldInEveryEncoding)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> source(vek_createObject<IMaterialGraphicsAttribute>());
    fillMaterialFields(source.get());
    // An attribute with nothing set checks the other extreme, where the arrays are empty and the
    // uniform list does not exist.
    Owned<IMaterialGraphicsAttribute> empty(vek_createObject<IMaterialGraphicsAttribute>());
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        // Each encoding gets its own copy from the unchanged source, so no result carries over to
        // the next. A failed load ends the whole test, as the assertion stands in the test body.
        Owned<IMaterialGraphicsAttribute> copy(
            loadedAs<IMaterialGraphicsAttribute>(savedText(source.get(), encoding), encoding));
        ASSERT_NE(nullptr, copy.get());
        expectMaterialFields(copy.get());

        Owned<IMaterialGraphicsAttribute> none(
            loadedAs<IMaterialGraphicsAttribute>(savedText(empty.get(), encoding), encoding));
        ASSERT_NE(nullptr, none.get());
        // A missing uniform list must load as missing, not as an empty list.
        EXPECT_EQ(nullptr, none->getMutableMaterialUniforms(0));
        EXPECT_EQ(0u, none->getTextureSlots().getSize());
        EXPECT_EQ(0u, none->getSrcRectSlots().getSize());
    }
}

// The sampler slot arrays are written by name in XML and JSON (a number
// where the value has none) and read back.
TEST(GraphicsAttributeRoundTrips, MaterialAttributeWritesSamplerSlotsByName)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> source(vek_createObject<IMaterialGraphicsAttribute>());
    // In each array the first two values have names and the last has none. The extend values 0, 2
    // and 3, for example, are expected as NONE, MIRROR and the plain number 3.
    const int16_t extends[] = {0, 2, 3};
    const int16_t filterings[] = {0, 1, 6};
    const int16_t subsamplings[] = {0, 1, 2};
    for (uint32_t slot = 0; slot < 3; ++slot) {
        source->setExtendSlot(slot, extends[slot]);
        source->setFilteringSlot(slot, filterings[slot]);
        source->setSubsamplingSlot(slot, subsamplings[slot]);
    }
    // Ties a key to its expected text, the getter for its array and the three source values. The
    // getter is a plain function pointer, which works because the lambdas below capture nothing.
    struct Case {
        const char* m_key;
        std::vector<std::string> m_texts;  // names, or numbers
        const Array<int16_t>& (*m_get)(IMaterialGraphicsAttribute*);
        const int16_t* m_values;
    };
    const Case cases[] = {
        {"extendSlots", {"NONE", "MIRROR", "3"},
         [](IMaterialGraphicsAttribute* a) -> const Array<int16_t>& { return a->getExtendSlots(); }, extends},
        {"filteringSlots", {"NEAREST", "LINEAR", "6"},
         [](IMaterialGraphicsAttribute* a) -> const Array<int16_t>& { return a->getFilteringSlots(); }, filterings},
        {"subsamplingSlots", {"NONE", "AREA", "2"},
         [](IMaterialGraphicsAttribute* a) -> const Array<int16_t>& { return a->getSubsamplingSlots(); },
         subsamplings},
    };
    const std::string xml = savedText(source.get(), "xml");
    const std::string json = savedText(source.get(), "json");
    pugi::xml_document document;
    // The fragment option lets pugixml accept text that is not a complete document with a single
    // root element.
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_key);
        std::string xmlTokens;
        std::string jsonTokens;
        for (const std::string& text : c.m_texts) {
            // A leading digit marks a value without a name. JSON writes it unquoted, while names
            // are quoted.
            const bool number = text[0] >= '0' && text[0] <= '9';
            // Builds the expected text with a separator before every token but the first. For the
            // extend slots that gives NONE MIRROR 3 in XML and "NONE","MIRROR",3 in JSON.
            xmlTokens += (xmlTokens.empty() ? "" : " ") + text;
            jsonTokens += (jsonTokens.empty() ? "" : ",") + (number ? text : "\"" + text + "\"");
        }
        // pugixml returns empty handles for missing nodes, so an absent element yields an empty
        // string and fails the comparison below instead of crashing.
        std::string element = document.child("fileObject").child(c.m_key).text().get();
        std::replace(element.begin(), element.end(), '\n', ' ');
        // Trims both ends. On a blank string the first erase removes everything, and the second
        // then gets npos + 1, which wraps to 0 and is harmless. Blanks between tokens are not
        // merged, so exactly one must separate them.
        element.erase(0, element.find_first_not_of(' '));
        element.erase(element.find_last_not_of(' ') + 1);
        EXPECT_EQ(xmlTokens, element) << xml;
        // The quotes are part of the search, so a longer key that merely contains this name does
        // not match.
        const size_t key = json.find(std::string("\"") + c.m_key + "\"");
        ASSERT_NE(std::string::npos, key) << json;
        const size_t open = json.find('[', key);
        ASSERT_NE(std::string::npos, open) << json;
        // Takes the text between the brackets. The first closing bracket is the right one because
        // the entries are names and numbers, never nested arrays.
        std::string array = json.substr(open + 1, json.find(']', open) - open - 1);
        // Removes layout blanks and line breaks so that only the tokens and commas are compared,
        // however the array is indented.
        array.erase(std::remove_if(array.begin(), array.end(), [](char p_c) { return p_c == ' ' || p_c == '\n'; }),
                    array.end());
        EXPECT_EQ(jsonTokens, array) << json;
    }
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<IMaterialGraphicsAttribute> copy(
            loadedAs<IMaterialGraphicsAttribute>(savedText(source.get(), encoding), encoding));
        ASSERT_NE(nullptr, copy.get());
        for (const Case& c : cases) {
            const Array<int16_t>& values = c.m_get(copy.get());
            // The loaded side is built from the array's own size, so a missing or an extra slot
            // fails as well as a wrong value.
            EXPECT_EQ(std::vector<int16_t>(c.m_values, c.m_values + 3),
                      std::vector<int16_t>(values.m_data, values.m_data + values.getSize()))
                << c.m_key;
        }
    }
}

TEST(GraphicsAttributeRoundTrips, DrawingAttributeKeepsItsSettingsAndResetsDisplayScaling)
{
    AttributesSetup setup;
    Owned<IDrawingAttribute> source(vek_createObject<IDrawingAttribute>());
    fillMaterialFields(source.get());
    source->setEnabled(1);
    // The enum values are given as numbers. The text check at the end of the loop ties them to
    // their names: 28 to HSL_LUMINOSITY, and 2 to SQUARE for the cap and to BEVEL for the join.
    source->setCompositingOperator(static_cast<CompositingOperatorEnum>(28));
    source->setThickness(2.5f);
    source->setThicknessDS(1);
    source->setLineCap(static_cast<LineCapEnum>(2));
    source->setLineJoin(static_cast<LineJoinEnum>(2));
    source->getMutableUVMapping().absoluteCoords = 1;
    source->getMutableUVMapping().transform.v[2] = 4.0f;
    // Set away from 1.0 so that the check on the copy can tell a reset from a value that was
    // carried over.
    source->getDrawingAttributeReserved()->setDisplayScaling(2.0);
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        const std::string text = savedText(source.get(), encoding);
        Owned<IDrawingAttribute> copy(loadedAs<IDrawingAttribute>(text, encoding));
        ASSERT_NE(nullptr, copy.get());
        expectMaterialFields(copy.get());
        EXPECT_EQ(1, copy->isEnabled());
        EXPECT_EQ(28, copy->getCompositingOperator());
        EXPECT_EQ(2.5f, copy->getThickness());
        EXPECT_EQ(1, copy->isThicknessDS());
        EXPECT_EQ(2, copy->getLineCap());
        EXPECT_EQ(2, copy->getLineJoin());
        EXPECT_EQ(1, copy->getUVMapping().absoluteCoords);
        EXPECT_EQ(4.0f, copy->getUVMapping().transform.v[2]);
        EXPECT_EQ(1.0, copy->getDrawingAttributeReserved()->getDisplayScaling());
        // The conversion to std::string makes this compare characters; comparing the two pointers
        // would not be reliable.
        if (std::string(encoding) == "xml" || std::string(encoding) == "json") {
            EXPECT_NE(std::string::npos, text.find("HSL_LUMINOSITY")) << text;
            EXPECT_NE(std::string::npos, text.find("SQUARE"));
            EXPECT_NE(std::string::npos, text.find("BEVEL"));
        }
    }
}

TEST(GraphicsAttributeRoundTrips, MeshAttributeKeepsItsListAndNormalSettings)
{
    AttributesSetup setup;
    Owned<IMeshGraphicsAttribute> source(vek_createObject<IMeshGraphicsAttribute>());
    fillMaterialFields(source.get());
    source->setGenerateNormals(1);
    source->setNormalsAngle(45.0f);
    // Asking for the mutable list brings it into being. The bare attribute below never asks, and
    // so must load with no list at all.
    IListOfObjects* wraps = source->getMutableTextureWraps(0);
    IUniformBuffer* wrap = vek_createObject<IUniformBuffer>();
    wraps->pushBack(wrap);
    // The list holds its own reference after pushBack, so the one from creation is given up here.
    // Releasing before pushBack could destroy the buffer too early.
    wrap->release();
    Owned<IMeshGraphicsAttribute> bare(vek_createObject<IMeshGraphicsAttribute>());
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<IMeshGraphicsAttribute> copy(
            loadedAs<IMeshGraphicsAttribute>(savedText(source.get(), encoding), encoding));
        ASSERT_NE(nullptr, copy.get());
        expectMaterialFields(copy.get());
        EXPECT_EQ(1, copy->isGenerateNormals());
        EXPECT_EQ(45.0f, copy->getNormalsAngle());
        ASSERT_NE(nullptr, copy->getTextureWraps());
        EXPECT_EQ(1u, copy->getTextureWraps()->getCount());

        Owned<IMeshGraphicsAttribute> none(loadedAs<IMeshGraphicsAttribute>(savedText(bare.get(), encoding), encoding));
        ASSERT_NE(nullptr, none.get());
        // The bare mesh must come back with its defaults: no list, no generated normals and an
        // angle of 90. The source uses 45 so that a lost angle would not pass for a saved one.
        EXPECT_EQ(nullptr, none->getTextureWraps());
        EXPECT_EQ(0, none->isGenerateNormals());
        EXPECT_EQ(90.0f, none->getNormalsAngle());
    }
}

TEST(GraphicsAttributeRoundTrips, TextureAttributeKeepsItsTextureGUID)
{
    AttributesSetup setup;
    Owned<ITextureGraphicsAttribute> source(vek_createObject<ITextureGraphicsAttribute>());
    source->getMutableTexture().setGUID(vek_testGUID(5));
    Owned<ITextureGraphicsAttribute> bare(vek_createObject<ITextureGraphicsAttribute>());
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<ITextureGraphicsAttribute> copy(
            loadedAs<ITextureGraphicsAttribute>(savedText(source.get(), encoding), encoding));
        ASSERT_NE(nullptr, copy.get());
        EXPECT_EQ(vek_testGUID(5), copy->getTexture().getGUID());
        // Only the GUID travels with the file; the device texture is absent after loading.
        EXPECT_EQ(nullptr, copy->getMutableDeviceTexture(0));
        Owned<ITextureGraphicsAttribute> none(
            loadedAs<ITextureGraphicsAttribute>(savedText(bare.get(), encoding), encoding));
        ASSERT_NE(nullptr, none.get());
        // A reference that was never set loads as a zero GUID.
        EXPECT_EQ(GUID_t{}, none->getTexture().getGUID());
    }
}

// In XML the attribute's element carries as attributes only the base's
// "guid" and the mesh's two plain values; everything else is a child, in
// key order.
TEST(GraphicsAttributeRoundTrips, TextEncodingsPutOnlyThePlainMeshValuesInAttributes)
{
    AttributesSetup setup;
    Owned<IMeshGraphicsAttribute> mesh(vek_createObject<IMeshGraphicsAttribute>());
    fillMaterialFields(mesh.get());
    // Called for its side effect: with an empty list in place the writer emits a named
    // "textureWraps" child, where a missing list would be written as a null object.
    mesh->getMutableTextureWraps(0);
    Owned<IDrawingAttribute> drawing(vek_createObject<IDrawingAttribute>());
    fillMaterialFields(drawing.get());
    struct Case {
        IObject* m_object;
        std::vector<std::string> m_attributes;
        std::vector<std::string> m_children;
    };
    // Both attributes were filled, so "materialUniforms" appears here by name in the place where
    // an unfilled attribute writes a null.
    const std::vector<std::string> materialKeys = {"material",     "materialUniforms", "textureSlots",
                                                   "subImageIDSlots", "srcRectSlots",  "extendSlots",
                                                   "filteringSlots",  "subsamplingSlots"};
    std::vector<std::string> meshChildren = materialKeys;
    meshChildren.push_back("textureWraps");
    std::vector<std::string> drawingChildren = materialKeys;
    for (const char* key : {"enabled", "compositingOperator", "uvMapping", "thickness", "m_thicknessDS", "lineCap",
                            "lineJoin"}) {
        drawingChildren.push_back(key);
    }
    const Case cases[] = {
        {mesh.get(), {"generateNormals", "normalsAngle"}, meshChildren},
        {drawing.get(), {}, drawingChildren},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_object->getClassName().getData());
        const std::string xml = savedText(c.m_object, "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
        pugi::xml_node object = document.child("fileObject");
        ASSERT_TRUE(object) << xml;
        std::vector<std::string> attributes;
        for (pugi::xml_attribute attribute : object.attributes()) {
            attributes.push_back(attribute.name());
        }
        std::vector<std::string> children;
        for (pugi::xml_node child : object.children()) {
            children.push_back(child.name());
        }
        // Each plain value must be found among the attributes and must not be repeated as a child.
        // The drawing attribute lists none, so this loop does nothing for it.
        for (const std::string& name : c.m_attributes) {
            EXPECT_NE(attributes.end(), std::find(attributes.begin(), attributes.end(), name)) << name;
            EXPECT_EQ(children.end(), std::find(children.begin(), children.end(), name)) << name;
        }
        // Keeps the expected names in document order and skips children that belong to the base.
        // Comparing the whole list then catches a missing, repeated or misplaced child at once.
        std::vector<std::string> ownChildren;
        for (const std::string& name : children) {
            if (std::find(c.m_children.begin(), c.m_children.end(), name) != c.m_children.end()) {
                ownChildren.push_back(name);
            }
        }
        EXPECT_EQ(c.m_children, ownChildren) << xml;
        for (const std::string& name : c.m_children) {
            EXPECT_EQ(attributes.end(), std::find(attributes.begin(), attributes.end(), name)) << name;
        }

        // JSON: the attribute entries stand in the object's first line, before
        // its first child, and the children follow in key order.
        const std::string json = savedText(c.m_object, "json");
        const size_t jsonObject = json.find("\"fileObject\"");
        ASSERT_NE(std::string::npos, jsonObject) << json;
        // The first line break after the object's key ends its opening line. If there were none,
        // this would be npos and the order check on the children would fail.
        const size_t firstChild = json.find("\n", jsonObject);
        for (const std::string& name : c.m_attributes) {
            // A missing name gives npos, which is never less than firstChild, so absence fails
            // here too.
            EXPECT_LT(json.find("\"" + name + "\":", jsonObject), firstChild) << name << json;
        }
        // Each child must start after the one before it, and the first after the opening line. The
        // search restarts at the object every time, so a key that stands too early is found there
        // and fails the comparison. The quotes keep "thickness" from matching inside
        // "m_thicknessDS".
        size_t previous = firstChild;
        for (const std::string& name : c.m_children) {
            const size_t at = json.find("\"" + name + "\":", jsonObject);
            EXPECT_NE(std::string::npos, at) << name;
            EXPECT_GT(at, previous) << name << json;
            previous = at;
        }
    }
}

}  // namespace test_graphics_attribute_round_trips
