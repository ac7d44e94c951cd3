// What the object-loading fuzz targets share: the core module with the test
// classes registered, and the save-and-reload check of a loaded object.
#ifndef VEK_FUZZ_OBJECT_LOADING_H
#define VEK_FUZZ_OBJECT_LOADING_H

#include "../tests/vek_core/vek_test_nodes.h"
#include "fuzz_basics.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace vek_fuzz {

// The core module and the test classes, with only errors logged; made once
// per process as a function-local static.
struct CoreWithTestClasses : QuietCore {
    CoreWithTestClasses() { vek_test::registerTestNodeClasses(); }
};

// Saves the object in the format and loads it back: the same class must come
// out. Only objects stored inline are checked: no file of their own, nothing
// attached.
inline void reloadObject(vek::IObject* p_object, const vek::String& p_format, const vek::String& p_baseDirectory)
{
    if (p_object->getFilePath() != nullptr || p_object->getAttachedObject(0) != nullptr) {
        return;
    }
    vek::Array<unsigned char> saved;
    check(vek_saveToData(p_object, saved, p_format, 0, p_baseDirectory) == 1);
    vek::IObject* copy = vek_loadFromData(saved, p_format, p_baseDirectory);
    check(copy != nullptr);
    check(copy->getClassName() == p_object->getClassName());
    copy->release();
}

}  // namespace vek_fuzz

#endif
