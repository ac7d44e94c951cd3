// Arbitrary text loaded as an XML or JSON document through vek_loadFromData,
// with the test classes registered so that stored class names create them.
// The first byte picks the format (even: xml, odd: json); the rest lies in an
// exactly sized array so that the sanitizer sees any read outside it. An
// object that loads is saved again and must load back.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../tests/vek_core/vek_test_nodes.h"
#include "vek_common/vek_application_data.h"
#include "vek_common/vek_array.h"
#include "vek_common/vek_object_files.h"
#include "vek_common/vek_string.h"
#include "vek_core/vek_core_initialize.h"

namespace {

void check(bool p_condition)
{
    if (!p_condition) {
        std::abort();
    }
}

// The core module and the test classes, with only errors logged.
struct Core {
    Core()
    {
        vek::ApplicationData* data = new vek::ApplicationData(1, 0);
        data->setLogDirectory(vek::String("/dev/null/"));
        vek_setApplicationData(data);
        vek_setLogLevel(vek::LOG_LEVEL_ERROR);
        data->m_coreInitialize = &vek::coreInitialize;
        check(data->coreInitialize() == 1);
        vek_test::registerTestNodeClasses();
    }
};

// Deferred files resolve against a directory that does not exist.
const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-text-fuzz/");
    return s_directory;
}

// Saves the object and loads it back: the same class must come out.
void reload(vek::IObject* p_object, const vek::String& p_format)
{
    // Only objects stored inline: no file of their own, nothing attached.
    if (p_object->getFilePath() != nullptr || p_object->getAttachedObject(0) != nullptr) {
        return;
    }
    vek::Array<unsigned char> saved;
    check(vek_saveToData(p_object, saved, p_format, 0, baseDirectory()) == 1);
    vek::IObject* copy = vek_loadFromData(saved, p_format, baseDirectory());
    check(copy != nullptr);
    check(copy->getClassName() == p_object->getClassName());
    copy->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static Core s_core;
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
        reload(object, format);
        object->release();
    }
    std::free(bytes);
    return 0;
}
