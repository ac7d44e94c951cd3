// The GUID walks of a resources pack and collectReferencedResources: depth
// first, cycles cut, long chains without deep recursion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_list.h"
#include "vek_core/resources/vek_test_resources_pack.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"
#include "vek_test_whole_sets.h"

namespace test_resources_pack_references {

using namespace vek;
using namespace vek_test;

namespace {

// Category name to the set of GUIDs referred to in that category.
typedef HashMultiSet<String, GUID_t> References;

// The pairs of a multi-set, in order, as "category:first byte".
std::vector<std::string> pairsOf(const References& p_set)
{
    std::vector<std::string> pairs;
    // The outer loop goes through the categories and the inner one through the GUIDs of each. Both
    // follow the entry links, so the tests can check the order of a walk and not just its members.
    for (const References::Entry* key = p_set.m_first; key != nullptr; key = key->m_next) {
        for (const HashSet<GUID_t>::Entry* value = key->m_values.m_first; value != nullptr; value = value->m_next) {
            pairs.push_back(std::string(key->m_key.getData()) + ":" + std::to_string(value->m_key.m_bytes[0]));
        }
    }
    return pairs;
}

// A texture named after its byte, in "Textures", showing the given ones.
IResource* addTexture(IResourcesCategory* p_textures, uint8_t p_byte, std::initializer_list<uint8_t> p_shows)
{
    IResource* texture = addResource(p_textures, newResource(std::to_string(p_byte).c_str(), guidOf(p_byte)));
    int index = 0;
    for (uint8_t shown : p_shows) {
        // Each thumbnail gets its own name, "t0", "t1" and so on, so a list such as {4, 4} gives
        // two separate references to the same texture.
        addThumbnail(texture, ("t" + std::to_string(index++)).c_str(), guidOf(shown));
    }
    return texture;
}

// Starts the walk from a single pair and returns what was collected. The start itself is in the
// result if it resolves in the pack.
std::vector<std::string> collect(IResourcesPack* p_pack, const char* p_category, uint8_t p_byte)
{
    References references;
    references.insert(String(p_category), guidOf(p_byte), nullptr);
    References result;
    p_pack->collectReferencedResources(references, result);
    return pairsOf(result);
}

}  // namespace

TEST(ResourcesPackReferencesTest, CollectsDepthFirstWhatResolvesInThePack)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* textures = addCategory(pack.get(), "Textures");
    IResourcesCategory* materials = addCategory(pack.get(), "Materials");
    // Texture 5 does not exist and texture 2 shows 4 twice. From 1 the walk goes to 2, then down
    // to 4, and only then to 3, so the expected order is 1, 2, 4, 3: the missing 5 is left out and
    // 4 appears once.
    addTexture(textures, 1, {2, 5, 3});
    addTexture(textures, 2, {4, 4});
    addTexture(textures, 3, {});
    addTexture(textures, 4, {});
    IResource* material = addResource(materials, newResource("stone", guidOf(9)));
    addThumbnail(material, "look", guidOf(1));

    struct Case {
        const char* m_category;
        uint8_t m_byte;
        std::vector<std::string> m_expected;
    };
    // A start is looked up in its own category only: GUID 1 is a texture, so "Materials" with 1
    // gives nothing, as do the missing texture 5 and the unknown category "Sounds". From material
    // 9 the walk crosses into Textures through the thumbnail.
    const Case cases[] = {
        {"Textures", 1, {"Textures:1", "Textures:2", "Textures:4", "Textures:3"}},
        {"Materials", 9, {"Materials:9", "Textures:1", "Textures:2", "Textures:4", "Textures:3"}},
        {"Textures", 5, {}},
        {"Materials", 1, {}},
        {"Sounds", 1, {}},
        {"Textures", 3, {"Textures:3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_category) + std::to_string(c.m_byte));
        EXPECT_EQ(collect(pack.get(), c.m_category, c.m_byte), c.m_expected);
    }
}

TEST(ResourcesPackReferencesTest, CyclesAreCut)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* textures = addCategory(pack.get(), "Textures");
    // From 1 the walk reaches 2 and then 3, whose references both lead back to textures already
    // collected. Texture 4 shows only itself and is collected once.
    addTexture(textures, 1, {2});
    addTexture(textures, 2, {3, 1});
    addTexture(textures, 3, {1, 2});
    addTexture(textures, 4, {4});
    EXPECT_EQ(collect(pack.get(), "Textures", 1), (std::vector<std::string>{"Textures:1", "Textures:2", "Textures:3"}));
    EXPECT_EQ(collect(pack.get(), "Textures", 4), (std::vector<std::string>{"Textures:4"}));
}

// 100,000 textures (10,000 in the shorter run of the sanitizer builds), each
// showing the next, stored and loaded again: the walk follows the whole chain.
TEST(ResourcesPackReferencesTest, ALoadedChainOfAHundredThousandIsWalked)
{
    CoreSetup setup(true);
    const uint32_t kLength = uint32_t(vek_test::wholeSetCount(100000, 10000));
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* textures = addCategory(pack.get(), "Textures");
    // Bytes 8 to 11 hold the index, lowest byte first, so every index below 2^32 gets its own
    // GUID.
    auto guidOfIndex = [](uint32_t p_index) {
        GUID_t guid{};
        guid.m_bytes[0] = 1;
        for (int byte = 0; byte < 4; ++byte) {
            guid.m_bytes[8 + byte] = static_cast<uint8_t>(p_index >> (8 * byte));
        }
        return guid;
    };
    for (uint32_t index = 0; index < kLength; ++index) {
        IResource* texture = addResource(textures, newResource("chain", guidOfIndex(index)));
        // The last texture shows index kLength, which does not exist. The walk must leave it out,
        // which is why the set has exactly kLength entries.
        addThumbnail(texture, "next", guidOfIndex(index + 1));
    }
    // The walk runs on the pack read back from the raw format, so the references must have
    // survived storing.
    Owned<IObject> back(roundTrip(pack.get(), "raw"));
    IResourcesPack* read = dynamic_cast<IResourcesPack*>(back.get());
    ASSERT_NE(read, nullptr);
    References references;
    references.insert(String("Textures"), guidOfIndex(0), nullptr);
    References result;
    read->collectReferencedResources(references, result);
    // ASSERT, because the first entry is dereferenced right after.
    ASSERT_EQ(result.getSize(), 1u);
    const HashSet<GUID_t>& set = result.m_first->m_values;
    ASSERT_EQ(set.getSize(), kLength);
    EXPECT_EQ(set.m_first->m_key, guidOfIndex(0));
    EXPECT_EQ(set.m_first->m_next->m_key, guidOfIndex(1));
}

TEST(ResourcesPackReferencesTest, GUIDWalksVisitEveryCategoryAndLeaveTheDigestTable)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    setGUID(pack.get(), guidOf(0x40));
    IResourcesCategory* textures = addCategory(pack.get(), "Textures");
    setGUID(textures, guidOf(0x41));
    addTexture(textures, 1, {2});
    // A reference to guidOf(0) adds no pair to the references collected below.
    addTexture(textures, 2, {0});
    IResourcesCategory* materials = addCategory(pack.get(), "Materials");
    setGUID(materials, guidOf(0x42));
    addTexture(materials, 3, {1});
    GUIDToDigestMap table;
    table.insert(guidOf(1), GUIDDigestPair(String("1"), guidOf(1), guidOf(0x61)));
    pack->setGUIDToDigestMap(table);

    References references;
    pack->collectResourceGUIDReferences(1, references);
    // Texture 1 shows 2, and material 3 shows 1. Both pairs are filed under "Textures", the
    // category a thumbnail refers to, even though the second comes from a resource in Materials.
    EXPECT_EQ(pairsOf(references), (std::vector<std::string>{"Textures:2", "Textures:1"}));

    List<GUID_t> guids;
    pack->collectGUIDsWhereAvailable(1, guids);
    std::vector<int> bytes;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        bytes.push_back(it->m_bytes[0]);
    }
    // At least the pack, its two categories and the three resources, with the pack's own GUID
    // first.
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes.front(), 0x40);

    HashMap<GUID_t, GUID_t> replacements;
    replacements.insert(guidOf(1), guidOf(7));
    pack->replaceGUIDsWhereAvailable(1, replacements);
    // The texture must be found under its new GUID and no longer under the old one, so the
    // category's lookup has to follow the replacement. The thumbnail in the other category follows
    // as well.
    EXPECT_NE(textures->findResource(0, guidOf(7)), nullptr);
    EXPECT_EQ(textures->findResource(0, guidOf(1)), nullptr);
    EXPECT_EQ(materials->findResource(0, guidOf(3))->getThumbnailResourceIDs().front().m_guid, guidOf(7));
    // The digest table still has GUID 1 both as its key and inside the stored pair.
    ASSERT_EQ(pack->getGUIDToDigestMap().getSize(), 1u);
    EXPECT_EQ(pack->getGUIDToDigestMap().front().m_guid, guidOf(1));
    EXPECT_EQ(pack->getGUIDToDigestMap().m_first->m_first, guidOf(1));
}

}  // namespace test_resources_pack_references
