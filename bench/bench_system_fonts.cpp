// Glyph bitmaps at 16 pixels, margin 1, for the 52 Latin letters of
// Liberation Sans: convertGlyphToBitmap next to FreeType's own load and
// render plus a copy of the bitmap into a zeroed buffer with the margin.
#include "vek_bench_picture_setup.h"
#include "vek_common/system/vek_glyph_bitmap_info.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_system/fonts/vek_system_fonts.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Times the making of one glyph bitmap with a margin, through the vek font functions and through
// FreeType directly. Both benchmarks walk the same list from letters and report glyphs per second,
// and both allocate and free each bitmap inside the timed loop. kMargin is the border in pixels on
// each side, used by both so that the bitmaps are comparable.
const uint32_t kMargin = 1;

void setUpFonts()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    // Set before the work, which is fine because a failure below ends the process and never comes
    // back for a second try.
    s_done = true;
    vek_bench::setUpPicture();
    if (!initializeFreeType()) {
        std::fprintf(stderr, "FreeType initialisation failed\n");
        std::exit(1);
    }
}

std::vector<uint32_t> letters()
{
    std::vector<uint32_t> codes;
    for (uint32_t code = 'A'; code <= 'Z'; ++code) {
        codes.push_back(code);
        // Lower case lies 32 above upper case in ASCII, 'A' being 65 and 'a' 97, so the list runs
        // A, a, B, b and so on to 52 codes.
        codes.push_back(code + 32);
    }
    return codes;
}

void BM_ConvertGlyphToBitmap(benchmark::State& p_state)
{
    setUpFonts();
    vek::FontDescription description;
    description.family = "VEK Built-in: Liberation Sans";
    vek::FontFace face = vek::extern_createFontFaceFromDescription(description);
    if (face == nullptr || !vek::extern_setFontSize(face, 16.0f)) {
        p_state.SkipWithError("no face");
        return;
    }
    const std::vector<uint32_t> codes = letters();
    for (auto _ : p_state) {
        for (uint32_t code : codes) {
            vek::GlyphBitmapInfo* glyph = vek::extern_convertGlyphToBitmap(face, code, kMargin);
            benchmark::DoNotOptimize(glyph->m_bitmap);
            // The caller has to release each glyph, so this is timed like the free in the FreeType
            // loop.
            glyph->release();
        }
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(codes.size()));
    vek::extern_deleteFontFace(face);
}
BENCHMARK(BM_ConvertGlyphToBitmap);

void BM_FreeTypeLoadAndCopy(benchmark::State& p_state)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, 16) != 0) {
        p_state.SkipWithError("no face");
        return;
    }
    const std::vector<uint32_t> codes = letters();
    for (auto _ : p_state) {
        for (uint32_t code : codes) {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT | FT_LOAD_COLOR);
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            // A 10 by 12 bitmap gets a buffer of 12 by 14, 168 bytes, and its first row starts at
            // 1 * 12 + 1 = 13.
            uint32_t width = bitmap.width + 2 * kMargin;
            uint32_t height = bitmap.rows + 2 * kMargin;
            unsigned char* pixels = static_cast<unsigned char*>(std::calloc(size_t(width) * height, 1));
            for (uint32_t y = 0; y < bitmap.rows; ++y) {
                // Rows are copied one at a time because the source advances by pitch, which may
                // include padding, and the target by width. The next FT_Load_Glyph reuses the
                // glyph slot, so the copy has to be made before it.
                std::memcpy(pixels + size_t(y + kMargin) * width + kMargin, bitmap.buffer + size_t(y) * bitmap.pitch,
                            bitmap.width);
            }
            benchmark::DoNotOptimize(pixels);
            std::free(pixels);
        }
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * int64_t(codes.size()));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeLoadAndCopy);

}  // namespace
