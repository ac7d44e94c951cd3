// Resource and DynamicResource: members, copies and clones, thumbnails, the
// content of a dynamic resource with its references, packing and unpacking,
// and the GUID operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_core/resources/vek_dynamic_resource.h"
#include "vek_core/resources/vek_resource.h"
#include "vek_core/resources/vek_test_resources.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_test_owned.h"

namespace test_resource {

using namespace vek;
using namespace vek_test;

namespace {

ThumbnailResourceIDMap thumbnailsOf(const std::vector<std::pair<const char*, uint8_t>>& p_entries)
{
    ThumbnailResourceIDMap map;
    for (const auto& entry : p_entries) {
        map.insert(String(entry.first), ResourceID(guidOf(entry.second), entry.second));
    }
    return map;
}

std::vector<std::string> thumbnailNames(const IResource* p_resource)
{
    std::vector<std::string> names;
    const ThumbnailResourceIDMap& map = p_resource->getThumbnailResourceIDs();
    for (ThumbnailResourceIDMap::const_iterator it = map.begin(); it != map.end(); ++it) {
        names.push_back(std::string(it->m_first.getData()) + "=" + std::to_string(it->m_second.m_guid.m_bytes[0]));
    }
    return names;
}

void describe(IResource* p_resource, const char* p_prefix)
{
    p_resource->setName(String((std::string(p_prefix) + "-name").c_str()));
    p_resource->setLabel(String((std::string(p_prefix) + "-label").c_str()));
    p_resource->setGroupName(String((std::string(p_prefix) + "-group").c_str()));
    p_resource->setGroupLabel(String((std::string(p_prefix) + "-groupLabel").c_str()));
    p_resource->setReadme(String((std::string(p_prefix) + "-readme").c_str()));
}

std::vector<std::string> textsOf(const IResource* p_resource)
{
    return {p_resource->getName().getData(), p_resource->getLabel().getData(), p_resource->getGroupName().getData(),
            p_resource->getGroupLabel().getData(), p_resource->getReadme().getData()};
}

}  // namespace

TEST(ResourceTest, FactoriesMakeTheTwoClassesWithTheirDefaults)
{
    CoreSetup setup(true);
    Owned<IResource> resource(vek_createObject<IResource>());
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    ASSERT_NE(resource.get(), nullptr);
    ASSERT_NE(dynamic.get(), nullptr);
    EXPECT_STREQ(resource->getClassName().getData(), "Resource");
    EXPECT_STREQ(dynamic->getClassName().getData(), "DynamicResource");
    EXPECT_TRUE(dynamic->findClassGUID(IResource::getClassGUIDStatic()));
    EXPECT_FALSE(resource->findClassGUID(IDynamicResource::getClassGUIDStatic()));
    EXPECT_TRUE(resource->isContentChanged());
    EXPECT_EQ(resource->getContentDigest(), GUID_t{});
    EXPECT_FALSE(dynamic->isResourceReadOnly());
    EXPECT_EQ(dynamic->getResource(), nullptr);
    EXPECT_EQ(dynamic->getResourceGUID(), GUID_t{});
    Owned<IObject> byName(vek_createObjectFromName(String("DynamicResource")));
    ASSERT_NE(byName.get(), nullptr);
    EXPECT_EQ(byName->getClassGUID(), IDynamicResource::getClassGUIDStatic());
}

// A clone starts with a zero digest and the flag set; a copy into an
// existing resource keeps the target's digest and sets its flag.
TEST(ResourceTest, CopiesTakeTextsAndThumbnailsButNeitherDigestNorFlag)
{
    CoreSetup setup(true);
    Owned<IResource> source(vek_createObject<IResource>());
    describe(source.get(), "a");
    source->setThumbnailResourceIDs(thumbnailsOf({{"small", 1}, {"large", 2}}));
    source->setContentDigest(guidOf(9));
    source->setContentChanged(0);
    const GUID_t guid = source->getGUID();

    Owned<IResource> clone(dynamic_cast<IResource*>(source->clone()));
    ASSERT_NE(clone.get(), nullptr);
    EXPECT_EQ(textsOf(clone.get()), textsOf(source.get()));
    EXPECT_EQ(thumbnailNames(clone.get()), (std::vector<std::string>{"small=1", "large=2"}));
    EXPECT_EQ(clone->getGUID(), guid);
    EXPECT_EQ(clone->getContentDigest(), GUID_t{});
    EXPECT_TRUE(clone->isContentChanged());

    Owned<IResource> target(vek_createObject<IResource>());
    describe(target.get(), "b");
    target->setThumbnailResourceIDs(thumbnailsOf({{"old", 3}}));
    target->setContentDigest(guidOf(7));
    target->setContentChanged(0);
    ASSERT_TRUE(target->copy(source.get()));
    EXPECT_EQ(textsOf(target.get()), textsOf(source.get()));
    EXPECT_EQ(thumbnailNames(target.get()), (std::vector<std::string>{"small=1", "large=2"}));
    EXPECT_EQ(target->getContentDigest(), guidOf(7));
    EXPECT_TRUE(target->isContentChanged());

    // Clearing keeps the digest too.
    target->clear();
    EXPECT_EQ(textsOf(target.get()), (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_TRUE(target->getThumbnailResourceIDs().isEmpty());
    EXPECT_EQ(target->getContentDigest(), guidOf(7));
}

TEST(ResourceTest, SetThumbnailsReplacesTheMapAndKeepsItsOwnMap)
{
    CoreSetup setup(true);
    Owned<IResource> resource(vek_createObject<IResource>());
    resource->setThumbnailResourceIDs(thumbnailsOf({{"old", 1}, {"both", 2}}));
    resource->setThumbnailResourceIDs(thumbnailsOf({{"both", 3}, {"new", 4}}));
    EXPECT_EQ(thumbnailNames(resource.get()), (std::vector<std::string>{"both=3", "new=4"}));
    resource->setThumbnailResourceIDs(resource->getThumbnailResourceIDs());
    EXPECT_EQ(thumbnailNames(resource.get()), (std::vector<std::string>{"both=3", "new=4"}));
}

TEST(ResourceTest, ThumbnailGUIDsAreReferencesToTexturesAndFollowReplacement)
{
    CoreSetup setup(true);
    Owned<IResource> resource(vek_createObject<IResource>());
    resource->setThumbnailResourceIDs(thumbnailsOf({{"zero", 0}, {"a", 5}, {"b", 5}, {"c", 6}}));
    HashMultiSet<String, GUID_t> references;
    resource->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(references.getSize(), 1u);
    EXPECT_EQ(references.count(String("Textures")), 2u);

    List<GUID_t> guids;
    resource->collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(guids.getSize(), 0u);
    const GUID_t own = resource->getGUID();
    resource->collectGUIDsWhereAvailable(1, guids);
    ASSERT_EQ(guids.getSize(), 1u);
    EXPECT_EQ(guids.front(), own);

    HashMap<GUID_t, GUID_t> table;
    table.insert(own, guidOf(0x40));
    table.insert(guidOf(5), guidOf(0x50));
    table.insert(GUID_t{}, guidOf(0x60));
    resource->replaceGUIDsWhereAvailable(1, table);
    EXPECT_EQ(resource->getGUID(), guidOf(0x40));
    EXPECT_EQ(thumbnailNames(resource.get()), (std::vector<std::string>{"zero=0", "a=80", "b=80", "c=6"}));
}

TEST(DynamicResourceTest, SettingTheContentTakesItsMembersAndOneReference)
{
    CoreSetup setup(true);
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    Owned<IResource> content(vek_createObject<IResource>());
    describe(content.get(), "c");
    content->setContentDigest(guidOf(3));
    content->setThumbnailResourceIDs(thumbnailsOf({{"t", 4}}));

    dynamic->setResource(content.get());
    EXPECT_EQ(content->getReferenceCount(), 1u);
    EXPECT_EQ(textsOf(dynamic.get()), textsOf(content.get()));
    EXPECT_EQ(dynamic->getContentDigest(), guidOf(3));
    EXPECT_EQ(thumbnailNames(dynamic.get()), (std::vector<std::string>{"t=4"}));
    EXPECT_EQ(dynamic->getResourceGUID(), content->getGUID());
    EXPECT_TRUE(dynamic->getPackedData().isEmpty());

    // The content given again adds no second reference.
    dynamic->setResource(content.get());
    EXPECT_EQ(content->getReferenceCount(), 1u);

    // Every getResource adds one.
    IResource* first = dynamic->getResource();
    IResource* second = dynamic->getResource();
    EXPECT_EQ(first, content.get());
    EXPECT_EQ(second, content.get());
    EXPECT_EQ(content->getReferenceCount(), 3u);
    first->release();
    second->release();

    // Null drops the content (tagged) and keeps the members.
    const GUID_t resourceGUID = dynamic->getResourceGUID();
    dynamic->setResource(nullptr);
    EXPECT_EQ(content->getReferenceCount(), 0u);
    EXPECT_TRUE(content->isFlagged());
    EXPECT_EQ(dynamic->getResource(), nullptr);
    EXPECT_EQ(textsOf(dynamic.get()), textsOf(content.get()));
    EXPECT_EQ(dynamic->getContentDigest(), guidOf(3));
    EXPECT_EQ(thumbnailNames(dynamic.get()), (std::vector<std::string>{"t=4"}));
    EXPECT_EQ(dynamic->getResourceGUID(), resourceGUID);
}

TEST(DynamicResourceTest, PackingGivesTheMembersBackAndUnpackingRebuildsTheContent)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    Owned<TestTexture> texture(newTestTexture(640));
    dynamic->setResource(texture.get());
    describe(dynamic.get(), "d");
    dynamic->setThumbnailResourceIDs(thumbnailsOf({{"t", 8}}));
    ASSERT_TRUE(dynamic->packResourceToPackedData());
    EXPECT_EQ(textsOf(texture.get()), textsOf(dynamic.get()));
    EXPECT_EQ(thumbnailNames(texture.get()), (std::vector<std::string>{"t=8"}));
    EXPECT_FALSE(dynamic->getPackedData().isEmpty());

    // A clone holds the bytes, no content, the same resource GUID and flag.
    dynamic->setResourceReadOnly(1);
    Owned<IDynamicResource> clone(dynamic_cast<IDynamicResource*>(dynamic->clone()));
    ASSERT_NE(clone.get(), nullptr);
    EXPECT_EQ(clone->getResource(), nullptr);
    EXPECT_EQ(clone->getResourceGUID(), dynamic->getResourceGUID());
    EXPECT_TRUE(clone->isResourceReadOnly());
    ASSERT_EQ(clone->getPackedData().getSize(), dynamic->getPackedData().getSize());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clone->getPackedData().m_data),
                          clone->getPackedData().getSize()),
              std::string(reinterpret_cast<const char*>(dynamic->getPackedData().m_data),
                          dynamic->getPackedData().getSize()));

    clone->setName(String("renamed"));
    ASSERT_TRUE(clone->unpackResourceFromPackedData());
    Owned<IResource> unpacked(clone->getResource());
    ASSERT_NE(unpacked.get(), nullptr);
    EXPECT_NE(unpacked.get(), static_cast<IResource*>(texture.get()));
    TestTexture* unpackedTexture = dynamic_cast<TestTexture*>(unpacked.get());
    ASSERT_NE(unpackedTexture, nullptr);
    EXPECT_EQ(unpackedTexture->m_width, 640u);
    EXPECT_EQ(clone->getResourceGUID(), texture->getGUID());
    EXPECT_EQ(unpacked->getGUID(), texture->getGUID());
    EXPECT_EQ(textsOf(clone.get()), textsOf(texture.get()));
    EXPECT_TRUE(clone->isResourceReadOnly());
}

TEST(DynamicResourceTest, FailuresKeepWhatWasThere)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    Array<unsigned char> bytes;
    bytes.pushBack(1);
    bytes.pushBack(2);
    dynamic->setPackedData(bytes);
    {
        LogCapture capture;
        EXPECT_FALSE(dynamic->packResourceToPackedData());
        EXPECT_TRUE(capture.contains("Unable to serialize null resource to packed data"));
        ASSERT_EQ(loggedLines().size(), 1u);
        EXPECT_EQ(loggedLines()[0].m_level, 4);
        EXPECT_EQ(loggedLines()[0].m_module, "core");
    }
    EXPECT_EQ(dynamic->getPackedData().getSize(), 2u);

    // Given its own bytes, setPackedData keeps them.
    dynamic->setPackedData(dynamic->getPackedData());
    EXPECT_EQ(dynamic->getPackedData().getSize(), 2u);

    // A content that cannot be written leaves the earlier bytes.
    Owned<TestTexture> texture(newTestTexture(1));
    texture->m_failWrites = 1;
    dynamic->setResource(texture.get());
    {
        LogCapture capture;
        EXPECT_FALSE(dynamic->packResourceToPackedData());
        EXPECT_TRUE(capture.contains("Unable to serialize resource to packed data with vbf format"));
    }
    EXPECT_EQ(dynamic->getPackedData().getSize(), 2u);
    EXPECT_EQ(dynamic->getPackedData().m_data[1], 2u);

    // Bytes that are no vbf save, or that hold no resource, keep the content.
    {
        LogCapture capture;
        EXPECT_FALSE(dynamic->unpackResourceFromPackedData());
        EXPECT_TRUE(capture.contains("Unable to deserialize resource from packed data with vbf format"));
    }
    Owned<IObject> plain(vek_createObjectFromName(String("Object")));
    ASSERT_NE(plain.get(), nullptr);
    Array<unsigned char> objectBytes;
    ASSERT_TRUE(vek_saveToData(plain.get(), objectBytes, String("vbf"), 0, String()));
    dynamic->setPackedData(objectBytes);
    {
        LogCapture capture;
        EXPECT_FALSE(dynamic->unpackResourceFromPackedData());
        EXPECT_TRUE(capture.contains("Unable to deserialize resource from packed data with vbf format"));
    }
    Owned<IResource> held(dynamic->getResource());
    EXPECT_EQ(held.get(), static_cast<IResource*>(texture.get()));

    dynamic->setPackedData(Array<unsigned char>());
    {
        LogCapture capture;
        EXPECT_FALSE(dynamic->unpackResourceFromPackedData());
        EXPECT_TRUE(capture.contains("Unable to deserialize resource from empty packed data"));
    }
}

TEST(DynamicResourceTest, ClearingDropsContentBytesAndResourceGUID)
{
    CoreSetup setup(true);
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    Owned<IResource> content(vek_createObject<IResource>());
    dynamic->setResource(content.get());
    dynamic->setResourceReadOnly(1);
    ASSERT_TRUE(dynamic->packResourceToPackedData());
    dynamic->clear();
    EXPECT_EQ(dynamic->getResource(), nullptr);
    EXPECT_TRUE(content->isFlagged());
    EXPECT_EQ(content->getReferenceCount(), 0u);
    EXPECT_TRUE(dynamic->getPackedData().isEmpty());
    EXPECT_EQ(dynamic->getResourceGUID(), GUID_t{});
    EXPECT_FALSE(dynamic->isResourceReadOnly());
}

// The content and the resource GUID are not visited.
TEST(DynamicResourceTest, GUIDOperationsAreThoseOfTheResource)
{
    CoreSetup setup(true);
    Owned<IDynamicResource> dynamic(vek_createObject<IDynamicResource>());
    Owned<IResource> content(vek_createObject<IResource>());
    content->setThumbnailResourceIDs(thumbnailsOf({{"t", 4}}));
    dynamic->setResource(content.get());
    const GUID_t own = dynamic->getGUID();
    const GUID_t resourceGUID = dynamic->getResourceGUID();

    List<GUID_t> guids;
    dynamic->collectGUIDsWhereAvailable(1, guids);
    ASSERT_EQ(guids.getSize(), 1u);
    EXPECT_EQ(guids.front(), own);

    HashMultiSet<String, GUID_t> references;
    dynamic->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(references.count(String("Textures")), 1u);

    HashMap<GUID_t, GUID_t> table;
    table.insert(resourceGUID, guidOf(1));
    table.insert(guidOf(4), guidOf(2));
    dynamic->replaceGUIDsWhereAvailable(1, table);
    EXPECT_EQ(dynamic->getResourceGUID(), resourceGUID);
    EXPECT_EQ(content->getGUID(), resourceGUID);
    EXPECT_EQ(thumbnailNames(dynamic.get()), (std::vector<std::string>{"t=2"}));
    EXPECT_EQ(thumbnailNames(content.get()), (std::vector<std::string>{"t=4"}));
}

}  // namespace test_resource

namespace test_resource {

// Contents that are dynamic resources in turn are packed level by level
// inside one another: a chain deeper than the nesting limit fails cleanly.
TEST(DynamicResourceTest, AContentChainDeeperThanTheNestingLimitFailsToPack)
{
    CoreSetup setup(true);
    const int depth = 300;
    std::vector<IDynamicResource*> chain;
    for (int index = 0; index < depth; ++index) {
        chain.push_back(vek_createObject<IDynamicResource>());
    }
    for (int index = depth - 1; index > 0; --index) {
        chain[index - 1]->setResource(chain[index]);
        chain[index]->release();
    }
    {
        LogCapture capture;
        EXPECT_FALSE(chain[0]->packResourceToPackedData());
        EXPECT_TRUE(chain[0]->getPackedData().isEmpty());
        EXPECT_TRUE(capture.contains("Unable to serialize resource to packed data with vbf format"));
    }
    IResource* second = chain[0]->getResource();
    ASSERT_NE(second, nullptr);
    IDynamicResource* shorter = dynamic_cast<IDynamicResource*>(second);
    ASSERT_NE(shorter, nullptr);
    // Cut to 100 levels, the chain packs and unpacks one level at a time.
    chain[99]->setResource(nullptr);
    EXPECT_TRUE(chain[0]->packResourceToPackedData());
    Owned<IDynamicResource> copy(dynamic_cast<IDynamicResource*>(chain[0]->clone()));
    ASSERT_TRUE(copy->unpackResourceFromPackedData());
    Owned<IResource> unpacked(copy->getResource());
    IDynamicResource* level = dynamic_cast<IDynamicResource*>(unpacked.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getResourceGUID(), chain[2]->getGUID());
    second->release();
    chain[0]->release();
}

}  // namespace test_resource
