// The slice's stored form: round trips in the four encodings, the fields'
// order, passes and line widths as a recording serializer sees them, the
// documents as pugixml and RapidJSON read them, and streams that hold less
// (or claim more) than a whole slice.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "vek_common/vek_test_value_serializer.h"
#include "vek_project/meshes/vek_test_mesh_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_mesh_slice_storage {

using namespace vek;
using namespace vek_test;

const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

const std::vector<std::string> kFieldOrder = {
    "vertices",   "triangles",  "quads",      "normals",     "tangents",    "bitangents", "colors1",
    "colors2",    "fogCoords",  "texCoords1", "texCoords2",  "texCoords3",  "texCoords4", "texCoords5",
    "texCoords6", "texCoords7", "texCoords8", "boneWeights", "boneIndices", "boneTotals", "graphicsAttributeID"};

template <typename T>
class MeshSliceStorage : public testing::Test {
protected:
    MeshSetup m_setup;
};

typedef testing::Types<float, double> StorageTypes;
TYPED_TEST_SUITE(MeshSliceStorage, StorageTypes);

TYPED_TEST(MeshSliceStorage, EveryChannelComesBackFromEveryEncoding)
{
    Owned<MeshSlice3D<TypeParam>> slice(newFullSlice<TypeParam>());
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<MeshSlice3D<TypeParam>> read(loadedAs<MeshSlice3D<TypeParam>>(savedText(slice.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_EQ(sliceContents<TypeParam>(slice.get()), sliceContents<TypeParam>(read.get()));
        EXPECT_EQ(1, read->isVertexBufferChanged());
    }
    // A new slice: every channel disabled again.
    Owned<MeshSlice3D<TypeParam>> fresh(new MeshSlice3D<TypeParam>());
    Owned<MeshSlice3D<TypeParam>> read(loadedAs<MeshSlice3D<TypeParam>>(savedText(fresh.get(), "vbf"), "vbf"));
    ASSERT_NE(nullptr, read.get());
    EXPECT_EQ(sliceContents<TypeParam>(fresh.get()), sliceContents<TypeParam>(read.get()));
}

// The top-level field of a recorded call, or empty for nested values and
// closing calls.
std::string fieldOf(const std::string& p_call)
{
    const size_t space = p_call.find(' ');
    if (space == std::string::npos) {
        return "";
    }
    std::string rest = p_call.substr(space + 1);
    rest = rest.substr(0, rest.find_first_of(" ="));
    return rest.find('.') == std::string::npos ? rest : "";
}

// The top-level fields in call order, leaving out the object base's "guid"
// and what structure declarations hold.
std::vector<std::string> fieldsWritten(const std::vector<std::string>& p_calls)
{
    std::vector<std::string> fields;
    int structures = 0;
    for (const std::string& call : p_calls) {
        if (call.rfind("beginWriteHeaderStructure", 0) == 0) {
            ++structures;
            continue;
        }
        if (call == "endWriteHeaderStructure") {
            --structures;
            continue;
        }
        const std::string field = fieldOf(call);
        if (structures == 0 && !field.empty() && std::isalpha(static_cast<unsigned char>(field[0])) &&
            field != "guid") {
            fields.push_back(field);
        }
    }
    return fields;
}

bool holds(const std::vector<std::string>& p_calls, const std::string& p_call)
{
    for (const std::string& call : p_calls) {
        if (call == p_call) {
            return true;
        }
    }
    return false;
}

// The 21 fields once each in order; at most 32 numbers to a line, one for
// the fog coordinates; the attribute run of the text encodings writes only
// the object base's "guid".
TEST(MeshSliceStorageOrder, FieldsLineWidthsAndPasses)
{
    MeshSetup setup;
    for (uint32_t vertices : {20u, 40u}) {
        SCOPED_TRACE(vertices);
        Owned<MeshSlice3D<float>> slice(newFullSlice<float>(vertices));
        ArrayRecordingSerializer binary(true);
        bool_t flag = 0;
        ASSERT_EQ(1, slice->writeSerialized(&binary, 0, flag));
        EXPECT_EQ(kFieldOrder, fieldsWritten(binary.m_calls));
        const std::string count = std::to_string(vertices);
        const std::string width = std::to_string(std::min(vertices, 32u));
        EXPECT_TRUE(holds(binary.m_calls, "writeMultipleUInt32Variables vertices " + count + "/" + width));
        EXPECT_TRUE(holds(binary.m_calls, "writeMultipleFloatVariables fogCoords " + count + "/1"));
        EXPECT_TRUE(holds(binary.m_calls, "writeMultipleFloatVariables boneWeights " + std::to_string(4 * vertices) +
                                              "/32"));
        EXPECT_TRUE(holds(binary.m_calls, "writeMultipleUInt32Variables boneTotals " + count + "/" + width));
        EXPECT_TRUE(holds(binary.m_calls, "writeSingleUInt32Variable graphicsAttributeID=7"));
        EXPECT_TRUE(holds(binary.m_calls, "beginWriteMultipleVariables normals " + count + " 254"));
    }
    Owned<MeshSlice3D<float>> slice(newFullSlice<float>());
    ArrayRecordingSerializer text(false);
    bool_t flag = 0;
    ASSERT_EQ(1, slice->writeSerialized_Backwards(&text, 1, 0, flag));
    EXPECT_EQ(std::vector<std::string>(), fieldsWritten(text.m_calls));
    EXPECT_EQ(1u, text.m_calls.size());
    text.m_calls.clear();
    ASSERT_EQ(1, slice->writeSerialized_Backwards(&text, 0, 0, flag));
    EXPECT_EQ(kFieldOrder, fieldsWritten(text.m_calls));

    // Declarations: the fields in order, item arrays as arrays (253) of
    // structures (254) named after the element type, whose structure goes
    // first; an empty array declares the field only.
    ASSERT_TRUE(slice->disableTangentsAndBitangents());
    ArrayRecordingSerializer header(true);
    ASSERT_EQ(1, slice->writeSerialized_Backwards(&header, 0, 1, flag));
    EXPECT_EQ(kFieldOrder, fieldsWritten(header.m_calls));
    EXPECT_TRUE(holds(header.m_calls, "writeHeaderSingleVariable triangles 253 254 MeshTriangle3D{float}"));
    EXPECT_TRUE(holds(header.m_calls, "writeHeaderSingleVariable tangents 253 254 Vector3{float}"));
    EXPECT_TRUE(holds(header.m_calls, "beginWriteHeaderStructure MeshQuad3D{float}"));
    EXPECT_TRUE(holds(header.m_calls, "writeHeaderMultipleFloatVariables fogCoords 3"));
    size_t vectorStructures = 0;
    for (const std::string& call : header.m_calls) {
        vectorStructures += call == "beginWriteHeaderStructure Vector3{float}" ? 1 : 0;
    }
    EXPECT_EQ(3u, vectorStructures);  // the normals only
}

// Both text documents hold the 21 fields as children, in order.
TEST(MeshSliceStorageOrder, TheTextDocumentsHoldTheFieldsAsChildren)
{
    MeshSetup setup;
    Owned<MeshSlice3D<double>> slice(newFullSlice<double>());
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(savedText(slice.get(), "xml").c_str()));
    std::vector<std::string> children;
    for (pugi::xml_node child : xml.child("fileObject").children()) {
        children.push_back(child.name());
    }
    EXPECT_EQ(kFieldOrder, children);
    EXPECT_EQ(3u, std::distance(xml.child("fileObject").child("normals").children().begin(),
                                xml.child("fileObject").child("normals").children().end()));
    EXPECT_STREQ("41", xml.child("fileObject").child("triangles").child("item").attribute("polygonIndex").value());

    rapidjson::Document json;
    const std::string text = rapidJsonText(savedText(slice.get(), "json"));
    ASSERT_FALSE(json.Parse(text.c_str()).HasParseError());
    const std::vector<std::string> members = vek_test::memberNames(json["fileObject"]);
    ASSERT_EQ(3u + kFieldOrder.size(), members.size());
    EXPECT_EQ(kFieldOrder, std::vector<std::string>(members.begin() + 3, members.end()));
    EXPECT_EQ(12u, json["fileObject"]["boneWeights"].GetArray().Size());
    EXPECT_EQ(7, json["fileObject"]["graphicsAttributeID"].GetInt());
}

// p_text without the p_index-th (from 0) "<item" element after p_after.
std::string withoutItem(const std::string& p_text, const std::string& p_after, int p_index)
{
    size_t at = p_text.find(p_after);
    for (int i = 0; i <= p_index && at != std::string::npos; ++i) {
        at = p_text.find("<item", at + 1);
    }
    EXPECT_NE(std::string::npos, at);
    const size_t end = p_text.find("/>", at);
    return p_text.substr(0, at) + p_text.substr(end + 2);
}

// A stored channel shorter than the vertices is filled up with zero
// entries, with one warning naming it; an empty one stays disabled.
TEST(MeshSliceStorageReading, ShortChannelsAreFilledUp)
{
    MeshSetup setup;
    Owned<MeshSlice3D<float>> slice(newFullSlice<float>());
    const std::string shortNormals = withoutItem(savedText(slice.get(), "xml"), "<normals>", 2);
    LogCapture capture;
    Owned<MeshSlice3D<float>> read(loadedAs<MeshSlice3D<float>>(shortNormals, "xml"));
    ASSERT_NE(nullptr, read.get());
    ASSERT_NE(nullptr, read->getNormals());
    EXPECT_EQ(slice->getNormals()[1], read->getNormals()[1]);
    EXPECT_EQ(Vector3<float>(0, 0, 0), read->getNormals()[2]);
    ASSERT_EQ(1u, loggedLines().size());
    EXPECT_EQ("The channel normals holds 2 entries, 3 vertices take 3: entries set to zero or cut off",
              loggedLines()[0].m_message);
    EXPECT_EQ(sliceContents<float>(slice.get())[4], sliceContents<float>(read.get())[4]);

    // Tangents without bitangents: the pair counts as in use, and disabling
    // it stops at the bitangents, keeping the tangents.
    std::string text = savedText(slice.get(), "xml");
    const size_t begin = text.find("<bitangents>");
    const size_t end = text.find("</bitangents>") + std::string("</bitangents>").size();
    text = text.substr(0, begin) + "<bitangents />" + text.substr(end);
    Owned<MeshSlice3D<float>> tangentsOnly(loadedAs<MeshSlice3D<float>>(text, "xml"));
    ASSERT_NE(nullptr, tangentsOnly.get());
    EXPECT_EQ(nullptr, tangentsOnly->getBitangents());
    loggedLines().clear();
    EXPECT_EQ(0, tangentsOnly->disableTangentsAndBitangents());
    EXPECT_EQ("Bitangents already disabled", loggedLines().back().m_message);
    EXPECT_NE(nullptr, tangentsOnly->getTangents());
    EXPECT_EQ(0, tangentsOnly->enableTangentsAndBitangents());
    EXPECT_EQ("There are 3 tangents already in use", loggedLines().back().m_message);
}

// Serves "vertices" (three entries) and "normals" as three items of which
// the second is absent; every other field is absent.
class AbsentItemDeserializer : public NullDeserializerBase {
public:
    bool_t readSingleStringVariable(const String&, bool_t& p_exists, String&, ValueTextConverter<String>) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t readMultipleUInt32Variables(const String& p_name, bool_t& p_exists, Array<uint32_t>& p_values,
                                       ValueTextConverter<uint32_t>) override
    {
        p_exists = toText(p_name) == "vertices";
        if (p_exists) {
            p_values.resize(3);
            for (uint32_t v = 0; v < 3; ++v) {
                p_values.m_data[v] = v;
            }
        }
        return 1;
    }
    bool_t readMultipleFloatVariables(const String&, bool_t& p_exists, Array<float>&,
                                      ValueTextConverter<float>) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*) override
    {
        p_exists = toText(p_name) == "normals";
        return 1;
    }
    uint32_t getNumberOfItems() override { return 3; }
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        m_item = p_index;
        p_exists = p_index != 1;
        return 1;
    }
    void endReadSingleVariableItem() override {}
    void endReadMultipleVariables(uint8_t) override {}
    bool_t readSingleFloatVariable(const String& p_name, bool_t& p_exists, float& p_value,
                                   ValueTextConverter<float>) override
    {
        p_exists = 1;
        p_value = static_cast<float>(10 * (m_item + 1)) + static_cast<float>(toText(p_name)[0] - 'x');
        return 1;
    }
    bool_t readSingleUInt32Variable(const String&, bool_t& p_exists, uint32_t&, ValueTextConverter<uint32_t>) override
    {
        p_exists = 0;
        return 1;
    }

private:
    uint32_t m_item = 0;
};

// The items read close up in their order; the missing third normal comes
// back zero.
TEST(MeshSliceStorageReading, AbsentItemsCloseUp)
{
    MeshSetup setup;
    Owned<MeshSlice3D<float>> slice(new MeshSlice3D<float>());
    AbsentItemDeserializer deserializer;
    LogCapture capture;
    ASSERT_EQ(1, slice->readSerialized(&deserializer));
    EXPECT_TRUE(deserializer.m_unexpected.empty()) << deserializer.m_unexpected.front();
    ASSERT_EQ(3u, slice->getNumberOfVertices());
    ASSERT_NE(nullptr, slice->getNormals());
    EXPECT_EQ(Vector3<float>(10, 11, 12), slice->getNormals()[0]);
    EXPECT_EQ(Vector3<float>(30, 31, 32), slice->getNormals()[1]);
    EXPECT_EQ(Vector3<float>(0, 0, 0), slice->getNormals()[2]);
    EXPECT_TRUE(capture.contains("The channel normals holds 2 entries"));
}

// p_bytes with the count byte at p_at replaced by the varint of 0xFFFFFFFF.
std::string withHugeCount(const std::string& p_bytes, size_t p_at)
{
    EXPECT_LT(p_at, p_bytes.size());
    return p_bytes.substr(0, p_at) + std::string("\xff\xff\xff\xff\x0f", 5) + p_bytes.substr(p_at + 1);
}

// Every cut of a binary slice and counts of 0xFFFFFFFF fail to load,
// without reading outside the data or allocating for the claim.
TEST(MeshSliceStorageReading, CutAndOverclaimingStreamsFailCleanly)
{
    MeshSetup setup;
    Owned<MeshSlice3D<float>> slice(newFullSlice<float>());
    // Vertices 100, 103 and 106, as raw and vbf store them; the raw
    // triangle count stands before its first index count (3) and index (2).
    const std::string rawVertices("\x64\0\0\0\x67\0\0\0\x6a\0\0\0", 12);
    const std::string vbfVertices("\x64\x67\x6a", 3);
    const std::string rawTriangles = rawVertices + std::string("\x01\x03\x02\0\0\0", 6);
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(slice.get(), encoding);
        Owned<MeshSlice3D<float>> whole(loadedAs<MeshSlice3D<float>>(saved, encoding));
        ASSERT_NE(nullptr, whole.get());
        for (size_t size = 0; size < saved.size(); ++size) {
            Owned<IObject> cut(loadedAs<IObject>(saved.substr(0, size), encoding));
            EXPECT_EQ(nullptr, cut.get()) << size;
        }
        const bool raw = std::string(encoding) == "raw";
        const size_t vertices = saved.find(raw ? rawVertices : vbfVertices);
        ASSERT_NE(std::string::npos, vertices);
        Owned<IObject> huge(loadedAs<IObject>(withHugeCount(saved, vertices - 1), encoding));
        EXPECT_EQ(nullptr, huge.get());
        if (raw) {
            const size_t triangles = saved.find(rawTriangles);
            ASSERT_NE(std::string::npos, triangles);
            Owned<IObject> many(loadedAs<IObject>(withHugeCount(saved, triangles + rawVertices.size()), encoding));
            EXPECT_EQ(nullptr, many.get());
        }
    }
}

}  // namespace test_mesh_slice_storage
