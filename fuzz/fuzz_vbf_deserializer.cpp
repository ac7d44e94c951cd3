// Arbitrary bytes read as a vbf stream, the way the load functions read one:
// the file header, then the stored object, created from its class identity
// (the test classes, audio tracks and packed audio of the sample and Ogg
// Vorbis modules, sounds of the audio module) or, in a second reading, as a
// TestNode (every member kind of the protocol).
// The bytes lie in an exactly sized heap buffer so that the sanitizer sees
// any read outside them. An object that reads back is written again and
// must read back from what the writer made of it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_audio_objects.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/vek_core_initialize.h"

namespace {

// Deferred files resolve against a directory that does not exist.
const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-vbf-fuzz/");
    return s_directory;
}

// The object stored as "fileObject" after the file header, or null.
vek::IObject* readObject(const uint8_t* p_data, size_t p_size, const vek::String& p_defaultClassName, bool& p_read)
{
    vek::VbfDeserializer* deserializer = new vek::VbfDeserializer();
    vek::IObject* object = nullptr;
    p_read = false;
    if (deserializer->begin(p_data, p_size)) {
        deserializer->setBaseDirectory(baseDirectory());
        vek::FileFormatHeader header;
        bool_t exists = 0;
        deserializer->readHeaderFromFile(exists, header);
        exists = 0;
        p_read = deserializer->readSingleObject(vek::String("fileObject"), exists, &object, p_defaultClassName) &&
                 exists;
        vek_fuzz::check(deserializer->end() == 1);
    } else {
        vek_fuzz::check(deserializer->end() == 1);
    }
    deserializer->release();
    return object;
}

// Writes the object as a whole stream and reads it back; an audio class may
// refuse either with its own warning.
void rewrite(vek::IObject* p_object)
{
    vek::VbfSerializer* serializer = new vek::VbfSerializer();
    vek_fuzz::check(serializer->begin() == 1);
    serializer->setSavingDeferredFiles(0);
    serializer->setBaseDirectory(baseDirectory());
    vek::FileFormatHeader header;
    header.m_format = "vbf";
    vek_fuzz::audioWarned() = false;
    // Only objects without a file of their own or compressed content are
    // stored inline.
    if (p_object->getFilePath() == nullptr && p_object->getAttachedObject(0) == nullptr) {
        if (serializer->writeFileContent(header, p_object) != 1) {
            vek_fuzz::check(vek_fuzz::audioWarned());
        } else {
            const size_t size = serializer->getDataSize();
            uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
            std::memcpy(bytes, serializer->getData(), size);
            bool read = false;
            vek::IObject* copy = readObject(bytes, size, vek::String(), read);
            if (read && copy != nullptr) {
                vek_fuzz::check(copy->getClassName() == p_object->getClassName());
            } else {
                vek_fuzz::check(vek_fuzz::audioWarned());
            }
            if (copy != nullptr) {
                copy->release();
            }
            std::free(bytes);
        }
    }
    vek_fuzz::check(serializer->end() == 1);
    serializer->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::CoreWithAudioClasses s_core;
    uint8_t* data = static_cast<uint8_t*>(std::malloc(p_size > 0 ? p_size : 1));
    if (p_size > 0) {
        std::memcpy(data, p_data, p_size);
    }
    for (const char* defaultClassName : {"", "TestNode"}) {
        bool read = false;
        vek::IObject* object = readObject(data, p_size, vek::String(defaultClassName), read);
        if (object != nullptr) {
            if (read) {
                rewrite(object);
            }
            object->release();
        }
    }
    std::free(data);
    return 0;
}
