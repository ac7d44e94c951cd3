// Writes the seed corpus of the resources pack fuzz target when
// VEK_FUZZ_CORPUS names the fuzz corpus folder (fuzz/corpus):
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/.../vek_core_resources_tests --gtest_filter='ResourcesPackFuzzSeeds.*'
// Otherwise it only checks that the seed packs load back as packs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "vek_common/serialization/vek_object_files.h"
#include "vek_core/resources/vek_test_resources_pack.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"
#include "vek_test_fuzz_seeds.h"

namespace test_resources_pack_fuzz_seeds {

using namespace vek;
using namespace vek_test;

namespace {

// The container takes a reference of its own; the creator's goes.
IResourcesCategory* putCategory(IResourcesPack* p_pack, const char* p_name)
{
    IResourcesCategory* category = newCategory(p_name);
    EXPECT_EQ(p_pack->insertCategory(category), 1);
    category->release();
    return category;
}

IResource* putResource(IResourcesCategory* p_category, IResource* p_resource)
{
    EXPECT_EQ(p_category->pushBackResource(p_resource), 1);
    p_resource->release();
    return p_resource;
}

// Plain and dynamic resources (the fuzz target registers no test classes),
// thumbnails in a cycle and to a missing texture, an empty category and a
// digest table.
IResourcesPack* newSeedPack()
{
    IResourcesPack* pack = vek_createObject<IResourcesPack>();
    IResourcesCategory* textures = putCategory(pack, "Textures");
    IResource* brick = putResource(textures, newResource("brick", guidOf(0x11)));
    IResource* stone = putResource(textures, newResource("stone", guidOf(0x12)));
    addThumbnail(brick, "small", guidOf(0x12));
    addThumbnail(stone, "back", guidOf(0x11));
    addThumbnail(stone, "missing", guidOf(0x13));
    stone->setReadme(String("grey\nand rough"));

    IResourcesCategory* dynamic = putCategory(pack, "Dynamic");
    IDynamicResource* holder = vek_createObject<IDynamicResource>();
    IResource* wood = newResource("wood", guidOf(0x22));
    addThumbnail(wood, "grain", guidOf(0x11));
    holder->setResource(wood);
    wood->release();
    EXPECT_EQ(holder->packResourceToPackedData(), 1);
    putResource(dynamic, holder);
    putCategory(pack, "Empty");

    GUIDToDigestMap digests;
    digests.insert(guidOf(0x11), GUIDDigestPair(String("brick"), guidOf(0x11), guidOf(0x71)));
    digests.insert(guidOf(0x12), GUIDDigestPair(String("stone"), guidOf(0x12), guidOf(0x72)));
    pack->setGUIDToDigestMap(digests);
    return pack;
}

std::vector<uint8_t> savedAs(IObject* p_object, const char* p_format)
{
    Array<unsigned char> bytes;
    EXPECT_EQ(vek_saveToData(p_object, bytes, String(p_format), 0, String("/tmp/")), 1);
    return std::vector<uint8_t>(bytes.m_data, bytes.m_data + bytes.getSize());
}

void writeSeed(const std::string& p_path, uint8_t p_mode, const uint8_t* p_bytes, size_t p_size)
{
    std::ofstream stream(p_path, std::ios::binary);
    stream.put(static_cast<char>(p_mode));
    stream.write(reinterpret_cast<const char*>(p_bytes), static_cast<std::streamsize>(p_size));
}

}  // namespace

// Mode byte: bit 1 vbf, bit 0 the whole file as it is (else the payload,
// which the target puts into a container).
TEST(ResourcesPackFuzzSeeds, WritesRoundTripPacks)
{
    CoreSetup setup(true);
    Owned<IResourcesPack> pack(newSeedPack());
    Owned<IResourcesPack> empty(vek_createObject<IResourcesPack>());
    const std::string folder = vek_test::fuzzCorpusFolder("fuzz_resources_pack");
    struct Seed {
        const char* m_name;
        IResourcesPack* m_pack;
    } seeds[] = {{"sample", pack.get()}, {"empty", empty.get()}};
    for (const Seed& seed : seeds) {
        for (const char* format : {"raw", "vbf"}) {
            SCOPED_TRACE(std::string(seed.m_name) + " " + format);
            const std::vector<uint8_t> bytes = savedAs(seed.m_pack, format);
            ASSERT_GT(bytes.size(), VEK_CONTAINER_HEADER_SIZE);
            Array<unsigned char> data;
            data.resize(bytes.size());
            std::memcpy(data.getData(), bytes.data(), bytes.size());
            Owned<IObject> loaded(vek_loadFromData(data, String(format), String("/tmp/")));
            EXPECT_NE(dynamic_cast<IResourcesPack*>(loaded.get()), nullptr);
            if (folder.empty()) {
                continue;
            }
            const uint8_t vbf = std::strcmp(format, "vbf") == 0 ? 2 : 0;
            const std::string base = folder + "/" + seed.m_name + "_" + format;
            writeSeed(base, vbf | 1, bytes.data(), bytes.size());
            writeSeed(base + "_payload", vbf, bytes.data() + VEK_CONTAINER_HEADER_SIZE,
                      bytes.size() - VEK_CONTAINER_HEADER_SIZE);
        }
    }
}

}  // namespace test_resources_pack_fuzz_seeds
