// Pictures of pixels for the drawing tests of the graphics devices: an RGBA
// picture with a mask of the pixels a comparison looks at, pictures of
// images, a pixel's distance to a segment, the comparison (each channel
// within 2) and, on a mismatch, the actual, expected and difference
// pictures written as PNG files into the folder named by
// VEK_TEST_PIXELS_OUTPUT (else the test's temporary folder), their paths
// printed.
#ifndef VEK_TEST_PIXEL_PICTURES_H
#define VEK_TEST_PIXEL_PICTURES_H

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/picture/vek_i_image.h"

namespace vek_test {

inline uint8_t pixelByte(float p_value)
{
    return uint8_t(std::lround(std::clamp(p_value, 0.0f, 1.0f) * 255.0f));
}

// An RGBA picture of bytes, row after row, with a mask of the pixels a
// comparison looks at (all of them unless the test leaves some out).
class PixelPicture {
public:
    PixelPicture() = default;
    PixelPicture(uint32_t p_width, uint32_t p_height, const vek::ColorRGBA<float>& p_color)
        : m_width(p_width),
          m_height(p_height),
          m_rgba(size_t(p_width) * p_height * 4),
          m_care(size_t(p_width) * p_height, 1)
    {
        fillRect(0, 0, float(p_width), float(p_height), p_color);
    }

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    bool empty() const { return m_rgba.empty(); }

    uint8_t* at(uint32_t p_x, uint32_t p_y) { return &m_rgba[(size_t(p_y) * m_width + p_x) * 4]; }
    const uint8_t* at(uint32_t p_x, uint32_t p_y) const { return &m_rgba[(size_t(p_y) * m_width + p_x) * 4]; }

    void set(uint32_t p_x, uint32_t p_y, const vek::ColorRGBA<float>& p_color)
    {
        uint8_t* pixel = at(p_x, p_y);
        pixel[0] = pixelByte(p_color.r);
        pixel[1] = pixelByte(p_color.g);
        pixel[2] = pixelByte(p_color.b);
        pixel[3] = 255;
    }
    void setBytes(uint32_t p_x, uint32_t p_y, const uint8_t* p_rgba)
    {
        std::copy(p_rgba, p_rgba + 4, at(p_x, p_y));
    }

    // Paints the pixels whose centres lie inside the rectangle.
    void fillRect(float p_x, float p_y, float p_width, float p_height, const vek::ColorRGBA<float>& p_color)
    {
        for (uint32_t y = 0; y < m_height; ++y) {
            for (uint32_t x = 0; x < m_width; ++x) {
                const float cx = float(x) + 0.5f;
                const float cy = float(y) + 0.5f;
                if (cx > p_x && cx < p_x + p_width && cy > p_y && cy < p_y + p_height) {
                    set(x, y, p_color);
                }
            }
        }
    }

    bool cares(uint32_t p_x, uint32_t p_y) const { return m_care[size_t(p_y) * m_width + p_x] != 0; }
    void ignore(uint32_t p_x, uint32_t p_y) { m_care[size_t(p_y) * m_width + p_x] = 0; }

    const std::vector<uint8_t>& bytes() const { return m_rgba; }

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_rgba;
    std::vector<uint8_t> m_care;
};

// The distance from the centre of pixel (p_x, p_y) to the segment p_a to
// p_b (to p_a when the two are the same point).
inline float pixelDistanceToSegment(uint32_t p_x, uint32_t p_y, const vek::Vector2<float>& p_a,
                                    const vek::Vector2<float>& p_b)
{
    const float px = float(p_x) + 0.5f - p_a.x;
    const float py = float(p_y) + 0.5f - p_a.y;
    const float dx = p_b.x - p_a.x;
    const float dy = p_b.y - p_a.y;
    const float length = dx * dx + dy * dy;
    const float t = length > 0.0f ? std::clamp((px * dx + py * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - t * dx, py - t * dy);
}

// The pixels of an RGBA_32 image.
inline PixelPicture pictureOfImage(vek::IImage* p_image)
{
    if (p_image == nullptr) {
        return PixelPicture();
    }
    PixelPicture picture(p_image->getWidth(), p_image->getHeight(), vek::ColorRGBA<float>(0, 0, 0, 0));
    const uint8_t* data = static_cast<const uint8_t*>(p_image->getData());
    for (uint32_t y = 0; y < picture.height(); ++y) {
        for (uint32_t x = 0; x < picture.width(); ++x) {
            picture.setBytes(x, y, data + size_t(y) * p_image->getPitch() + size_t(x) * 4);
        }
    }
    return picture;
}

// Where two pictures differ by more than p_tolerance in a channel, over the
// pixels p_expected cares about; the alpha channel only when p_alpha.
inline std::vector<std::pair<uint32_t, uint32_t>> differingPixels(const PixelPicture& p_actual,
                                                                  const PixelPicture& p_expected, int p_tolerance,
                                                                  bool p_alpha)
{
    std::vector<std::pair<uint32_t, uint32_t>> found;
    for (uint32_t y = 0; y < p_expected.height(); ++y) {
        for (uint32_t x = 0; x < p_expected.width(); ++x) {
            if (!p_expected.cares(x, y)) {
                continue;
            }
            const uint8_t* a = p_actual.at(x, y);
            const uint8_t* e = p_expected.at(x, y);
            for (int channel = 0; channel < (p_alpha ? 4 : 3); ++channel) {
                if (std::abs(int(a[channel]) - int(e[channel])) > p_tolerance) {
                    found.emplace_back(x, y);
                    break;
                }
            }
        }
    }
    return found;
}

// The folder for the pictures of a failed comparison.
inline std::string pixelsOutputFolder()
{
    const char* folder = std::getenv("VEK_TEST_PIXELS_OUTPUT");
    std::string path = folder != nullptr && folder[0] != '\0' ? folder : ::testing::TempDir();
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

inline std::string writePicturePNG(const PixelPicture& p_picture, const std::string& p_name)
{
    const std::string path = pixelsOutputFolder() + p_name + ".png";
    if (stbi_write_png(path.c_str(), int(p_picture.width()), int(p_picture.height()), 4, p_picture.bytes().data(),
                       int(p_picture.width() * 4)) == 0) {
        return "(not written: " + path + ")";
    }
    return path;
}

// Writes the actual picture and the difference (each channel's difference
// times 8, opaque; pixels left out of the comparison in blue) as PNG files;
// their paths.
inline std::string writeFailurePictures(const PixelPicture& p_actual, const PixelPicture& p_expected,
                                        const std::string& p_name)
{
    PixelPicture difference(p_expected.width(), p_expected.height(), vek::ColorRGBA<float>(0, 0, 0, 1));
    for (uint32_t y = 0; y < p_expected.height(); ++y) {
        for (uint32_t x = 0; x < p_expected.width(); ++x) {
            uint8_t* d = difference.at(x, y);
            if (!p_expected.cares(x, y)) {
                d[2] = 128;
                continue;
            }
            for (int channel = 0; channel < 3; ++channel) {
                d[channel] = uint8_t(std::min(255, 8 * std::abs(int(p_actual.at(x, y)[channel]) -
                                                                int(p_expected.at(x, y)[channel]))));
            }
        }
    }
    std::ostringstream paths;
    paths << "\n  actual: " << writePicturePNG(p_actual, p_name + "_actual")
          << "\n  expected: " << writePicturePNG(p_expected, p_name + "_expected")
          << "\n  difference: " << writePicturePNG(difference, p_name + "_difference");
    return paths.str();
}

// Compares p_actual with p_expected (p_source names the read-back); on a
// mismatch the pictures are written and the failure lists a few pixels.
inline ::testing::AssertionResult picturesMatch(const PixelPicture& p_actual, const PixelPicture& p_expected,
                                                const std::string& p_source, bool p_alpha)
{
    if (p_actual.empty()) {
        return ::testing::AssertionFailure() << p_source << ": nothing read back";
    }
    if (p_actual.width() != p_expected.width() || p_actual.height() != p_expected.height()) {
        return ::testing::AssertionFailure() << p_source << ": " << p_actual.width() << "x" << p_actual.height()
                                             << " instead of " << p_expected.width() << "x" << p_expected.height();
    }
    const std::vector<std::pair<uint32_t, uint32_t>> differing = differingPixels(p_actual, p_expected, 2, p_alpha);
    if (differing.empty()) {
        return ::testing::AssertionSuccess();
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "_" + test->name() : "pixels";
    for (char& character : name) {
        if (character == '/') {
            character = '_';
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << p_source << ": " << differing.size() << " pixels differ";
    for (size_t i = 0; i < differing.size() && i < 6; ++i) {
        const uint8_t* a = p_actual.at(differing[i].first, differing[i].second);
        const uint8_t* e = p_expected.at(differing[i].first, differing[i].second);
        char text[120];
        std::snprintf(text, sizeof(text), "\n  (%u, %u): %02X%02X%02X/%02X instead of %02X%02X%02X/%02X",
                      differing[i].first, differing[i].second, a[0], a[1], a[2], a[3], e[0], e[1], e[2], e[3]);
        failure << text;
    }
    failure << writeFailurePictures(p_actual, p_expected, name + "_" + p_source);
    return failure;
}

}  // namespace vek_test

#endif
