// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. A 3D element that loads is numbered
// and its bone matrices collected, cloned with its GUIDs replaced, copied,
// given its own actions again, and saved and loaded back; everything is
// released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace {

const vek::String& element3DFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-element-3d-fuzz/");
    return s_directory;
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
    vek_fuzz::turnAroundGUIDs(clone);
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
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, element3DFuzzDirectory(), [](vek::IObject* p_object,
                                                                           const vek::String& p_format) {
        if (vek::IElement3D<float>* element = dynamic_cast<vek::IElement3D<float>*>(p_object)) {
            exerciseElement3D<float>(element, p_format);
        } else if (vek::IElement3D<double>* element3D = dynamic_cast<vek::IElement3D<double>*>(p_object)) {
            exerciseElement3D<double>(element3D, p_format);
        }
    });
    return 0;
}
