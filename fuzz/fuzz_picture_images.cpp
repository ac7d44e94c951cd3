// An image read from arbitrary bytes as the object member "value" of a raw
// or vbf stream (bit 0 of the first byte chooses the encoding), then used:
// written again in both encodings and converted to RGBA_32. Reading must
// refuse what does not agree with itself without reaching outside the
// bytes, and nothing may leak. The bytes lie in an exactly sized heap
// buffer so that the sanitizer sees any read outside them.
#include <cstdint>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_picture_setup.h"
#include "fuzz_picture_screens.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"

namespace {

using vek_fuzz::check;

using vek_fuzz::QuietPicture;

// Pixels beyond which an image is not used further: converting and
// encoding it would only make the runs slow.
constexpr uint64_t kLargestUsedImage = uint64_t(1) << 20;

const vek::String& directory()
{
    static const vek::String s_directory("/nonexistent-picture-fuzz/");
    return s_directory;
}

void useImage(vek::IImage* p_image)
{
    if (uint64_t(p_image->getWidth()) * p_image->getHeight() > kLargestUsedImage) {
        return;
    }
    for (const char* format : {"raw", "vbf"}) {
        vek::Array<unsigned char> saved;
        if (vek_saveToData(p_image, saved, vek::String(format), 0, directory())) {
            vek::IObject* copy = vek_loadFromData(saved, vek::String(format), directory());
            if (copy != nullptr) {
                copy->release();
            }
        }
    }
    vek::IImage* converted = vek_createObject<vek::IImage>();
    check(converted != nullptr);
    converted->init(p_image->getWidth(), p_image->getHeight(), 0, vek::VEK_PIXEL_FORMAT_RGBA_32,
                    vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    p_image->convert(0, 0, 0, converted, 0, 0);
    converted->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietPicture s_picture;
    if (p_size == 0 || p_size > (1u << 16) || vek_fuzz::holdsHugeGifScreen(p_data, p_size)) {
        return 0;
    }
    const bool vbf = (p_data[0] & 1) != 0;
    const std::vector<uint8_t> bytes(p_data + 1, p_data + p_size);
    vek::IDeserializer* deserializer = vbf ? static_cast<vek::IDeserializer*>(new vek::VbfDeserializer())
                                           : static_cast<vek::IDeserializer*>(new vek::RawDeserializer());
    deserializer->setBaseDirectory(directory());
    vek::IImage* image = nullptr;
    bool_t exists = 0;
    if (deserializer->begin(bytes.data(), bytes.size())) {
        const bool_t read = deserializer->readSingleObject<vek::IImage>(vek::String("value"), exists, &image,
                                                                         vek::String());
        if (!read && image != nullptr) {
            image->release();
            image = nullptr;
        }
        deserializer->end();
    }
    deserializer->release();
    if (image != nullptr) {
        useImage(image);
        image->release();
    }
    return 0;
}
