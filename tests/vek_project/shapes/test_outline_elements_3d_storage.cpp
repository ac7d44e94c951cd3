// The stored fields of the extrusion and lathe elements: round trips in the
// four encodings from memory and from files with the outline inline, in a
// deferred file and compressed; their text forms (checked with pugixml and
// RapidJSON); absent values, outlines and counts; foreign type names and
// outlines of another class; and the calls a recording serializer sees.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_project/scenes/vek_test_project_setup.h"
#include "vek_project/shapes/vek_test_outline_elements_3d.h"

namespace test_outline_elements_3d_storage {

using namespace vek;
using namespace vek_test;

namespace {

// How the outline is stored.
enum OutlineForm { INLINE, DEFERRED, COMPRESSED };

// p_element saved in p_encoding and loaded again, through a file in
// p_directory or through memory (deferred files go to p_directory either
// way); null when the result is no E.
template <class E>
E* storedAndLoaded(E* p_element, const char* p_encoding, bool p_toFile, const std::string& p_directory)
{
    const String directory(p_directory.c_str());
    IObject* loaded = nullptr;
    if (p_toFile) {
        const String path((p_directory + "stored." + p_encoding[0] + "3d").c_str());
        EXPECT_EQ(1, vek_saveToFile(p_element, path, String(), 1, directory));
        loaded = vek_loadFromFile(path, String(), directory);
    } else {
        Array<unsigned char> bytes;
        EXPECT_EQ(1, vek_saveToData(p_element, bytes, String(p_encoding), 1, directory));
        loaded = vek_loadFromData(bytes, String(p_encoding), directory);
    }
    E* result = dynamic_cast<E*>(loaded);
    if (result == nullptr && loaded != nullptr) {
        loaded->release();
    }
    return result;
}

// Every field changed: the name, the value, an outline of segment count 5,
// the counts 3 and 4.
template <class E>
E* newStoredOutlineElement()
{
    typedef OutlineKind<E> Kind;
    E* element = new E();
    element->setName(String("stored"));
    changeShape(*Kind::mutableValue(element, 0, 1));
    Owned<PathElement2D<typename Kind::Number>> path(newOutlinePath<typename Kind::Number>(kSquareWithHole, 5));
    element->setShape2D(path.get());
    Kind::setCount(element, 3);
    element->setFilletSegments(4);
    return element;
}

template <class E>
void expectSameOutlineElement(E* p_expected, E* p_actual)
{
    typedef OutlineKind<E> Kind;
    ASSERT_NE(nullptr, p_actual);
    EXPECT_STREQ(p_expected->getName().getData(), p_actual->getName().getData());
    const typename Kind::Value* expected = Kind::value(p_expected);
    const typename Kind::Value* actual = Kind::value(p_actual);
    ASSERT_EQ(expected == nullptr, actual == nullptr);
    if (expected != nullptr) {
        EXPECT_TRUE(*expected == *actual);
    }
    expectSameOutline(p_expected->getShape2D(), p_actual->getShape2D());
    EXPECT_EQ(Kind::count(p_expected), Kind::count(p_actual));
    EXPECT_EQ(p_expected->getFilletSegments(), p_actual->getFilletSegments());
}

// p_text with its first p_from replaced by p_to.
std::string replacedFirst(std::string p_text, const std::string& p_from, const std::string& p_to)
{
    const size_t at = p_text.find(p_from);
    EXPECT_NE(std::string::npos, at) << p_from;
    if (at != std::string::npos) {
        p_text.replace(at, p_from.size(), p_to);
    }
    return p_text;
}

std::string guidText(const GUID_t& p_guid)
{
    return vek_convertGUIDToString(p_guid).getData();
}

}  // namespace

template <class E>
class OutlineElement3DStorageTest : public testing::Test {
protected:
    typedef OutlineKind<E> Kind;
    typedef typename Kind::Number T;
    ElementSetup m_setup;
};

TYPED_TEST_SUITE(OutlineElement3DStorageTest, OutlineElementTypes);

// Every field comes back in each encoding, from memory and from a file, with
// the outline inline, in a file of its own (which it names again) and
// compressed.
TYPED_TEST(OutlineElement3DStorageTest, EveryFieldComesBackInEveryForm)
{
    typedef typename TestFixture::T T;
    ProjectFiles files;
    for (OutlineForm form : {INLINE, DEFERRED, COMPRESSED}) {
        Owned<TypeParam> element(newStoredOutlineElement<TypeParam>());
        IShapeElement2D<T>* shape = element->getMutableShape2D(0, 0);
        Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
        ASSERT_NE(nullptr, info.get());
        info->setFormatName(String("lz4"));
        if (form == DEFERRED) {
            shape->setFilePath(String("outline.v2d"));
        } else if (form == COMPRESSED) {
            shape->setAttachedObject(info.get());
        }
        for (const char* encoding : kProjectEncodings) {
            for (bool toFile : {false, true}) {
                SCOPED_TRACE(std::string(encoding) + (toFile ? " file " : " memory ") + std::to_string(form));
                Owned<TypeParam> read(storedAndLoaded(element.get(), encoding, toFile, files.path()));
                ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
                expectSameOutlineElement(element.get(), read.get());
                ASSERT_NE(nullptr, read->getShape2D());
                IObject* readShape = const_cast<IShapeElement2D<T>*>(read->getShape2D());
                const String* filePath = readShape->getFilePath();
                EXPECT_EQ(form == DEFERRED ? "outline.v2d" : "",
                          std::string(filePath != nullptr ? filePath->getData() : ""));
                EXPECT_EQ(form == COMPRESSED, readShape->getAttachedObject(0) != nullptr);
            }
        }
        const std::string xml = savedText(element.get(), "xml");
        const char* stored[] = {"<shape2D className=\"PathElement2D{", "<shape2D className=\"DeferredFileObject\"",
                                "<shape2D className=\"CompressedObject\""};
        EXPECT_NE(std::string::npos, xml.find(stored[form])) << xml;
    }
}

// In XML and JSON the outline is an object between the value and the
// counts, and the counts are children, not attributes.
TYPED_TEST(OutlineElement3DStorageTest, TextFormsHoldTheOutlineAsAnObject)
{
    typedef typename TestFixture::Kind Kind;
    Owned<TypeParam> element(newStoredOutlineElement<TypeParam>());
    const std::string xml = savedText(element.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    pugi::xml_node object = document.child("fileObject");
    std::vector<std::string> names;
    for (pugi::xml_node child = object.child(Kind::kKey); child; child = child.next_sibling()) {
        names.push_back(child.name());
    }
    EXPECT_EQ((std::vector<std::string>{Kind::kKey, "shape2D", Kind::kCountKey, "filletSegments"}), names) << xml;
    pugi::xml_node shape = object.child("shape2D");
    EXPECT_STREQ(element->getShape2D()->getClassName().getData(), shape.attribute("className").value());
    EXPECT_TRUE(shape.child("path2D")) << xml;
    EXPECT_FALSE(object.attribute(Kind::kCountKey));
    EXPECT_FALSE(object.attribute("filletSegments"));

    rapidjson::Document parsed;
    ASSERT_NO_FATAL_FAILURE(parseStoredJson(savedText(element.get(), "json"), parsed));
    ASSERT_TRUE(parsed.IsObject() && parsed.HasMember("fileObject"));
    const rapidjson::Value& top = parsed["fileObject"];
    ASSERT_TRUE(top.HasMember("shape2D"));
    ASSERT_TRUE(top["shape2D"].IsObject());
    EXPECT_TRUE(top["shape2D"].HasMember("path2D"));
    ASSERT_TRUE(top.HasMember(Kind::kCountKey) && top.HasMember("filletSegments"));
    EXPECT_EQ(3u, top[Kind::kCountKey].GetUint());
    EXPECT_EQ(4u, top["filletSegments"].GetUint());
}

// Without value and outline every encoding reads back an element without
// them; a stream without the counts reads as their defaults.
TYPED_TEST(OutlineElement3DStorageTest, AbsentValueOutlineAndCounts)
{
    typedef typename TestFixture::Kind Kind;
    Owned<TypeParam> bare(newStoredOutlineElement<TypeParam>());
    Kind::releaseValue(bare.get());
    bare->setShape2D(nullptr);
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> read(loadedAs<TypeParam>(savedText(bare.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        expectSameOutlineElement(bare.get(), read.get());
    }
    Owned<TypeParam> element(newStoredOutlineElement<TypeParam>());
    const std::string xml = savedText(element.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size()));
    pugi::xml_node top = document.child("fileObject");
    EXPECT_TRUE(top.remove_child(Kind::kCountKey));
    EXPECT_TRUE(top.remove_child("filletSegments"));
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    Owned<TypeParam> read(loadedAs<TypeParam>(out.str(), "xml"));
    ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
    EXPECT_EQ(Kind::kDefault, Kind::count(read.get()));
    EXPECT_EQ(8u, read->getFilletSegments());
    expectSameOutline(element->getShape2D(), read->getShape2D());
}

// A value type name registered for another class (the other kind's, the
// other instance's) fails the read with a warning naming the key and the
// name; an outline of a class that is no 2D shape element is dropped and
// the rest still read (shown in the text encodings, where a stored class
// can be renamed in place).
TYPED_TEST(OutlineElement3DStorageTest, ForeignValuesAndOutlines)
{
    typedef typename TestFixture::Kind Kind;
    typedef typename TestFixture::T T;
    Owned<TypeParam> element(newStoredOutlineElement<TypeParam>());
    const std::string own = Kind::Value::getClassNameStatic().getData();
    const std::string otherKind = std::string(std::strcmp(Kind::kKey, "lathe") == 0 ? "Extrusion" : "Lathe") +
                                  own.substr(own.find('{'));
    const std::string otherType = own.substr(0, own.find('{')) + (sizeof(T) == 4 ? "{double}" : "{float}");
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string text = savedText(element.get(), encoding);
        for (const std::string& foreign : {otherKind, otherType}) {
            LogCapture capture;
            Owned<IObject> refused(loadedAs<IObject>(replacedFirst(text, own, foreign), encoding));
            EXPECT_EQ(nullptr, refused.get());
            EXPECT_TRUE(capture.contains(std::string("The field ") + Kind::kKey + " holds a " + foreign + ", not a " +
                                         own + ": unable to read it"));
        }
    }
    const std::string pathClass = element->getShape2D()->getClassName().getData();
    const std::string textClass = "TextElement2D" + pathClass.substr(pathClass.find('{'));
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        std::string text = savedText(element.get(), encoding);
        text = replacedFirst(text, pathClass, textClass);
        text = replacedFirst(text, guidText(VEK_PATH_ELEMENT_2D_CLASS_GUID), guidText(VEK_TEXT_ELEMENT_2D_CLASS_GUID));
        Owned<TypeParam> read(loadedAs<TypeParam>(text, encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_EQ(nullptr, read->getShape2D());
        EXPECT_EQ(3u, Kind::count(read.get()));
        EXPECT_EQ(4u, read->getFilletSegments());
    }
}

// The own fields as a serializer sees them for an element without value
// and outline: declared in the header pass (the value's field as a
// structure, the outline as an object); written once in the binary
// encodings' pass (the value as an empty type name) and in the text
// encodings' second (no value).
TEST(OutlineElement3DCallsTest, PassesAndDeclarationsOfTheOwnFields)
{
    ElementSetup setup;
    Owned<ExtrusionElement3D<float>> extrusion(new ExtrusionElement3D<float>());
    bool_t flag = 0;
    ShapeRecordingSerializer header(1);
    ASSERT_EQ(1, extrusion->writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.ownCalls(),
              (std::vector<std::string>{"writeHeaderSingleVariable extrusion 254 0 Extrusion{float}",
                                        "writeHeaderSingleVariable shape2D 255 0 ",
                                        "writeHeaderSingleUInt32Variable depthSegments",
                                        "writeHeaderSingleUInt32Variable filletSegments"}));
    EXPECT_EQ(1, flag);
    const std::vector<std::string> rest = {"writeNullSingleObject", "writeSingleUInt32Variable depthSegments=1",
                                           "writeSingleUInt32Variable filletSegments=8"};
    ShapeRecordingSerializer binary(1);
    ASSERT_EQ(1, extrusion->writeSerialized(&binary, 0, flag));
    std::vector<std::string> expected = {"beginWriteUnknownSingleVariable extrusion ", "endWriteSingleVariable"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(expected, binary.ownCalls());
    ShapeRecordingSerializer text(0);
    ASSERT_EQ(1, extrusion->writeSerialized(&text, 0, flag));
    EXPECT_EQ(rest, text.ownCalls());

    Owned<LatheElement3D<double>> lathe(new LatheElement3D<double>());
    ShapeRecordingSerializer latheBinary(1);
    ASSERT_EQ(1, lathe->writeSerialized(&latheBinary, 0, flag));
    EXPECT_EQ((std::vector<std::string>{"beginWriteUnknownSingleVariable lathe ", "endWriteSingleVariable",
                                        "writeNullSingleObject", "writeSingleUInt32Variable rotationSegments=32",
                                        "writeSingleUInt32Variable filletSegments=8"}),
              latheBinary.ownCalls());
}

}  // namespace test_outline_elements_3d_storage
