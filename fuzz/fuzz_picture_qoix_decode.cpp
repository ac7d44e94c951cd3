// qoix decoding of arbitrary bytes: a decoded image encodes again and the
// new file decodes to the same pixels and description.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_basics.h"
#include "vek_picture/qoix/vek_qoix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    qoix_desc desc = {};
    void* pixels = qoix_decode(p_data, p_size, &desc);
    if (pixels == nullptr) {
        return 0;
    }
    const size_t pixelBytes = size_t(desc.width) * desc.height * desc.channels * (desc.bits / 8);
    size_t length = 0;
    void* encoded = qoix_encode(pixels, &desc, &length);
    vek_fuzz::check(encoded != nullptr && length >= 24);
    qoix_desc again = {};
    void* decoded = qoix_decode(encoded, length, &again);
    vek_fuzz::check(decoded != nullptr);
    vek_fuzz::check(again.width == desc.width && again.height == desc.height && again.channels == desc.channels &&
                    again.bits == desc.bits && again.colorspace == desc.colorspace);
    vek_fuzz::check(std::memcmp(pixels, decoded, pixelBytes) == 0);
    std::free(decoded);
    std::free(encoded);
    std::free(pixels);
    return 0;
}
