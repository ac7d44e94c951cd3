// PNG, JPEG and QOI decode and encode of a 1024 x 1024 RGBA picture through
// the registry's image import and export, next to stb and qoi called
// directly on the same bytes.
#include <benchmark/benchmark.h>
#include <qoi.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vek_bench_picture_setup.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_picture/vek_picture_initialize.h"

namespace {

// Times decoding and encoding of one generated picture, with the format picked by the benchmark
// argument: 0 is png, 1 is jpg, 2 is qoi. The decode pair makes a compressed file with stb or qoi
// outside the timed loop, and both sides then read such a file, so they work on equal input. The
// encode pair starts from the raw pixels, held in an image object or in the shared vector. Results
// are given back within the iteration, so that cost is part of the time.
constexpr uint32_t kSide = 1024;

// Smooth gradients with grain, flat areas, blocks of noise and a soft
// translucent disc.
const std::vector<unsigned char>& picture()
{
    // Built on the first call and kept for the rest of the run, so the benchmarks share the same
    // bytes. The fixed seed makes the picture equal from run to run.
    static const std::vector<unsigned char> pixels = [] {
        std::vector<unsigned char> result(size_t(kSide) * kSide * 4);
        uint32_t seed = 2026;
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                seed = seed * 1664525u + 1013904223u;
                unsigned char* pixel = &result[(size_t(y) * kSide + x) * 4];
                const uint32_t grain = (seed >> 29) & 3;
                if ((x / 128 + y / 128) % 5 == 0) {
                    pixel[0] = uint8_t(seed >> 24);
                    pixel[1] = uint8_t(seed >> 16);
                    pixel[2] = uint8_t(seed >> 8);
                } else if ((x / 64) % 7 == 3 && (y / 96) % 3 == 1) {
                    pixel[0] = 40;
                    pixel[1] = 90;
                    pixel[2] = 160;
                } else {
                    // The cast keeps the low 8 bits, so a sum past 255 wraps: at x = 1023 with
                    // grain 3, 255 + 3 is stored as 2.
                    pixel[0] = uint8_t(x / 4 + grain);
                    pixel[1] = uint8_t(y / 4 + grain);
                    pixel[2] = uint8_t((x + y) / 8 + grain);
                }
                const int dx = int(x) - 600;
                const int dy = int(y) - 400;
                const int distance = dx * dx + dy * dy;
                // Squared distances are compared, so no root is needed. Alpha runs from 128 at the
                // centre (600, 400) to 128 + 39999 / 320 = 252 just inside radius 200, then jumps
                // to 255.
                pixel[3] = distance < 200 * 200 ? uint8_t(128 + distance / 320) : 255;
            }
        }
        return result;
    }();
    return pixels;
}

vek::IImage* pictureImage()
{
    vek_bench::setUpPicture();
    vek::IImage* image = vek_createObject<vek::IImage>();
    image->init(kSide, kSide, kSide * 4, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB,
                vek::VEK_PIXEL_FORMAT_NONE, 0);
    // init was given a pitch of kSide * 4, so the rows are packed and one copy of 1024 * 1024 * 4
    // = 4194304 bytes fills them all. A wider pitch would need a copy row by row.
    std::memcpy(const_cast<void*>(image->getData()), picture().data(), picture().size());
    return image;
}

// stb may hand over one file in several pieces, so each piece goes at the end of the vector behind
// p_context.
void appendBytes(void* p_context, void* p_data, int p_size)
{
    std::vector<unsigned char>* bytes = static_cast<std::vector<unsigned char>*>(p_context);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(p_data), static_cast<unsigned char*>(p_data) + p_size);
}

std::vector<unsigned char> stbFile(bool p_jpeg)
{
    std::vector<unsigned char> bytes;
    if (p_jpeg) {
        stbi_write_jpg_to_func(&appendBytes, &bytes, kSide, kSide, 4, picture().data(), 80);
    } else {
        stbi_write_png_to_func(&appendBytes, &bytes, kSide, kSide, 4, picture().data(), kSide * 4);
    }
    return bytes;
}

std::vector<unsigned char> qoiFile()
{
    qoi_desc description = {kSide, kSide, 4, QOI_LINEAR};
    int size = 0;
    // qoi_encode returns a malloc'd buffer and writes its length to size, so the bytes are copied
    // into the vector before the buffer is freed.
    void* encoded = qoi_encode(picture().data(), &description, &size);
    std::vector<unsigned char> bytes(static_cast<unsigned char*>(encoded), static_cast<unsigned char*>(encoded) + size);
    std::free(encoded);
    return bytes;
}

// The benchmark argument indexes this table, so its order must match the tests for 1 and 2 in
// fileOf and the library benchmarks.
const char* const kFormats[] = {"png", "jpg", "qoi"};

std::vector<unsigned char> fileOf(int64_t p_format)
{
    return p_format == 2 ? qoiFile() : stbFile(p_format == 1);
}

void decodeOurs(benchmark::State& p_state)
{
    vek_bench::setUpPicture();
    const std::vector<unsigned char> file = fileOf(p_state.range(0));
    vek::Array<unsigned char> data;
    data.pushBack(file.data(), file.size());
    const vek::String format(kFormats[p_state.range(0)]);
    for (auto _ : p_state) {
        vek::IObject* image = vek_importFromData(VEK_IMAGE_CLASS_GUID, vek::VEK_VARIABLE_NONE, data, format, nullptr);
        benchmark::DoNotOptimize(image);
        image->release();
    }
    p_state.SetLabel(kFormats[p_state.range(0)]);
}

void decodeLibrary(benchmark::State& p_state)
{
    const std::vector<unsigned char> file = fileOf(p_state.range(0));
    for (auto _ : p_state) {
        void* pixels = nullptr;
        if (p_state.range(0) == 2) {
            qoi_desc description = {};
            pixels = qoi_decode(file.data(), int(file.size()), &description, 0);
        } else {
            int width = 0;
            int height = 0;
            int channels = 0;
            // The final 0 keeps the file's own channel count, so a jpg gives 3 bytes per pixel and
            // a png 4.
            pixels = stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 0);
        }
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    p_state.SetLabel(kFormats[p_state.range(0)]);
}

void encodeOurs(benchmark::State& p_state)
{
    vek::IImage* image = pictureImage();
    const vek::String format(kFormats[p_state.range(0)]);
    for (auto _ : p_state) {
        // Made anew in each pass, so no export reuses the storage of an earlier one.
        vek::Array<unsigned char> data;
        const bool_t saved = vek_exportToData(VEK_IMAGE_CLASS_GUID, image, data, format, nullptr);
        benchmark::DoNotOptimize(saved);
        benchmark::DoNotOptimize(data.m_data);
    }
    image->release();
    p_state.SetLabel(kFormats[p_state.range(0)]);
}

void encodeLibrary(benchmark::State& p_state)
{
    // Builds the pixels before timing starts; otherwise the first pass could pay for them.
    picture();
    for (auto _ : p_state) {
        if (p_state.range(0) == 2) {
            qoi_desc description = {kSide, kSide, 4, QOI_LINEAR};
            int size = 0;
            void* encoded = qoi_encode(picture().data(), &description, &size);
            benchmark::DoNotOptimize(encoded);
            std::free(encoded);
        } else {
            std::vector<unsigned char> bytes = stbFile(p_state.range(0) == 1);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    p_state.SetLabel(kFormats[p_state.range(0)]);
}

}  // namespace

// DenseRange(0, 2) runs the arguments 0, 1 and 2, one for each entry of kFormats.
BENCHMARK(decodeOurs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeLibrary)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeOurs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeLibrary)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
