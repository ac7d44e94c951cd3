// Arbitrary bytes loaded as a stored object through vek_loadFromData with the
// project classes registered; the first byte picks the encoding (raw, vbf,
// xml, json by its two low bits). The rest lies in an exactly sized array so
// that the sanitizer sees any read outside it. A template that loads is
// cloned, its GUIDs collected and replaced in the clone, and both are saved
// again and must load back as their class; everything is released.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_object_loading.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/vek_project_initialize.h"

namespace {

struct QuietProject : vek_fuzz::QuietCore {
    QuietProject()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_projectInitialize = &vek::projectInitialize;
        vek_fuzz::check(data->projectInitialize() == 1);
    }
};

const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-template-fuzz/");
    return s_directory;
}

// Every collected GUID is mapped to its bytes turned around.
void replaceGUIDs(vek::IObject* p_object)
{
    vek::List<GUID_t> guids;
    p_object->collectGUIDsWhereAvailable(1, guids);
    vek::HashMap<GUID_t, GUID_t> replacements;
    for (vek::List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        GUID_t turned{};
        for (size_t index = 0; index < 16; ++index) {
            turned.m_bytes[index] = it->m_bytes[15 - index];
        }
        replacements.insert(*it, turned);
    }
    p_object->replaceGUIDsWhereAvailable(1, replacements);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietProject s_project;
    static const vek::String s_formats[] = {vek::String("raw"), vek::String("vbf"), vek::String("xml"),
                                            vek::String("json")};
    if (p_size == 0) {
        return 0;
    }
    const vek::String& format = s_formats[p_data[0] & 3];
    const size_t size = p_size - 1;
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (size > 0) {
        std::memcpy(bytes, p_data + 1, size);
    }
    vek::Array<unsigned char> data;
    data.attachExternal(bytes, size);
    vek::IObject* object = vek_loadFromData(data, format, baseDirectory());
    if (object != nullptr) {
        if (object->findClassGUID(vek::ITemplate::getClassGUIDStatic())) {
            vek::IObject* clone = object->clone();
            vek_fuzz::check(clone != nullptr);
            replaceGUIDs(clone);
            vek_fuzz::reloadObject(clone, format, baseDirectory());
            clone->release();
        }
        vek_fuzz::reloadObject(object, format, baseDirectory());
        object->release();
    }
    std::free(bytes);
    return 0;
}
