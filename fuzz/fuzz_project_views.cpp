// Arbitrary bytes loaded as a stored object through vek_loadFromData with the
// project classes registered; the first byte picks the encoding (raw, vbf,
// xml, json by its two low bits). The rest lies in an exactly sized array so
// that the sanitizer sees any read outside it. A view column that loads
// checks a few edited texts against its read edit rules, hands its variables
// to an instance element, is cloned and copied, its GUIDs replaced in the
// clone, and both are saved again and must load back as their class;
// everything is released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/text/vek_string.h"

namespace {

const vek::String& viewFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-view-fuzz/");
    return s_directory;
}

template <typename T>
void exerciseColumn(vek::IViewColumn<T>* p_column, const vek::String& p_format)
{
    static const char* const s_texts[] = {"", " 42 ", "0x1p3", "1e999", "Red", "\xE2\x82\xAC\xE2\x82\xAC", "\f"};
    vek::String message;
    for (const char* text : s_texts) {
        p_column->validateEditValue(vek::String(text), message);
    }
    vek::IInstanceElement2D<T>* instance = vek_createObject<vek::IInstanceElement2D<T>>();
    vek_fuzz::check(instance != nullptr);
    p_column->setChanged(1);
    p_column->copyAspectVariablesToInstanceElement(instance);
    instance->release();

    vek::IObject* clone = p_column->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::check(clone->copy(p_column) == 1);
    vek_fuzz::turnAroundGUIDs(clone);
    vek_fuzz::reloadObject(clone, p_format, viewFuzzDirectory());
    clone->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, viewFuzzDirectory(), [](vek::IObject* p_object,
                                                                      const vek::String& p_format) {
        if (auto* column = dynamic_cast<vek::IViewColumn<float>*>(p_object)) {
            exerciseColumn(column, p_format);
        } else if (auto* wide = dynamic_cast<vek::IViewColumn<double>*>(p_object)) {
            exerciseColumn(wide, p_format);
        }
    });
    return 0;
}
