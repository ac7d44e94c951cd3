// The built-in table: its listing, the faces it opens and how a description
// picks an installed or a built-in face.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "vek_system/fonts/vek_built_in_fonts.h"
#include "vek_system/fonts/vek_font_matching.h"
#include "vek_system/fonts/vek_free_type_library.h"
#include "vek_system/fonts/vek_test_font_setup.h"

namespace test_built_in_fonts {

using namespace vek;

// The style mask has one bit for each style index: regular 1, bold 2, italic 4, bold italic 8. A
// family with all four lists as 15, one with only a regular face as 1.
TEST(BuiltInFonts, ListingMergesTheFamiliesInTableOrder)
{
    List<FontFamilyInfo> families;
    extern_enumerateFontFamilies(1, families);
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"Cascadia", 1},        {"Liberation Sans", 15},     {"Liberation Serif", 15},     {"VEK Color Emoji", 1},
        {"VEK Unicode CJK", 1}, {"VEK Unicode Symbols", 1}, {"VEK Unicode Symbols2", 1},
    };
    // Copied into a vector of pairs so that one comparison covers names, masks and order.
    std::vector<std::pair<std::string, uint32_t>> listed;
    for (List<FontFamilyInfo>::iterator it = families.begin(); it != families.end(); ++it) {
        listed.emplace_back(it->m_name.getData(), it->m_styleMask);
        // m_name is the bare name, while m_family carries the prefix that a description uses to
        // ask for the built-in family explicitly.
        EXPECT_EQ(std::string(it->m_family.getData()), std::string("VEK Built-in: ") + it->m_name.getData());
    }
    EXPECT_EQ(listed, expected);
}

// No FontSetup is created here, unlike in the tests that open faces. Asking for the installed
// families (first argument 0) must then give an empty list and return normally.
TEST(BuiltInFonts, InstalledListingIsEmptyWithoutFreeType)
{
    List<FontFamilyInfo> families;
    extern_enumerateFontFamilies(0, families);
    EXPECT_TRUE(families.isEmpty());
}

TEST(BuiltInFonts, EveryEntryOpensAsAScalableFaceOfItsStyle)
{
    // Declared first, so it is in place before the first face is opened and goes after the last is
    // released.
    vek_test::FontSetup setup;
    for (const BuiltInFont& font : g_builtInFonts) {
        FT_Face face = vek_createBuiltInFontFace(&font);
        // Fatal, because the following lines read through the pointer.
        ASSERT_NE(face, nullptr) << font.m_familyName << " " << font.m_style;
        EXPECT_NE(face->face_flags & FT_FACE_FLAG_SCALABLE, 0) << font.m_familyName;
        // Bold adds 1 to the index and italic adds 2, so a bold italic face gives 3. The flags
        // come from the opened font, which checks the table's m_style against the font data.
        uint32_t style = vek_getFontStyleIndex((face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                                               (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0);
        EXPECT_EQ(style, static_cast<uint32_t>(font.m_style)) << font.m_familyName;
        // A second face shares the decompressed bytes.
        FT_Face again = vek_createBuiltInFontFace(&font);
        ASSERT_NE(again, nullptr);
        // The base of a memory stream is the address of the font's bytes. Both faces are open at
        // this point, so equal addresses mean one shared buffer and not a freed one used again.
        EXPECT_EQ(again->stream->base, face->stream->base);
        vek_releaseFontFace(again);
        vek_releaseFontFace(face);
    }
    EXPECT_EQ(vek_createBuiltInFontFace(nullptr), nullptr);
}

TEST(BuiltInFonts, EntriesCoverTheirScripts)
{
    vek_test::FontSetup setup;
    struct Case {
        const char* family;
        uint32_t code;
    };
    // The CJK family is asked for an ideograph (0x4E00) and a hiragana letter (0x3042), since
    // covering one script does not imply the other.
    const Case cases[] = {
        {"VEK Built-in: Cascadia", 'M'},           {"VEK Built-in: VEK Color Emoji", 0x1F600},
        {"VEK Built-in: VEK Unicode CJK", 0x4E00}, {"VEK Built-in: VEK Unicode CJK", 0x3042},
        {"VEK Built-in: VEK Unicode Symbols", 0x2192}, {"VEK Built-in: VEK Unicode Symbols2", 0x1F680},
    };
    for (const Case& c : cases) {
        FontDescription description;
        description.family = c.family;
        FT_Face face = vek_createPrimaryFontFace(description);
        ASSERT_NE(face, nullptr) << c.family;
        // FT_Get_Char_Index returns 0 when the face has no glyph for the code.
        EXPECT_NE(FT_Get_Char_Index(face, c.code), 0u) << c.family << " " << c.code;
        vek_releaseFontFace(face);
    }
}

// Family, bold, italic -> the face's family and style index, or null.
TEST(BuiltInFonts, DescriptionsPickInstalledThenBuiltInFaces)
{
    vek_test::FontSetup setup;
    vek_test::TemporaryTree tree;
    // Only the regular file is linked, which is why the bold row for this family expects no face.
    tree.link(std::string(vek_test::kDejaVuDirectory) + "DejaVuSansMono.ttf", "home/.fonts/mono.ttf");
    // The "nothing" directory is never created, so the linked file is the only installed font the
    // search can reach.
    vek_test::setFontEnvironment(tree.path("home"), nullptr, tree.path("nothing"));
    struct Case {
        const char* family;
        bool bold;
        bool italic;
        const char* faceFamily;  // null: no face
        uint32_t faceStyle;
    };
    // Plain names try the installed fonts first and then the built-in table; names with the prefix
    // go to the table. A prefix with an empty or unknown family, or without its colon, matches
    // nothing.
    const Case cases[] = {
        {"DejaVu Sans Mono", false, false, "DejaVu Sans Mono", 0},
        // Installed without bold, and no built-in family of that name.
        {"DejaVu Sans Mono", true, false, nullptr, 0},
        // Not installed: the built-in family, its style.
        {"Liberation Sans", true, false, "Liberation Sans", 1},
        {"VEK Built-in: Liberation Sans", false, true, "Liberation Sans", 2},
        // A built-in family without the style falls back to its regular.
        {"VEK Built-in: Cascadia", true, false, "DejaVu Sans Mono", 0},
        {"VEK Built-in: Nothing", false, false, nullptr, 0},
        {"VEK Built-in: ", false, false, nullptr, 0},
        {"VEK Built-in", false, false, nullptr, 0},
        {"Unknown Family", false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        FontDescription description;
        description.family = c.family;
        description.bold = c.bold;
        description.italic = c.italic;
        FT_Face face = vek_createPrimaryFontFace(description);
        if (c.faceFamily == nullptr) {
            EXPECT_EQ(face, nullptr) << c.family;
            // The face is null here when the row passes, so the release must accept null; it also
            // closes a face that was returned against expectation.
            vek_releaseFontFace(face);
            continue;
        }
        ASSERT_NE(face, nullptr) << c.family;
        // The name is read from the opened face, so it can differ from the family asked for, as in
        // the Cascadia row.
        EXPECT_STREQ(face->family_name, c.faceFamily) << c.family;
        uint32_t style = vek_getFontStyleIndex((face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                                               (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0);
        EXPECT_EQ(style, c.faceStyle) << c.family;
        vek_releaseFontFace(face);
    }
    // The lookups with built-in results must not have added to the installed listing: it still
    // holds the one linked family, with only the regular bit set.
    List<FontFamilyInfo> families;
    extern_enumerateFontFamilies(0, families);
    ASSERT_EQ(families.getSize(), 1u);
    EXPECT_STREQ(families.begin()->m_family.getData(), "DejaVu Sans Mono");
    EXPECT_EQ(families.begin()->m_styleMask, 1u);
}

// EXPECT_EXIT runs the block in a child process, so the exit with code 1 does not end the test
// run. No FontSetup exists here, which is the condition under test.
TEST(BuiltInFontsDeathTest, PrimaryFaceWithoutFreeTypeEndsTheProcess)
{
    EXPECT_EXIT(
        {
            FontDescription description;
            vek_createPrimaryFontFace(description);
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace test_built_in_fonts
