// Arbitrary text loaded as an XML or JSON document through vek_loadFromData,
// with the test classes registered so that stored class names create them.
// The first byte picks the format (even: xml, odd: json); the rest lies in an
// exactly sized array so that the sanitizer sees any read outside it. An
// object that loads is saved again and must load back.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_object_loading.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"

namespace {

// Deferred files resolve against a directory that does not exist.
const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-text-fuzz/");
    return s_directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::CoreWithTestClasses s_core;
    static const vek::String s_xml("xml");
    static const vek::String s_json("json");
    if (p_size == 0) {
        return 0;
    }
    const vek::String& format = (p_data[0] & 1) == 0 ? s_xml : s_json;
    const size_t size = p_size - 1;
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (size > 0) {
        std::memcpy(bytes, p_data + 1, size);
    }
    vek::Array<unsigned char> data;
    data.attachExternal(bytes, size);
    vek::IObject* object = vek_loadFromData(data, format, baseDirectory());
    if (object != nullptr) {
        vek_fuzz::reloadObject(object, format, baseDirectory());
        object->release();
    }
    std::free(bytes);
    return 0;
}
