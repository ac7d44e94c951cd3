// A resources pack loaded from arbitrary bytes in the raw or vbf encoding
// (the first byte: bit 0 chooses vbf, bit 1 hands the rest over as a whole
// stored form, otherwise it is the payload of a container made here with a
// fitting checksum). A pack that loads has the digest of every resource
// brought up to date, is merged into an empty pack, and the references of
// its resources are collected.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace {

using vek_fuzz::check;


vek::Array<unsigned char> storedForm(bool p_vbf, bool p_whole, const uint8_t* p_data, size_t p_size)
{
    vek::Array<unsigned char> bytes;
    if (p_whole) {
        bytes.resize(p_size);
        if (p_size > 0) {
            std::memcpy(bytes.getData(), p_data, p_size);
        }
        return bytes;
    }
    bytes.resize(VEK_CONTAINER_HEADER_SIZE + p_size);
    unsigned char* out = bytes.getData();
    std::memcpy(out, p_vbf ? VEK_VBF_CONTAINER_IDENTIFIER : VEK_RAW_CONTAINER_IDENTIFIER, 16);
    static const unsigned char s_nothing = 0;
    const uint64_t checksum = vek_xxHash64(p_size > 0 ? p_data : &s_nothing, p_size,
                                           p_vbf ? VEK_VBF_CONTAINER_SEED : VEK_RAW_CONTAINER_SEED);
    for (int index = 0; index < 8; ++index) {
        out[16 + index] = static_cast<unsigned char>(checksum >> (8 * index));
        out[24 + index] = static_cast<unsigned char>(static_cast<uint64_t>(p_size) >> (8 * index));
    }
    if (p_size > 0) {
        std::memcpy(out + VEK_CONTAINER_HEADER_SIZE, p_data, p_size);
    }
    return bytes;
}

void exercise(vek::IResourcesPack* p_pack)
{
    std::vector<GUID_t> guids;
    const vek::IHashMapOfObjects<vek::String>* categories = p_pack->getCategories(0);
    if (categories != nullptr) {
        for (auto it = categories->begin(); it != categories->end(); ++it) {
            vek::IResourcesCategory* category = dynamic_cast<vek::IResourcesCategory*>(it->m_second);
            check(category != nullptr);
            vek::IHashMapOfObjects<GUID_t>* resources = category->getResources();
            if (resources == nullptr) {
                continue;
            }
            for (auto entry = resources->begin(); entry != resources->end(); ++entry) {
                guids.push_back(entry->m_first);
            }
        }
    }
    for (const GUID_t& guid : guids) {
        p_pack->updateResourceContentDigest(guid);
    }
    vek::IResourcesPack* target = vek_createObject<vek::IResourcesPack>();
    check(target != nullptr);
    vek::HashMap<GUID_t, GUID_t> guidMap;
    check(target->mergeResourcesPack(p_pack, guidMap) == 1);
    target->release();

    vek::HashMultiSet<vek::String, GUID_t> references;
    p_pack->collectResourceGUIDReferences(1, references);
    vek::HashMultiSet<vek::String, GUID_t> result;
    p_pack->collectReferencedResources(references, result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_setup;
    if (p_size == 0) {
        return 0;
    }
    const bool vbf = (p_data[0] & 1) != 0;
    const bool whole = (p_data[0] & 2) != 0;
    const vek::Array<unsigned char> bytes = storedForm(vbf, whole, p_data + 1, p_size - 1);
    vek::IObject* object = vek_loadFromData(bytes, vek::String(vbf ? "vbf" : "raw"), vek::String("/nonexistent/"));
    if (object == nullptr) {
        return 0;
    }
    vek::IResourcesPack* pack = dynamic_cast<vek::IResourcesPack*>(object);
    if (pack != nullptr) {
        exercise(pack);
    }
    object->release();
    return 0;
}
