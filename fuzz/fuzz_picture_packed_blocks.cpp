// Diffmaps and packed blocks between images of sizes, pitches, formats and
// block sizes taken from the input: nothing may reach outside either image's
// data. A diffmap found between two frames, packed and drawn over the
// previous frame, must give the current frame.
//
// Input: a header of 16 bytes (formats, sizes, pitches, block sizes, the
// diffmap's image size), then the bytes that fill the pixels and the blocks.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_picture_setup.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"

namespace {

using vek_fuzz::QuietPicture;

const vek::PixelFormatEnum kFormats[] = {
    vek::VEK_PIXEL_FORMAT_LUMINANCE_8,    vek::VEK_PIXEL_FORMAT_RGB_24,         vek::VEK_PIXEL_FORMAT_RGBA_32,
    vek::VEK_PIXEL_FORMAT_LUMINANCE_16_LE, vek::VEK_PIXEL_FORMAT_RGB_565_16_LE, vek::VEK_PIXEL_FORMAT_INDEX_4,
    vek::VEK_PIXEL_FORMAT_LUMINANCE_1,    vek::VEK_PIXEL_FORMAT_LUMINANCE_2,    vek::VEK_PIXEL_FORMAT_YUV_I420,
    vek::VEK_PIXEL_FORMAT_YUV_NV12,       vek::VEK_PIXEL_FORMAT_RGBA_64_LE,     vek::VEK_PIXEL_FORMAT_RGB_48_LE,
};
constexpr size_t kFormatCount = sizeof(kFormats) / sizeof(kFormats[0]);

// Bytes handed out in turn, zeros once the input runs out.
class Input {
public:
    Input(const uint8_t* p_data, size_t p_size) : m_data(p_data), m_size(p_size), m_at(0) {}

    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }

    void fill(uint8_t* p_bytes, size_t p_count)
    {
        for (size_t index = 0; index < p_count; ++index) {
            p_bytes[index] = m_size == 0 ? 0 : m_data[(m_at + index) % m_size];
        }
        m_at += p_count < m_size ? p_count : 0;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at;
};

// An image over a buffer of exactly its rows at the pitch, or owned with
// the default pitch when p_pitch is 0.
struct FuzzImage {
    vek::IImage* m_image;
    std::vector<uint8_t> m_buffer;

    FuzzImage(vek::PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_pitch, Input& p_input)
        : m_image(vek_createObject<vek::IImage>())
    {
        vek_fuzz::check(m_image != nullptr);
        if (p_pitch == 0) {
            m_image->init(p_width, p_height, 0, p_format, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
        } else {
            m_buffer.resize(size_t(p_pitch) * p_height + 1);
            m_image->bindFixedSizeData(m_buffer.data(), p_width, p_height, p_pitch, p_format,
                                       vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
        }
        if (m_image->getData() != nullptr) {
            p_input.fill(bytes(), m_image->getDataSize());
        }
    }
    ~FuzzImage() { m_image->release(); }
    FuzzImage(const FuzzImage&) = delete;
    FuzzImage& operator=(const FuzzImage&) = delete;

    uint8_t* bytes() { return const_cast<uint8_t*>(static_cast<const uint8_t*>(m_image->getData())); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietPicture s_picture;
    Input input(p_data, p_size);
    const uint8_t formatByte = input.next();
    const vek::PixelFormatEnum format = kFormats[(formatByte & 0x0F) % kFormatCount];
    const vek::PixelFormatEnum packedFormat = (formatByte & 0x80) != 0 ? kFormats[(formatByte >> 4) % kFormatCount]
                                                                         : format;
    const uint32_t width = input.next() % 97;
    const uint32_t height = input.next() % 67;
    const uint32_t pitch = input.next() % 2 == 0 ? 0 : input.next() * 3u;
    const uint32_t previousPitch = input.next() % 2 == 0 ? 0 : input.next() * 3u;
    const uint32_t blockWidth = input.next() % 41;
    const uint32_t blockHeight = input.next() % 41;
    const uint8_t sizes = input.next();
    // Mostly the image's own size; sometimes a little off.
    const uint32_t diffmapWidth = (sizes & 3) == 3 ? width + (sizes >> 4) % 3 : width;
    const uint32_t diffmapHeight = (sizes & 12) == 12 ? height + (sizes >> 6) : height;
    const uint32_t packedWidth = input.next();
    const uint32_t packedHeight = input.next();
    const uint32_t packedPitch = input.next() % 2 == 0 ? 0 : input.next() * 5u;

    FuzzImage current(format, width, height, pitch, input);
    FuzzImage previous(format, width, height, previousPitch, input);

    // Found between two frames: packing and drawing over the previous
    // frame gives the current one.
    // Rows that share bytes (a pitch below the row) cannot all be restored.
    const uint32_t rowBytes = current.m_image->getBitsPerPixel() * width / 8;
    const bool separateRows = current.m_image->getPitch() >= rowBytes && previous.m_image->getPitch() >= rowBytes;
    vek::IDiffmap* found = current.m_image->extractDiffmap(nullptr, previous.m_image, blockWidth, blockHeight);
    if (found != nullptr) {
        vek::IImage* packed = current.m_image->extractPackedBlocks(found);
        if (packed != nullptr) {
            vek_fuzz::check(previous.m_image->drawPackedBlocks(packed, found) == 1);
            vek_fuzz::check(!separateRows || current.m_image->compare(previous.m_image) == 1);
            packed->release();
        }
        found->release();
    }

    // Any blocks, any packed image.
    vek::IDiffmap* diffmap = vek_createObject<vek::IDiffmap>();
    vek_fuzz::check(diffmap != nullptr);
    if (diffmap->init(diffmapWidth, diffmapHeight, blockWidth, blockHeight, 0)) {
        input.fill(diffmap->getData(), diffmap->getDataSize());
    }
    current.m_image->extractDiffmap(diffmap, previous.m_image, blockWidth + (sizes & 1), blockHeight);
    vek::IImage* packed = current.m_image->extractPackedBlocks(diffmap);
    if (packed != nullptr) {
        previous.m_image->drawPackedBlocks(packed, diffmap);
        packed->release();
    }
    FuzzImage other(packedFormat, packedWidth, packedHeight, packedPitch, input);
    current.m_image->drawPackedBlocks(other.m_image, diffmap);
    diffmap->release();
    return 0;
}
