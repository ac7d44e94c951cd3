// The template's stored form in the four encodings: round trips, the
// fields' order and kind in the text encodings, and edited streams.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/templates/vek_test_template_fixture.h"

namespace test_template_storage {

using namespace vek;
using namespace vek_test;

// The two binary encodings come first and the two text ones after them. Each string serves both as
// the encoding passed to savedText and loadedAs and as the file extension readInPlace looks its
// deserializer up by.
const char* const s_templateEncodings[] = {"raw", "vbf", "xml", "json"};

// Reads p_stored into p_object as the file reader does, without creating
// it; the result of the object's own read.
bool_t readInPlace(IObject* p_object, const std::string& p_stored, const char* p_encoding)
{
    IDeserializer* deserializer = vek_getDeserializerFromFileExtension(String(p_encoding));
    EXPECT_NE(nullptr, deserializer);
    if (deserializer == nullptr) {
        return 0;
    }
    bool_t exists = 0;
    FileFormatHeader header;
    // Stays 0 unless the stream opens, its header reads and "fileObject" begins, so a stream
    // refused early gives the same result as an object whose own read fails.
    bool_t read = 0;
    if (deserializer->begin(p_stored.data(), p_stored.size()) && deserializer->readHeaderFromFile(exists, header) &&
        deserializer->beginReadSingleObject(String("fileObject"), exists)) {
        // Reading into the caller's object keeps it at hand after a failed read, which is how
        // EditedStreams checks what such a read leaves in the fields.
        read = p_object->readSerialized(deserializer);
        // Pairs with the successful beginReadSingleObject, whether or not the object's read
        // succeeded. The end() and release() below run on every path that got a deserializer.
        deserializer->endReadSingleObject();
    }
    deserializer->end();
    deserializer->release();
    return read;
}

// p_text with the first p_from replaced by p_to (which must be there).
std::string edited(const std::string& p_text, const std::string& p_from, const std::string& p_to)
{
    // Only the first match is replaced, so the edits depend on the order in the stream. The
    // compatible class GUID and the content's classGUID are the same text, and an edit of the bare
    // GUID hits the former because that field is written before the content.
    const size_t position = p_text.find(p_from);
    EXPECT_NE(std::string::npos, position) << p_from;
    // EXPECT_NE records the failure but does not stop the function. Going on with npos would wrap
    // the sum in the last substr round to p_from.size() - 1 and join unrelated text.
    if (position == std::string::npos) {
        return p_text;
    }
    return p_text.substr(0, position) + p_to + p_text.substr(position + p_from.size());
}

// The setup member is built before each test body and destroyed after it, so it outlives the Owned
// objects the body declares.
template <class C>
class TemplateStorageTest : public testing::Test {
protected:
    AttributeSetup m_setup;
};

// Each TYPED_TEST of the suite runs once per type listed here. The plain Template and the 3D ones
// have no suggested item boundary, which is why the level helpers below come in pairs of
// overloads.
typedef testing::Types<Template, Template2D<float>, Template2D<double>, Template3D<float>, Template3D<double>>
    TemplateTypes;
TYPED_TEST_SUITE(TemplateStorageTest, TemplateTypes);

// Chosen for Template and Template3D, which have nothing more to change. For a Template2D pointer
// both overloads match and the more specialized one below wins.
template <class C>
void changeLevelFields(C*)
{
}

template <typename T>
void changeLevelFields(Template2D<T>* p_object)
{
    // Bound as a reference so that the assignments reach the template itself. The values 1.5, 300
    // and 12 are exact in float and in double, so the comparison after a round trip can be strict.
    ItemBoundary<T>& boundary = p_object->getMutableSuggestedItemBoundary();
    boundary.addContentWidth = 1;
    boundary.vPlacement = 2;
    boundary.marginTop = static_cast<T>(1.5);
    boundary.maxHeight = static_cast<T>(300);
    boundary.fixedSize.height = static_cast<T>(12);
}

// The empty counterpart of the 2D check, picked by the same overload rule as changeLevelFields, so
// that the typed test can call it for all five types.
template <class C>
void expectSameLevelFields(C*, C*)
{
}

template <typename T>
void expectSameLevelFields(Template2D<T>* p_expected, Template2D<T>* p_actual)
{
    EXPECT_EQ(p_expected->getSuggestedItemBoundary(), p_actual->getSuggestedItemBoundary());
}

// One object is filled once and saved in each encoding in turn, so every read is compared with the
// same GUIDs and values.
TYPED_TEST(TemplateStorageTest, EveryFieldComesBackFromEveryEncoding)
{
    Owned<TypeParam> object(new TypeParam());
    fillTemplate(object.get());
    changeLevelFields(object.get());
    for (const char* encoding : s_templateEncodings) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> read(loadedAs<TypeParam>(savedText(object.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        // The object is alive and held by the Owned while its count is 0, so the count leaves out
        // the first holder; a higher number would mean that the load kept a reference.
        EXPECT_EQ(0u, read->getReferenceCount());
        // Checked here because expectSameTemplate compares the name of the content but not that of
        // the template.
        EXPECT_STREQ("crate", read->getName().getData());
        expectSameTemplate(object.get(), read.get());
        expectSameLevelFields(object.get(), read.get());
    }
}

// The content comes back as its own element class, flagged.
template <class C, class E>
void checkContentClass()
{
    Owned<C> object(new C());
    E* content = new E();
    content->setName(String("shape"));
    // The template keeps its own hold on the content, so the release that follows gives up only
    // the creator's.
    object->setContent(content);
    content->release();
    for (const char* encoding : s_templateEncodings) {
        SCOPED_TRACE(encoding);
        Owned<C> read(loadedAs<C>(savedText(object.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        // The cast separates float from double and 2D from 3D as well as from a plain Element,
        // since each is a distinct type. A read that created a more general class would give null
        // here.
        E* readContent = dynamic_cast<E*>(read->getContent(0));
        ASSERT_NE(nullptr, readContent);
        EXPECT_STREQ("shape", readContent->getName().getData());
        EXPECT_EQ(1, readContent->isTemplateSource());
    }
}

TEST(TemplateStorageEditsTest, ContentKeepsItsElementClass)
{
    // A plain TEST has no fixture, so the setup is a local that lasts for all four calls. An
    // ASSERT that fails inside checkContentClass leaves only that call, and the remaining classes
    // are still checked.
    AttributeSetup setup;
    checkContentClass<Template2D<float>, Element2D<float>>();
    checkContentClass<Template2D<double>, Element2D<double>>();
    checkContentClass<Template3D<float>, Element3D<float>>();
    checkContentClass<Template3D<double>, Element3D<double>>();
}

// A new template reads back empty; both GUIDs are stored as empty texts.
TYPED_TEST(TemplateStorageTest, ANewTemplateComesBackEmpty)
{
    Owned<TypeParam> object(new TypeParam());
    // The result is dropped on purpose: the GUID is asked for before the first save because the
    // loop compares it with that of each object read.
    object->getGUID();
    for (const char* encoding : s_templateEncodings) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> read(loadedAs<TypeParam>(savedText(object.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_EQ(object->getGUID(), read->getGUID());
        EXPECT_EQ(GUID_t{}, read->getCompatibleClassGUID());
        EXPECT_EQ(GUID_t{}, read->getCompatibleItemClassGUID());
        EXPECT_TRUE(read->getVariableDescriptors()->isEmpty());
        EXPECT_EQ(nullptr, read->getContent(0));
    }
    const std::string xml = savedText(object.get(), "xml");
    // The blanks around the quoted text are part of the XML form. The first rows of s_edits search
    // for the same spelling, so a change of layout has to be made in both places.
    EXPECT_NE(std::string::npos, xml.find("<compatibleClassGUID> \"\" </compatibleClassGUID>")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<compatibleItemClassGUID> \"\" </compatibleItemClassGUID>")) << xml;
    const std::string json = savedText(object.get(), "json");
    EXPECT_NE(std::string::npos, json.find("\"compatibleItemClassGUID\":\"\"")) << json;
}

// The text encodings write the template's fields as members, never as
// attributes, in their order, after the resource's.
TYPED_TEST(TemplateStorageTest, TextFieldsAreMembersInOrder)
{
    Owned<TypeParam> object(new TypeParam());
    fillTemplate(object.get());
    // Asked at run time because one test body serves all five types. It decides whether
    // suggestedItemBoundary has to be present or absent.
    const bool is2D = object->findClassGUID(VEK_TEMPLATE_2D_CLASS_GUID);
    // The prefix makes a search hit the start of a member: "<content" does not match the closing
    // "</content>", and in JSON the opening quote has the same role.
    struct Form {
        const char* m_encoding;
        const char* m_memberPrefix;
        const char* m_objectStart;
    };
    for (const Form& form : {Form{"xml", "<", "<fileObject "}, Form{"json", "\"", "\"fileObject\":{"}}) {
        SCOPED_TRACE(form.m_encoding);
        const std::string text = savedText(object.get(), form.m_encoding);
        const size_t start = text.find(form.m_objectStart);
        ASSERT_NE(std::string::npos, start);
        // The attributes share the line on which the object starts, so the first line break after
        // that start separates them from the members.
        const size_t attributesEnd = text.find('\n', start);
        const std::string attributes = text.substr(start, attributesEnd - start);
        EXPECT_NE(std::string::npos, attributes.find("name"));
        size_t previous = attributesEnd;
        for (const char* field : {"compatibleClassGUID", "compatibleItemClassGUID", "variableDescriptors", "content",
                                  "suggestedItemBoundary"}) {
            SCOPED_TRACE(field);
            EXPECT_EQ(std::string::npos, attributes.find(field));
            // Each search starts at the end of the attributes, not at the previous field. A field
            // written too early is therefore still found, and fails the order check below instead
            // of looking absent.
            const size_t position = text.find(std::string(form.m_memberPrefix) + field, attributesEnd);
            // Templates other than the 2D ones must not write the boundary at all. The continue is
            // needed because the ASSERT below demands a position.
            if (!is2D && std::string(field) == "suggestedItemBoundary") {
                EXPECT_EQ(std::string::npos, position);
                continue;
            }
            ASSERT_NE(std::string::npos, position);
            EXPECT_LT(previous, position);
            previous = position;
        }
    }
}

// One row of the table below: a single replacement in the stored text of a filled template, and
// the state expected of an object that was itself filled before it read the result.
struct StreamEdit {
    const char* m_name;
    const char* m_encoding;
    const char* m_from;
    const char* m_to;
    // The expected result of the object's own readSerialized, as readInPlace passes it on.
    bool_t m_read;
    // The compatible class GUID after the read; null: the original.
    const char* m_classGUIDBytes;
    // The reading object held two descriptors beforehand, so 0 in a failing row means that the old
    // ones are gone too. When "label" has the wrong type, "speed" before it does not survive
    // either. Two descriptors stored under one name leave 1.
    uint64_t m_descriptors;
    // False means that no content is left, although the object had one before the read. This holds
    // for failed reads and for a content whose class is unknown, where the read itself still
    // succeeds.
    bool m_content;
};

// Malformed GUIDs fail the read keeping the bytes parsed; an item type
// registered for something else fails; an unknown one is read as a
// descriptor; absent fields and contents of unknown classes are no error.
const StreamEdit s_edits[] = {
    {"no item class GUID", "xml", "<compatibleItemClassGUID> \"\" </compatibleItemClassGUID>", "", 1, nullptr, 2,
     true},
    {"no item class GUID", "json", "\"compatibleItemClassGUID\":\"\", ", "", 1, nullptr, 2, true},
    {"malformed GUID", "xml", "\"4c6f09e9-49c1-4876", "\"4c6f09e9-49c1-4z76", 0,
     "4c 6f 09 e9 49 c1 00 00 00 00 00 00 00 00 00 00", 0, false},
    {"malformed GUID", "json", "\"4c6f09e9-49c1-4876", "\"4c6f09e9-49c1-4z76", 0,
     "4c 6f 09 e9 49 c1 00 00 00 00 00 00 00 00 00 00", 0, false},
    {"GUID too long", "xml", "008a\" </compatibleClassGUID>", "008a0\" </compatibleClassGUID>", 0,
     "4c 6f 09 e9 49 c1 48 76 b1 8f a4 92 58 47 00 8a", 0, false},
    {"GUID cut short", "xml", "\"4c6f09e9-49c1-4876-b18f-a4925847008a\" </compatibleClassGUID>",
     "\"4c6f0\" </compatibleClassGUID>", 0, "4c 6f 00 00 00 00 00 00 00 00 00 00 00 00 00 00", 0, false},
    {"GUID in capitals", "xml", "\"4c6f09e9-49c1-4876-b18f-a4925847008a\" </compatibleClassGUID>",
     "\"4C6F09E9-49C1-4876-B18F-A4925847008A\" </compatibleClassGUID>", 1, nullptr, 2, true},
    {"descriptor of another type", "xml", "struct=\"VariableDescriptor\" name=\"label\"",
     "struct=\"Path2DCommand{float}\" name=\"label\"", 0, nullptr, 0, false},
    {"descriptor of another type", "json", "\"struct\":\"VariableDescriptor\", \"name\":\"label\"",
     "\"struct\":\"Path2DCommand{float}\", \"name\":\"label\"", 0, nullptr, 0, false},
    {"descriptor of an unknown type", "xml", "struct=\"VariableDescriptor\"", "struct=\"OldDescriptor\"", 1, nullptr,
     2, true},
    {"descriptor of an unknown type", "json", "\"struct\":\"VariableDescriptor\"", "\"struct\":\"OldDescriptor\"", 1,
     nullptr, 2, true},
    {"two descriptors of one name", "xml", "name=\"label\"", "name=\"speed\"", 1, nullptr, 1, true},
    {"content of an unknown class", "xml",
     "<content className=\"Element\" classGUID=\"4c6f09e9-49c1-4876-b18f-a4925847008a\"",
     "<content className=\"Elsewhere\" classGUID=\"11111111-2222-4333-8444-555555555555\"", 1, nullptr, 2, false},
    {"content of an unknown class", "json",
     "\"content\":{\"className\":\"Element\", \"classGUID\":\"4c6f09e9-49c1-4876-b18f-a4925847008a\"",
     "\"content\":{\"className\":\"Elsewhere\", \"classGUID\":\"11111111-2222-4333-8444-555555555555\"", 1, nullptr, 2,
     false},
};

std::string guidBytes(const GUID_t& p_guid)
{
    std::string text;
    // Room for the longest piece: a blank, two hex digits and the terminating zero. The first byte
    // has no blank, so the result has the form of the table's texts, such as "4c 6f 09".
    char byte[4];
    for (size_t index = 0; index < 16; ++index) {
        snprintf(byte, sizeof(byte), index == 0 ? "%02x" : " %02x", p_guid.m_bytes[index]);
        text += byte;
    }
    return text;
}

TEST(TemplateStorageEditsTest, EditedStreams)
{
    AttributeSetup setup;
    Owned<Template3D<float>> source(new Template3D<float>());
    fillTemplate(source.get());
    for (const StreamEdit& edit : s_edits) {
        SCOPED_TRACE(std::string(edit.m_name) + " in " + edit.m_encoding);
        const std::string stored = edited(savedText(source.get(), edit.m_encoding), edit.m_from, edit.m_to);
        // The target is filled like the source, so anything the read fails to reset shows up as a
        // leftover. For the GUID cut to "4c6f0" the full bytes held before become 4c 6f and
        // fourteen zeros, the single last digit giving no byte.
        Owned<Template3D<float>> object(new Template3D<float>());
        fillTemplate(object.get());
        EXPECT_EQ(edit.m_read, readInPlace(object.get(), stored, edit.m_encoding)) << setup.logText();
        // Null in a row stands for the GUID that fillTemplate sets. The comparison is made on
        // text, so a mismatch prints readable bytes.
        const std::string expectedGUID =
            edit.m_classGUIDBytes != nullptr ? edit.m_classGUIDBytes : guidBytes(VEK_ELEMENT_CLASS_GUID);
        EXPECT_EQ(expectedGUID, guidBytes(object->getCompatibleClassGUID()));
        EXPECT_EQ(GUID_t{}, object->getCompatibleItemClassGUID());
        EXPECT_EQ(edit.m_descriptors, object->getVariableDescriptors()->getSize());
        EXPECT_EQ(edit.m_content, object->getContent(0) != nullptr);
        if (edit.m_content) {
            EXPECT_EQ(1, object->getContent(0)->isTemplateSource());
        }
        // The version is 1 in every row, whether the read failed or succeeded and whether or not a
        // content came back.
        EXPECT_EQ(1u, object->getContentVersion());
    }
    // The log is read once after the loop because the setup spans all rows. The messages must
    // quote the rejected GUID text and name both item types.
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find("compatibleClassGUID \"4c6f09e9-49c1-4z76")) << log;
    EXPECT_NE(std::string::npos, log.find("the item type Path2DCommand{float} is not VariableDescriptor")) << log;
}

// A stream without the boundary leaves the default, whatever was held.
template <typename T>
void checkAbsentBoundary()
{
    Owned<Template2D<T>> source(new Template2D<T>());
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        std::string stored = savedText(source.get(), encoding);
        // In JSON the comma, line break and indentation before the member are cut as well, so that
        // no comma is left dangling after the member before it.
        const size_t start = stored.find(std::string(encoding) == "xml" ? "<suggestedItemBoundary" : ", \n    \"suggestedItemBoundary");
        ASSERT_NE(std::string::npos, start) << stored;
        // The JSON closing is an inner brace followed by the boundary's own at four blanks of
        // indentation, so the search does not stop at a lone inner brace.
        const std::string closing = std::string(encoding) == "xml" ? "</suggestedItemBoundary>" : "}\n    }";
        const size_t end = stored.find(closing, start);
        ASSERT_NE(std::string::npos, end);
        // The closing text goes too. With start 100, end 180 and the 24 characters of the XML
        // closing tag, 180 + 24 - 100 = 104 characters are erased.
        stored.erase(start, end + closing.size() - start);
        Owned<Template2D<T>> object(new Template2D<T>());
        // Makes the target differ from a default boundary, so the comparison below passes only if
        // the read resets a field that the stream lacks.
        object->getMutableSuggestedItemBoundary().minWidth = static_cast<T>(5);
        EXPECT_EQ(1, readInPlace(object.get(), stored, encoding)) << stored;
        EXPECT_EQ(ItemBoundary<T>(), object->getSuggestedItemBoundary());
    }
}

TEST(TemplateStorageEditsTest, AbsentBoundaryReadsAsDefault)
{
    AttributeSetup setup;
    checkAbsentBoundary<float>();
    checkAbsentBoundary<double>();
}

// The float and double 2D templates write the same fields: with numbers
// both represent alike, only the class name differs.
TEST(TemplateStorageEditsTest, ElementTypesShareTheFieldNames)
{
    AttributeSetup setup;
    Owned<Template2D<float>> single(new Template2D<float>());
    Owned<Template2D<double>> twice(new Template2D<double>());
    fillTemplate(single.get());
    fillTemplate(twice.get());
    // 0.5 is exact in both number types, so both templates print the same digits. A value such as
    // 0.1 has different float and double neighbours.
    single->getMutableSuggestedItemBoundary().marginLeft = 0.5f;
    twice->getMutableSuggestedItemBoundary().marginLeft = 0.5;
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        std::string singleText = savedText(single.get(), encoding);
        std::string twiceText = savedText(twice.get(), encoding);
        // The GUIDs differ: compare the template's fields but the content.
        singleText = singleText.substr(singleText.find("compatibleClassGUID"));
        // Starting at this field drops the class name and the template's own GUID, which come
        // earlier in the text.
        twiceText = twiceText.substr(twiceText.find("compatibleClassGUID"));
        // The two comparisons leave out the stretch from the content to the boundary, because the
        // root and leaf elements of each template have GUIDs of their own.
        EXPECT_EQ(singleText.substr(0, singleText.find("content")), twiceText.substr(0, twiceText.find("content")));
        EXPECT_EQ(singleText.substr(singleText.find("suggestedItemBoundary")),
                  twiceText.substr(twiceText.find("suggestedItemBoundary")));
    }
}

// Every truncation of a stored template fails cleanly or gives an object.
TYPED_TEST(TemplateStorageTest, TruncatedBinaryInputNeverCrashes)
{
    Owned<TypeParam> object(new TypeParam());
    fillTemplate(object.get());
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::string bytes = savedText(object.get(), encoding);
        // With no bytes the loop below would not run once and the test would pass without trying
        // anything.
        ASSERT_FALSE(bytes.empty());
        for (size_t size = 0; size < bytes.size(); ++size) {
            // Sizes run from 0 to one byte short of the whole. The outcome is not checked, as both
            // null and an object are accepted; the Owned lets go of the result before the next
            // size.
            Owned<TypeParam> read(loadedAs<TypeParam>(bytes.substr(0, size), encoding));
        }
    }
}

}  // namespace test_template_storage
