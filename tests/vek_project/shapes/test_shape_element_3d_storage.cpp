// The stored fields of the 3D shape kinds: round trips in the four
// encodings from memory and from files, their text forms (checked with
// pugixml and RapidJSON), absent values and counts, foreign type names,
// truncated binary input, and the calls a recording serializer sees.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <sstream>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_project/shapes/vek_test_shape_elements_3d.h"
#include "vek_test_temporary_trees.h"

namespace test_shape_element_3d_storage {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// Every field of the kind changed: the value's and each count (3, 4, ...).
void changeEverything(const ShapeKindRow& p_row, IElement* p_element)
{
    p_element->setName(String("stored"));
    p_row.m_changeValue(p_element);
    for (size_t index = 0; index < p_row.m_defaults.size(); ++index) {
        p_row.m_setCount(p_element, index, static_cast<uint32_t>(3 + index));
    }
}

void expectSameKind(const ShapeKindRow& p_row, IElement* p_expected, IObject* p_actual)
{
    IElement* actual = dynamic_cast<IElement*>(p_actual);
    ASSERT_NE(nullptr, actual);
    EXPECT_EQ(p_row.m_className, actual->getClassName().getData());
    EXPECT_STREQ(p_expected->getName().getData(), actual->getName().getData());
    EXPECT_TRUE(p_row.m_sameValue(p_expected, actual));
    EXPECT_EQ(p_row.m_counts(p_expected), p_row.m_counts(actual));
}

// The names after the 3D element's last entry, "humanoidJoint".
std::vector<std::string> keysAfterTheElement(const std::vector<std::string>& p_names)
{
    std::vector<std::string> keys;
    bool after = false;
    for (const std::string& name : p_names) {
        if (after) {
            keys.push_back(name);
        }
        after = after || name == "humanoidJoint";
    }
    return keys;
}

std::vector<std::string> xmlKeys(pugi::xml_node p_object)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : p_object.children()) {
        names.push_back(child.name());
    }
    return keysAfterTheElement(names);
}

std::vector<std::string> jsonKeys(const rapidjson::Value& p_object)
{
    return keysAfterTheElement(memberNames(p_object));
}

// p_text with every p_from replaced by p_to (at least one).
std::string replacedAll(std::string p_text, const std::string& p_from, const std::string& p_to)
{
    size_t at = p_text.find(p_from);
    EXPECT_NE(std::string::npos, at) << p_from;
    for (; at != std::string::npos; at = p_text.find(p_from, at + p_to.size())) {
        p_text.replace(at, p_from.size(), p_to);
    }
    return p_text;
}

}  // namespace

class ShapeElement3DStorageTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

TEST_F(ShapeElement3DStorageTest, EveryFieldComesBackFromMemoryAndFiles)
{
    const TemporaryDirectory folder("vek_shape_elements_3d");
    ASSERT_TRUE(folder.made());
    const char* directory = folder.path().c_str();
    const std::string path = folder.file("shape.3d");
    for (const ShapeKindRow* row : shapeKindValueRows()) {
        Owned<IElement> element(row->m_create());
        changeEverything(*row, element.get());
        for (const char* encoding : kEncodings) {
            SCOPED_TRACE(row->m_className + " " + encoding);
            Owned<IElement> fromMemory(loadedAs<IElement>(savedText(element.get(), encoding), encoding));
            ASSERT_NE(nullptr, fromMemory.get()) << m_setup.logText();
            expectSameKind(*row, element.get(), fromMemory.get());
            ASSERT_EQ(1, vek_saveToFile(element.get(), String(path.c_str()), String(encoding), 0, String(directory)));
            Owned<IObject> fromFile(vek_loadFromFile(String(path.c_str()), String(encoding), String(directory)));
            ASSERT_NE(nullptr, fromFile.get());
            expectSameKind(*row, element.get(), fromFile.get());
        }
    }
}

// In XML and JSON the own fields follow the 3D element's: the value under
// its key with its type name, then the counts in order.
TEST_F(ShapeElement3DStorageTest, TextFormsHoldTheKeysAndTypeNames)
{
    for (const ShapeKindRow* row : shapeKindValueRows()) {
        SCOPED_TRACE(row->m_className);
        Owned<IElement> element(row->m_create());
        changeEverything(*row, element.get());
        std::vector<std::string> keys = {row->m_valueKey};
        keys.insert(keys.end(), row->m_countKeys.begin(), row->m_countKeys.end());
        const std::string xml = savedText(element.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
        pugi::xml_node object = document.child("fileObject");
        EXPECT_EQ(keys, xmlKeys(object)) << xml;
        EXPECT_EQ(row->m_valueTypeName, object.child(row->m_valueKey.c_str()).attribute("struct").value());
        EXPECT_EQ("3", std::string(object.child(row->m_countKeys[0].c_str()).text().get()).substr(1, 1));
        rapidjson::Document parsed;
        ASSERT_NO_FATAL_FAILURE(parseStoredJson(savedText(element.get(), "json"), parsed));
        ASSERT_TRUE(parsed.IsObject() && parsed.HasMember("fileObject"));
        const rapidjson::Value& top = parsed["fileObject"];
        EXPECT_EQ(keys, jsonKeys(top));
        const char* key = row->m_valueKey.c_str();
        ASSERT_TRUE(top.HasMember(key) && top[key].HasMember("struct"));
        EXPECT_EQ(row->m_valueTypeName, top[key]["struct"].GetString());
        EXPECT_EQ(3u, top[row->m_countKeys[0].c_str()].GetUint());
    }
}

// Without a value XML and JSON hold no entry for it (the binary encodings
// an empty type name, see the recording test); all read back as no value
// with the counts kept.
TEST_F(ShapeElement3DStorageTest, AbsentValuesReadBackAsNone)
{
    for (const ShapeKindRow* row : shapeKindValueRows()) {
        SCOPED_TRACE(row->m_className);
        Owned<IElement> valueless(row->m_create());
        changeEverything(*row, valueless.get());
        row->m_releaseValue(valueless.get());
        for (const char* encoding : kEncodings) {
            SCOPED_TRACE(encoding);
            Owned<IElement> read(loadedAs<IElement>(savedText(valueless.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get()) << m_setup.logText();
            expectSameKind(*row, valueless.get(), read.get());
        }
        const std::string xml = savedText(valueless.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size()));
        EXPECT_FALSE(document.child("fileObject").child(row->m_valueKey.c_str())) << xml;
        rapidjson::Document parsed;
        ASSERT_NO_FATAL_FAILURE(parseStoredJson(savedText(valueless.get(), "json"), parsed));
        EXPECT_FALSE(parsed["fileObject"].HasMember(row->m_valueKey.c_str()));
    }
}

// A count the data lacks keeps its default.
TEST_F(ShapeElement3DStorageTest, AbsentCountsKeepTheirDefaults)
{
    for (const ShapeKindRow* row : shapeKindValueRows()) {
        SCOPED_TRACE(row->m_className);
        Owned<IElement> element(row->m_create());
        changeEverything(*row, element.get());
        const std::string xml = savedText(element.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size()));
        pugi::xml_node top = document.child("fileObject");
        for (size_t index = 0; index < row->m_countKeys.size(); index += 2) {
            EXPECT_TRUE(top.remove_child(row->m_countKeys[index].c_str()));
        }
        std::ostringstream out;
        document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        Owned<IElement> read(loadedAs<IElement>(out.str(), "xml"));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        std::vector<uint32_t> expected = row->m_counts(element.get());
        for (size_t index = 0; index < expected.size(); index += 2) {
            expected[index] = row->m_defaults[index];
        }
        EXPECT_EQ(expected, row->m_counts(read.get()));
        EXPECT_TRUE(row->m_sameValue(element.get(), read.get()));
    }
}

// A type name registered for another value class fails the read with a
// warning naming the key and the name; an unregistered name gives the
// kind's own value, which reads the stored fields.
TEST_F(ShapeElement3DStorageTest, ForeignTypeNamesAreRefused)
{
    Owned<SphereElement3D<float>> sphere(new SphereElement3D<float>());
    sphere->getMutableSphere(0, 1)->radius = 5;
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string text = savedText(sphere.get(), encoding);
        for (const char* foreign : {"Sphere{double}", "Torus{float}"}) {
            LogCapture capture;
            Owned<IObject> refused(loadedAs<IObject>(replacedAll(text, "Sphere{float}", foreign), encoding));
            EXPECT_EQ(nullptr, refused.get());
            EXPECT_TRUE(capture.contains(std::string("The field sphere holds a ") + foreign +
                                         ", not a Sphere{float}: unable to read it"));
        }
        Owned<SphereElement3D<float>> read(
            loadedAs<SphereElement3D<float>>(replacedAll(text, "Sphere{float}", "Blob{float}"), encoding));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        ASSERT_NE(nullptr, read->getSphere());
        EXPECT_EQ(5.0f, read->getSphere()->radius);
    }
}

// Every shorter prefix of a stored element fails cleanly.
TEST_F(ShapeElement3DStorageTest, TruncatedBinaryInputFailsCleanly)
{
    Owned<CuboidElement3D<float>> cuboid(new CuboidElement3D<float>());
    cuboid->getMutableRoundedCuboid(0, 1)->width = 3;
    Owned<PlaneElement3D<double>> plane(new PlaneElement3D<double>());
    for (IElement* element : {static_cast<IElement*>(cuboid.get()), static_cast<IElement*>(plane.get())}) {
        for (const char* encoding : {"raw", "vbf"}) {
            SCOPED_TRACE(encoding);
            const std::string bytes = savedText(element, encoding);
            ASSERT_FALSE(bytes.empty());
            for (size_t size = 0; size < bytes.size(); ++size) {
                Owned<IObject> read(loadedAs<IObject>(bytes.substr(0, size), encoding));
                EXPECT_EQ(nullptr, read.get()) << size;
            }
        }
    }
}

// The own fields as a serializer sees them: declared in the header pass
// (the value's structure only when there is one), written once in the
// binary encodings' pass and in the text encodings' second, and a missing
// value as an empty type name in the binary encodings only.
TEST_F(ShapeElement3DStorageTest, PassesAndDeclarationsOfTheOwnFields)
{
    Owned<CuboidElement3D<float>> cuboid(new CuboidElement3D<float>());
    bool_t flag = 0;
    ShapeRecordingSerializer header(1);
    ASSERT_EQ(1, cuboid->writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.ownCalls(),
              (std::vector<std::string>{"writeHeaderSingleVariable roundedCuboid 254 0 RoundedCuboid{float}",
                                        "writeHeaderSingleUInt32Variable widthSegments",
                                        "writeHeaderSingleUInt32Variable heightSegments",
                                        "writeHeaderSingleUInt32Variable depthSegments",
                                        "writeHeaderSingleUInt32Variable filletSegments"}));
    const std::vector<std::string> counts = {"writeSingleUInt32Variable widthSegments=1",
                                             "writeSingleUInt32Variable heightSegments=1",
                                             "writeSingleUInt32Variable depthSegments=1",
                                             "writeSingleUInt32Variable filletSegments=8"};
    ShapeRecordingSerializer binary(1);
    ASSERT_EQ(1, cuboid->writeSerialized(&binary, 0, flag));
    std::vector<std::string> expected = {"beginWriteUnknownSingleVariable roundedCuboid ", "endWriteSingleVariable"};
    expected.insert(expected.end(), counts.begin(), counts.end());
    EXPECT_EQ(expected, binary.ownCalls());
    ShapeRecordingSerializer text(0);
    ASSERT_EQ(1, cuboid->writeSerialized(&text, 0, flag));
    EXPECT_EQ(counts, text.ownCalls());

    cuboid->getMutableRoundedCuboid(0, 1)->width = 2;
    ShapeRecordingSerializer valueHeader(1);
    ASSERT_EQ(1, cuboid->writeSerialized(&valueHeader, 1, flag));
    const std::vector<std::string> declared = valueHeader.ownCalls();
    ASSERT_LE(7u, declared.size());
    EXPECT_EQ("beginWriteHeaderStructure RoundedCuboid{float}", declared.front());
    EXPECT_EQ("writeHeaderSingleVariable roundedCuboid 254 0 RoundedCuboid{float}", declared[declared.size() - 5]);
    ShapeRecordingSerializer valueText(0);
    ASSERT_EQ(1, cuboid->writeSerialized(&valueText, 0, flag));
    const std::vector<std::string> written = valueText.ownCalls();
    ASSERT_LE(6u, written.size());
    EXPECT_EQ("beginWriteUnknownSingleVariable roundedCuboid RoundedCuboid{float}", written.front());
    EXPECT_EQ(counts, std::vector<std::string>(written.end() - 4, written.end()));
}

}  // namespace test_shape_element_3d_storage
