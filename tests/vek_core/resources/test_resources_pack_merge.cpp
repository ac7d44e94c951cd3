// mergeResourcesPack in its two modes, with the DEBUG lines it logs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_core/resources/vek_test_resources_pack.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_resources_pack_merge {

using namespace vek;
using namespace vek_test;

namespace {

// The GUID in braces, as the merge writes it in its messages.
std::string g(uint8_t p_byte)
{
    return std::string("{") + vek_convertGUIDToString(guidOf(p_byte)).getData() + "}";
}

// Heads the lines of a source category, and is logged even when the category holds no resources.
std::string category(const char* p_name)
{
    return std::string("Imported resources category:") + p_name;
}
// p_key is the key under which the source resource was met, which for a dynamic resource may be
// either of its two GUIDs. Messages are compared whole, so the indent and punctuation count.
std::string exists(const char* p_name, uint8_t p_key)
{
    return std::string("    Imported resource:") + p_name + " " + g(p_key) +
           " already exists in resources pack. Nothing to do";
}
// The imported resource comes first, then the one already in the pack whose GUID takes its place.
std::string recycled(const char* p_name, uint8_t p_byte, const char* p_existing, uint8_t p_existingByte)
{
    return std::string("    Imported resource:") + p_name + " " + g(p_byte) +
           " has the same content of existing resource:" + p_existing + " " + g(p_existingByte) +
           ". Recycle the existing resource";
}
std::string added(const char* p_name, uint8_t p_key)
{
    return std::string("    Imported resource:") + p_name + " " + g(p_key) +
           " doesn't exist in resources pack. Add it to resources pack";
}

// The DEBUG lines of the merge, in order; each is checked for module,
// level, echo and signature.
std::vector<std::string> mergeLines()
{
    std::vector<std::string> lines;
    for (const LoggedLine& line : loggedLines()) {
        // Lines logged by other functions are skipped, such as those about a resource that cannot
        // be written for its digest. The tests can then compare the whole list.
        if (line.m_function.find("mergeResourcesPack") == std::string::npos) {
            continue;
        }
        EXPECT_EQ(line.m_module, "core");
        EXPECT_EQ(line.m_level, 4);
        EXPECT_EQ(line.m_echo, 0);
        lines.push_back(line.m_message);
    }
    return lines;
}

// The readme is what makes two of these materials equal or different in content, since name and
// GUID do not enter the digest.
IResource* material(IResourcesCategory* p_category, uint8_t p_byte, const char* p_name, const char* p_readme)
{
    IResource* resource = addResource(p_category, newResource(p_name, guidOf(p_byte)));
    resource->setReadme(String(p_readme));
    return resource;
}

// Follows the entry links, so the pairs come in the order of the map. Only the first byte of each
// GUID is kept, the one that tells the guidOf values apart.
std::vector<std::pair<int, int>> mapOf(const HashMap<GUID_t, GUID_t>& p_map)
{
    std::vector<std::pair<int, int>> pairs;
    for (const auto* entry = p_map.m_first; entry != nullptr; entry = entry->m_next) {
        pairs.emplace_back(entry->m_first.m_bytes[0], entry->m_second.m_bytes[0]);
    }
    return pairs;
}

}  // namespace

// The call reports the failure by returning 0.
TEST(ResourcesPackMergeTest, ANullSourceFails)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    HashMap<GUID_t, GUID_t> guidMap;
    EXPECT_EQ(pack->mergeResourcesPack(nullptr, guidMap), 0);
}

TEST(ResourcesPackMergeTest, AllPresentAddsNothing)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* materials = addCategory(pack.get(), "Materials");
    material(materials, 1, "stone", "grey");
    material(materials, 2, "wood", "brown");
    LogCapture capture;
    HashMap<GUID_t, GUID_t> guidMap;
    // Merging a pack into itself is the shortest way to have every source GUID present already.
    // Such resources keep their GUID, so they get no entry in guidMap.
    EXPECT_EQ(pack->mergeResourcesPack(pack.get(), guidMap), 1);
    EXPECT_EQ(mergeLines(), (std::vector<std::string>{category("Materials"), exists("stone", 1), exists("wood", 2)}));
    EXPECT_TRUE(guidMap.isEmpty());
    EXPECT_EQ(resourceCount(materials), 2u);
}

// Equal content is recycled (within the same category only), the rest is
// cloned in; references of the clones follow the recycling.
TEST(ResourcesPackMergeTest, EqualContentIsRecycledAndTheRestAdded)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    IResourcesCategory* textures = addCategory(pack.get(), "Textures");
    IResourcesCategory* materials = addCategory(pack.get(), "Materials");
    material(textures, 1, "brick", "red");
    material(materials, 2, "wood", "brown");

    Owned<IResourcesPack> source(vek_createObject<IResourcesPack>());
    IResourcesCategory* sourceTextures = addCategory(source.get(), "Textures");
    // Resource 11 has the readme of "brick" in the same category and is recycled. Resource 12 has
    // the readme of "wood", but that one is in Materials, so 12 is added to Textures.
    material(sourceTextures, 11, "brick copy", "red");
    material(sourceTextures, 12, "wood in textures", "brown");
    IResourcesCategory* sourceMaterials = addCategory(source.get(), "Materials");
    IResource* wall = material(sourceMaterials, 13, "wall", "bricks");
    // Refers to the texture that is recycled, so the clone of the wall must end up showing 1
    // instead of 11.
    addThumbnail(wall, "look", guidOf(11));
    // An empty source category, to see that it still gets a log line and is created in the pack.
    addCategory(source.get(), "Sounds");

    LogCapture capture;
    HashMap<GUID_t, GUID_t> guidMap;
    EXPECT_EQ(pack->mergeResourcesPack(source.get(), guidMap), 1);
    EXPECT_EQ(mergeLines(), (std::vector<std::string>{
                                category("Textures"),
                                recycled("brick copy", 11, "brick", 1),
                                added("wood in textures", 12),
                                category("Materials"),
                                added("wall", 13),
                                category("Sounds"),
                            }));
    // Only recycled resources are mapped. Added ones, such as 12 and 13, keep their GUID and need
    // no entry.
    EXPECT_EQ(mapOf(guidMap), (std::vector<std::pair<int, int>>{{11, 1}}));
    // The original brick and the clone of 12; the recycled 11 was not copied in.
    EXPECT_EQ(resourceCount(textures), 2u);
    EXPECT_EQ(textures->findResource(0, guidOf(11)), nullptr);
    EXPECT_NE(textures->findResource(0, guidOf(12)), nullptr);
    IResource* clone = materials->findResource(0, guidOf(13));
    ASSERT_NE(clone, nullptr);
    // The pack holds a copy, and only the copy's reference is rewritten; the source's wall still
    // shows 11.
    EXPECT_NE(clone, wall);
    EXPECT_EQ(clone->getThumbnailResourceIDs().front().m_guid, guidOf(1));
    EXPECT_EQ(wall->getThumbnailResourceIDs().front().m_guid, guidOf(11));
    IResourcesCategory* sounds = pack->findCategory(0, String("Sounds"));
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->getResources(), nullptr);
}

// A source category whose name is empty has nowhere to go: what was cloned
// for it goes with it (outside the pack no digest of a clone is computed,
// so nothing is recycled into it either).
TEST(ResourcesPackMergeTest, ASourceCategoryWithoutNameLeavesNothing)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    Owned<IResourcesPack> source(vek_createObject<IResourcesPack>());
    IResourcesCategory* sounds = addCategory(source.get(), "Sounds");
    // Both have the same content, so recycling between the clones would show up as a "same
    // content" line for the second.
    material(sounds, 1, "first", "same");
    material(sounds, 2, "second", "same");
    // Cleared only after the category was added as "Sounds", and the merge still logs it under
    // that name.
    sounds->setName(String());
    LogCapture capture;
    HashMap<GUID_t, GUID_t> guidMap;
    // Losing the category is not a failure: the call returns 1, and the pack is left without
    // categories.
    EXPECT_EQ(pack->mergeResourcesPack(source.get(), guidMap), 1);
    EXPECT_EQ(mergeLines(),
              (std::vector<std::string>{category("Sounds"), added("first", 1), added("second", 2)}));
    EXPECT_TRUE(guidMap.isEmpty());
    EXPECT_EQ(pack->getCategories(0), nullptr);
}

// A dynamic resource is met under both of its keys: added once, then found.
TEST(ResourcesPackMergeTest, ADynamicResourceIsAddedOnce)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    Owned<IResourcesPack> source(vek_createObject<IResourcesPack>());
    IResourcesCategory* sourceTemplates = addCategory(source.get(), "Templates");
    // The holder and its content have different GUIDs, 0x21 and 0x22, and the category finds the
    // holder under both.
    IDynamicResource* holder = vek_createObject<IDynamicResource>();
    setGUID(holder, guidOf(0x21));
    IResource* content = newResource("door", guidOf(0x22));
    holder->setResource(content);
    content->release();
    addResource(sourceTemplates, holder);

    LogCapture capture;
    HashMap<GUID_t, GUID_t> guidMap;
    EXPECT_EQ(pack->mergeResourcesPack(source.get(), guidMap), 1);
    // The content's key is met first and the holder is added. Its clone brings both keys along, so
    // 0x21 is then found as already present. Both lines show the name of the content, "door".
    EXPECT_EQ(mergeLines(), (std::vector<std::string>{category("Templates"), added("door", 0x22),
                                                      exists("door", 0x21)}));
    IResourcesCategory* templates = pack->findCategory(0, String("Templates"));
    ASSERT_NE(templates, nullptr);
    EXPECT_NE(templates->findResource(0, guidOf(0x21)), nullptr);
    EXPECT_NE(templates->findResource(0, guidOf(0x22)), nullptr);
}

// Digests whose computation failed are zero and stale: they match nothing.
TEST(ResourcesPackMergeTest, FailedDigestsRecycleNothing)
{
    CoreSetup setup(true);
    // Attaches compression info with an unknown format name, which makes the resource impossible
    // to write and so its digest impossible to compute.
    auto failing = [](IResource* p_resource) {
        ICompressionInfo* unknown = vek_createObject<ICompressionInfo>();
        unknown->setFormatName(String("unknown"));
        p_resource->setAttachedObject(unknown);
        unknown->release();
    };
    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    failing(material(addCategory(pack.get(), "Materials"), 1, "a", "same"));
    Owned<IResourcesPack> source(vek_createObject<IResourcesPack>());
    // Apart from name and GUID this equals the resource in the pack. If two failed digests were
    // compared as equal zeros, "b" would wrongly be recycled as "a".
    failing(material(addCategory(source.get(), "Materials"), 2, "b", "same"));
    LogCapture capture;
    HashMap<GUID_t, GUID_t> guidMap;
    // A failed digest does not fail the merge; the resource is simply added.
    EXPECT_EQ(pack->mergeResourcesPack(source.get(), guidMap), 1);
    EXPECT_EQ(mergeLines(), (std::vector<std::string>{category("Materials"), added("b", 2)}));
    EXPECT_TRUE(guidMap.isEmpty());
}

// A source without categories maps each GUID of its digest table to the
// best resource: digest and name, then digest, then name; the first
// category with a match decides.
TEST(ResourcesPackMergeTest, ADigestTableIsMatchedByDigestAndName)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> source(vek_createObject<IResourcesPack>());
    Owned<IResourcesPack> empty(vek_createObject<IResourcesPack>());
    HashMap<GUID_t, GUID_t> guidMap;

    Owned<IResourcesPack> pack(vek_createObject<IResourcesPack>());
    // An empty category ahead of the others, which the search has to pass over.
    addCategory(pack.get(), "Empty");
    IResourcesCategory* materials = addCategory(pack.get(), "Materials");
    // Resources 1, 3 and 4 share the readme "grey" and so one digest, while 1 and 3 also share a
    // name. This gives several candidates for a match by digest alone.
    material(materials, 1, "stone", "grey");
    material(materials, 2, "named", "other");
    material(materials, 3, "stone", "grey");
    material(materials, 4, "wood", "grey");
    IResourcesCategory* more = addCategory(pack.get(), "More");
    material(more, 5, "lone", "x");
    // Computed here only to read the shared digest for the table. ASSERT is used because the table
    // below is built from it.
    ASSERT_EQ(pack->updateResourceContentDigest(guidOf(1)), 1);
    const GUID_t grey = materials->findResource(0, guidOf(1))->getContentDigest();

    GUIDToDigestMap table;
    // 0x31 matches 4 by digest and name, ahead of 1, which has only the digest. 0x32 matches by
    // digest alone and takes the first, 1. 0x33 matches 2 by name alone. 0x34 matches nothing and
    // gets no entry. 0x35 has a zero digest and finds "lone" by name in the last category.
    table.insert(guidOf(0x31), GUIDDigestPair(String("wood"), guidOf(0x31), grey));
    table.insert(guidOf(0x32), GUIDDigestPair(String("other"), guidOf(0x32), grey));
    table.insert(guidOf(0x33), GUIDDigestPair(String("named"), guidOf(0x33), guidOf(0x99)));
    table.insert(guidOf(0x34), GUIDDigestPair(String("none"), guidOf(0x34), guidOf(0x99)));
    table.insert(guidOf(0x35), GUIDDigestPair(String("lone"), guidOf(0x35), GUID_t{}));
    source->setGUIDToDigestMap(table);

    // With no categories to search, the merge still succeeds and maps nothing, so guidMap can be
    // used again below.
    EXPECT_EQ(empty->mergeResourcesPack(source.get(), guidMap), 1);
    EXPECT_TRUE(guidMap.isEmpty());

    LogCapture capture;
    EXPECT_EQ(pack->mergeResourcesPack(source.get(), guidMap), 1);
    // This mode imports no resources and logs none of the lines of the other one.
    EXPECT_TRUE(mergeLines().empty());
    EXPECT_EQ(mapOf(guidMap),
              (std::vector<std::pair<int, int>>{{0x31, 4}, {0x32, 1}, {0x33, 2}, {0x35, 5}}));
}

}  // namespace test_resources_pack_merge
