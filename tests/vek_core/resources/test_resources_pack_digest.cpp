// Content digests of the resources of a pack: what they depend on, when they
// are computed, cycles, failures, long chains, and the hash checked by
// xxhsum.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_core/resources/vek_test_resources_pack.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"
#include "vek_test_whole_sets.h"

namespace test_resources_pack_digest {

using namespace vek;
using namespace vek_test;

namespace {

// A pack with "Textures" and "Materials".
struct DigestPack {
    // m_textures and m_materials are borrowed pointers into the pack. They are valid for as long
    // as m_pack holds it, and nothing here releases them.
    DigestPack() : m_pack(vek_createObject<IResourcesPack>())
    {
        m_textures = addCategory(m_pack.get(), "Textures");
        m_materials = addCategory(m_pack.get(), "Materials");
    }
    // p_byte gives both the GUID and the decimal suffix of the name, so texture(2, ...) is called
    // "texture2", a name AFailedWriteKeepsDigestAndFlag looks for in the log. p_width is the class
    // content that tells two textures apart.
    TestTexture* texture(uint8_t p_byte, uint32_t p_width)
    {
        TestTexture* texture = newTestTexture(p_width);
        texture->setName(String(("texture" + std::to_string(p_byte)).c_str()));
        setGUID(texture, guidOf(p_byte));
        addResource(m_textures, texture);
        return texture;
    }
    IResource* material(uint8_t p_byte, const char* p_name)
    {
        return addResource(m_materials, newResource(p_name, guidOf(p_byte)));
    }
    // Brings the digest up to date, checks that the changed flag is cleared, and returns the
    // digest. p_byte must belong to a resource of the pack: the update returns 1 even for a GUID
    // that names nothing, and the resource found is dereferenced below.
    GUID_t digestOf(uint8_t p_byte)
    {
        EXPECT_EQ(m_pack->updateResourceContentDigest(guidOf(p_byte)), 1);
        IResource* resource = m_materials->findResource(0, guidOf(p_byte));
        // Materials is searched first, so for a GUID present in both categories the digest
        // returned is the material's.
        if (resource == nullptr) {
            resource = m_textures->findResource(0, guidOf(p_byte));
        }
        EXPECT_NE(resource, nullptr);
        EXPECT_EQ(resource->isContentChanged(), 0);
        return resource->getContentDigest();
    }

    Owned<IResourcesPack> m_pack;
    IResourcesCategory* m_textures;
    IResourcesCategory* m_materials;
};

// The raw "fileObject" bytes the digest of p_resource hashes, for a
// resource without references.
std::vector<uint8_t> hashedBytes(IResource* p_resource)
{
    // The edits are made on a clone, so p_resource keeps its GUID, name and label. Those three are
    // what the digest leaves out, which is why they are renumbered or cleared before writing.
    Owned<IObject> copy(p_resource->clone());
    IResource* clone = dynamic_cast<IResource*>(copy.get());
    copy->renumberGUIDs(1);
    clone->setName(String());
    clone->setLabel(String());
    Owned<IObject> created(vek_createObjectFromName(String("RawSerializer")));
    ISerializer* serializer = dynamic_cast<ISerializer*>(created.get());
    EXPECT_NE(serializer, nullptr);
    EXPECT_EQ(serializer->begin(), 1);
    // The serializer has to be set up as it is for the digest itself, including the object name
    // "fileObject" below; otherwise the bytes differ and XxhsumAgrees fails.
    serializer->setSavingDeferredFiles(0);
    EXPECT_EQ(serializer->writeSingleObject<IResource>(String("fileObject"), clone), 1);
    // The bytes are copied out before the serializer that holds them is released at the end of the
    // function.
    return std::vector<uint8_t>(serializer->getData(), serializer->getData() + serializer->getDataSize());
}

}  // namespace

// Name, label and GUID do not count; readme, group name and class content do.
TEST(ResourcesPackDigestTest, DependsOnTheContentOnly)
{
    // Declared first so that it is destroyed last, after the pack and its resources.
    CoreSetup setup(true);
    DigestPack pack;
    // Resources 1 and 2 differ in name, label and GUID but share a readme. Resource 3 changes the
    // readme and resource 4 adds a group name, both keeping the name "first". Textures 5 and 6
    // differ in width, and their different names do not count.
    IResource* first = pack.material(1, "first");
    first->setLabel(String("First"));
    first->setReadme(String("same"));
    IResource* second = pack.material(2, "second");
    second->setReadme(String("same"));
    IResource* readme = pack.material(3, "first");
    readme->setReadme(String("other"));
    IResource* group = pack.material(4, "first");
    group->setReadme(String("same"));
    group->setGroupName(String("walls"));
    pack.texture(5, 10);
    pack.texture(6, 11);

    const GUID_t digest = pack.digestOf(1);
    EXPECT_EQ(pack.digestOf(2), digest);
    EXPECT_NE(pack.digestOf(3), digest);
    EXPECT_NE(pack.digestOf(4), digest);
    EXPECT_NE(pack.digestOf(5), pack.digestOf(6));
    for (uint8_t byte : {1, 2, 3, 4, 5, 6}) {
        const GUID_t shaped = pack.digestOf(byte);
        // The digest has the shape of a version 4 GUID: the high four bits of byte 6 are 4 and the
        // top two bits of byte 8 are binary 10. For example, 0xA7 >> 6 is 2.
        EXPECT_EQ(shaped.m_bytes[6] >> 4, 4);
        EXPECT_EQ(shaped.m_bytes[8] >> 6, 2);
    }
}

// A reference counts through the digest of the resource it names.
TEST(ResourcesPackDigestTest, ReferencesCountThroughTheirDigests)
{
    CoreSetup setup(true);
    DigestPack pack;
    // Textures 1 and 2 have equal content under different GUIDs. Texture 3 has the width that
    // texture 1 is given later.
    TestTexture* shown = pack.texture(1, 64);
    pack.texture(2, 64);
    pack.texture(3, 32);
    IResource* first = pack.material(10, "m");
    addThumbnail(first, "look", guidOf(1));
    IResource* second = pack.material(11, "m");
    addThumbnail(second, "look", guidOf(2));
    IResource* missing = pack.material(12, "m");
    // 0x70 and 0x71 name nothing in the pack, so there is no digest to stand for them. The two
    // materials are otherwise equal, so their digests can differ only through the missing GUIDs
    // themselves.
    addThumbnail(missing, "look", guidOf(0x70));
    IResource* otherMissing = pack.material(13, "m");
    addThumbnail(otherMissing, "look", guidOf(0x71));

    const GUID_t before = pack.digestOf(10);
    EXPECT_EQ(pack.digestOf(11), before);
    EXPECT_NE(pack.digestOf(12), pack.digestOf(13));
    EXPECT_NE(pack.digestOf(12), before);

    // Without its flag the resource keeps its digest; with both flags set
    // the change reaches it.
    shown->m_width = 32;
    EXPECT_EQ(pack.digestOf(10), before);
    // The texture's flag makes its own digest be computed again, and the material's flag makes it
    // take in the new one.
    shown->setContentChanged(1);
    first->setContentChanged(1);
    const GUID_t after = pack.digestOf(10);
    EXPECT_NE(after, before);
    // Texture 1 now has width 32 like texture 3, so the recomputed digest equals that of a texture
    // created with that width.
    EXPECT_EQ(pack.digestOf(1), pack.digestOf(3));
}

TEST(ResourcesPackDigestTest, WhatACallComputes)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> empty(vek_createObject<IResourcesPack>());
    // A pack without categories returns 0, while below a pack with categories returns 1 for a GUID
    // it does not hold and leaves the flags of its resources alone.
    EXPECT_EQ(empty->updateResourceContentDigest(guidOf(1)), 0);

    DigestPack pack;
    IResource* material = pack.material(1, "twice");
    // The same GUID in a second category: one call has to compute both resources, not just the
    // first one found.
    IResource* texture = addResource(pack.m_textures, newResource("twice", guidOf(1)));
    texture->setReadme(String("texture"));
    EXPECT_EQ(pack.m_pack->updateResourceContentDigest(guidOf(9)), 1);
    EXPECT_EQ(material->isContentChanged(), 1);

    EXPECT_EQ(pack.m_pack->updateResourceContentDigest(guidOf(1)), 1);
    EXPECT_EQ(material->isContentChanged(), 0);
    EXPECT_EQ(texture->isContentChanged(), 0);
    EXPECT_NE(material->getContentDigest(), texture->getContentDigest());

    const GUID_t digest = material->getContentDigest();
    // The digest is stale from here on, but a cleared flag means it is kept rather than
    // recomputed.
    material->setReadme(String("changed without the flag"));
    EXPECT_EQ(pack.m_pack->updateResourceContentDigest(guidOf(1)), 1);
    EXPECT_EQ(material->getContentDigest(), digest);
}

// Resources that show each other, or themselves, get digests.
TEST(ResourcesPackDigestTest, CyclesAreCut)
{
    CoreSetup setup(true);
    DigestPack pack;
    // Textures 1 and 2 show each other, so the call for 1 also has to compute 2. Texture 3 shows
    // itself.
    TestTexture* first = pack.texture(1, 1);
    addThumbnail(first, "next", guidOf(2));
    TestTexture* second = pack.texture(2, 2);
    addThumbnail(second, "next", guidOf(1));
    TestTexture* self = pack.texture(3, 3);
    addThumbnail(self, "self", guidOf(3));
    EXPECT_EQ(pack.m_pack->updateResourceContentDigest(guidOf(1)), 1);
    EXPECT_EQ(first->isContentChanged(), 0);
    EXPECT_EQ(second->isContentChanged(), 0);
    // A cleared flag alone could hide a digest that was never stored, so it is also compared with
    // the zero GUID.
    EXPECT_NE(first->getContentDigest(), GUID_t{});
    EXPECT_EQ(pack.m_pack->updateResourceContentDigest(guidOf(3)), 1);
    EXPECT_EQ(self->isContentChanged(), 0);
}

// A resource that cannot be written fails the call; what refers to it keeps
// its digest and flag, what was computed before stays computed.
TEST(ResourcesPackDigestTest, AFailedWriteKeepsDigestAndFlag)
{
    CoreSetup setup(true);
    LogCapture capture;
    DigestPack pack;
    TestTexture* good = pack.texture(1, 1);
    TestTexture* failing = pack.texture(2, 2);
    ICompressionInfo* unknown = vek_createObject<ICompressionInfo>();
    // No compression has this format name, which makes writing the texture fail. The creator's
    // reference is released once the object is attached.
    unknown->setFormatName(String("unknown"));
    failing->setAttachedObject(unknown);
    unknown->release();
    IResource* material = pack.material(10, "m");
    // A recognisable digest, so that keeping it can be told from resetting it.
    material->setContentDigest(guidOf(0x55));
    // The order matters: texture 1 is reached and computed before texture 2 fails, so its flag is
    // cleared although the whole call returns 0.
    addThumbnail(material, "a", guidOf(1));
    addThumbnail(material, "b", guidOf(2));
    EXPECT_EQ(pack.m_pack->updateResourceContentDigest(guidOf(10)), 0);
    EXPECT_EQ(material->isContentChanged(), 1);
    EXPECT_EQ(material->getContentDigest(), guidOf(0x55));
    EXPECT_EQ(failing->isContentChanged(), 1);
    EXPECT_EQ(good->isContentChanged(), 0);
    EXPECT_TRUE(capture.contains("Unable to write resource texture2 for its content digest"));
}

// 100,000 textures (10,000 in the shorter run of the sanitizer builds), each
// showing the next: every digest is computed.
TEST(ResourcesPackDigestTest, AChainOfAHundredThousandIsDigested)
{
    CoreSetup setup(true);
    const uint32_t kLength = uint32_t(vek_test::wholeSetCount(100000, 10000));
    DigestPack pack;
    // The index goes into bytes 8 to 11, lowest byte first: index 258 (0x0102) gives byte 8 = 2
    // and byte 9 = 1. The fixed first byte keeps index 0 from being the zero GUID.
    auto guidOfIndex = [](uint32_t p_index) {
        GUID_t guid{};
        guid.m_bytes[0] = 2;
        for (int byte = 0; byte < 4; ++byte) {
            guid.m_bytes[8 + byte] = static_cast<uint8_t>(p_index >> (8 * byte));
        }
        return guid;
    };
    std::vector<IResource*> chain;
    for (uint32_t index = 0; index < kLength; ++index) {
        IResource* texture = addResource(pack.m_textures, newResource("chain", guidOfIndex(index)));
        // The last texture shows index kLength, which is not in the pack, so the chain ends in a
        // missing reference.
        addThumbnail(texture, "next", guidOfIndex(index + 1));
        chain.push_back(texture);
    }
    // Only the head is asked for; the cleared flag at the back shows that the call went through
    // the whole chain.
    EXPECT_EQ(pack.m_pack->updateResourceContentDigest(guidOfIndex(0)), 1);
    EXPECT_EQ(chain.front()->isContentChanged(), 0);
    EXPECT_EQ(chain.back()->isContentChanged(), 0);
    EXPECT_NE(chain.front()->getContentDigest(), chain[1]->getContentDigest());
}

// The bytes hashed, run through xxhsum -H2 and shaped, give our digest.
TEST(ResourcesPackDigestTest, XxhsumAgrees)
{
    if (!toolExists("/usr/bin/xxhsum")) {
        GTEST_SKIP() << "xxhsum is not installed";
    }
    CoreSetup setup(true);
    DigestPack pack;
    TestTexture* texture = pack.texture(1, 640);
    texture->setReadme(String("checked outside"));
    // The reference names nothing in the pack, so no digest of another resource enters the bytes
    // and hashedBytes can reproduce them.
    addThumbnail(texture, "missing", guidOf(0x33));
    const GUID_t digest = pack.digestOf(1);

    TemporaryDirectory directory("vek_digest");
    const std::string path = directory.file("fileObject.raw");
    writeFile(path, hashedBytes(texture));
    const ToolResult result = runTool({"/usr/bin/xxhsum", "-H2", path}, directory);
    ASSERT_TRUE(result.m_ran);
    ASSERT_EQ(result.m_status, 0) << result.m_output;
    // The hash is the first run of 32 hexadecimal digits (a progress line
    // may come first).
    size_t at = 0;
    size_t run = 0;
    // A character that is not a hexadecimal digit resets the run. The loop stops one past the 32nd
    // digit: digits at 5 to 36 leave at = 37, and the hash starts at 37 - 32 = 5.
    for (; at < result.m_output.size() && run < 32; ++at) {
        run = std::isxdigit(static_cast<unsigned char>(result.m_output[at])) ? run + 1 : 0;
    }
    // Must stop the test here: with a shorter run, at - 32 below could wrap around.
    ASSERT_EQ(run, 32u) << result.m_output;
    const std::string hex = result.m_output.substr(at - 32, 32);
    // The canonical form is the high half, then the low half, big-endian.
    GUID_t expected{};
    for (int index = 0; index < 16; ++index) {
        const unsigned value = std::stoul(hex.substr(2 * index, 2), nullptr, 16);
        // Reverses the bytes: pair 0 goes to byte 15, pair 7 to byte 8, pair 8 to byte 7 and pair
        // 15 to byte 0. The low half thus comes first, each half little-endian.
        const int position = index < 8 ? 15 - index : 7 - (index - 8);
        expected.m_bytes[position] = static_cast<uint8_t>(value);
    }
    // The digest carries the version 4 bits in place of some bits of the hash, so the expected
    // value needs them too before the two are compared.
    vek_applyVersion4Shape(expected);
    EXPECT_EQ(vek_convertGUIDToString(digest), vek_convertGUIDToString(expected)) << result.m_output;
}

}  // namespace test_resources_pack_digest
