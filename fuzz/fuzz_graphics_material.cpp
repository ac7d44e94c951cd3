// Arbitrary bytes loaded as a stored object with the graphics classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). A material that loads is relocated, cloned (the clone
// relocated too, with its GUIDs replaced), and both are saved again and must
// load back as their class; everything is released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/registry/vek_graphics_function_table.h"

namespace {

struct QuietGraphics : vek_fuzz::QuietProject {
    QuietGraphics()
    {
        vek::registerGraphicsClasses();
        vek::fillGraphicsFunctionTable(*vek_getApplicationData()->m_graphics);
    }
};

const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-material-fuzz/");
    return s_directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietGraphics s_graphics;
    if (p_size == 0) {
        return 0;
    }
    const vek::String& format = vek_fuzz::projectObjectFormat(p_data[0]);
    vek_fuzz::SizedInput input(p_data, p_size);
    vek::IObject* object = vek_loadFromData(input.getData(), format, baseDirectory());
    if (object == nullptr) {
        return 0;
    }
    vek::IMaterial* material = dynamic_cast<vek::IMaterial*>(object);
    if (material != nullptr) {
        material->relocateMaterialNodes();
        vek::IMaterial* clone = dynamic_cast<vek::IMaterial*>(material->clone());
        vek_fuzz::check(clone != nullptr);
        vek_fuzz::turnAroundGUIDs(clone);
        clone->relocateMaterialNodes();
        vek_fuzz::reloadObject(clone, format, baseDirectory());
        clone->release();
    }
    vek_fuzz::reloadObject(object, format, baseDirectory());
    object->release();
    return 0;
}
