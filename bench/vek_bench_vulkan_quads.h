// What the two textured-quad frame benchmarks share: the X display and the
// driver they run on, the window size, the quads (where each one is and which
// of the 8 textures it shows), the texels of the textures, the text drawn
// over them and the timing of a part of the frame.
#ifndef VEK_BENCH_VULKAN_QUADS_H
#define VEK_BENCH_VULKAN_QUADS_H

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vek_test_platform_files.h"

namespace vek_bench {

const uint32_t kQuadWindowWidth = 640;
const uint32_t kQuadWindowHeight = 480;
const uint32_t kQuadTextureCount = 8;
const uint32_t kQuadTextureSize = 64;
const uint32_t kQuadSize = 16;

// The X display named by VEK_BENCH_X_DISPLAY, else DISPLAY; null when neither is set.
inline const char* quadBenchXDisplay()
{
    const char* name = std::getenv("VEK_BENCH_X_DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        name = std::getenv("DISPLAY");
    }
    return name != nullptr && name[0] != '\0' ? name : nullptr;
}

inline const char* quadBenchNoDisplayMessage()
{
    return "no X display: set VEK_BENCH_X_DISPLAY or DISPLAY (e.g. Xvfb :85 -screen 0 960x720x24 -dpi 96)";
}

// Lavapipe unless VK_ICD_FILENAMES already names a driver, and a private
// XDG_RUNTIME_DIR when none is set (the driver's Wayland client complains
// without one). Before the first Vulkan instance.
inline void quadBenchDriverEnvironment()
{
    const char* chosen = std::getenv("VK_ICD_FILENAMES");
    const std::string lavapipe = vek_test::lavapipeIcdFile();
    if ((chosen == nullptr || chosen[0] == '\0') && access(lavapipe.c_str(), R_OK) == 0) {
        setenv("VK_ICD_FILENAMES", lavapipe.c_str(), 1);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] == '\0') {
        const std::string directory = "/tmp/vek_bench_runtime_" + std::to_string(getuid());
        mkdir(directory.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
    }
}

struct QuadPlacement {
    float m_x;
    float m_y;
    uint32_t m_texture;
};

// Quad p_index: a 16 x 16 square inside the window at a reproducible
// scattered place, showing texture p_index % 8.
inline QuadPlacement quadPlacement(uint32_t p_index)
{
    uint32_t state = p_index * 2654435761u + 12345u;
    state ^= state >> 15;
    state *= 2246822519u;
    state ^= state >> 13;
    QuadPlacement placement;
    placement.m_x = static_cast<float>(state % (kQuadWindowWidth - kQuadSize));
    placement.m_y = static_cast<float>((state >> 16) % (kQuadWindowHeight - kQuadSize));
    placement.m_texture = p_index % kQuadTextureCount;
    return placement;
}

// The RGBA texels of texture p_texture, rows top down: a checker of 8 x 8
// cells in two colours of its own, opaque.
inline std::vector<uint8_t> quadTextureTexels(uint32_t p_texture)
{
    std::vector<uint8_t> texels(size_t(kQuadTextureSize) * kQuadTextureSize * 4);
    const uint8_t r = static_cast<uint8_t>(40 + 30 * p_texture);
    const uint8_t g = static_cast<uint8_t>(255 - 25 * p_texture);
    const uint8_t b = static_cast<uint8_t>((p_texture * 97) & 0xFF);
    for (uint32_t y = 0; y < kQuadTextureSize; ++y) {
        for (uint32_t x = 0; x < kQuadTextureSize; ++x) {
            uint8_t* texel = texels.data() + (size_t(y) * kQuadTextureSize + x) * 4;
            const bool dark = ((x / 8) + (y / 8)) % 2 == 1;
            texel[0] = dark ? static_cast<uint8_t>(r / 2) : r;
            texel[1] = dark ? static_cast<uint8_t>(g / 2) : g;
            texel[2] = dark ? static_cast<uint8_t>(b / 2) : b;
            texel[3] = 255;
        }
    }
    return texels;
}

// The text both text benchmarks draw over the quads: 40 lines of 50
// printable characters without spaces (2,000 glyphs) of "Liberation Sans"
// at 14 pixels (10.5 points at 96 dpi), drawn in one colour.
const uint32_t kGlyphLines = 40;
const uint32_t kGlyphsPerLine = 50;
const float kGlyphPoints = 10.5f;
const float kGlyphLineLeft = 8.0f;
const float kGlyphLineHeight = 11.0f;
const char* const kGlyphFontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const float kGlyphInk[4] = {1.0f, 1.0f, 0.9f, 1.0f};

// The characters of line p_line.
inline std::string glyphLineText(uint32_t p_line)
{
    std::string text;
    for (uint32_t i = 0; i < kGlyphsPerLine; ++i) {
        text.push_back(static_cast<char>('!' + (p_line * 7 + i) % 94));
    }
    return text;
}

// The top of line p_line's box.
inline float glyphLineTop(uint32_t p_line)
{
    return 4.0f + kGlyphLineHeight * static_cast<float>(p_line);
}

// Wall time spent in one part of the frames, to report its share.
class QuadSectionTimer {
public:
    void start() { m_started = std::chrono::steady_clock::now(); }
    void stop() { m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count(); }
    double seconds() const { return m_seconds; }

private:
    std::chrono::steady_clock::time_point m_started;
    double m_seconds = 0.0;
};

}  // namespace vek_bench

#endif
