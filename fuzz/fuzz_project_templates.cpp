// Arbitrary bytes loaded as a stored object through vek_loadFromData with the
// project classes registered; the first byte picks the encoding (raw, vbf,
// xml, json by its two low bits). The rest lies in an exactly sized array so
// that the sanitizer sees any read outside it. A template that loads is
// cloned, its GUIDs collected and replaced in the clone, and both are saved
// again and must load back as their class; everything is released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace {

const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-template-fuzz/");
    return s_directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, baseDirectory(), [](vek::IObject* p_object,
                                                                  const vek::String& p_format) {
        if (p_object->findClassGUID(vek::ITemplate::getClassGUIDStatic())) {
            vek::IObject* clone = p_object->clone();
            vek_fuzz::check(clone != nullptr);
            vek_fuzz::turnAroundGUIDs(clone);
            vek_fuzz::reloadObject(clone, p_format, baseDirectory());
            clone->release();
        }
    });
    return 0;
}
