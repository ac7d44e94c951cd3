// The stored form of Resource and DynamicResource in the four encodings:
// round trips, the placement of attributes and elements in XML, the packed
// content and the resource GUID's text.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_core/resources/vek_test_resources.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_test_owned.h"

namespace test_resource_serialization {

using namespace vek;
using namespace vek_test;

namespace {

// Sets the members that expectFilled compares literally, so the two functions have to change
// together. It works through the IResource interface and therefore serves plain, derived and
// dynamic resources alike.
void fill(IResource* p_resource)
{
    p_resource->setName(String("brick"));
    p_resource->setLabel(String("Brick wall"));
    p_resource->setGroupName(String("walls"));
    p_resource->setGroupLabel(String("Walls"));
    // The line break has to survive the text encodings too, where white space could be folded or
    // escaped wrongly.
    p_resource->setReadme(String("two lines\nof text"));
    ThumbnailResourceIDMap thumbnails;
    // One thumbnail has a real sub data ID and the other has none, so both kinds of value pass
    // through each encoding.
    thumbnails.insert(String("small"), ResourceID(guidOf(1), 7));
    thumbnails.insert(String("large"), ResourceID(guidOf(2), VEK_SUB_DATA_ID_NONE));
    p_resource->setThumbnailResourceIDs(thumbnails);
}

// A failed ASSERT in here returns from this function only; the calling test goes on with its next
// check.
void expectFilled(const IResource* p_resource, const char* p_format)
{
    // Adds the encoding to each failure message below, because the callers run this in a loop over
    // the encodings.
    SCOPED_TRACE(p_format);
    EXPECT_STREQ(p_resource->getName().getData(), "brick");
    EXPECT_STREQ(p_resource->getLabel().getData(), "Brick wall");
    EXPECT_STREQ(p_resource->getGroupName().getData(), "walls");
    EXPECT_STREQ(p_resource->getGroupLabel().getData(), "Walls");
    EXPECT_STREQ(p_resource->getReadme().getData(), "two lines\nof text");
    const ThumbnailResourceIDMap& thumbnails = p_resource->getThumbnailResourceIDs();
    ASSERT_EQ(thumbnails.getSize(), 2u);
    // The map has to come back in insertion order. "large" sorts before "small", so a reader that
    // sorted the keys would fail here.
    ThumbnailResourceIDMap::const_iterator it = thumbnails.begin();
    EXPECT_STREQ(it->m_first.getData(), "small");
    EXPECT_EQ(it->m_second.m_guid, guidOf(1));
    EXPECT_EQ(it->m_second.m_subDataID, 7u);
    ++it;
    EXPECT_STREQ(it->m_first.getData(), "large");
    EXPECT_EQ(it->m_second.m_subDataID, VEK_SUB_DATA_ID_NONE);
}

// Turns packed bytes into a string that can be compared and kept as a snapshot. The length is
// passed explicitly, so zero bytes inside the data do not cut it short.
std::string bytesOf(const Array<unsigned char>& p_data)
{
    return std::string(reinterpret_cast<const char*>(p_data.m_data), p_data.getSize());
}

}  // namespace

// Saves and loads a plain, a derived and an untouched resource in each encoding and compares the
// members of what was read with what was set before.
TEST(ResourceSerializationTest, ResourcesComeBackInEveryEncoding)
{
    CoreSetup setup(true);
    // Registered before the round trips, because reading has to create a TestTexture for the casts
    // below to succeed.
    vek_addObjectAllocator<TestTexture>();
    Owned<IResource> resource(vek_createObject<IResource>());
    fill(resource.get());
    Owned<TestTexture> texture(newTestTexture(512));
    fill(texture.get());
    Owned<IResource> empty(vek_createObject<IResource>());
    // Taken once before the loop: each loaded object must carry this stored GUID and not one made
    // for it on loading.
    const GUID_t guid = resource->getGUID();
    for (const char* format : kEncodings) {
        Owned<IObject> loaded(roundTrip(resource.get(), format));
        // The cast gives null both when loading failed and when another class came back, so the
        // ASSERT has to precede any use of the pointer.
        IResource* read = dynamic_cast<IResource*>(loaded.get());
        ASSERT_NE(read, nullptr) << format;
        EXPECT_STREQ(read->getClassName().getData(), "Resource");
        EXPECT_EQ(read->getGUID(), guid);
        // A resource that was just read reports its content as changed, although no setter was
        // called on it by the test.
        EXPECT_TRUE(read->isContentChanged());
        expectFilled(read, format);

        // A class of another module comes back as that class.
        Owned<IObject> loadedTexture(roundTrip(texture.get(), format));
        TestTexture* readTexture = dynamic_cast<TestTexture*>(loadedTexture.get());
        ASSERT_NE(readTexture, nullptr) << format;
        EXPECT_EQ(readTexture->m_width, 512u);
        expectFilled(readTexture, format);

        // No thumbnails: an empty array, read back as an empty map.
        Owned<IObject> loadedEmpty(roundTrip(empty.get(), format));
        IResource* readEmpty = dynamic_cast<IResource*>(loadedEmpty.get());
        ASSERT_NE(readEmpty, nullptr) << format;
        EXPECT_TRUE(readEmpty->getThumbnailResourceIDs().isEmpty());
        EXPECT_TRUE(readEmpty->getName().isEmpty());
    }
}

// Follows a dynamic resource through saving, loading and unpacking, next to a bare one that has no
// content. Loading restores the packed bytes; the content object appears only after
// unpackResourceFromPackedData.
TEST(ResourceSerializationTest, DynamicResourcesKeepBytesGUIDAndFlagInEveryEncoding)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    Owned<TestTexture> texture(newTestTexture(256));
    dynamic->setResource(texture.get());
    // Filled after setResource, so these texts and thumbnails are the ones the dynamic resource
    // holds when it is saved.
    fill(dynamic.get());
    Owned<IDynamicResource> bare(vek_createObject<IDynamicResource>());
    // The flag is set on the bare resource and left clear on the other one, so both values are
    // read back.
    bare->setResourceReadOnly(1);
    for (const char* format : kEncodings) {
        texture->m_width = 256;
        Owned<IObject> loaded(roundTrip(dynamic.get(), format));
        IDynamicResource* read = dynamic_cast<IDynamicResource*>(loaded.get());
        ASSERT_NE(read, nullptr) << format;
        expectFilled(read, format);
        // The resource GUID is known right after loading, before any content exists, which lets a
        // caller identify the content without unpacking it.
        EXPECT_EQ(read->getResourceGUID(), texture->getGUID());
        EXPECT_FALSE(read->isResourceReadOnly());
        EXPECT_EQ(read->getResource(), nullptr);
        // Written packed from the content, without the members given back.
        EXPECT_FALSE(dynamic->getPackedData().isEmpty());
        // The bytes in memory were made by the save inside roundTrip, as nothing in this test
        // packs explicitly; the loaded copy must match them byte for byte.
        EXPECT_EQ(bytesOf(read->getPackedData()), bytesOf(dynamic->getPackedData())) << format;
        EXPECT_TRUE(texture->getName().isEmpty());
        ASSERT_TRUE(read->unpackResourceFromPackedData()) << format;
        // getResource hands out a reference of its own, which Owned gives back at the end of the
        // pass.
        Owned<IResource> content(read->getResource());
        TestTexture* readTexture = dynamic_cast<TestTexture*>(content.get());
        ASSERT_NE(readTexture, nullptr) << format;
        EXPECT_EQ(readTexture->m_width, 256u);

        // No content, zero resource GUID: "" in the stream, zero again.
        Owned<IObject> loadedBare(roundTrip(bare.get(), format));
        IDynamicResource* readBare = dynamic_cast<IDynamicResource*>(loadedBare.get());
        ASSERT_NE(readBare, nullptr) << format;
        EXPECT_EQ(readBare->getResourceGUID(), GUID_t{});
        EXPECT_TRUE(readBare->isResourceReadOnly());
        EXPECT_TRUE(readBare->getPackedData().isEmpty());
    }
    // The loop shows that a zero GUID is read back as zero; these two searches fix how it looks in
    // the text, an empty value and not a row of zeros.
    EXPECT_NE(savedText(bare.get(), "xml").find("resourceGUID=\"\""), std::string::npos);
    EXPECT_NE(savedText(bare.get(), "json").find("\"resourceGUID\":\"\""), std::string::npos);
}

// With readOnly set the stored bytes are written as they are, even when the
// content changed since; without it they are packed again.
TEST(ResourceSerializationTest, ReadOnlyWritesTheBytesItHas)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    Owned<TestTexture> texture(newTestTexture(1));
    dynamic->setResource(texture.get());
    ASSERT_TRUE(dynamic->packResourceToPackedData());
    // Snapshot of the bytes packed while the width was 1. The width becomes 2 next, so old and
    // newly packed bytes can be told apart.
    const std::string packed = bytesOf(dynamic->getPackedData());
    texture->m_width = 2;
    dynamic->setResourceReadOnly(1);
    for (const char* format : kEncodings) {
        Owned<IObject> loaded(roundTrip(dynamic.get(), format));
        IDynamicResource* read = dynamic_cast<IDynamicResource*>(loaded.get());
        ASSERT_NE(read, nullptr) << format;
        // Equality with the snapshot shows that no save in the loop packed the content again, even
        // though its width is 2 by now.
        EXPECT_EQ(bytesOf(read->getPackedData()), packed) << format;
    }
    // With the flag cleared the same save packs again: the bytes differ from the snapshot and
    // unpack to width 2.
    dynamic->setResourceReadOnly(0);
    Owned<IObject> loaded(roundTrip(dynamic.get(), "vbf"));
    IDynamicResource* read = dynamic_cast<IDynamicResource*>(loaded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_NE(bytesOf(read->getPackedData()), packed);
    ASSERT_TRUE(read->unpackResourceFromPackedData());
    Owned<IResource> content(read->getResource());
    ASSERT_NE(dynamic_cast<TestTexture*>(content.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TestTexture*>(content.get())->m_width, 2u);

    // A content that cannot be packed fails the write and keeps the bytes.
    texture->m_failWrites = 1;
    LogCapture capture;
    Array<unsigned char> data;
    // Saves directly and not through roundTrip, because here the failure itself is the expected
    // result.
    EXPECT_FALSE(vek_saveToData(dynamic.get(), data, String("vbf"), 0, String("/tmp/")));
    EXPECT_TRUE(capture.contains("Unable to serialize resource to packed data with vbf format"));
    // read still holds the bytes of the last successful save, so it serves as the reference for
    // what the failed save must leave in place.
    EXPECT_EQ(bytesOf(dynamic->getPackedData()), bytesOf(read->getPackedData()));
}

// Texts, the resource GUID and the flag are attributes of the element;
// readme, thumbnails and the bytes are elements, the bytes in lines of
// sqrt(count) values.
TEST(ResourceSerializationTest, XmlPutsAttributesFirstAndBytesInLines)
{
    CoreSetup setup(true);
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    fill(dynamic.get());
    // guidOf repeats its byte through the whole GUID, which gives the text
    // abababab-abab-abab-abab-abababababab searched for below.
    dynamic->setResourceGUID(guidOf(0xab));
    dynamic->setResourceReadOnly(1);
    Array<unsigned char> bytes;
    for (int index = 0; index < 10; ++index) {
        bytes.pushBack(static_cast<unsigned char>(index));
    }
    dynamic->setPackedData(bytes);
    const std::string xml = savedText(dynamic.get(), "xml");
    SCOPED_TRACE(xml);
    const size_t open = xml.find("<fileObject");
    ASSERT_NE(open, std::string::npos);
    // The first '>' after the opening ends the start tag, since none of the values set here
    // contains that character. Cutting there keeps the attributes of child elements out of the
    // search.
    const size_t close = xml.find('>', open);
    const std::string tag = xml.substr(open, close - open);
    // For readOnly just the name is looked for, which leaves the spelling of the flag's value
    // open.
    for (const char* attribute : {"name=\"brick\"", "label=\"Brick wall\"", "groupName=\"walls\"",
                                  "groupLabel=\"Walls\"", "resourceGUID=\"abababab-abab-abab-abab-abababababab\"",
                                  "readOnly="}) {
        EXPECT_NE(tag.find(attribute), std::string::npos) << attribute;
    }
    // Each element must be missing from the start tag and present after it, so a member that moved
    // between the two places fails one of the checks.
    for (const char* element : {"<readme", "<thumbnailResourceIDs", "<packedData"}) {
        EXPECT_EQ(tag.find(element), std::string::npos) << element;
        EXPECT_NE(xml.find(element, close), std::string::npos) << element;
    }
    EXPECT_LT(xml.find("<readme"), xml.find("<thumbnailResourceIDs"));
    EXPECT_LT(xml.find("<thumbnailResourceIDs"), xml.find("<packedData"));
    // 10 bytes: lines of 3 values.
    const size_t data = xml.find("<packedData");
    // Cut down to the one element, so that digits elsewhere in the document cannot satisfy the
    // pattern.
    const std::string packed = xml.substr(data, xml.find("</packedData>", data) - data);
    // Spaces and commas between the values are optional, but a line break between 2 and 3 is
    // required and none may stand between 0, 1 and 2.
    EXPECT_TRUE(std::regex_search(packed, std::regex("0 *,? *1 *,? *2 *,?\\s*\\n\\s*3")));
}

// A malformed resource GUID makes loading return no object at all, and not one with a zero GUID.
// The empty text is the exception: the bare resource above shows that it is read as zero.
TEST(ResourceSerializationTest, AResourceGUIDThatIsNoGUIDFailsTheRead)
{
    CoreSetup setup(true);
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    // A fixed GUID has a known text, which can then be found and replaced in the saved document.
    dynamic->setResourceGUID(guidOf(0xab));
    const std::string guidText = "abababab-abab-abab-abab-abababababab";
    // Just the two text encodings, where the GUID stands as readable characters that a string
    // replacement can reach.
    for (const char* format : {"xml", "json"}) {
        std::string text = savedText(dynamic.get(), format);
        const size_t at = text.find(guidText);
        ASSERT_NE(at, std::string::npos) << format;
        text.replace(at, guidText.size(), "not-a-guid");
        LogCapture capture;
        Owned<IObject> loaded(loadText(text, format));
        EXPECT_EQ(loaded.get(), nullptr) << format;
        // The log has to quote the rejected text, so that a user can find the bad value in the
        // document.
        EXPECT_TRUE(capture.contains("not-a-guid")) << format;
    }
}

}  // namespace test_resource_serialization
