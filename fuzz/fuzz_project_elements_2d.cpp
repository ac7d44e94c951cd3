// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. A 2D element or canvas that loads is
// cloned with its GUIDs replaced, copied, asked for the member paths of the
// 2D drawing elements and the item element's style set (a separator path
// grows its list), has its "Textures" references (an item element's icons)
// remapped, and is saved and loaded back; everything is released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_reference.h"

namespace {

const vek::String& element2DFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-element-2d-fuzz/");
    return s_directory;
}

// The heads of the 2D drawing elements' paths and some members behind them.
const char* const kPaths[] = {"graphicsAttributes[fill].color", "graphicsAttributes[selection]", "text", "font.size",
                              "tempSolvedTransform", "offsetPosition.x", "maxOverContainerSize", "hSeparators[1].y",
                              "vSeparators[3]", "thickness", "boundary", "Progress_Offset", "Item_Font.size",
                              "Temp_ContentRect.width", "Icon_Selected_Gray_Image"};

// Every "Textures" GUID mapped to its bytes turned around.
template <typename T>
void turnAroundTextures(vek::IElement2D<T>* p_element)
{
    vek::HashMultiSet<vek::String, GUID_t> references;
    p_element->collectResourceGUIDReferences(1, references);
    vek::HashMultiSet<vek::String, GUID_t>::iterator textures = references.find(vek::String("Textures"));
    if (textures == references.end()) {
        return;
    }
    vek::HashMap<GUID_t, GUID_t> replacements;
    for (auto* value = textures->m_values.m_first; value != nullptr; value = value->m_next) {
        GUID_t turned{};
        for (size_t index = 0; index < 16; ++index) {
            turned.m_bytes[index] = value->m_key.m_bytes[15 - index];
        }
        replacements.insert(value->m_key, turned);
    }
    p_element->replaceGUIDsWhereAvailable(1, replacements);
}

template <typename T>
void exerciseElement2D(vek::IElement2D<T>* p_element)
{
    vek::VariableValue* value = vek_createVariableValueFloat(vek::String("value"), 2.5f);
    for (const char* path : kPaths) {
        delete p_element->getVariableReferenceByPath(vek::String(path));
        p_element->setVariableValue(vek::String(path), value);
    }
    value->release();
    vek::IObject* clone = p_element->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::turnAroundGUIDs(clone);
    vek::IElement2D<T>* copy = dynamic_cast<vek::IElement2D<T>*>(clone);
    vek_fuzz::check(copy != nullptr);
    turnAroundTextures(copy);
    copy->copyFromSameClass(p_element);
    copy->copyFromSameClass(copy);
    clone->release();
}

template <typename T>
void exerciseCanvas(vek::ICanvas<T>* p_canvas)
{
    vek::IObject* clone = p_canvas->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::turnAroundGUIDs(clone);
    vek::ICanvas<T>* copy = dynamic_cast<vek::ICanvas<T>*>(clone);
    vek_fuzz::check(copy != nullptr);
    copy->getMutableRoot(0);
    copy->copyFromSameClass(p_canvas);
    copy->getCanvasReserved()->clearUnfoldedData();
    clone->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, element2DFuzzDirectory(), [](vek::IObject* p_object,
                                                                           const vek::String&) {
        if (vek::IElement2D<float>* element = dynamic_cast<vek::IElement2D<float>*>(p_object)) {
            exerciseElement2D<float>(element);
        } else if (vek::IElement2D<double>* element2D = dynamic_cast<vek::IElement2D<double>*>(p_object)) {
            exerciseElement2D<double>(element2D);
        } else if (vek::ICanvas<float>* canvas = dynamic_cast<vek::ICanvas<float>*>(p_object)) {
            exerciseCanvas<float>(canvas);
        } else if (vek::ICanvas<double>* canvasDouble = dynamic_cast<vek::ICanvas<double>*>(p_object)) {
            exerciseCanvas<double>(canvasDouble);
        }
    });
    return 0;
}
