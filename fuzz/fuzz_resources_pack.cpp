// Arbitrary bytes loaded as a resources pack through vek_loadFromData, raw
// or vbf. The first byte chooses: bit 1 the encoding (clear raw, set vbf),
// bit 0 how the rest is handed over (set: as it is, so the container checks
// see arbitrary bytes; clear: as the payload of a valid container, so that
// the stream itself is read). The bytes lie in an exactly sized buffer so
// that the sanitizer sees any read outside them. A pack that loads has the
// content digest of every resource brought up to date, is merged into an
// empty pack, and has the references of all its resources closed over it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_basics.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace {

// Deferred files resolve against a directory that does not exist.
const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-pack-fuzz/");
    return s_directory;
}

void putUInt64(uint8_t* p_target, uint64_t p_value)
{
    for (int index = 0; index < 8; ++index) {
        p_target[index] = static_cast<uint8_t>(p_value >> (8 * index));
    }
}

// A new buffer (freed by the caller) holding exactly the bytes to load.
uint8_t* makeData(const uint8_t* p_input, size_t p_size, bool p_vbf, size_t& p_loadSize)
{
    const bool wrap = (p_input[0] & 1) == 0;
    const uint8_t* payload = p_input + 1;
    const size_t payloadSize = p_size - 1;
    const size_t size = payloadSize + (wrap ? VEK_CONTAINER_HEADER_SIZE : 0);
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    uint8_t* position = bytes;
    if (wrap) {
        static const uint8_t s_nothing = 0;
        std::memcpy(bytes, p_vbf ? VEK_VBF_CONTAINER_IDENTIFIER : VEK_RAW_CONTAINER_IDENTIFIER, 16);
        putUInt64(bytes + 16, vek_xxHash64(payloadSize > 0 ? payload : &s_nothing, payloadSize,
                                           p_vbf ? VEK_VBF_CONTAINER_SEED : VEK_RAW_CONTAINER_SEED));
        putUInt64(bytes + 24, payloadSize);
        position += VEK_CONTAINER_HEADER_SIZE;
    }
    if (payloadSize > 0) {
        std::memcpy(position, payload, payloadSize);
    }
    p_loadSize = size;
    return bytes;
}

// Digests every resource under each of its keys, and gathers what the
// resources refer to.
void digestAll(vek::IResourcesPack* p_pack, vek::HashMultiSet<vek::String, GUID_t>& p_references)
{
    const vek::IHashMapOfObjects<vek::String>* categories = p_pack->getCategories(0);
    if (categories == nullptr) {
        return;
    }
    for (vek::IHashMapOfObjects<vek::String>::const_iterator it = categories->begin(); it != categories->end(); ++it) {
        vek::IResourcesCategory* category = dynamic_cast<vek::IResourcesCategory*>(it->m_second);
        vek_fuzz::check(category != nullptr);
        vek::IHashMapOfObjects<GUID_t>* resources = category->getResources();
        if (resources == nullptr) {
            continue;
        }
        for (vek::IHashMapOfObjects<GUID_t>::iterator entry = resources->begin(); entry != resources->end();
             ++entry) {
            vek_fuzz::check(entry->m_second != nullptr);
            p_pack->updateResourceContentDigest(entry->m_first);
            entry->m_second->collectResourceGUIDReferences(1, p_references);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    if (p_size == 0) {
        return 0;
    }
    const bool vbf = (p_data[0] & 2) != 0;
    size_t size = 0;
    uint8_t* bytes = makeData(p_data, p_size, vbf, size);
    vek::Array<unsigned char> data;
    data.attachExternal(bytes, size);
    vek::IObject* object = vek_loadFromData(data, vek::String(vbf ? "vbf" : "raw"), baseDirectory());
    vek::IResourcesPack* pack = object != nullptr ? dynamic_cast<vek::IResourcesPack*>(object) : nullptr;
    if (pack != nullptr) {
        vek::HashMultiSet<vek::String, GUID_t> references;
        digestAll(pack, references);
        vek::IResourcesPack* merged = vek_createObject<vek::IResourcesPack>();
        vek_fuzz::check(merged != nullptr);
        vek::HashMap<GUID_t, GUID_t> guidMap;
        merged->mergeResourcesPack(pack, guidMap);
        merged->release();
        vek::HashMultiSet<vek::String, GUID_t> reached;
        pack->collectReferencedResources(references, reached);
    }
    if (object != nullptr) {
        object->release();
    }
    std::free(bytes);
    return 0;
}
