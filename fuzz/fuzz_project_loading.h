// What the project-module fuzz targets share: the project module started
// quietly, the encoding the first input byte picks, the rest of the input
// in an exactly sized block (so that the sanitizer sees any read outside
// it), and a GUID replacement over a loaded tree.
#ifndef VEK_FUZZ_PROJECT_LOADING_H
#define VEK_FUZZ_PROJECT_LOADING_H

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_object_loading.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/vek_project_initialize.h"

namespace vek_fuzz {

// Quiet logging with the core and project modules initialised.
struct QuietProject : QuietCore {
    QuietProject()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_projectInitialize = &vek::projectInitialize;
        check(data->projectInitialize() == 1);
    }
};

// raw, vbf, xml or json by the two low bits of p_first.
inline const vek::String& projectObjectFormat(uint8_t p_first)
{
    static const vek::String s_formats[] = {vek::String("raw"), vek::String("vbf"), vek::String("xml"),
                                            vek::String("json")};
    return s_formats[p_first & 3];
}

// The input after its first byte (p_size > 0), copied into a block of its
// own size that lives as long as this object.
class SizedInput {
public:
    SizedInput(const uint8_t* p_data, size_t p_size)
        : m_bytes(static_cast<uint8_t*>(std::malloc(p_size > 1 ? p_size - 1 : 1))), m_data()
    {
        const size_t size = p_size - 1;
        if (size > 0) {
            std::memcpy(m_bytes, p_data + 1, size);
        }
        m_data.attachExternal(m_bytes, size);
    }
    ~SizedInput() { std::free(m_bytes); }
    SizedInput(const SizedInput&) = delete;
    SizedInput& operator=(const SizedInput&) = delete;

    vek::Array<unsigned char>& getData() { return m_data; }

private:
    uint8_t* m_bytes;
    vek::Array<unsigned char> m_data;
};

// Loads the input after its first byte, in the encoding that byte picks,
// with p_directory as the base directory; a loaded object is handed to
// p_exercise(object, format), then saved and loaded back, and released.
template <typename Exercise>
void loadAndExercise(const uint8_t* p_data, size_t p_size, const vek::String& p_directory, Exercise p_exercise)
{
    if (p_size == 0) {
        return;
    }
    const vek::String& format = projectObjectFormat(p_data[0]);
    SizedInput input(p_data, p_size);
    vek::IObject* object = vek_loadFromData(input.getData(), format, p_directory);
    if (object != nullptr) {
        p_exercise(object, format);
        reloadObject(object, format, p_directory);
        object->release();
    }
}

// Every GUID the tree collects is mapped to its bytes turned around.
inline void turnAroundGUIDs(vek::IObject* p_object)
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

}  // namespace vek_fuzz

#endif
