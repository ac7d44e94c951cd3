// The converters: where they place the planes from the record's sizes,
// alignments and strides, bottom-up rows, the bytes they leave alone, and
// the bytes per pixel they refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_picture/yuv/vek_yuv420_converters.h"

namespace test_yuv_converters {

using namespace vek;

namespace {

typedef std::vector<uint8_t> Bytes;
typedef void (*ToYUV)(const RGBToYUVParameters&);
typedef void (*ToRGB)(const YUVToRGBParameters&);

const uint8_t kUntouched = 0xEE;

// BT.601 limited red: Y 81, U 90, V 240.
Bytes redPixels(uint32_t p_width, uint32_t p_height, uint32_t p_bytesPerPixel)
{
    Bytes rgb(size_t(p_width) * p_height * p_bytesPerPixel, 0);
    for (size_t at = 0; at < rgb.size(); at += p_bytesPerPixel) {
        rgb[at] = 255;
    }
    return rgb;
}

RGBToYUVParameters toYUVRecord(uint32_t p_width, uint32_t p_height, const Bytes& p_rgb, uint32_t p_bytesPerPixel,
                               Bytes& p_yuv)
{
    RGBToYUVParameters parameters = {};
    parameters.m_width = p_width;
    parameters.m_height = p_height;
    parameters.m_source = p_rgb.data();
    parameters.m_sourceBytesPerPixel = p_bytesPerPixel;
    parameters.m_yPlane = p_yuv.data();
    parameters.m_colorSpaceIndex = 2;
    return parameters;
}

// The bytes of p_yuv at p_offset + row x p_stride + column x p_step for the
// given rows and columns all equal p_value; returns the first that does not.
std::string checkPlane(const Bytes& p_yuv, size_t p_offset, size_t p_stride, size_t p_step, uint32_t p_columns,
                       uint32_t p_rows, uint8_t p_value)
{
    for (uint32_t row = 0; row < p_rows; ++row) {
        for (uint32_t column = 0; column < p_columns; ++column) {
            const size_t at = p_offset + row * p_stride + column * p_step;
            if (at >= p_yuv.size() || p_yuv[at] != p_value) {
                return "byte " + std::to_string(at) + " (row " + std::to_string(row) + ", column " +
                       std::to_string(column) + ")";
            }
        }
    }
    return "";
}

size_t countUntouched(const Bytes& p_bytes)
{
    size_t count = 0;
    for (uint8_t byte : p_bytes) {
        count += byte == kUntouched ? 1 : 0;
    }
    return count;
}

}  // namespace

// Width 10, height 6, every optional field 0: aligned width 16, Y stride 16,
// planar chroma stride 8, Y size 96, chroma size 24.
TEST(YuvConverters, DefaultPlacement)
{
    struct Case {
        const char* m_name;
        ToYUV m_convert;
        size_t m_u;
        size_t m_v;
        size_t m_chromaStride;
        size_t m_step;
    };
    const Case cases[] = {{"I420", &convertRGBToI420, 96, 120, 8, 1},
                          {"YV12", &convertRGBToYV12, 120, 96, 8, 1},
                          {"NV12", &convertRGBToNV12, 96, 97, 16, 2},
                          {"NV21", &convertRGBToNV21, 97, 96, 16, 2}};
    for (const Case& item : cases) {
        for (uint32_t bytesPerPixel : {3u, 4u}) {
            const Bytes rgb = redPixels(10, 6, bytesPerPixel);
            Bytes yuv(200, kUntouched);
            item.m_convert(toYUVRecord(10, 6, rgb, bytesPerPixel, yuv));
            EXPECT_EQ("", checkPlane(yuv, 0, 16, 1, 10, 6, 81)) << item.m_name;
            EXPECT_EQ("", checkPlane(yuv, 10, 16, 1, 6, 6, kUntouched)) << item.m_name;
            EXPECT_EQ("", checkPlane(yuv, item.m_u, item.m_chromaStride, item.m_step, 5, 3, 90)) << item.m_name;
            EXPECT_EQ("", checkPlane(yuv, item.m_v, item.m_chromaStride, item.m_step, 5, 3, 240)) << item.m_name;
            // 60 Y bytes and 15 of each chroma kind.
            EXPECT_EQ(yuv.size() - 90, countUntouched(yuv)) << item.m_name;
        }
    }
}

TEST(YuvConverters, AlignmentsAndStrides)
{
    const Bytes rgb = redPixels(10, 6, 3);
    // Height aligned to 8 and planes to 64: Y size 128, chroma size 32 -> 64.
    Bytes aligned(300, kUntouched);
    RGBToYUVParameters parameters = toYUVRecord(10, 6, rgb, 3, aligned);
    parameters.m_heightAlignment = 8;
    parameters.m_planeAlignment = 64;
    convertRGBToI420(parameters);
    EXPECT_EQ("", checkPlane(aligned, 128, 8, 1, 5, 3, 90));
    EXPECT_EQ("", checkPlane(aligned, 192, 8, 1, 5, 3, 240));
    // Width aligned to 4: Y stride 12, chroma stride 6, Y size 72, chroma 18.
    Bytes narrow(200, kUntouched);
    parameters = toYUVRecord(10, 6, rgb, 3, narrow);
    parameters.m_widthAlignment = 4;
    convertRGBToI420(parameters);
    EXPECT_EQ("", checkPlane(narrow, 0, 12, 1, 10, 6, 81));
    EXPECT_EQ("", checkPlane(narrow, 72, 6, 1, 5, 3, 90));
    EXPECT_EQ("", checkPlane(narrow, 90, 6, 1, 5, 3, 240));
    // Given strides: Y 20, U 12; Y size 120, chroma size 36. NV12 takes the
    // Y stride for its pairs and ignores the U stride.
    Bytes strided(300, kUntouched);
    parameters = toYUVRecord(10, 6, rgb, 3, strided);
    parameters.m_yStride = 20;
    parameters.m_uStride = 12;
    convertRGBToI420(parameters);
    EXPECT_EQ("", checkPlane(strided, 0, 20, 1, 10, 6, 81));
    EXPECT_EQ("", checkPlane(strided, 120, 12, 1, 5, 3, 90));
    EXPECT_EQ("", checkPlane(strided, 156, 12, 1, 5, 3, 240));
    Bytes pairs(300, kUntouched);
    parameters = toYUVRecord(10, 6, rgb, 3, pairs);
    parameters.m_yStride = 20;
    parameters.m_uStride = 12;
    convertRGBToNV12(parameters);
    EXPECT_EQ("", checkPlane(pairs, 120, 20, 2, 5, 3, 90));
    EXPECT_EQ("", checkPlane(pairs, 121, 20, 2, 5, 3, 240));
}

// A given U plane leaves V at its default place, counted from Y; the V
// stride is not read.
TEST(YuvConverters, GivenPlanesAndVStride)
{
    const Bytes rgb = redPixels(10, 6, 4);
    Bytes yuv(200, kUntouched);
    Bytes u(40, kUntouched);
    RGBToYUVParameters parameters = toYUVRecord(10, 6, rgb, 4, yuv);
    parameters.m_uPlane = u.data();
    convertRGBToI420(parameters);
    EXPECT_EQ("", checkPlane(u, 0, 8, 1, 5, 3, 90));
    EXPECT_EQ("", checkPlane(yuv, 96, 8, 1, 8, 3, kUntouched));
    EXPECT_EQ("", checkPlane(yuv, 120, 8, 1, 5, 3, 240));

    Bytes first(200, kUntouched);
    Bytes second(200, kUntouched);
    parameters = toYUVRecord(10, 6, rgb, 4, first);
    parameters.m_vStride = 3;
    convertRGBToYV12(parameters);
    parameters = toYUVRecord(10, 6, rgb, 4, second);
    parameters.m_vStride = 1000;
    convertRGBToYV12(parameters);
    EXPECT_EQ(first, second);
}

// A negative pitch stores the rows bottom-up: image row 0 is the last row
// in memory. Both directions.
TEST(YuvConverters, BottomUpRows)
{
    const uint32_t width = 6;
    Bytes rgb(width * 4 * 3, 0);
    // The highest row in memory red: image row 0.
    for (uint32_t column = 0; column < width; ++column) {
        rgb[3 * width * 3 + column * 3] = 255;
    }
    Bytes yuv(200, kUntouched);
    RGBToYUVParameters parameters = toYUVRecord(width, 4, rgb, 3, yuv);
    parameters.m_sourcePitch = -int32_t(width * 3);
    convertRGBToI420(parameters);
    EXPECT_EQ("", checkPlane(yuv, 0, 16, 1, width, 1, 81));
    EXPECT_EQ("", checkPlane(yuv, 16, 16, 1, width, 3, 16));

    Bytes back(width * 4 * 4, 0);
    YUVToRGBParameters reverse = {};
    reverse.m_width = width;
    reverse.m_height = 4;
    reverse.m_yPlane = yuv.data();
    reverse.m_colorSpaceIndex = 2;
    reverse.m_destination = back.data();
    reverse.m_destinationBytesPerPixel = 4;
    reverse.m_destinationPitch = -int32_t(width * 4);
    convertI420ToRGB(reverse);
    // Image rows 0 and 1 share the chroma of the red and black rows.
    const uint8_t* lastRow = back.data() + 3 * width * 4;
    const uint8_t* firstRow = back.data();
    EXPECT_GT(lastRow[0], firstRow[0]);
    EXPECT_EQ(255, lastRow[3]);
    EXPECT_EQ(255, firstRow[3]);
}

// Odd last rows and columns are left, and so is everything of a picture
// one pixel wide or high.
TEST(YuvConverters, OddEdgesAreLeft)
{
    const Bytes rgb = redPixels(5, 3, 3);
    Bytes yuv(200, kUntouched);
    convertRGBToNV21(toYUVRecord(5, 3, rgb, 3, yuv));
    EXPECT_EQ("", checkPlane(yuv, 0, 16, 1, 4, 2, 81));
    EXPECT_EQ("", checkPlane(yuv, 4, 16, 1, 1, 3, kUntouched));
    EXPECT_EQ("", checkPlane(yuv, 32, 16, 1, 5, 1, kUntouched));
    EXPECT_EQ(yuv.size() - 12, countUntouched(yuv));

    Bytes back(5 * 3 * 4, kUntouched);
    YUVToRGBParameters reverse = {};
    reverse.m_width = 5;
    reverse.m_height = 3;
    reverse.m_yPlane = yuv.data();
    reverse.m_colorSpaceIndex = 2;
    reverse.m_destination = back.data();
    reverse.m_destinationBytesPerPixel = 4;
    convertNV21ToRGB(reverse);
    // 2 rows of 4 pixels written, of 4 bytes each.
    EXPECT_EQ(back.size() - 32, countUntouched(back));
    EXPECT_EQ(kUntouched, back[16]);
    EXPECT_EQ(254, back[0]);

    const Bytes pixels = redPixels(4, 4, 3);
    for (uint32_t width : {1u, 4u}) {
        Bytes thin(64, kUntouched);
        convertRGBToI420(toYUVRecord(width, 5 - width, pixels, 3, thin));
        EXPECT_EQ(thin.size(), countUntouched(thin)) << width;
    }
}

// Only 3 and 4 bytes a pixel are converted.
TEST(YuvConverters, OtherPixelSizesConvertNothing)
{
    const Bytes rgb = redPixels(4, 4, 4);
    for (uint32_t bytesPerPixel : {0u, 1u, 2u, 5u}) {
        Bytes yuv(100, kUntouched);
        convertRGBToNV12(toYUVRecord(4, 4, rgb, bytesPerPixel, yuv));
        EXPECT_EQ(yuv.size(), countUntouched(yuv)) << bytesPerPixel;
        Bytes back(100, kUntouched);
        YUVToRGBParameters reverse = {};
        reverse.m_width = 4;
        reverse.m_height = 4;
        reverse.m_yPlane = rgb.data();
        reverse.m_destination = back.data();
        reverse.m_destinationBytesPerPixel = bytesPerPixel;
        convertI420ToRGB(reverse);
        EXPECT_EQ(back.size(), countUntouched(back)) << bytesPerPixel;
    }
}

}  // namespace test_yuv_converters
