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
    if (p_size == 0) {
        return 0;
    }
    const vek::String& format = vek_fuzz::projectObjectFormat(p_data[0]);
    vek_fuzz::SizedInput input(p_data, p_size);
    vek::IObject* object = vek_loadFromData(input.getData(), format, baseDirectory());
    if (object != nullptr) {
        if (object->findClassGUID(vek::ITemplate::getClassGUIDStatic())) {
            vek::IObject* clone = object->clone();
            vek_fuzz::check(clone != nullptr);
            vek_fuzz::turnAroundGUIDs(clone);
            vek_fuzz::reloadObject(clone, format, baseDirectory());
            clone->release();
        }
        vek_fuzz::reloadObject(object, format, baseDirectory());
        object->release();
    }
    return 0;
}
