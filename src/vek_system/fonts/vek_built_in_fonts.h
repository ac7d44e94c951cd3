// The fonts the program carries inside itself, zlib-compressed, and faces
// opened on their decompressed bytes.
#ifndef VEK_SYSTEM_FONTS_VEK_BUILT_IN_FONTS_H
#define VEK_SYSTEM_FONTS_VEK_BUILT_IN_FONTS_H

#include <cstdint>

struct FT_FaceRec_;

#define VEK_BUILT_IN_FONT_COUNT 13

// A family name beginning with this text names a built-in family.
#define VEK_BUILT_IN_FONT_PREFIX "VEK Built-in: "
#define VEK_BUILT_IN_FONT_PREFIX_LENGTH 14

namespace vek {

struct BuiltInFont {
    const char* m_familyName;
    // 0 regular, 1 bold, 2 italic, 3 bold italic.
    int32_t m_style;
    // One zlib stream.
    const unsigned char* m_data;
    uint64_t m_dataSize;
    // At least the decompressed length.
    uint64_t m_decompressedSize;
};

// Entries of one family are adjacent (made by tools/gen_built_in_fonts.py).
extern const BuiltInFont g_builtInFonts[VEK_BUILT_IN_FONT_COUNT];

// A new face on the entry's decompressed bytes (decompressed once, kept for
// the process's life), or null.
FT_FaceRec_* vek_createBuiltInFontFace(const BuiltInFont* p_font);

}  // namespace vek

#endif
