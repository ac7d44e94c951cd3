// The built-in glyphs a GUI item or a view item's cell draws.
#ifndef VEK_COMMON_GUI_VEK_GUI_GLYPH_H
#define VEK_COMMON_GUI_VEK_GUI_GLYPH_H

#include <cstdint>

namespace vek {

enum GuiGlyph : uint32_t {
    VEK_GUI_GLYPH_NONE = 0,
    VEK_GUI_GLYPH_CHECK = 1,
    VEK_GUI_GLYPH_RADIO = 2,
    VEK_GUI_GLYPH_LEFT = 3,
    VEK_GUI_GLYPH_RIGHT = 4,
    VEK_GUI_GLYPH_UP = 5,
    VEK_GUI_GLYPH_DOWN = 6,
    VEK_GUI_GLYPH_MINIMIZE = 7,
    VEK_GUI_GLYPH_MAXIMIZE = 8,
    VEK_GUI_GLYPH_RESTORE = 9,
    VEK_GUI_GLYPH_CLOSE = 10,
    VEK_GUI_GLYPH_HELP = 11,
    VEK_GUI_GLYPH_VISIBLE = 12,
    VEK_GUI_GLYPH_HIDDEN = 13,
    VEK_GUI_GLYPH_LOCKED = 14,
    VEK_GUI_GLYPH_UNLOCKED = 15,
};

}  // namespace vek

#endif
