// ResourcesPack: its operations, its stored form in the four encodings, in
// memory and in files, and packs that are damaged or forged.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_core/resources/vek_test_resources_pack.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_resources_pack {

using namespace vek;
using namespace vek_test;

namespace {

// Two records, each stored under the GUID it also carries. Insertion order matters:
// expectSamplePack reads "brick" through front() and "stone" through back(). guidOf repeats one
// byte through the whole GUID, so 0x71 shows up in the XML test as
// 71717171-7171-7171-7171-717171717171.
GUIDToDigestMap sampleDigests()
{
    GUIDToDigestMap table;
    table.insert(guidOf(0x71), GUIDDigestPair(String("brick"), guidOf(0x71), guidOf(0x81)));
    table.insert(guidOf(0x72), GUIDDigestPair(String("stone"), guidOf(0x72), guidOf(0x82)));
    return table;
}

// "Textures" with two textures (the first shows the second as thumbnail),
// "Dynamic" with a dynamic resource holding a texture, "Empty", and a
// digest table of two entries.
IResourcesPack* newSamplePack()
{
    IResourcesPack* pack = vek_createObject<IResourcesPack>();
    // EXPECT rather than ASSERT, because the gtest ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_NE(pack, nullptr);
    IResourcesCategory* textures = addCategory(pack, "Textures");
    TestTexture* brick = newTestTexture(64);
    brick->setName(String("brick"));
    setGUID(brick, guidOf(0x11));
    // The first thumbnail points at the stone texture added below, the second carries a zero GUID.
    // A reader that drops entries without a GUID would fail the size check of 2 in
    // expectSamplePack.
    addThumbnail(brick, "small", guidOf(0x12));
    addThumbnail(brick, "none", GUID_t{});
    addResource(textures, brick);
    TestTexture* stone = newTestTexture(32);
    stone->setName(String("stone"));
    stone->setReadme(String("grey\nand rough"));
    setGUID(stone, guidOf(0x12));
    addResource(textures, stone);

    IResourcesCategory* dynamic = addCategory(pack, "Dynamic");
    IDynamicResource* holder = vek_createObject<IDynamicResource>();
    setGUID(holder, guidOf(0x21));
    TestTexture* wood = newTestTexture(16);
    wood->setName(String("wood"));
    setGUID(wood, guidOf(0x22));
    holder->setResource(wood);
    // setResource leaves the reference made by newTestTexture with this function, so it is given
    // up here. The objects handed to addResource are not released afterwards.
    wood->release();
    addResource(dynamic, holder);
    addCategory(pack, "Empty");
    pack->setGUIDToDigestMap(sampleDigests());
    // The caller owns the returned pack; the tests put it straight into an Owned.
    return pack;
}

// Accepts null, so callers can pass the result of a dynamic_cast directly. The ASSERT macros leave
// just this function, not the calling test. Unpacking the dynamic resource changes the pack, so a
// second call on the same pack would fail at the check that the content is still missing.
void expectSamplePack(IResourcesPack* p_pack)
{
    ASSERT_NE(p_pack, nullptr);
    EXPECT_EQ(categoryNames(p_pack), (std::vector<std::string>{"Textures", "Dynamic", "Empty"}));
    // With 0 as first argument the find methods add no reference, so the pointers found here are
    // borrowed from the pack and must not be released.
    IResourcesCategory* textures = p_pack->findCategory(0, String("Textures"));
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(resourceCount(textures), 2u);
    TestTexture* brick = dynamic_cast<TestTexture*>(textures->findResource(0, guidOf(0x11)));
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->m_width, 64u);
    EXPECT_STREQ(brick->getName().getData(), "brick");
    ASSERT_EQ(brick->getThumbnailResourceIDs().getSize(), 2u);
    EXPECT_EQ(brick->getThumbnailResourceIDs().front().m_guid, guidOf(0x12));
    TestTexture* stone = dynamic_cast<TestTexture*>(textures->findResourceByName(0, String("stone")));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->m_width, 32u);
    EXPECT_STREQ(stone->getReadme().getData(), "grey\nand rough");

    IResourcesCategory* dynamic = p_pack->findCategory(0, String("Dynamic"));
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(resourceCount(dynamic), 1u);
    IDynamicResource* holder = dynamic_cast<IDynamicResource*>(dynamic->findResource(0, guidOf(0x21)));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getResourceGUID(), guidOf(0x22));
    // After loading, the holder knows the GUID of its content but has not built the object yet;
    // that takes the explicit unpack on the next line. getResource hands out a reference, hence
    // the Owned around it even for a null check.
    EXPECT_EQ(Owned<IResource>(holder->getResource()).get(), nullptr);
    ASSERT_EQ(holder->unpackResourceFromPackedData(), 1);
    Owned<IResource> content(holder->getResource());
    TestTexture* wood = dynamic_cast<TestTexture*>(content.get());
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->m_width, 16u);

    IResourcesCategory* empty = p_pack->findCategory(0, String("Empty"));
    ASSERT_NE(empty, nullptr);
    // A category without resources reports a null map, not an empty one, and that must survive the
    // round trip too.
    EXPECT_EQ(empty->getResources(), nullptr);

    const GUIDToDigestMap& table = p_pack->getGUIDToDigestMap();
    ASSERT_EQ(table.getSize(), 2u);
    // front and back together with the size check show that both records came back in their
    // original order.
    EXPECT_EQ(table.front().m_digest, guidOf(0x81));
    EXPECT_STREQ(table.back().m_name.getData(), "stone");
    EXPECT_EQ(table.back().m_guid, guidOf(0x72));
}

// The container's checksum made to fit its payload again.
void reseal(std::vector<uint8_t>& p_bytes, uint64_t p_seed)
{
    // The buffer must be at least as long as the header, or this unsigned subtraction wraps round
    // to a huge length.
    const uint64_t length = p_bytes.size() - VEK_CONTAINER_HEADER_SIZE;
    for (int index = 0; index < 8; ++index) {
        // The payload length is stored low byte first in bytes 24 to 31: a length of 300 (0x12C)
        // gives 2C 01 and then six zeros.
        p_bytes[24 + index] = static_cast<uint8_t>(length >> (8 * index));
    }
    // The hash covers the bytes behind the header and is seeded per encoding, so a raw container
    // resealed with the vbf seed would still be refused.
    const uint64_t checksum = vek_xxHash64(p_bytes.data() + VEK_CONTAINER_HEADER_SIZE, length, p_seed);
    for (int index = 0; index < 8; ++index) {
        p_bytes[16 + index] = static_cast<uint8_t>(checksum >> (8 * index));
    }
}

// A failed save is reported but does not stop the caller, which then gets whatever the array
// holds.
std::vector<uint8_t> saved(IObject* p_object, const char* p_format)
{
    Array<unsigned char> data;
    EXPECT_EQ(vek_saveToData(p_object, data, String(p_format), 0, String("/tmp/")), 1);
    return toVector(data);
}

// Returns null when the load fails. Otherwise the caller owns the object and has to release it,
// through Owned, by hand or by passing it to expectRefused.
IObject* loaded(const std::vector<uint8_t>& p_bytes, const char* p_format)
{
    return vek_loadFromData(toArray(p_bytes), String(p_format), String("/tmp/"));
}

// The raw encoding stores texts in base64.
std::string base64(const std::string& p_text)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t at = 0; at < p_text.size(); at += 3) {
        // Three bytes form a 24-bit group that is cut into four 6-bit digits. "x", NUL, "y" is
        // 0x780079, which splits into 30, 0, 1 and 57 and gives "eAB5". The cast to uint8_t keeps
        // bytes above 0x7F from being sign-extended over the rest of the group.
        uint32_t group = static_cast<uint8_t>(p_text[at]) << 16;
        if (at + 1 < p_text.size()) {
            group |= static_cast<uint8_t>(p_text[at + 1]) << 8;
        }
        if (at + 2 < p_text.size()) {
            group |= static_cast<uint8_t>(p_text[at + 2]);
        }
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        // A short last group is padded so that the output length stays a multiple of four: one
        // remaining byte gives two digits and "==", two bytes give three digits and "=".
        out += at + 1 < p_text.size() ? kDigits[(group >> 6) & 63] : '=';
        out += at + 2 < p_text.size() ? kDigits[group & 63] : '=';
    }
    return out;
}

std::string textOf(const std::vector<uint8_t>& p_bytes)
{
    // Built from a range instead of a C string, so NUL bytes in a raw container survive and the
    // binary form can be searched and edited as text. bytesOf turns it back without loss.
    return std::string(p_bytes.begin(), p_bytes.end());
}

std::vector<uint8_t> bytesOf(const std::string& p_text)
{
    return std::vector<uint8_t>(p_text.begin(), p_text.end());
}

// Replaces the first p_old of the text by p_new; false when absent.
bool replaceText(std::string& p_text, const std::string& p_old, const std::string& p_new)
{
    // Tests assert the result, because a forgery that replaced nothing would leave a valid pack
    // and make the test check the wrong thing.
    const size_t at = p_text.find(p_old);
    if (at == std::string::npos) {
        return false;
    }
    p_text.replace(at, p_old.size(), p_new);
    return true;
}

}  // namespace

// Walks one pack through insert, find, rename, remove and clear; each step relies on the state the
// one before it left.
TEST(ResourcesPackTest, CategoriesAreKeptByTheirFirstName)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    ASSERT_NE(pack.get(), nullptr);
    EXPECT_EQ(pack->getCategories(0), nullptr);
    EXPECT_EQ(pack->removeCategory(String("Textures")), 0);
    EXPECT_EQ(pack->insertCategory(nullptr), 0);

    Owned<IResourcesCategory> unnamed(newCategory(""));
    EXPECT_EQ(pack->insertCategory(unnamed.get()), 0);
    // A refused insert does not create the category map either: the getter still returns null.
    EXPECT_EQ(pack->getCategories(0), nullptr);

    IResourcesCategory* textures = addCategory(pack.get(), "Textures");
    Owned<IResourcesCategory> second(newCategory("Textures"));
    EXPECT_EQ(pack->insertCategory(second.get()), 0);
    EXPECT_EQ(pack->findCategory(0, String("Textures")), textures);

    const uint32_t count = textures->getReferenceCount();
    // With 1 the caller receives a reference of its own and must release it; with 0 the count
    // stays as it was.
    EXPECT_EQ(pack->findCategory(1, String("Textures")), textures);
    EXPECT_EQ(textures->getReferenceCount(), count + 1);
    textures->release();
    EXPECT_EQ(pack->findCategory(0, String("Textures")), textures);
    EXPECT_EQ(textures->getReferenceCount(), count);

    // The key is taken when the category is inserted. Renaming the category afterwards does not
    // move it, so find and remove go on using the old name.
    textures->setName(String("Images"));
    EXPECT_EQ(pack->findCategory(0, String("Textures")), textures);
    EXPECT_EQ(pack->findCategory(0, String("Images")), nullptr);

    EXPECT_EQ(pack->removeCategory(String("Images")), 0);
    EXPECT_EQ(pack->removeCategory(String("Textures")), 1);
    // Removing the last category brings back the null map of a new pack.
    EXPECT_EQ(pack->getCategories(0), nullptr);

    addCategory(pack.get(), "Materials");
    pack->clearCategories();
    EXPECT_EQ(pack->getCategories(0), nullptr);
    // The mutable getter creates the map when there is none, and from then on the plain getter
    // returns that same map although it is empty.
    IHashMapOfObjects<String>* made = pack->getMutableCategories(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pack->getCategories(0), made);
}

TEST(ResourcesPackTest, DigestTableSetterCopiesAndKeepsItsOwnTable)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    pack->setGUIDToDigestMap(sampleDigests());
    // The pack's own table is the argument here. A setter that emptied its table before reading
    // the argument could lose both records, so size and content are checked afterwards.
    pack->setGUIDToDigestMap(pack->getGUIDToDigestMap());
    EXPECT_EQ(pack->getGUIDToDigestMap().getSize(), 2u);
    EXPECT_EQ(pack->getGUIDToDigestMap().front().m_digest, guidOf(0x81));
    pack->setGUIDToDigestMap(GUIDToDigestMap());
    EXPECT_TRUE(pack->getGUIDToDigestMap().isEmpty());
}

TEST(ResourcesPackTest, ACopyOwnsItsCategoriesAndResources)
{
    CoreSetup setup(true);
    // TestTexture is defined for the tests, so it is registered before anything has to create one
    // by its class, as reading a stored pack does.
    vek_addObjectAllocator<TestTexture>();
    Owned<IResourcesPack> pack(newSamplePack());
    Owned<IObject> copied(pack->clone());
    IResourcesPack* copy = dynamic_cast<IResourcesPack*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(categoryNames(copy), categoryNames(pack.get()));
    IResourcesCategory* textures = copy->findCategory(0, String("Textures"));
    ASSERT_NE(textures, nullptr);
    // The same name must lead to a different object. Renaming a resource in the copy then shows
    // that the resources are separate as well, since the original keeps "brick".
    EXPECT_NE(textures, pack->findCategory(0, String("Textures")));
    IResource* brick = textures->findResource(0, guidOf(0x11));
    ASSERT_NE(brick, nullptr);
    brick->setName(String("changed"));
    EXPECT_STREQ(pack->findCategory(0, String("Textures"))->findResource(0, guidOf(0x11))->getName().getData(),
                 "brick");
    EXPECT_EQ(copy->getGUIDToDigestMap().getSize(), 2u);
    EXPECT_EQ(copy->getGUIDToDigestMap().back().m_digest, guidOf(0x82));
}

// Every encoding, through bytes and through a file.
TEST(ResourcesPackTest, RoundTripsInEveryEncodingInMemoryAndInFiles)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    TemporaryDirectory directory("vek_pack");
    for (const char* format : kEncodings) {
        // Adds the encoding to any failure message from this pass of the loop.
        SCOPED_TRACE(format);
        Owned<IResourcesPack> pack(newSamplePack());
        Owned<IObject> fromMemory(roundTrip(pack.get(), format));
        // If nothing was loaded, or an object of another class, the cast gives null and the first
        // assertion in expectSamplePack reports it.
        expectSamplePack(dynamic_cast<IResourcesPack*>(fromMemory.get()));

        const std::string path = directory.file(std::string("pack.") + format);
        ASSERT_EQ(vek_saveToFile(pack.get(), String(path.c_str()), String(format), 1, String()), 1);
        Owned<IObject> fromFile(vek_loadFromFile(String(path.c_str()), String(format), String()));
        expectSamplePack(dynamic_cast<IResourcesPack*>(fromFile.get()));
    }
}

TEST(ResourcesPackTest, AnEmptyPackComesBackEmpty)
{
    CoreSetup setup(true);
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
        Owned<IObject> back(roundTrip(pack.get(), format));
        IResourcesPack* read = dynamic_cast<IResourcesPack*>(back.get());
        ASSERT_NE(read, nullptr);
        // Reading a pack without categories must leave the map null, as in a newly created pack,
        // not make an empty one.
        EXPECT_EQ(read->getCategories(0), nullptr);
        EXPECT_TRUE(read->getGUIDToDigestMap().isEmpty());
    }
}

// In XML the categories and the digest table are elements, in that order,
// each digest entry an item with three attributes.
TEST(ResourcesPackTest, XmlHoldsCategoriesThenTheDigestTable)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    addCategory(pack.get(), "Textures");
    pack->setGUIDToDigestMap(sampleDigests());
    const std::string xml = textOf(saved(pack.get(), "xml"));
    // The leading line break and four spaces tie the match to an element directly under the root,
    // so the layout is checked along with the names.
    const size_t categories = xml.find("\n    <categories className=\"ListOfObjects\"");
    const size_t table = xml.find("\n    <guidToDigestMap>\n        <item name=\"brick\" "
                                  "guidRef=\"71717171-7171-7171-7171-717171717171\" "
                                  "digestRef=\"81818181-8181-8181-8181-818181818181\" />\n");
    // Both positions have to be found before they are compared: npos is the largest size_t, so a
    // missing digest table would otherwise pass as coming after the categories.
    ASSERT_NE(categories, std::string::npos) << xml;
    ASSERT_NE(table, std::string::npos) << xml;
    EXPECT_LT(categories, table);
    EXPECT_NE(xml.find("<item className=\"ResourcesCategory\""), std::string::npos) << xml;
}

// Reading keeps only categories, and of two with one name the first.
TEST(ResourcesPackTest, ReadingKeepsOnlyTheFirstCategoryOfEachName)
{
    CoreSetup setup(true);
    LogCapture capture;
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    // insertCategory refuses a second category of the same name, so the map is filled directly.
    // The keys "a", "b" and "c" differ on purpose from the names, which are what reading goes by.
    IHashMapOfObjects<String>* categories = pack->getMutableCategories(0);
    Owned<IResourcesCategory> first(newCategory("Textures"));
    Owned<IResourcesCategory> second(newCategory("Textures"));
    // Marks the first category, so that the check after loading can tell which of the two
    // namesakes was kept.
    addResource(first.get(), newResource("kept", guidOf(1)));
    categories->pushBack(String("a"), first.get(), nullptr);
    categories->pushBack(String("b"), second.get(), nullptr);
    Owned<IObject> plain(vek_createObjectFromName(String("Object")));
    categories->pushBack(String("c"), plain.get(), nullptr);
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IObject> back(roundTrip(pack.get(), format));
        IResourcesPack* read = dynamic_cast<IResourcesPack*>(back.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(categoryNames(read), (std::vector<std::string>{"Textures"}));
        EXPECT_NE(read->findCategory(0, String("Textures"))->findResource(0, guidOf(1)), nullptr);
        EXPECT_TRUE(capture.contains("Second resources category named \"Textures\" dropped"));
        EXPECT_TRUE(capture.contains("Object of class Object in the categories of a resources pack dropped"));
    }
}

TEST(ResourcesPackCorruptionTest, ABadEnvelopeChecksumFails)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IResourcesPack> pack(newSamplePack());
    for (const char* format : {"raw", "vbf"}) {
        SCOPED_TRACE(format);
        std::vector<uint8_t> bytes = saved(pack.get(), format);
        // One bit is flipped in the middle of the bytes and the container is not resealed, so the
        // stored checksum no longer matches the payload.
        bytes[bytes.size() / 2] ^= 0x40;
        LogCapture capture;
        EXPECT_EQ(loaded(bytes, format), nullptr);
        EXPECT_FALSE(loggedLines().empty());
    }
}

// Every cut of a small pack fails with a log line.
TEST(ResourcesPackCorruptionTest, EveryTruncationFails)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IResourcesPack> pack(newSamplePack());
    for (const char* format : {"raw", "vbf"}) {
        SCOPED_TRACE(format);
        const std::vector<uint8_t> bytes = saved(pack.get(), format);
        // Each encoding has its own checksum seed, and reseal needs the matching one.
        const uint64_t seed = std::strcmp(format, "raw") == 0 ? VEK_RAW_CONTAINER_SEED : VEK_VBF_CONTAINER_SEED;
        // Starts with no bytes at all and ends one byte short of the whole. Header fields that are
        // still present describe the full payload, so they do not fit the cut.
        for (size_t size = 0; size < bytes.size(); ++size) {
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
            LogCapture capture;
            EXPECT_EQ(loaded(cut, format), nullptr) << size;
            EXPECT_FALSE(loggedLines().empty()) << size;
            // At least one payload byte must remain. The condition also keeps reseal from
            // computing a negative length or writing past the end of a cut that is shorter than
            // the header.
            if (size > VEK_CONTAINER_HEADER_SIZE) {
                // A cut with a fitting checksum may end where the vbf image
                // packed inside ends, and then holds that object: anything
                // but a pack is fine, a failure is logged.
                reseal(cut, seed);
                // Drops the lines logged by the first load, so the check below sees just what the
                // resealed cut produced.
                loggedLines().clear();
                IObject* back = loaded(cut, format);
                EXPECT_EQ(dynamic_cast<IResourcesPack*>(back), nullptr) << size;
                if (back != nullptr) {
                    back->release();
                } else {
                    EXPECT_FALSE(loggedLines().empty()) << size;
                }
            }
        }
    }
}

// Packed bytes whose own checksum no longer fits: the pack loads, unpacking
// fails with a log line and keeps the content there was.
TEST(ResourcesPackCorruptionTest, ABadPackedDataChecksumFailsTheUnpack)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IResourcesPack> pack(newSamplePack());
    for (const char* format : {"raw", "vbf"}) {
        SCOPED_TRACE(format);
        Owned<IObject> back(roundTrip(pack.get(), format));
        IResourcesPack* read = dynamic_cast<IResourcesPack*>(back.get());
        ASSERT_NE(read, nullptr);
        IDynamicResource* holder =
            dynamic_cast<IDynamicResource*>(read->findCategory(0, String("Dynamic"))->findResource(0, guidOf(0x21)));
        ASSERT_NE(holder, nullptr);
        // A first, successful unpack provides the content that the failed one must leave in place.
        ASSERT_EQ(holder->unpackResourceFromPackedData(), 1);
        Owned<IResource> before(holder->getResource());
        Array<unsigned char>& bytes = holder->getMutablePackedData();
        // Makes sure that the byte changed next, the second last, lies in the payload behind the
        // packed data's own header. The damage then hits what the checksum covers, not a header
        // field.
        ASSERT_GT(bytes.getSize(), VEK_CONTAINER_HEADER_SIZE + 1);
        bytes.getData()[bytes.getSize() - 2] ^= 0x20;
        LogCapture capture;
        EXPECT_EQ(holder->unpackResourceFromPackedData(), 0);
        EXPECT_FALSE(loggedLines().empty());
        Owned<IResource> after(holder->getResource());
        // Compares pointers: the failed unpack must keep the very same object, not an equal one
        // built again.
        EXPECT_EQ(after.get(), before.get());
    }
}

// A digest table claiming 2^32 - 1 records in five bytes, and packed bytes
// claiming 2^32 - 1 bytes: refused with a log line, nothing sized by them.
TEST(ResourcesPackCorruptionTest, ForgedCountsFail)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    std::vector<uint8_t> bytes = saved(pack.get(), "raw");
    // In an empty raw pack the last byte is the record count of the digest table, zero.
    ASSERT_EQ(bytes.back(), 0u);
    bytes.pop_back();
    // Counts are stored seven bits per byte, low bits first, with the top bit meaning that more
    // follows. Four times 0xFF gives 28 one bits and 0x0F four more: 2^32 - 1.
    for (uint8_t byte : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) {
        bytes.push_back(byte);
    }
    // Without a fitting length and checksum the load would stop at the container and never reach
    // the forged count.
    reseal(bytes, VEK_RAW_CONTAINER_SEED);
    {
        LogCapture capture;
        EXPECT_EQ(loaded(bytes, "raw"), nullptr);
        EXPECT_FALSE(loggedLines().empty());
    }

    IResourcesCategory* category = addCategory(pack.get(), "Dynamic");
    IDynamicResource* holder = vek_createObject<IDynamicResource>();
    // The GUID serves as a landmark that can be searched for in the raw bytes, and the read-only
    // flag of 1 as a recognisable byte right behind it.
    holder->setResourceGUID(guidOf(0x5a));
    holder->setResourceReadOnly(1);
    addResource(category, holder);
    bytes = saved(pack.get(), "raw");
    const std::string text = textOf(bytes);
    const std::string guid = base64(vek_convertGUIDToString(guidOf(0x5a)).getData());
    const size_t at = text.find(guid);
    ASSERT_NE(at, std::string::npos);
    // Skips the base64 text of the GUID and the one-byte read-only flag. The 36 characters of the
    // GUID text become 48 digits, so the count lies 49 bytes after the match. The two assertions
    // below confirm this layout before anything is overwritten.
    const size_t countAt = at + guid.size() + 1;
    ASSERT_EQ(bytes[countAt - 1], 1u);
    ASSERT_EQ(bytes[countAt], 0u);
    bytes.erase(bytes.begin() + countAt);
    // Five bytes take the place of one, so the payload grows by four and the stored length has to
    // be renewed as well as the checksum.
    bytes.insert(bytes.begin() + countAt, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
    reseal(bytes, VEK_RAW_CONTAINER_SEED);
    LogCapture capture;
    EXPECT_EQ(loaded(bytes, "raw"), nullptr);
    // The number in the message shows that the count was decoded in full and then refused, and
    // that the load did not fail earlier for another reason.
    EXPECT_TRUE(capture.contains("Unable to read 4294967295 values"));
}

// A forged resource is refused with a log line: the load fails, or the
// pack comes back without it.
void expectRefused(IObject* p_loaded, const GUID_t& p_guid)
{
    // Needs a LogCapture opened by the caller before the load.
    EXPECT_FALSE(loggedLines().empty());
    IResourcesPack* pack = dynamic_cast<IResourcesPack*>(p_loaded);
    if (pack != nullptr) {
        IResourcesCategory* category = pack->findCategory(0, String("Textures"));
        EXPECT_TRUE(category == nullptr || category->findResource(0, p_guid) == nullptr);
    }
    // Takes over the caller's reference, so an object passed in must not be used or released
    // afterwards.
    if (p_loaded != nullptr) {
        p_loaded->release();
    }
}

// A compressed resource whose stored decompressed size is beyond any
// method's ratio is refused before anything is made for it.
TEST(ResourcesPackCorruptionTest, ATooLargeDecompressSizeIsRefused)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* category = addCategory(pack.get(), "Textures");
    IResource* resource = addResource(category, newResource("packed", guidOf(3)));
    ILz4CompressionInfo* info = vek_createObject<ILz4CompressionInfo>();
    ASSERT_NE(info, nullptr);
    info->setFormatName(String("lz4"));
    resource->setAttachedObject(info);
    // The resource keeps the attached info from here on; this gives up the reference from
    // creation.
    info->release();
    std::string text = textOf(saved(pack.get(), "xml"));
    const size_t at = text.find("decompressSize=\"");
    ASSERT_NE(at, std::string::npos) << text;
    // 16 is the length of decompressSize=" with its quote, so the search starts at the value and
    // stops at the closing quote. The value is replaced whatever its length.
    const size_t end = text.find('"', at + 16);
    text.replace(at + 16, end - at - 16, "4000000000");
    LogCapture capture;
    expectRefused(loaded(bytesOf(text), "xml"), guidOf(3));
    EXPECT_TRUE(capture.contains("4000000000 bytes cannot come from"));
}

// Deferred files named by paths that leave the base directory, or that
// hold a NUL, are not loaded.
TEST(ResourcesPackCorruptionTest, DeferredPathsOutsideTheBaseAreRefused)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* category = addCategory(pack.get(), "Textures");
    IResource* resource = addResource(category, newResource("deferred", guidOf(4)));
    // A file path makes the resource a deferred one, and its path is written into the saved pack,
    // where the forgeries below replace it.
    resource->setFilePath(String("placeholder.rraw"));
    const std::string json = textOf(saved(pack.get(), "json"));
    // Three ways out of the base directory: climbing at once, an absolute path, and one that goes
    // down first. In a/../../b the first ".." returns to the base and the second leaves it.
    for (const char* path : {"../x", "/etc/passwd", "a/../../b"}) {
        SCOPED_TRACE(path);
        std::string forged = json;
        ASSERT_TRUE(replaceText(forged, "placeholder.rraw", path)) << json;
        LogCapture capture;
        expectRefused(loaded(bytesOf(forged), "json"), guidOf(4));
        EXPECT_TRUE(capture.contains(std::string("Deferred file path ") + path + " is not a relative path"));
    }

    // The raw encoding can carry the NUL: a base64 text after its length.
    std::vector<uint8_t> raw = saved(pack.get(), "raw");
    std::string rawText = textOf(raw);
    // The 16 characters of the path become 24 base64 digits, so the length byte in front is 0x18.
    // Matching it together with the text lets the forged version replace both at once.
    const std::string old = std::string(1, '\x18') + base64("placeholder.rraw");
    // The explicit size of 3 keeps the string from ending at the NUL. Three bytes make four
    // digits, hence the new length byte 4, and the shorter payload is why the container is
    // resealed.
    ASSERT_TRUE(replaceText(rawText, old, std::string(1, '\x04') + base64(std::string("x\0y", 3))));
    raw = bytesOf(rawText);
    reseal(raw, VEK_RAW_CONTAINER_SEED);
    LogCapture capture;
    expectRefused(loaded(raw, "raw"), guidOf(4));
}

// An object of another class among the resources of a category is dropped
// with a warning; the rest of the pack stays.
TEST(ResourcesPackCorruptionTest, ANonResourceAmongTheResourcesIsDropped)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* category = addCategory(pack.get(), "Textures");
    addResource(category, newResource("first", guidOf(6)));
    addResource(category, newResource("second", guidOf(7)));
    std::string xml = textOf(saved(pack.get(), "xml"));
    // Class name and class GUID are swapped together, so the forged item is a consistent Object.
    // The closing quote after Resource keeps the pattern from matching ResourcesCategory or
    // ResourcesPack.
    const std::string resourceClass = std::string("className=\"Resource\" classGUID=\"") +
                                      vek_convertGUIDToString(IResource::getClassGUIDStatic()).getData() + "\"";
    const std::string objectClass = std::string("className=\"Object\" classGUID=\"") +
                                    vek_convertGUIDToString(IObject::getClassGUIDStatic()).getData() + "\"";
    // Just the first match is replaced, which turns the resource "first" into an Object and leaves
    // "second" as it was.
    ASSERT_TRUE(replaceText(xml, resourceClass, objectClass)) << xml;
    LogCapture capture;
    Owned<IObject> back(loaded(bytesOf(xml), "xml"));
    IResourcesPack* read = dynamic_cast<IResourcesPack*>(back.get());
    ASSERT_NE(read, nullptr);
    IResourcesCategory* textures = read->findCategory(0, String("Textures"));
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(resourceCount(textures), 1u);
    EXPECT_NE(textures->findResource(0, guidOf(7)), nullptr);
    EXPECT_FALSE(loggedLines().empty());
}

// Saving goes through one temporary file: when a deferred resource cannot
// be written the previous pack file stays as it was.
TEST(ResourcesPackSaveTest, AFailedDeferredSaveKeepsThePreviousFile)
{
    CoreSetup setup(true);
    TemporaryDirectory directory("vek_pack_save");
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* category = addCategory(pack.get(), "Textures");
    IResource* resource = addResource(category, newResource("deferred", guidOf(5)));
    const std::string path = directory.file("pack.raw");
    // This save has to succeed: it writes the file that the failing save further down must not
    // touch.
    ASSERT_EQ(vek_saveToFile(pack.get(), String(path.c_str()), String("raw"), 1, String()), 1);
    const std::vector<uint8_t> before = readFile(path);
    ASSERT_FALSE(before.empty());

    // A plain file used as if it were a directory makes the deferred path impossible to create.
    // Unlike a missing write permission, this also fails for a privileged user.
    writeFile(directory.file("regular"), {1, 2, 3});
    resource->setFilePath(String((directory.file("regular") + "/texture.rraw").c_str()));
    // Changes what the pack would store, so a file overwritten by mistake would differ from the
    // bytes read before.
    resource->setName(String("renamed"));
    LogCapture capture;
    EXPECT_EQ(vek_saveToFile(pack.get(), String(path.c_str()), String("raw"), 1, String()), 0);
    EXPECT_FALSE(loggedLines().empty());
    EXPECT_EQ(readFile(path), before);
    // The two entries are pack.raw and regular, so the failed save left no temporary file behind.
    EXPECT_EQ(directory.entries().size(), 2u);
}

}  // namespace test_resources_pack
