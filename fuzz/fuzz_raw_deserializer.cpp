// Arbitrary bytes loaded as raw data through vek_loadFromData, with the test
// classes and the sample, Ogg Vorbis and audio modules registered so that
// stored class names create them (audio tracks in every data form, packed
// audio, sounds). The first byte chooses how the rest is handed over: odd,
// as it is (the container checks see arbitrary bytes); even, as the payload
// of a valid container (so that the reading of the stream itself is
// reached). The bytes lie in an exactly sized array so that the sanitizer
// sees any read outside them. An object that loads is saved again and must
// load back from what the writer made.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_audio_objects.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"

namespace {

// Deferred files resolve against a directory that does not exist.
const vek::String& baseDirectory()
{
    static const vek::String s_directory("/nonexistent-raw-fuzz/");
    return s_directory;
}

const vek::String& rawFormat()
{
    static const vek::String s_format("raw");
    return s_format;
}

void putUInt64(uint8_t* p_target, uint64_t p_value)
{
    for (int index = 0; index < 8; ++index) {
        p_target[index] = static_cast<uint8_t>(p_value >> (8 * index));
    }
}

// A new buffer (freed by the caller) holding exactly the bytes to load.
uint8_t* makeData(const uint8_t* p_input, size_t p_size, size_t& p_loadSize)
{
    const bool wrap = (p_input[0] & 1) == 0;
    const uint8_t* payload = p_input + 1;
    const size_t payloadSize = p_size - 1;
    const size_t size = payloadSize + (wrap ? VEK_CONTAINER_HEADER_SIZE : 0);
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    uint8_t* position = bytes;
    if (wrap) {
        static const uint8_t s_nothing = 0;
        std::memcpy(bytes, VEK_RAW_CONTAINER_IDENTIFIER, 16);
        putUInt64(bytes + 16, vek_xxHash64(payloadSize > 0 ? payload : &s_nothing, payloadSize,
                                           VEK_RAW_CONTAINER_SEED));
        putUInt64(bytes + 24, payloadSize);
        position += VEK_CONTAINER_HEADER_SIZE;
    }
    if (payloadSize > 0) {
        std::memcpy(position, payload, payloadSize);
    }
    p_loadSize = size;
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::CoreWithAudioClasses s_core;
    if (p_size == 0) {
        return 0;
    }
    size_t size = 0;
    uint8_t* bytes = makeData(p_data, p_size, size);
    vek::Array<unsigned char> data;
    data.attachExternal(bytes, size);
    vek::IObject* object = vek_loadFromData(data, rawFormat(), baseDirectory());
    if (object != nullptr) {
        vek_fuzz::reloadAudioObject(object, rawFormat(), baseDirectory());
        object->release();
    }
    std::free(bytes);
    return 0;
}
