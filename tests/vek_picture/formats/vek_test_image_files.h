// Helpers of the image format tests: images with a known pattern, the
// registry's four calls for the Image class and the paths of the outside
// tools (ImageMagick, qoiconv).
#ifndef VEK_TEST_IMAGE_FILES_H
#define VEK_TEST_IMAGE_FILES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

inline const char* const kConvert = "/usr/bin/convert";
inline const char* const kQoiconv = "/usr/bin/qoiconv";

// A picture whose bytes differ from pixel to pixel and row to row, smooth
// (without wrapping) up to 16 x 8 pixels of 4 bytes.
inline uint8_t patternByte(uint32_t p_x, uint32_t p_y, uint32_t p_byte)
{
    return uint8_t(p_x * 10 + p_y * 8 + p_byte * 16 + 3);
}

// A new image (count 0) of the format, every byte of its rows from the
// pattern and any padding set to 0xEE.
inline vek::IImage* makeImage(vek::PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, uint32_t p_pitch = 0)
{
    vek::IImage* image = vek_createObject<vek::IImage>();
    EXPECT_NE(image, nullptr);
    image->init(p_width, p_height, p_pitch, p_format, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    uint8_t* data = const_cast<uint8_t*>(static_cast<const uint8_t*>(image->getData()));
    EXPECT_NE(data, nullptr);
    const uint32_t rowBytes = p_width * image->getBitsPerPixel() / 8;
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < image->getPitch(); ++x) {
            data[size_t(y) * image->getPitch() + x] = x < rowBytes ? patternByte(x / (image->getBitsPerPixel() / 8), y, x % (image->getBitsPerPixel() / 8)) : 0xEE;
        }
    }
    return image;
}

// The image's rows without padding.
inline std::vector<uint8_t> packedRows(const vek::IImage* p_image)
{
    std::vector<uint8_t> rows;
    const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
    const size_t rowBytes = size_t(p_image->getWidth()) * p_image->getBitsPerPixel() / 8;
    for (uint32_t y = 0; y < p_image->getHeight() && data != nullptr; ++y) {
        rows.insert(rows.end(), data + size_t(y) * p_image->getPitch(), data + size_t(y) * p_image->getPitch() + rowBytes);
    }
    return rows;
}

// The registry's four calls under the Image class GUID.
inline vek::IImage* importData(const std::vector<uint8_t>& p_bytes, const char* p_format,
                               vek::IDataFormatInfo* p_info = nullptr)
{
    vek::IObject* object = vek_importFromData(VEK_IMAGE_CLASS_GUID, vek::VEK_VARIABLE_NONE, toArray(p_bytes),
                                              vek::String(p_format), p_info);
    vek::IImage* image = dynamic_cast<vek::IImage*>(object);
    EXPECT_TRUE(object == nullptr || image != nullptr);
    return image;
}

inline vek::IImage* importFile(const std::string& p_path, const char* p_format)
{
    vek::IObject* object = vek_importFromFile(VEK_IMAGE_CLASS_GUID, vek::VEK_VARIABLE_NONE,
                                              vek::String(p_path.c_str()), vek::String(p_format), nullptr);
    vek::IImage* image = dynamic_cast<vek::IImage*>(object);
    EXPECT_TRUE(object == nullptr || image != nullptr);
    return image;
}

inline bool exportData(vek::IObject* p_image, std::vector<uint8_t>& p_bytes, const char* p_format,
                       const vek::IDataFormatInfo* p_info = nullptr)
{
    vek::Array<unsigned char> array = toArray(p_bytes);
    const bool saved = vek_exportToData(VEK_IMAGE_CLASS_GUID, p_image, array, vek::String(p_format), p_info);
    p_bytes = toVector(array);
    return saved;
}

inline bool exportFile(vek::IObject* p_image, const std::string& p_path, const char* p_format,
                       const vek::IDataFormatInfo* p_info = nullptr)
{
    return vek_exportToFile(VEK_IMAGE_CLASS_GUID, p_image, vek::String(p_path.c_str()), vek::String(p_format),
                            p_info);
}

}  // namespace vek_test

#endif
