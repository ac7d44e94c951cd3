// What the frame codec tests make again and again: images with known
// pixels, diffmaps with chosen set blocks, frames holding them, codec
// informations, and the JPEG and QOI codec objects with their contexts.
#ifndef VEK_TEST_FRAME_CODECS_H
#define VEK_TEST_FRAME_CODECS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder.h"
#include "vek_picture/frames/vek_qoi_frame_decoder.h"
#include "vek_picture/frames/vek_qoi_frame_encoder.h"
#include "vek_test_owned.h"

namespace vek_test {

typedef std::vector<unsigned char> FrameBytes;

inline unsigned char* frameImageBytes(const vek::IImage* p_image)
{
    return static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
}

inline uint32_t frameBytesPerPixel(vek::PixelFormatEnum p_format)
{
    vek::PixelFormatDescriptor descriptor = {};
    EXPECT_TRUE(vek_getPixelFormatDescriptor(p_format, descriptor));
    return descriptor.m_bitsPerPixel / 8;
}

// The pixels row after row, without the padding at the end of the rows.
inline FrameBytes framePixels(const vek::IImage* p_image)
{
    FrameBytes pixels;
    if (p_image == nullptr || p_image->getData() == nullptr) {
        return pixels;
    }
    const size_t rowBytes = size_t(p_image->getWidth()) * frameBytesPerPixel(p_image->getFormat());
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        const unsigned char* row = frameImageBytes(p_image) + size_t(y) * p_image->getPitch();
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
}

// The byte of channel p_channel of pixel (p_x, p_y).
inline unsigned char framePixel(const vek::IImage* p_image, uint32_t p_x, uint32_t p_y, uint32_t p_channel)
{
    return frameImageBytes(p_image)[size_t(p_y) * p_image->getPitch() +
                                    size_t(p_x) * frameBytesPerPixel(p_image->getFormat()) + p_channel];
}

// A new p_width x p_height image (count 0) in RGB_24 or RGBA_32. Smooth
// gradients, so that JPEG keeps them close; p_seed shifts them. Alpha is
// never 0, so that no pixel looks like the transparent black of an
// unwritten one.
inline vek::IImage* makeFrameImage(uint32_t p_width, uint32_t p_height,
                                   vek::PixelFormatEnum p_format = vek::VEK_PIXEL_FORMAT_RGBA_32, uint32_t p_seed = 0)
{
    vek::IImage* image = vek_createObject<vek::IImage>();
    image->init(p_width, p_height, 0, p_format, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(p_width, image->getWidth());
    const uint32_t channels = frameBytesPerPixel(p_format);
    for (uint32_t y = 0; y < p_height; ++y) {
        unsigned char* row = frameImageBytes(image) + size_t(y) * image->getPitch();
        for (uint32_t x = 0; x < p_width; ++x) {
            unsigned char* pixel = row + size_t(x) * channels;
            pixel[0] = static_cast<unsigned char>(40 + (x * 2 + p_seed) % 160);
            pixel[1] = static_cast<unsigned char>(30 + (y * 3 + p_seed) % 180);
            pixel[2] = static_cast<unsigned char>(60 + ((x + y) + p_seed) % 120);
            if (channels == 4) {
                pixel[3] = static_cast<unsigned char>(128 + (x + 2 * y) % 127);
            }
        }
    }
    return image;
}

// A new diffmap (count 0) over a p_width x p_height image in blocks of
// p_blockWidth x p_blockHeight, with the blocks (column, row) of p_setBlocks set.
inline vek::IDiffmap* makeFrameDiffmap(uint32_t p_width, uint32_t p_height, uint32_t p_blockWidth,
                                       uint32_t p_blockHeight,
                                       std::initializer_list<std::pair<uint32_t, uint32_t>> p_setBlocks = {})
{
    vek::IDiffmap* diffmap = vek_createObject<vek::IDiffmap>();
    EXPECT_TRUE(diffmap->init(p_width, p_height, p_blockWidth, p_blockHeight, 0));
    for (const std::pair<uint32_t, uint32_t>& block : p_setBlocks) {
        diffmap->getData()[block.second * diffmap->getHBlocks() + block.first] = 1;
    }
    return diffmap;
}

// A new frame (count 0) of the image's size holding p_image and p_diffmap
// (each may be null).
inline vek::IUnpackedFrameData* makeFrame(vek::IImage* p_image, vek::IDiffmap* p_diffmap = nullptr)
{
    vek::IUnpackedFrameData* frame = vek_createObject<vek::IUnpackedFrameData>();
    vek::UnpackedFrameDataReserved* part = frame->getUnpackedFrameDataReserved();
    if (p_image != nullptr) {
        part->setWidth(p_image->getWidth());
        part->setHeight(p_image->getHeight());
    }
    part->setSystemMemory(p_image);
    part->setDiffmap(p_diffmap);
    return frame;
}

// A codec information agreeing p_codecName, packed blocks or not, and
// p_compressions in that order.
inline vek::FrameCodecInfo makeFrameCodecInfo(const char* p_codecName, bool p_packedBlocks,
                                              std::initializer_list<vek::CompressionTypeEnum> p_compressions = {})
{
    vek::FrameCodecInfo info;
    info.m_codecName = vek::String(p_codecName);
    info.m_packedBlocks = p_packedBlocks ? 1 : 0;
    for (vek::CompressionTypeEnum compression : p_compressions) {
        info.m_compressions.pushBack(compression);
    }
    return info;
}

// One codec's encoder and decoder with the same codec information, and a
// context of each; everything released at the end.
class FrameCodecPair {
public:
    // p_jpeg: the JPEG codec, else QOI.
    FrameCodecPair(bool p_jpeg, const vek::FrameCodecInfo& p_codecInfo)
        : m_encoder(p_jpeg ? static_cast<vek::IFrameEncoder*>(new vek::JpegFrameEncoder())
                           : static_cast<vek::IFrameEncoder*>(new vek::QoiFrameEncoder())),
          m_decoder(p_jpeg ? static_cast<vek::IFrameDecoder*>(new vek::JpegFrameDecoder())
                           : static_cast<vek::IFrameDecoder*>(new vek::QoiFrameDecoder()))
    {
        EXPECT_TRUE(m_encoder->setCodecInfo(p_codecInfo));
        EXPECT_TRUE(m_decoder->setCodecInfo(p_codecInfo));
        m_encoderContext.reset(m_encoder->createContext());
        m_decoderContext.reset(m_decoder->createContext());
    }

    vek::IPackedFrameData* encode(vek::IUnpackedFrameData* p_frame) { return m_encoderContext->encode(p_frame); }
    vek::IUnpackedFrameData* decode(vek::IPackedFrameData* p_packed) { return m_decoderContext->decode(p_packed); }

    // Declared first, released last: the contexts hold them.
    Owned<vek::IFrameEncoder> m_encoder;
    Owned<vek::IFrameDecoder> m_decoder;
    Owned<vek::IFrameEncoderContext> m_encoderContext;
    Owned<vek::IFrameDecoderContext> m_decoderContext;
};

}  // namespace vek_test

#endif
