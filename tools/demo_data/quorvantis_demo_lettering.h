// Text on the demo pictures: Liberation Sans Bold (the framework's built-in
// copy, so that every machine draws the same pixels) through the system
// module's font faces, and the game's lettering atlas drawn with it.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LETTERING_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LETTERING_H

#include "tools/demo_data/quorvantis_demo_canvas.h"
#include "vek_common/system/vek_font_face.h"

#include <string>

namespace quorvantis::demo {

// The family the pictures are lettered in.
inline constexpr const char* kLetteringFamily = "VEK Built-in: Liberation Sans";
// The pixel size of the atlas glyphs (capitals about 36 pixels high) and
// the atlas row of their baseline within a cell.
inline constexpr float kAtlasGlyphSize = 50.0f;
inline constexpr int32_t kAtlasBaseline = 46;
// The widest glyph drawn into a 40-pixel cell; wider ones are narrowed.
inline constexpr uint32_t kAtlasGlyphMaxWidth = 38;

class Lettering {
public:
    // Opens the bold face; isOpen tells whether that worked.
    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    bool isOpen() const { return m_face != nullptr; }

    // The pen advance of the text at the pixel size.
    float measure(const std::string& p_text, float p_size);
    // The text with its baseline at p_baseline, starting at p_x; false when
    // a glyph cannot be drawn.
    bool draw(Canvas& p_canvas, float p_x, float p_baseline, const std::string& p_text, float p_size,
              const Color& p_color);
    // Centred on p_centerX.
    bool drawCentered(Canvas& p_canvas, float p_centerX, float p_baseline, const std::string& p_text, float p_size,
                      const Color& p_color);

    // The lettering atlas of the game's interface: codes 0x20 to 0x5F in
    // every band, each glyph centred in its cell on the baseline, in the
    // band's text colour over transparency.
    bool drawAtlas(Canvas& p_canvas);

private:
    bool setSize(float p_size);
    // One glyph: its coverage drawn with the pen at (p_x, p_baseline),
    // clipped to the rectangle; p_maxWidth > 0 narrows wider glyphs to it and
    // centres the glyph on p_x instead. The advance in p_advance.
    bool drawGlyph(Canvas& p_canvas, uint32_t p_code, float p_x, float p_baseline, const Color& p_color,
                   uint32_t p_maxWidth, const int32_t p_clip[4], float& p_advance);

    vek::FontFace m_face = nullptr;
    float m_size = 0.0f;
};

}  // namespace quorvantis::demo

#endif
