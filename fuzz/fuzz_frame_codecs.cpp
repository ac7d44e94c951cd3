// Packed frames read from arbitrary bytes and decoded by the JPEG or QOI
// frame decoder context under a codec information taken from the input.
// Whatever the bytes, decoding ends without reaching outside any buffer and
// gives null or a frame whose image has the frame's width and height (with
// packed blocks agreed, those of the packed frame) and which holds the
// packed frame's diffmap. Nothing may leak.
//
// Input: byte 0 chooses the codec, packed blocks, the extra compression
// (none, RLE, LZ4, zip) and the encoding (raw or vbf); the rest is the
// stream holding the packed frame as the member "value"
// (tests/vek_picture/frames/vek_test_frame_codec_inputs.h).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_picture_setup.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/frames/vek_test_frame_codec_inputs.h"

namespace {

using vek_fuzz::check;

using vek_fuzz::QuietPicture;

// The image holds all its rows.
void checkImageRows(const vek::IImage* p_image)
{
    if (p_image->getData() == nullptr) {
        check(p_image->getWidth() == 0 || p_image->getHeight() == 0);
        return;
    }
    const uint64_t rowBytes = (uint64_t(p_image->getWidth()) * p_image->getBitsPerPixel() + 7) / 8;
    const uint64_t pitch = p_image->getPitch();
    // The last row needs only its own bytes.
    check(pitch >= rowBytes && pitch * p_image->getHeight() <= p_image->getDataSize() + pitch - rowBytes);
}

void checkFrame(const vek_test::FrameCodecChoice& p_choice, vek::IPackedFrameData* p_packed,
                vek::IUnpackedFrameData* p_frame)
{
    check(p_frame->getSharedTexture(0) == nullptr);
    vek::IImage* image = p_frame->getSystemMemory(0, 0);
    check(image != nullptr);
    check(image->getWidth() == p_frame->getWidth() && image->getHeight() == p_frame->getHeight());
    checkImageRows(image);
    check(p_frame->getDiffmap(0) == p_packed->getDiffmap(0));
    // A target image that could not be laid out has neither pixels nor size.
    if (p_choice.m_packedBlocks && image->getData() != nullptr) {
        check(p_frame->getWidth() == p_packed->getWidth() && p_frame->getHeight() == p_packed->getHeight());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietPicture s_picture;
    if (p_size == 0) {
        return 0;
    }
    const vek_test::FrameCodecChoice choice = vek_test::FrameCodecChoice::fromByte(p_data[0]);
    // An exactly sized heap buffer: the sanitizer sees any read outside it.
    const std::vector<uint8_t> stream(p_data + 1, p_data + p_size);
    vek::IPackedFrameData* packed = vek_test::readPackedFrameStream(choice.m_vbf, stream.data(), stream.size());
    if (packed == nullptr) {
        return 0;
    }
    // With packed blocks the decoder lays out a frame of the packed size when
    // the process can hold it (the refusal is tested under a data limit);
    // libFuzzer counts far smaller allocations as a crash, so larger frames
    // are left out here (a row takes a byte also when it has no pixel).
    if (choice.m_packedBlocks &&
        uint64_t(std::max<uint32_t>(packed->getWidth(), 1)) * packed->getHeight() > (uint64_t(1) << 26)) {
        packed->release();
        return 0;
    }
    vek::IFrameDecoderContext* context = vek_test::newDecoderContext(choice);
    check(context != nullptr);
    vek::IUnpackedFrameData* frame = context->decode(packed);
    if (frame != nullptr) {
        checkFrame(choice, packed, frame);
        frame->release();
    }
    context->release();
    packed->release();
    return 0;
}
