// Image import from arbitrary bytes under every format name: the first byte
// picks the name, the rest is the data. A loaded image must hold its rows;
// it is released.
#include <cstdint>

#include "fuzz_basics.h"
#include "fuzz_picture_setup.h"
#include "fuzz_picture_screens.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"

namespace {

using vek_fuzz::QuietPicture;

// The first byte modulo the table's 15 entries picks the name, so byte 16 gives index 1, "jpg".
// Adding or reordering names changes which name an existing input selects.
const char* const kNames[] = {"bmp", "jpg", "jpeg", "png", "tga", "psd", "pnm", "ppm",
                              "pgm", "pic", "hdr", "???", "qoi", "qoix", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietPicture s_picture;
    // The empty input must go first, since p_data[0] is read and p_size - 1 taken below. One byte
    // alone passes and imports empty data.
    if (p_size == 0 || p_size > (1u << 24)) {
        return 0;
    }
    const char* name = kNames[p_data[0] % (sizeof(kNames) / sizeof(kNames[0]))];
    if (vek_fuzz::holdsHugeGifScreen(p_data + 1, p_size - 1)) {
        return 0;
    }
    vek::Array<unsigned char> data;
    data.pushBack(p_data + 1, p_size - 1);
    vek::IObject* object =
        vek_importFromData(VEK_IMAGE_CLASS_GUID, vek::VEK_VARIABLE_NONE, data, vek::String(name), nullptr);
    if (object == nullptr) {
        return 0;
    }
    vek::IImage* image = dynamic_cast<vek::IImage*>(object);
    vek_fuzz::check(image != nullptr && image->getData() != nullptr);
    // Bits rounded up to whole bytes: 3 pixels of 4 bits are 12 bits, (12 + 7) / 8 = 2 bytes.
    const uint64_t rowBytes = (uint64_t(image->getWidth()) * image->getBitsPerPixel() + 7) / 8;
    // The last row may end without its padding: with rowBytes 6, pitch 8 and height 3, 24 <= size
    // + 2 accepts 22 bytes. The pitch test comes first so that pitch - rowBytes cannot wrap.
    vek_fuzz::check(image->getPitch() >= rowBytes &&
                    uint64_t(image->getPitch()) * image->getHeight() <= image->getDataSize() + image->getPitch() - rowBytes);
    object->release();
    return 0;
}
