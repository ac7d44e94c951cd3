// The QOI loader's one-pass decode against the qoi library's decode behind
// the op walk, on the same files: pixels, refusals and their warnings.
#include <gtest/gtest.h>

#include <qoi.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/formats/vek_qoi_decode.h"
#include "vek_picture/formats/vek_test_image_files.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_qoi_decode {

using namespace vek;
using namespace vek_test;

using Bytes = std::vector<uint8_t>;

const char* const kTruncatedLine = "Unable to load image from data with error:truncated QOI data";
const char* const kRefusedLine = "Unable to load image from data\n";

// The library's pixels of an image of the pattern (alpha varies when 4).
Bytes encoded(uint32_t p_width, uint32_t p_height, uint32_t p_channels, uint32_t p_flatEvery)
{
    Bytes pixels(size_t(p_width) * p_height * p_channels);
    for (size_t index = 0; index < pixels.size(); ++index) {
        const size_t pixel = index / p_channels;
        pixels[index] = p_flatEvery != 0 && (pixel / p_flatEvery) % 2 == 0 ? 77 : uint8_t(pixel * 7 + index * 13);
    }
    qoi_desc description = {p_width, p_height, static_cast<unsigned char>(p_channels), QOI_SRGB};
    int size = 0;
    void* bytes = qoi_encode(pixels.data(), &description, &size);
    EXPECT_NE(nullptr, bytes);
    Bytes file(static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
    std::free(bytes);
    return file;
}

// A file of the header fields, the ops and (unless p_marker is false) the
// end marker.
Bytes crafted(uint32_t p_width, uint32_t p_height, uint8_t p_channels, uint8_t p_colorSpace, const Bytes& p_ops,
              bool p_marker = true)
{
    Bytes file = {'q', 'o', 'i', 'f'};
    for (uint32_t value : {p_width, p_height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            file.push_back(uint8_t(value >> shift));
        }
    }
    file.push_back(p_channels);
    file.push_back(p_colorSpace);
    file.insert(file.end(), p_ops.begin(), p_ops.end());
    if (p_marker) {
        file.insert(file.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    }
    return file;
}

// Loads the file through the registry and compares with the general path:
// the op walk, then the library's decode.
// True when both decoded the file.
bool expectSameAsLibrary(const PictureSetup& p_setup, const Bytes& p_file, const std::string& p_label)
{
    SCOPED_TRACE(p_label);
    const bool walked = p_file.size() >= QOI_HEADER_BYTES && std::memcmp(p_file.data(), "qoif", 4) == 0 &&
                        qoiOpsCodeEveryPixel(p_file.data(), p_file.size());
    const bool truncated = p_file.size() >= QOI_HEADER_BYTES && std::memcmp(p_file.data(), "qoif", 4) == 0 &&
                           !walked;
    qoi_desc description = {};
    void* pixels = walked ? qoi_decode(p_file.data(), int(p_file.size()), &description, 0) : nullptr;

    // The log folds repeated lines: a line of the case's own comes first.
    VEK_LOG_WARN("QOI case %s", p_label.c_str());
    const size_t before = p_setup.logText().size();
    IImage* image = importData(p_file, "qoi");
    const std::string logged = p_setup.logText().substr(before);
    if (pixels == nullptr) {
        EXPECT_EQ(nullptr, image);
        EXPECT_EQ(truncated, logged.find(kTruncatedLine) != std::string::npos) << logged;
        EXPECT_EQ(!truncated, logged.find(kRefusedLine) != std::string::npos) << logged;
    } else if (image == nullptr) {
        ADD_FAILURE() << "refused a file the library decodes: " << logged;
    } else {
        EXPECT_EQ(std::string(), logged);
        EXPECT_EQ(description.width, image->getWidth());
        EXPECT_EQ(description.height, image->getHeight());
        EXPECT_EQ(description.channels == 3 ? VEK_PIXEL_FORMAT_RGB_24 : VEK_PIXEL_FORMAT_RGBA_32,
                  image->getFormat());
        const size_t size = size_t(description.width) * description.height * description.channels;
        const uint8_t* begin = static_cast<const uint8_t*>(pixels);
        EXPECT_EQ(Bytes(begin, begin + size), packedRows(image));
    }
    const bool decoded = image != nullptr && pixels != nullptr;
    if (image != nullptr) {
        image->release();
    }
    std::free(pixels);
    return decoded;
}

struct Case {
    const char* m_label;
    Bytes m_file;
    bool m_decodes;
};

TEST(QoiDecode, CraftedFilesDecodeAndFailAsTheLibraryPath)
{
    PictureSetup setup;
    const Bytes rgba = encoded(7, 5, 4, 3);
    Bytes badMarker = rgba;
    badMarker.back() = 2;
    Bytes longer = rgba;
    longer.push_back(0x55);
    const Bytes cutOps = crafted(7, 5, 4, 0, Bytes(rgba.begin() + 14, rgba.end() - 12));
    const Case cases[] = {
        {"rgb odd width", encoded(13, 3, 3, 0), true},
        {"rgba with runs", rgba, true},
        {"one pixel", encoded(1, 1, 4, 0), true},
        {"runs over rows", encoded(5, 40, 3, 70), true},
        {"bytes after the marker", longer, true},
        {"marker changed", badMarker, false},
        {"file cut", Bytes(rgba.begin(), rgba.end() - 3), false},
        {"ops end before the pixels", cutOps, false},
        // A run past the last pixel, and one carrying over three rows.
        {"run past the end", crafted(2, 1, 3, 0, {0xFE, 1, 2, 3, 0xFD}), true},
        {"run over rows", crafted(3, 3, 4, 1, {0xFF, 9, 8, 7, 6, 0xC6, 0x7F}), true},
        // Differences and luma wrap around; index ops read earlier pixels.
        {"wrapping ops", crafted(3, 2, 4, 0, {0x40, 0x80, 0x00, 0xBF, 0xFF, 0x00, 0x35, 0x3F}), true},
        // A first run puts the starting pixel in the index.
        {"index of a first run", crafted(2, 1, 4, 0, {0xC0, 0x35}), true},
        // An op started before the marker reading into it, and one after.
        {"op into the marker", crafted(1, 1, 4, 0, {0xFF, 1}), false},
        {"ops over the marker", crafted(2, 1, 3, 0, {0xFE, 1, 2, 3}), false},
        {"no marker", crafted(2, 1, 3, 0, {0xFE, 1, 2, 3, 0xC0}, false), false},
        {"width 0", crafted(0, 4, 4, 0, {}), false},
        {"height 0 with ops", crafted(4, 0, 3, 0, {0xC0}), false},
        {"channels 5", crafted(1, 1, 5, 0, {0xC0}), false},
        {"channels 2", crafted(1, 1, 2, 0, {0xC0}), false},
        {"colour space 2", crafted(1, 1, 3, 2, {0xC0}), false},
        {"400 million pixels", crafted(20000, 20000, 4, 0, {0xFD, 0xFD}), false},
        {"more pixels than ops code", crafted(1000, 1000, 4, 0, Bytes(100, 0xFD)), false},
        {"exactly 62 a byte", crafted(62, 2, 3, 0, {0xFD, 0xFD}), true},
        {"header only", crafted(1, 1, 3, 0, {}, false), false},
        {"short of the marker", Bytes(rgba.begin(), rgba.begin() + 20), false},
        {"not qoi", Bytes{'q', 'o', 'i', 'x', 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.m_decodes, expectSameAsLibrary(setup, test.m_file, test.m_label)) << test.m_label;
    }
}

// Random damage to saved files: every result matches the library path.
TEST(QoiDecode, DamagedFilesMatchTheLibraryPath)
{
    PictureSetup setup;
    uint32_t seed = 119;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const Bytes sources[] = {encoded(9, 7, 4, 5), encoded(16, 4, 3, 0), encoded(3, 20, 4, 11)};
    int decoded = 0;
    for (int round = 0; round < 300; ++round) {
        Bytes file = sources[round % 3];
        const uint32_t changes = 1 + next() % 3;
        for (uint32_t change = 0; change < changes; ++change) {
            // Bytes of the ops, sometimes the header or the length.
            const uint32_t kind = next() % 8;
            if (kind == 0 && file.size() > 22) {
                file.resize(file.size() - 1 - next() % 8);
            } else if (kind == 1) {
                file[4 + next() % 10] = uint8_t(next());
            } else if (file.size() > 22) {
                file[14 + next() % (file.size() - 14)] = uint8_t(next());
            }
        }
        decoded += expectSameAsLibrary(setup, file, "round " + std::to_string(round)) ? 1 : 0;
    }
    // Both outcomes are well represented.
    EXPECT_GT(decoded, 30);
    EXPECT_LT(decoded, 270);
}

}  // namespace test_qoi_decode
