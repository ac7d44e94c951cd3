/*
 * Turns a font description into one open FreeType face and lists the families that can be
 * requested. A name with the built-in prefix goes straight to the table of carried fonts; other
 * names try the installed families first and that table second. Enumeration reads the same two
 * sources and puts the prefixed name in m_family for built-in fonts, so handing it back selects
 * the table again. Both sides encode a style as the bit 1 << style index.
 */
#include "vek_system/fonts/vek_font_matching.h"

#include "vek_common/base/vek_log.h"
#include "vek_system/fonts/vek_built_in_fonts.h"
#include "vek_system/fonts/vek_free_type_library.h"
#include "vek_system/fonts/vek_installed_fonts.h"
#include "vek_system/fonts/vek_system_fonts.h"

#include <cstring>

namespace vek {

namespace {

// The entry of the style, else the family's regular entry, else null.
FT_FaceRec_* createBuiltInFamilyFace(const char* p_name, size_t p_length, uint32_t p_style)
{
    const BuiltInFont* regular = nullptr;
    for (const BuiltInFont& font : g_builtInFonts) {
        // The requested name comes with a length, so lengths are compared first; memcmp then stays
        // inside both texts and the match is exact, including case.
        if (std::strlen(font.m_familyName) != p_length || std::memcmp(font.m_familyName, p_name, p_length) != 0) {
            continue;
        }
        // An entry of the exact style settles the result: if its face cannot be created, null is
        // returned without trying the regular entry.
        if (static_cast<uint32_t>(font.m_style) == p_style) {
            return vek_createBuiltInFontFace(&font);
        }
        if (font.m_style == 0 && regular == nullptr) {
            regular = &font;
        }
    }
    return regular != nullptr ? vek_createBuiltInFontFace(regular) : nullptr;
}

}  // namespace

FT_FaceRec_* vek_createPrimaryFontFace(const FontDescription& p_description)
{
    VEK_ASSERT(vek_getFreeTypeLibrary() != NULL);
    uint32_t style = vek_getFontStyleIndex(p_description.bold, p_description.italic);
    const String& family = p_description.family;
    if (family.getLength() >= VEK_BUILT_IN_FONT_PREFIX_LENGTH &&
        std::memcmp(family.getData(), VEK_BUILT_IN_FONT_PREFIX, VEK_BUILT_IN_FONT_PREFIX_LENGTH) == 0) {
        return createBuiltInFamilyFace(family.getData() + VEK_BUILT_IN_FONT_PREFIX_LENGTH,
                                       family.getLength() - VEK_BUILT_IN_FONT_PREFIX_LENGTH, style);
    }
    const InstalledFamilyMap& installed = vek_getInstalledFamilies();
    InstalledFamilyMap::const_iterator found = installed.find(family);
    // An installed family lacking the style is not replaced by another of its styles. Bold italic
    // is index 3 and tests bit 8; if that is clear, or the file does not open, the name is looked
    // up in the built-in table.
    if (found != installed.end() && (found->m_second.m_styleMask & (1u << style)) != 0) {
        const InstalledStyle& slot = found->m_second.m_styles[style];
        FT_FaceRec_* face = vek_openFontFile(slot.m_path.getData(), slot.m_faceIndex);
        if (face != nullptr) {
            return face;
        }
    }
    return createBuiltInFamilyFace(family.getData(), family.getLength(), style);
}

void extern_enumerateFontFamilies(bool_t p_builtIn, List<FontFamilyInfo>& p_families)
{
    if (p_builtIn) {
        FontFamilyInfo info;
        for (uint32_t index = 0; index < VEK_BUILT_IN_FONT_COUNT; ++index) {
            const BuiltInFont& font = g_builtInFonts[index];
            // A changed name closes the family collected so far, which relies on adjacent entries.
            // For A regular, A bold, B regular, A is pushed with bits 1 and 2 set, then B starts
            // from an empty mask.
            if (index > 0 && std::strcmp(font.m_familyName, g_builtInFonts[index - 1].m_familyName) != 0) {
                p_families.pushBack(info);
                info.m_styleMask = 0;
            }
            info.m_name = font.m_familyName;
            info.m_family = String(VEK_BUILT_IN_FONT_PREFIX) + font.m_familyName;
            info.m_styleMask |= 1u << font.m_style;
        }
        // No name change follows the last family, so it is pushed here.
        p_families.pushBack(info);
        return;
    }
    if (vek_getFreeTypeLibrary() == nullptr) {
        return;
    }
    const InstalledFamilyMap& installed = vek_getInstalledFamilies();
    for (InstalledFamilyMap::const_iterator it = installed.begin(); it != installed.end(); ++it) {
        FontFamilyInfo info;
        info.m_name = it->m_first;
        info.m_family = it->m_first;
        info.m_styleMask = it->m_second.m_styleMask;
        p_families.pushBack(info);
    }
}

}  // namespace vek
