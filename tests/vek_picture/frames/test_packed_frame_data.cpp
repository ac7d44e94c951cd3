// Packed frame data: the private part's setters, copies and clones with a
// diffmap of their own, the copy through the private part over a frame that
// still holds a diffmap, the four encodings, the line hint of the bytes, and
// reads of fields that are missing or of an unknown class.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/frames/vek_w_packed_frame_data.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_test_owned.h"
#include "vek_test_saved_text.h"

namespace test_packed_frame_data {

using namespace vek;
using namespace vek_test;

namespace {

// A missing array and an array without a buffer both come back as an empty vector, so comparing
// through this helper does not tell them apart. The result is a copy, so it stays valid after the
// frame's own array changes.
std::vector<uint8_t> bytesOf(const IPackedFrameData* p_packed)
{
    const Array<unsigned char>* bytes = p_packed->getPackedData();
    if (bytes == nullptr || bytes->m_data == nullptr) {
        return {};
    }
    return std::vector<uint8_t>(bytes->m_data, bytes->m_data + bytes->m_size);
}

// A pattern that can be recomputed from the length alone. The cast wraps modulo 256: index 0 gives
// 7, index 1 gives 38, index 8 gives 255 and index 9 gives 286, stored as 30. Neighbouring bytes
// always differ, so a shifted or shortened array shows up in a comparison.
std::vector<uint8_t> expectedBytes(size_t p_count)
{
    std::vector<uint8_t> bytes(p_count);
    for (size_t index = 0; index < p_count; ++index) {
        bytes[index] = static_cast<uint8_t>(index * 31 + 7);
    }
    return bytes;
}

// A 64 x 48 grid of 16 x 16 blocks with two blocks set.
IDiffmap* newDiffmap()
{
    // The caller receives a reference and must release it, directly or through Owned.
    IDiffmap* diffmap = vek_createObject<IDiffmap>();
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_EQ(1, diffmap->init(64, 48, 16, 16, 0));
    // 64 / 16 gives 4 columns and 48 / 16 gives 3 rows, 12 blocks in all, so indexes 1 and 10 both
    // lie inside the grid.
    diffmap->getData()[1] = 1;
    diffmap->getData()[10] = 1;
    return diffmap;
}

// Puts the dimensions in front of the block data so that one vector comparison covers both. The
// casts keep only the low 8 bits, enough for the 64, 48 and 16 used here; sizes above 255 would
// need a wider element type. The block height is not part of the result.
std::vector<uint8_t> blocksOf(IDiffmap* p_diffmap)
{
    std::vector<uint8_t> blocks = {static_cast<uint8_t>(p_diffmap->getImageWidth()),
                                   static_cast<uint8_t>(p_diffmap->getImageHeight()),
                                   static_cast<uint8_t>(p_diffmap->getBlockWidth())};
    blocks.insert(blocks.end(), p_diffmap->getData(), p_diffmap->getData() + p_diffmap->getDataSize());
    return blocks;
}

// Every member away from its initial value; the frame takes the diffmap.
void fill(IPackedFrameData* p_packed, size_t p_byteCount = 37, bool p_withDiffmap = true)
{
    PackedFrameDataReserved* part = p_packed->getPackedFrameDataReserved();
    part->setWidth(640);
    part->setHeight(360);
    // Larger than 32 bits can hold: cut down to 32 bits it would read back as 705032704, so a
    // narrowing anywhere on the way is noticed.
    part->setVideoFrameID(5000000000ull);
    const std::vector<uint8_t> bytes = expectedBytes(p_byteCount);
    Array<unsigned char> source;
    // With a count of 0 the vector's data pointer may be null, so nothing is appended and the
    // setter receives an array that was never filled.
    if (!bytes.empty()) {
        source.pushBack(bytes.data(), bytes.size());
    }
    part->setPackedData(source);
    if (p_withDiffmap) {
        IDiffmap* diffmap = newDiffmap();
        part->setDiffmap(diffmap);
        // setDiffmap took a reference of its own, so the creator's is given back here. The frame
        // is then the only owner, which the count reports as 0.
        diffmap->release();
    }
    part->setUncompressedSize(99999);
}

// The identifier is left to the callers because the expected value differs: copies and clones end
// with 0, while a saved and reloaded frame keeps its number.
void expectFilledExceptID(IPackedFrameData* p_packed, size_t p_byteCount = 37)
{
    EXPECT_EQ(640u, p_packed->getWidth());
    EXPECT_EQ(360u, p_packed->getHeight());
    EXPECT_EQ(expectedBytes(p_byteCount), bytesOf(p_packed));
    EXPECT_EQ(99999u, p_packed->getUncompressedSize());
    // An ASSERT in a helper leaves only the helper; the calling test carries on. The argument 0
    // asks for the diffmap without an added reference, so nothing has to be released here.
    ASSERT_NE(nullptr, p_packed->getDiffmap(0));
    // Built anew instead of taken from the source frame, so a source whose diffmap was altered by
    // the copy cannot pass as its own reference.
    Owned<IDiffmap> reference(newDiffmap());
    EXPECT_EQ(blocksOf(reference.get()), blocksOf(p_packed->getDiffmap(0)));
}

void expectInitial(IPackedFrameData* p_packed)
{
    EXPECT_EQ(0u, p_packed->getWidth());
    EXPECT_EQ(0u, p_packed->getHeight());
    EXPECT_EQ(0u, p_packed->getVideoFrameID());
    // The array object exists even when it holds nothing; only its size is 0.
    ASSERT_NE(nullptr, p_packed->getPackedData());
    EXPECT_EQ(0u, p_packed->getPackedData()->m_size);
    EXPECT_EQ(nullptr, p_packed->getDiffmap(1));
    EXPECT_EQ(0u, p_packed->getUncompressedSize());
}

// Notes the numbers and the byte array's line hint a text write hands over,
// and the null diffmap.
class LineHintSerializer : public RecordingSerializer {
public:
    LineHintSerializer() : RecordingSerializer(0) {}

    bool_t writeSingleUInt32Variable(const String& p_name, const uint32_t&, bool_t, bool_t p_asAttribute,
                                     ValueTextConverter<uint32_t>) override
    {
        return note(p_name, p_asAttribute);
    }
    bool_t writeSingleUInt64Variable(const String& p_name, const uint64_t&, bool_t, bool_t p_asAttribute,
                                     ValueTextConverter<uint64_t>) override
    {
        return note(p_name, p_asAttribute);
    }
    bool_t writeMultipleUInt8Variables(const String& p_name, uint32_t p_count, const uint8_t* p_values,
                                       uint32_t p_itemsPerLine, bool_t, ValueTextConverter<uint8_t>) override
    {
        // The values themselves are not kept, only how many there were, the hint, and whether a
        // buffer came with them.
        m_count = p_count;
        m_perLine = p_itemsPerLine;
        m_hadData = p_values != nullptr;
        return note(p_name, 0);
    }
    // A null object arrives without a name, so a fixed text stands in its place in the recorded
    // order.
    bool_t writeNullSingleObject() override
    {
        m_order.push_back("null object");
        return 1;
    }

    // Names written as attributes get the suffix " @", so one list shows both the order of the
    // writes and the pass each belongs to.
    bool_t note(const String& p_name, bool_t p_asAttribute)
    {
        m_order.push_back(std::string(p_name.getData()) + (p_asAttribute ? " @" : ""));
        return 1;
    }

    // Starts at a value none of the cases expects. With 0 as the start, the case of zero bytes
    // would pass even if the array were never written.
    uint32_t m_count = 0xFFFFFFFFu;
    uint32_t m_perLine = 0xFFFFFFFFu;
    bool m_hadData = false;
    std::vector<std::string> m_order;
};

}  // namespace

TEST(PackedFrameData, SettersClearAndSetPackedData)
{
    // Declared first so that it is destroyed last, after the Owned objects below have released
    // theirs.
    PictureSetup setup;
    Owned<IObject> byName(vek_createObjectFromName(String("PackedFrameData")));
    ASSERT_NE(nullptr, byName.get());
    EXPECT_STREQ("PackedFrameData", byName->getClassName().getData());
    Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
    ASSERT_NE(nullptr, packed.get());
    expectInitial(packed.get());
    fill(packed.get());
    EXPECT_EQ(5000000000ull, packed->getVideoFrameID());
    expectFilledExceptID(packed.get());
    // The getter's addRef; a diffmap replaced or cleared away is given up.
    IDiffmap* held = packed->getDiffmap(1);
    // The count leaves out the first owner: the frame and this test together make 1, a single
    // owner makes 0.
    EXPECT_EQ(1u, held->getReferenceCount());
    packed->getPackedFrameDataReserved()->setDiffmap(nullptr);
    EXPECT_EQ(0u, held->getReferenceCount());
    // Handed back so that clear() below has a diffmap to give up. The test keeps its own reference
    // throughout, which is what makes the count readable after the frame lets go.
    packed->getPackedFrameDataReserved()->setDiffmap(held);
    EXPECT_EQ(1u, held->getReferenceCount());
    packed->clear();
    expectInitial(packed.get());
    EXPECT_EQ(0u, held->getReferenceCount());
    held->release();

    // setPackedData copies; its own array keeps the bytes; an empty one empties.
    PackedFrameDataReserved* part = packed->getPackedFrameDataReserved();
    Array<unsigned char> bytes;
    const unsigned char values[5] = {1, 2, 3, 4, 5};
    bytes.pushBack(values, 5);
    part->setPackedData(bytes);
    EXPECT_EQ(std::vector<uint8_t>(values, values + 5), bytesOf(packed.get()));
    EXPECT_NE(bytes.m_data, packed->getPackedData()->m_data);
    // Source and destination are the same array here, so a setter that emptied its array before
    // reading the source would lose all five bytes.
    part->setPackedData(*packed->getPackedData());
    EXPECT_EQ(std::vector<uint8_t>(values, values + 5), bytesOf(packed.get()));
    EXPECT_EQ(packed->getPackedData(), part->getMutablePackedData());
    part->setPackedData(Array<unsigned char>());
    EXPECT_TRUE(bytesOf(packed.get()).empty());
}

// Copies and clones: the same numbers and bytes, a diffmap of their own,
// video frame identifier 0.
TEST(PackedFrameData, CopiesAndClonesOwnTheirDiffmap)
{
    PictureSetup setup;
    Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
    fill(packed.get());
    Owned<IPackedFrameData> clone(dynamic_cast<IPackedFrameData*>(packed->clone()));
    ASSERT_NE(nullptr, clone.get());
    expectFilledExceptID(clone.get());
    EXPECT_EQ(0u, clone->getVideoFrameID());
    EXPECT_NE(packed->getDiffmap(0), clone->getDiffmap(0));
    EXPECT_EQ(0u, clone->getDiffmap(0)->getReferenceCount());
    EXPECT_NE(packed->getPackedData()->m_data, clone->getPackedData()->m_data);

    Owned<IPackedFrameData> target(vek_createObject<IPackedFrameData>());
    // A nonzero identifier beforehand, so that the 0 expected after the copy proves a reset and
    // not an untouched initial value.
    target->getPackedFrameDataReserved()->setVideoFrameID(77);
    target->copyFromSameClass(packed.get());
    expectFilledExceptID(target.get());
    EXPECT_EQ(0u, target->getVideoFrameID());
    EXPECT_NE(packed->getDiffmap(0), target->getDiffmap(0));
    // A copy from itself keeps everything.
    IDiffmap* own = target->getDiffmap(0);
    // The copy above left 0, so a new number is needed: a self-copy that went through the usual
    // reset would turn 78 back into 0.
    target->getPackedFrameDataReserved()->setVideoFrameID(78);
    target->copyFromSameClass(target.get());
    EXPECT_EQ(own, target->getDiffmap(0));
    EXPECT_EQ(78u, target->getVideoFrameID());
    expectFilledExceptID(target.get());
}

// The private part's copy runs without a clear first: the diffmap the
// destination held is given up for the clone, and a copy from the frame
// itself changes nothing.
TEST(PackedFrameData, PrivatePartCopyGivesUpTheHeldDiffmap)
{
    PictureSetup setup;
    Owned<IPackedFrameData> source(vek_createObject<IPackedFrameData>());
    fill(source.get());
    Owned<IPackedFrameData> target(vek_createObject<IPackedFrameData>());
    // Longer than the 37 bytes of the source, so bytes left over from the old content would make
    // the comparison fail.
    fill(target.get(), 500);
    // The added reference keeps the old diffmap alive past the copy, so its count can be seen
    // falling from 1 to 0. It is released by hand afterwards.
    IDiffmap* old = target->getDiffmap(1);
    EXPECT_EQ(1u, old->getReferenceCount());
    target->getPackedFrameDataReserved()->copy_This(source.get());
    EXPECT_EQ(0u, old->getReferenceCount());
    old->release();
    expectFilledExceptID(target.get());
    EXPECT_NE(source->getDiffmap(0), target->getDiffmap(0));

    IDiffmap* own = target->getDiffmap(0);
    const std::vector<uint8_t> before = bytesOf(target.get());
    target->getPackedFrameDataReserved()->copy_This(target.get());
    EXPECT_EQ(own, target->getDiffmap(0));
    // Still 0 after the self-copy: no reference was added and the diffmap was not swapped for a
    // clone.
    EXPECT_EQ(0u, own->getReferenceCount());
    EXPECT_EQ(before, bytesOf(target.get()));
}

TEST(PackedFrameData, EveryEncodingRestoresEveryMember)
{
    PictureSetup setup;
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        // No bytes, a single byte and a longer run; the diffmap is present in each case, so an
        // empty array is also read back in front of a diffmap.
        for (size_t byteCount : {size_t(0), size_t(1), size_t(37)}) {
            SCOPED_TRACE(byteCount);
            Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
            fill(packed.get(), byteCount);
            Owned<IPackedFrameData> read(loadedAs<IPackedFrameData>(savedText(packed.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get()) << setup.logText();
            expectFilledExceptID(read.get(), byteCount);
            EXPECT_EQ(5000000000ull, read->getVideoFrameID());
            EXPECT_NE(packed->getDiffmap(0), read->getDiffmap(0));
        }
        // A frame that was never filled, which covers the null diffmap in each encoding.
        Owned<IPackedFrameData> empty(vek_createObject<IPackedFrameData>());
        Owned<IPackedFrameData> read(loadedAs<IPackedFrameData>(savedText(empty.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        expectInitial(read.get());
    }
}

// In XML the four numbers are attributes of the object's element (the first
// pass); the bytes and the diffmap are child elements (the second).
TEST(PackedFrameData, XmlCarriesTheNumbersAsAttributes)
{
    PictureSetup setup;
    Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
    fill(packed.get());
    const std::string xml = savedText(packed.get(), "xml");
    pugi::xml_document document;
    // parse_fragment lets pugixml accept text that is not a complete document with a single root
    // element.
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    // pugixml returns an empty attribute for a missing name, and its value is an empty string, so
    // an absent number fails the comparison without a null pointer.
    EXPECT_STREQ("640", object.attribute("width").value()) << xml;
    EXPECT_STREQ("360", object.attribute("height").value()) << xml;
    EXPECT_STREQ("5000000000", object.attribute("videoFrameID").value()) << xml;
    EXPECT_STREQ("99999", object.attribute("uncompressedSize").value()) << xml;
    EXPECT_TRUE(object.child("packedData")) << xml;
    EXPECT_TRUE(object.child("diffmap")) << xml;
    EXPECT_FALSE(object.child("width")) << xml;
    EXPECT_FALSE(object.attribute("packedData")) << xml;
}

// The line hint is the truncated square root of the byte count; the numbers
// go in the first pass, as attributes, the bytes and the diffmap in the
// second.
TEST(PackedFrameData, TextWriteHandsTheSquareRootAsValuesPerLine)
{
    PictureSetup setup;
    struct Case {
        size_t m_count;
        uint32_t m_perLine;
    };
    // The root of 10 is about 3.16 and is cut to 3; 10000 gives exactly 100; 0 bytes give a hint
    // of 0 and a null value pointer.
    for (const Case& item : {Case{10000, 100}, Case{10, 3}, Case{0, 0}}) {
        SCOPED_TRACE(item.m_count);
        Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
        // Without a diffmap, so the last entry recorded is the null object.
        fill(packed.get(), item.m_count, false);
        // A new recorder for each case, since the order list only grows.
        LineHintSerializer serializer;
        bool_t hasObjectMembers = 0;
        ASSERT_EQ(1, packed->writeSerialized(&serializer, 0, hasObjectMembers));
        EXPECT_EQ(item.m_count, serializer.m_count);
        EXPECT_EQ(item.m_perLine, serializer.m_perLine);
        EXPECT_EQ(item.m_count != 0, serializer.m_hadData);
        const std::vector<std::string> order = {"width @",      "height @",   "videoFrameID @",
                                                "uncompressedSize @", "packedData", "null object"};
        EXPECT_EQ(order, serializer.m_order);
    }
}

// Reading from a keyed encoding: a missing scalar field leaves its member 0,
// a stored diffmap whose class cannot be created leaves no diffmap; both
// reads succeed.
TEST(PackedFrameData, MissingFieldsAndUnknownDiffmapClassRead)
{
    PictureSetup setup;
    Owned<IPackedFrameData> packed(vek_createObject<IPackedFrameData>());
    fill(packed.get());
    const std::string xml = savedText(packed.get(), "xml");
    for (const char* field : {"width", "height", "videoFrameID", "uncompressedSize"}) {
        SCOPED_TRACE(field);
        std::string without = xml;
        // The leading space and the trailing quote make the match a whole attribute name, so
        // "width" cannot be found inside a longer name.
        const std::string attribute = std::string(" ") + field + "=\"";
        const size_t at = without.find(attribute);
        ASSERT_NE(std::string::npos, at) << xml;
        const size_t end = without.find('"', at + attribute.size());
        // Removes the space, the name and both quotes. For the width the opening part is 8
        // characters and the closing quote sits at offset 11, so 12 characters go and the element
        // stays well formed.
        without.erase(at, end + 1 - at);
        Owned<IPackedFrameData> read(loadedAs<IPackedFrameData>(without, "xml"));
        ASSERT_NE(nullptr, read.get()) << without << setup.logText();
        const std::string name = field;
        EXPECT_EQ(name == "width" ? 0u : 640u, read->getWidth());
        EXPECT_EQ(name == "height" ? 0u : 360u, read->getHeight());
        EXPECT_EQ(name == "videoFrameID" ? 0u : 5000000000ull, read->getVideoFrameID());
        EXPECT_EQ(name == "uncompressedSize" ? 0u : 99999u, read->getUncompressedSize());
        EXPECT_EQ(expectedBytes(37), bytesOf(read.get()));
    }
    // The diffmap's class GUID and name replaced by ones nothing registers.
    std::string unknown = xml;
    // The quotes around the name restrict the match to a complete attribute value; they also tell
    // the loop body which replacement to use.
    for (const std::string& from : {std::string("c01048e8-5f00-44ee-bb02-d6ea1c70192a"), std::string("\"Diffmap\"")}) {
        const std::string to = from[0] == '"' ? "\"NoSuchMap\"" : "c01048e8-5f00-44ee-bb02-d6ea1c701900";
        // The search resumes behind the inserted text, so a replacement is never scanned again.
        for (size_t at = unknown.find(from); at != std::string::npos; at = unknown.find(from, at + to.size())) {
            unknown.replace(at, from.size(), to);
        }
    }
    // Makes sure something was replaced; otherwise the read below would load the ordinary, known
    // class.
    ASSERT_NE(xml, unknown);
    Owned<IPackedFrameData> read(loadedAs<IPackedFrameData>(unknown, "xml"));
    ASSERT_NE(nullptr, read.get()) << unknown << setup.logText();
    EXPECT_EQ(nullptr, read->getDiffmap(0));
    EXPECT_EQ(640u, read->getWidth());
    EXPECT_EQ(expectedBytes(37), bytesOf(read.get()));
    EXPECT_EQ(99999u, read->getUncompressedSize());
}

}  // namespace test_packed_frame_data

namespace test_packed_frame_data {

// A copy from no source ends the process with its assertion line, through
// the wrapper and through the private part.
TEST(PackedFrameDataDeathTest, CopyFromNullEndsTheProcess)
{
    // Lambdas without captures convert to plain function pointers, so each case can sit in a table
    // beside the message it must produce.
    struct Misuse {
        void (*m_run)();
        const char* m_line;
    };
    const Misuse misuses[] = {
        {[] {
             // The wrapper is a local object, not one made by vek_createObject, and its object
             // interface is initialised before the copy is called.
             WPackedFrameData wrapper;
             wrapper.initObjectInterface();
             wrapper.copy_Backwards(nullptr);
         },
         "void vek::WPackedFrameData::copy_Backwards\\(const vek::WPackedFrameData ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] {
             IPackedFrameData* packed = vek_createObject<IPackedFrameData>();
             // Although the call goes to copy_This, the expected line names copy_Backwards, where
             // the null check ends the process.
             packed->getPackedFrameDataReserved()->copy_This(nullptr);
         },
         "vek::PackedFrameData::copy_Backwards\\(const vek::PackedFrameData ?\\*\\).*assert\\(p_src != NULL\\)"},
    };
    for (const Misuse& misuse : misuses) {
        // The statement runs in a child process, and gtest matches the pattern against that
        // child's standard error only; dup2 therefore sends standard output there too. The process
        // must end with exit code 1, so an end by signal would fail the test. The optional space
        // in the patterns allows for both spellings of a pointer type in a function signature.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                PictureSetup setup(false);
                misuse.m_run();
            },
            testing::ExitedWithCode(1), misuse.m_line);
    }
}

}  // namespace test_packed_frame_data
