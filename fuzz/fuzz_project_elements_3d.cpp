// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. A 3D element that loads is numbered
// and its bone matrices collected, cloned with its GUIDs replaced, copied,
// given its own actions again, and saved and loaded back; everything is
// released.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_object_loading.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/vek_project_initialize.h"

namespace {

struct QuietProjectFor3D : vek_fuzz::QuietCore {
    QuietProjectFor3D()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_projectInitialize = &vek::projectInitialize;
        vek_fuzz::check(data->projectInitialize() == 1);
    }
};

const vek::String& element3DFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-element-3d-fuzz/");
    return s_directory;
}

// Every collected GUID is mapped to its bytes turned around.
void replaceElement3DGUIDs(vek::IObject* p_object)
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

template <typename T>
void exerciseElement3D(vek::IElement3D<T>* p_element, const vek::String& p_format)
{
    int32_t counter = 0;
    p_element->assignBoneIndices(counter);
    vek::Array<vek::Matrix4x4<T>> matrices;
    p_element->collectBoneMatrices(vek::Matrix4x4<T>(), matrices);
    vek_fuzz::check(matrices.m_size == static_cast<size_t>(counter));

    vek::IObject* clone = p_element->clone();
    vek_fuzz::check(clone != nullptr);
    replaceElement3DGUIDs(clone);
    vek::IElement3D<T>* copy = dynamic_cast<vek::IElement3D<T>*>(clone);
    vek_fuzz::check(copy != nullptr);
    copy->copyFromSameClass(p_element);
    copy->copyAnimationFromElement3D(p_element);
    copy->selectAnimationAction(p_element->getSelectedAnimationAction());
    vek_fuzz::reloadObject(clone, p_format, element3DFuzzDirectory());
    clone->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietProjectFor3D s_project;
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
    vek::IObject* object = vek_loadFromData(data, format, element3DFuzzDirectory());
    if (object != nullptr) {
        if (vek::IElement3D<float>* element = dynamic_cast<vek::IElement3D<float>*>(object)) {
            exerciseElement3D<float>(element, format);
        } else if (vek::IElement3D<double>* element3D = dynamic_cast<vek::IElement3D<double>*>(object)) {
            exerciseElement3D<double>(element3D, format);
        }
        vek_fuzz::reloadObject(object, format, element3DFuzzDirectory());
        object->release();
    }
    std::free(bytes);
    return 0;
}
