// Loading resources packs from files in the page cache, next to fread of the
// same bytes: (a) 64 dynamic resources of 128 KB packed bytes each, (b)
// 20,000 resources with two thumbnails each, in the raw and vbf encodings;
// and the content digests of (b) next to bare XXH3-128 of the bytes they
// hash. With glibc's default thresholds the 128 KB arrays and the file
// buffer of (a) come from fresh mappings each time, and page faults make up
// most of its load time.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <xxhash.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_bench_core_setup.h"

using namespace vek;

namespace {

const uint32_t kDynamicCount = 64;
// 64 resources of this size make 8 MB of packed data in one pack.
const uint32_t kPackedSize = 128 * 1024;
const uint32_t kResourceCount = 20000;

// Builds repeatable GUIDs: the kind goes into byte 0, the index into bytes 8 to 11 with the lowest
// byte first, and the rest stays zero. Index 300 is 0x012C, so byte 8 is 0x2C and byte 9 is 0x01.
// Different kinds keep equal indices apart, so a new group of objects needs a kind of its own.
GUID_t indexedGUID(uint8_t p_kind, uint32_t p_index)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_kind;
    for (int byte = 0; byte < 4; ++byte) {
        guid.m_bytes[8 + byte] = static_cast<uint8_t>(p_index >> (8 * byte));
    }
    return guid;
}

// Gives an object a chosen GUID by replacing its current one through a table with a single entry.
// The builders do this before they add the resource to a category, whose resources are held in a
// map keyed by GUID.
void setGUID(IObject* p_object, const GUID_t& p_guid)
{
    HashMap<GUID_t, GUID_t> table;
    table.insert(p_object->getGUID(), p_guid);
    p_object->replaceGUIDsWhereAvailable(0, table);
}

// (a): one category of dynamic resources holding pseudo-random bytes.
IResourcesPack* buildDynamicPack()
{
    IResourcesPack* pack = vek_createObject<IResourcesPack>();
    IResourcesCategory* category = vek_createObject<IResourcesCategory>();
    category->setName(String("Templates"));
    pack->insertCategory(category);
    // Gives up the builder's own reference. The pointer is still used in the loop below, which
    // relies on the pack keeping the category alive.
    category->release();
    // The generator starts from the same value on each call, so the raw and vbf files are made
    // from identical bytes.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    Array<unsigned char> bytes;
    bytes.resize(kPackedSize);
    for (uint32_t index = 0; index < kDynamicCount; ++index) {
        for (uint32_t at = 0; at < kPackedSize; ++at) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // Takes the top byte, because the low bits of a generator that wraps at 64 bits repeat
            // after short periods. Bytes this irregular also leave little for any compression to
            // gain.
            bytes.getData()[at] = static_cast<unsigned char>(state >> 56);
        }
        IDynamicResource* resource = vek_createObject<IDynamicResource>();
        setGUID(resource, indexedGUID(1, index));
        // The resource GUID uses kind 2 and so differs from the object's own GUID of kind 1 set
        // just above.
        resource->setResourceGUID(indexedGUID(2, index));
        resource->setName(String::format("template %u", index));
        resource->setResourceReadOnly(1);
        resource->setPackedData(bytes);
        category->pushBackResource(resource);
        resource->release();
    }
    // The caller receives the reference from the creation and has to release it; PackFile does so
    // once the pack is saved.
    return pack;
}

// (b): "Materials" of resources showing two textures of "Textures" each.
IResourcesPack* buildThumbnailPack()
{
    IResourcesPack* pack = vek_createObject<IResourcesPack>();
    IResourcesCategory* textures = vek_createObject<IResourcesCategory>();
    textures->setName(String("Textures"));
    pack->insertCategory(textures);
    textures->release();
    IResourcesCategory* materials = vek_createObject<IResourcesCategory>();
    materials->setName(String("Materials"));
    pack->insertCategory(materials);
    materials->release();
    for (uint32_t index = 0; index < kResourceCount; ++index) {
        IResource* resource = vek_createObject<IResource>();
        // The first 100 resources are textures without thumbnails, and the other 19,900 are
        // materials that point at them.
        const bool texture = index < 100;
        setGUID(resource, indexedGUID(texture ? 3 : 4, index));
        resource->setName(String::format("resource %u", index));
        resource->setLabel(String::format("Resource number %u", index));
        resource->setReadme(String("A resource of the benchmark pack."));
        if (!texture) {
            // Both references wrap within the 100 textures, so they name GUIDs of kind 3 that the
            // pack really contains. Material 19999 gets texture 99 as small and texture 0 as
            // large.
            resource->getMutableThumbnailResourceIDs().insert(String("small"),
                                                              ResourceID(indexedGUID(3, index % 100), 0));
            resource->getMutableThumbnailResourceIDs().insert(String("large"),
                                                              ResourceID(indexedGUID(3, (index + 1) % 100), 1));
        }
        (texture ? textures : materials)->pushBackResource(resource);
        resource->release();
    }
    return pack;
}

// The pack saved once into a temporary file, read once so that it sits in
// the page cache.
struct PackFile {
    // Takes over the caller's reference to the pack and releases it after saving, so the pack must
    // not be used afterwards. A benchmark without its file would mean nothing, so a failure ends
    // the whole process.
    PackFile(IResourcesPack* p_pack, const char* p_format) : m_format(p_format)
    {
        // mkstemp writes the chosen name into this array, so it has to be a writable copy and not
        // a pointer to the literal.
        char pattern[] = "/tmp/vek_bench_pack_XXXXXX";
        const int descriptor = mkstemp(pattern);
        if (descriptor < 0) {
            std::exit(1);
        }
        // Only the unique name is needed, since saving and reading both open the file by path.
        close(descriptor);
        m_path = pattern;
        if (!vek_saveToFile(p_pack, String(m_path.c_str()), String(p_format), 0, String())) {
            std::fprintf(stderr, "saving the pack failed\n");
            std::exit(1);
        }
        p_pack->release();
        std::vector<char> buffer(1 << 20);
        FILE* file = std::fopen(m_path.c_str(), "rb");
        size_t read = 0;
        // One pass does two jobs: it brings the file into the page cache and adds up m_size, on
        // which the fread buffers and the byte rates depend.
        while ((read = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            m_size += read;
        }
        std::fclose(file);
    }
    // The file lives exactly as long as the object, so a PackFile should be passed by reference; a
    // destroyed copy would remove the file under the original.
    ~PackFile() { unlink(m_path.c_str()); }

    // Kept because the load has to name the same format that the file was saved in.
    std::string m_format;
    std::string m_path;
    size_t m_size = 0;
};

// Builds and saves both files on the first call and returns the same two afterwards. The setup
// stands before the statics because their initializers already create objects. A format other than
// "raw" selects the vbf file. As function statics, the files are removed at normal program exit.
PackFile& dynamicFile(const char* p_format)
{
    vek_bench::setUpCore();
    static PackFile s_raw(buildDynamicPack(), "raw");
    static PackFile s_vbf(buildDynamicPack(), "vbf");
    return std::string(p_format) == "raw" ? s_raw : s_vbf;
}

// Works like dynamicFile, with files of its own, so a run filtered to the dynamic benchmarks never
// builds the 20,000 resources.
PackFile& thumbnailFile(const char* p_format)
{
    vek_bench::setUpCore();
    static PackFile s_raw(buildThumbnailPack(), "raw");
    static PackFile s_vbf(buildThumbnailPack(), "vbf");
    return std::string(p_format) == "raw" ? s_raw : s_vbf;
}

// Times the load and the release of the loaded pack together, since both are inside the loop.
// Without that release each iteration would leave a whole pack in memory. A null result marks the
// benchmark as failed and ends it before any rates are set.
void loadPack(benchmark::State& p_state, PackFile& p_file, uint64_t p_items)
{
    for (auto _ : p_state) {
        IObject* pack = vek_loadFromFile(String(p_file.m_path.c_str()), String(p_file.m_format.c_str()), String());
        if (pack == nullptr) {
            p_state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(pack);
        pack->release();
    }
    // Bytes are counted as the size of the file, not of the loaded objects, so that the rate
    // compares directly with the fread benchmarks of the same file.
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * p_file.m_size));
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * p_items));
}

void freadFile(benchmark::State& p_state, PackFile& p_file, uint64_t p_items)
{
    // Allocated and filled once before the loop, so its pages are already mapped and the loop
    // measures opening, copying and closing without page faults on the buffer.
    std::vector<char> buffer(p_file.m_size);
    for (auto _ : p_state) {
        FILE* file = std::fopen(p_file.m_path.c_str(), "rb");
        const size_t read = std::fread(buffer.data(), 1, buffer.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(buffer.data());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * p_file.m_size));
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * p_items));
}

// fread into a buffer allocated for each read, as a load has to: the page
// faults of fresh memory included.
void freadFreshFile(benchmark::State& p_state, PackFile& p_file, uint64_t p_items)
{
    for (auto _ : p_state) {
        char* buffer = static_cast<char*>(std::malloc(p_file.m_size));
        FILE* file = std::fopen(p_file.m_path.c_str(), "rb");
        const size_t read = std::fread(buffer, 1, p_file.m_size, file);
        std::fclose(file);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(buffer);
        // Freeing inside the loop is part of the measurement: it lets the next iteration allocate
        // again instead of keeping warm pages.
        std::free(buffer);
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * p_file.m_size));
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * p_items));
}

// The argument dynamicFile("raw") is evaluated before the timed loop is entered, so building and
// saving the packs on first use is not measured. The same holds for the wrappers below.
void BM_FreadFreshDynamicPack_Raw(benchmark::State& p_state)
{
    freadFreshFile(p_state, dynamicFile("raw"), kDynamicCount);
}
void BM_LoadDynamicPack_Raw(benchmark::State& p_state) { loadPack(p_state, dynamicFile("raw"), kDynamicCount); }
void BM_LoadDynamicPack_Vbf(benchmark::State& p_state) { loadPack(p_state, dynamicFile("vbf"), kDynamicCount); }
void BM_FreadDynamicPack_Raw(benchmark::State& p_state) { freadFile(p_state, dynamicFile("raw"), kDynamicCount); }
void BM_FreadDynamicPack_Vbf(benchmark::State& p_state) { freadFile(p_state, dynamicFile("vbf"), kDynamicCount); }
void BM_LoadThumbnailPack_Raw(benchmark::State& p_state) { loadPack(p_state, thumbnailFile("raw"), kResourceCount); }
void BM_LoadThumbnailPack_Vbf(benchmark::State& p_state) { loadPack(p_state, thumbnailFile("vbf"), kResourceCount); }
void BM_FreadThumbnailPack_Raw(benchmark::State& p_state) { freadFile(p_state, thumbnailFile("raw"), kResourceCount); }
void BM_FreadThumbnailPack_Vbf(benchmark::State& p_state) { freadFile(p_state, thumbnailFile("vbf"), kResourceCount); }

// Every resource of (b) digested again: flags set, then one call per GUID.
void BM_DigestThumbnailPack(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    IResourcesPack* pack = buildThumbnailPack();
    // Borrowed pointers, collected up front to keep the walk over the maps out of the timing. They
    // are valid only until the pack is released at the end.
    std::vector<IResource*> resources;
    const IHashMapOfObjects<String>* categories = pack->getCategories(0);
    for (auto it = categories->begin(); it != categories->end(); ++it) {
        IHashMapOfObjects<GUID_t>* map = dynamic_cast<IResourcesCategory*>(it->m_second)->getResources();
        for (auto entry = map->begin(); entry != map->end(); ++entry) {
            resources.push_back(dynamic_cast<IResource*>(entry->m_second));
        }
    }
    for (auto _ : p_state) {
        // All flags are set before the first digest is requested, and this pass is timed along
        // with the digests. Each iteration has to set them again to ask for the same work.
        for (IResource* resource : resources) {
            resource->setContentChanged(1);
        }
        for (IResource* resource : resources) {
            pack->updateResourceContentDigest(resource->getGUID());
        }
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * resources.size()));
    pack->release();
}

// XXH3-128 alone over the bytes those digests hash (the raw "fileObject" of
// each clone).
void BM_Xxh3OfThumbnailPack(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    IResourcesPack* pack = buildThumbnailPack();
    std::vector<std::vector<uint8_t>> hashed;
    const IHashMapOfObjects<String>* categories = pack->getCategories(0);
    for (auto it = categories->begin(); it != categories->end(); ++it) {
        IHashMapOfObjects<GUID_t>* map = dynamic_cast<IResourcesCategory*>(it->m_second)->getResources();
        for (auto entry = map->begin(); entry != map->end(); ++entry) {
            // The changes below are made to a clone, so the resource in the pack keeps its GUIDs,
            // name and label.
            IObject* copy = entry->m_second->clone();
            copy->renumberGUIDs(1);
            // With name and label emptied, two resources do not differ in the hashed bytes merely
            // because one is called "resource 5" and the other "resource 6".
            dynamic_cast<IResource*>(copy)->setName(String());
            dynamic_cast<IResource*>(copy)->setLabel(String());
            IObject* created = vek_createObjectFromName(String("RawSerializer"));
            // Another view of the object in created, not a second reference, so the single release
            // of created below covers both.
            ISerializer* serializer = dynamic_cast<ISerializer*>(created);
            serializer->begin();
            serializer->setSavingDeferredFiles(0);
            serializer->writeSingleObject<IObject>(String("fileObject"), copy);
            // Copies the bytes out, because the buffer belongs to the serializer, which is
            // released on the next line.
            hashed.emplace_back(serializer->getData(), serializer->getData() + serializer->getDataSize());
            created->release();
            copy->release();
        }
    }
    size_t bytes = 0;
    for (auto _ : p_state) {
        for (const std::vector<uint8_t>& data : hashed) {
            XXH128_hash_t hash = XXH3_128bits(data.data(), data.size());
            benchmark::DoNotOptimize(hash);
            // Summed inside the timed loop, so the total already covers all iterations and is
            // reported below without multiplying by their number, unlike the item count.
            bytes += data.size();
        }
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * hashed.size()));
    p_state.SetBytesProcessed(static_cast<int64_t>(bytes));
    pack->release();
}

}  // namespace

// Milliseconds suit these benchmarks because one iteration handles a whole pack or file, not a
// single resource.
BENCHMARK(BM_LoadDynamicPack_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadDynamicPack_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadFreshDynamicPack_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDynamicPack_Vbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadDynamicPack_Vbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadThumbnailPack_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadThumbnailPack_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadThumbnailPack_Vbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadThumbnailPack_Vbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DigestThumbnailPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xxh3OfThumbnailPack)->Unit(benchmark::kMillisecond);
