// PNG files written and read through the picture module (which must be
// started), for the tests and the fuzz targets that need image files.
#ifndef VEK_TEST_PNG_FILE_H
#define VEK_TEST_PNG_FILE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/object/vek_registries.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_test_owned.h"

namespace vek_test {

// A p_width x p_height RGBA_32 PNG; pixel (x, y) is p_pixel(x, y) as R, G, B, A.
inline bool writePng(const std::string& p_path, uint32_t p_width, uint32_t p_height,
                     const std::function<uint32_t(uint32_t, uint32_t)>& p_pixel)
{
    Owned<vek::IImage> image(dynamic_cast<vek::IImage*>(
        vek_createObjectFromGUIDAndTypeName(vek::IImage::getClassGUIDStatic(), vek::String())));
    if (image.get() == nullptr) {
        return false;
    }
    image->init(p_width, p_height, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB, vek::PixelFormatEnum(0), 0);
    uint8_t* rows = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            const uint32_t rgba = p_pixel(x, y);
            uint8_t* pixel = rows + size_t(y) * image->getPitch() + size_t(x) * 4;
            pixel[0] = uint8_t(rgba >> 24);
            pixel[1] = uint8_t(rgba >> 16);
            pixel[2] = uint8_t(rgba >> 8);
            pixel[3] = uint8_t(rgba);
        }
    }
    return vek_exportToFile(vek::IImage::getClassGUIDStatic(), image.get(), vek::String(p_path.c_str()),
                            vek::String(), nullptr) != 0;
}

// The pixels of a PNG file as RGBA_32 rows without padding (R, G, B, A);
// false when the file cannot be read as an image.
inline bool readPng(const std::string& p_path, uint32_t& p_width, uint32_t& p_height, std::vector<uint8_t>& p_rgba)
{
    Owned<vek::IImage> file(dynamic_cast<vek::IImage*>(vek_importFromFile(
        vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, vek::String(p_path.c_str()), vek::String(), nullptr)));
    Owned<vek::IImage> image(dynamic_cast<vek::IImage*>(
        vek_createObjectFromGUIDAndTypeName(vek::IImage::getClassGUIDStatic(), vek::String())));
    if (file.get() == nullptr || image.get() == nullptr || file->getWidth() == 0 || file->getHeight() == 0) {
        return false;
    }
    image->init(file->getWidth(), file->getHeight(), 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB,
                vek::PixelFormatEnum(0), 0);
    if (!file->convert(0, 0, 0, image.get(), 0, 0) || image->getData() == nullptr) {
        return false;
    }
    p_width = image->getWidth();
    p_height = image->getHeight();
    p_rgba.resize(size_t(p_width) * p_height * 4);
    const uint8_t* rows = static_cast<const uint8_t*>(image->getData());
    for (uint32_t y = 0; y < p_height; ++y) {
        std::copy(rows + size_t(y) * image->getPitch(), rows + size_t(y) * image->getPitch() + size_t(p_width) * 4,
                  p_rgba.begin() + std::ptrdiff_t(size_t(y) * p_width * 4));
    }
    return true;
}

}  // namespace vek_test

#endif
