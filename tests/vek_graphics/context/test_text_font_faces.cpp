// The context's cache of device font faces: keys, one face per key, the
// glyphs requested for a text, the sweep of unused faces, and measuring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_text_recording.h"

namespace test_text_font_faces {

using namespace vek;
using namespace vek_test;

namespace {

// U+263A followed by the emoji variation selector U+FE0F.
const char* const kSmileWithSelector = "\xE2\x98\xBA\xEF\xB8\x8F";

// The other fields keep their defaults. The key test relies on the five flags being 0 by default,
// since its first row expects only zeros after the size.
FontDescription fontFacesFont(const char* p_family, float p_size)
{
    FontDescription font;
    font.family = p_family;
    font.size = p_size;
    return font;
}

// A hash map has no useful order, so the keys are sorted before they are compared with a list. The
// check inside also requires each code point to be stored as its own value, so use this only on
// maps that started empty: an entry such as 7 with value 99 would fail.
std::vector<unsigned int> fontFacesKeys(const HashMap<unsigned int, unsigned int>& p_glyphs)
{
    std::vector<unsigned int> keys;
    for (HashMap<unsigned int, unsigned int>::const_iterator it = p_glyphs.begin(); it != p_glyphs.end(); ++it) {
        EXPECT_EQ(it->m_first, it->m_second);
        keys.push_back(it->m_first);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

class FontFaceCacheTest : public TextRecordingTest {
protected:
    // For tests that care about the face but not its glyphs: the map is local and is dropped on
    // return.
    IDeviceFontFace* face(const String& p_text, const FontDescription& p_font,
                          uint32_t p_extraCodePoint = kNoExtraCodePoint)
    {
        HashMap<unsigned int, unsigned int> glyphs;
        return context().updateFontFaceForRendering(p_text, p_font, glyphs, p_extraCodePoint);
    }
};

}  // namespace

TEST(FontFaceKey, PrintsFamilySizeAndFlags)
{
    struct Case {
        FontDescription font;
        const char* key;
    };
    // Setting one flag at a time shows its place in the key. A mix-up of two flags would go
    // unnoticed in the row where all of them are set.
    FontDescription bold = fontFacesFont("Sans", 12.0f);
    bold.bold = 1;
    FontDescription italic = fontFacesFont("Sans", 12.0f);
    italic.italic = 1;
    FontDescription underline = fontFacesFont("Sans", 12.0f);
    underline.underline = 1;
    FontDescription strikeOut = fontFacesFont("Sans", 12.0f);
    strikeOut.strikeOut = 1;
    FontDescription raster = fontFacesFont("Sans", 12.0f);
    raster.raster = 1;
    FontDescription all = fontFacesFont("DejaVu Serif", 9.25f);
    all.bold = all.italic = all.underline = all.strikeOut = all.raster = 1;
    // The key is the family, the size with six decimals, then bold, italic, underline, strikeOut
    // and raster as 0 or 1, joined by "|". An empty family leaves the key starting with the
    // separator.
    const Case cases[] = {
        {fontFacesFont("Sans", 12.0f), "Sans|12.000000|0|0|0|0|0"},
        {bold, "Sans|12.000000|1|0|0|0|0"},
        {italic, "Sans|12.000000|0|1|0|0|0"},
        {underline, "Sans|12.000000|0|0|1|0|0"},
        {strikeOut, "Sans|12.000000|0|0|0|1|0"},
        {raster, "Sans|12.000000|0|0|0|0|1"},
        {all, "DejaVu Serif|9.250000|1|1|1|1|1"},
        {fontFacesFont("", 0.5f), "|0.500000|0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String(c.key), GraphicsContext::makeFontKey(c.font));
    }
}

// Faces are shared by the printed key, not by comparing descriptions, so two sizes that print
// alike get the same face.
TEST_F(FontFaceCacheTest, OneFacePerKeyText)
{
    const FontDescription sans = fontFacesFont("Sans", 1.0f);
    FontDescription raster = sans;
    raster.raster = 1;
    // A different float that prints with the same six decimals.
    const FontDescription nearlySame = fontFacesFont("Sans", std::nextafter(1.0f, 2.0f));

    IDeviceFontFace* first = face("a", sans);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, face("b", sans));
    EXPECT_EQ(first, face("c", nearlySame));
    IDeviceFontFace* rasterFace = face("a", raster);
    ASSERT_NE(nullptr, rasterFace);
    EXPECT_NE(first, rasterFace);
    // Four requests led to two creations, one for the plain key and one for the raster key. The
    // text plays no part in the key.
    EXPECT_EQ(2u, device().count("createDeviceFontFace"));
    // The count is 0 while one holder exists, so it counts references beyond the first. The
    // pointer handed out is borrowed, and a caller that releases it would take the cache's own
    // reference.
    EXPECT_EQ(0u, first->getReferenceCount()) << "the cache holds the only reference";
    // The face keeps the description it was first made from; the later request with the nearly
    // equal size does not replace it.
    EXPECT_EQ(sans, dynamic_cast<const RecordingFontFace*>(first)->m_description);
}

TEST_F(FontFaceCacheTest, RequestsTheGlyphsOfTheText)
{
    struct Case {
        const char* name;
        String text;
        uint32_t extra;
        // Listed in ascending order, to match the sorted keys and the order in which the device
        // receives them.
        std::vector<unsigned int> glyphs;
    };
    // Code points 32 and 46, the space and the dot, are requested for any text, even an empty one.
    // Repeated characters appear once and an invalid byte becomes U+FFFD. A variation selector is
    // requested itself and also sets the bit 0x400000 on the character before it. The NUL case
    // passes a length of 5, because a plain literal would already end at the NUL.
    const Case cases[] = {
        {"empty", String(), kNoExtraCodePoint, {32, 46}},
        {"repeated latin", String("abca"), kNoExtraCodePoint, {32, 46, 97, 98, 99}},
        {"above 255", String("\xC3\xA9\xE2\x82\xAC\xE2\x82\xAC"), kNoExtraCodePoint, {32, 46, 0xE9, 0x20AC}},
        {"invalid byte", String("a\xFF"), kNoExtraCodePoint, {32, 46, 97, 0xFFFD}},
        {"variation selector", String(kSmileWithSelector), kNoExtraCodePoint, {32, 46, 0xFE0F, 0x263A | 0x400000}},
        {"stops at NUL", String("ab\0cd", 5), kNoExtraCodePoint, {32, 46, 97, 98}},
        {"extra code point", String("a"), 42, {32, 42, 46, 97}},
        {"extra mask above 255", String(""), 0xFFFFFFAAu, {32, 46, 0xFFFFFFAAu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one font, so after the first row the face comes from the cache. Clearing
        // the record makes the single glyph update below belong to the current row.
        device().clearCalls();
        HashMap<unsigned int, unsigned int> glyphs;
        IDeviceFontFace* face =
            context().updateFontFaceForRendering(c.text, fontFacesFont("Sans", 12.0f), glyphs, c.extra);
        ASSERT_NE(nullptr, face);
        EXPECT_EQ(c.glyphs, fontFacesKeys(glyphs));
        // This has to be an ASSERT: the next line dereferences the call that was found.
        ASSERT_EQ(1u, device().count("updateDeviceFontFaceUsedGlyphs"));
        const RecordedCall& update = *device().find("updateDeviceFontFaceUsedGlyphs");
        EXPECT_EQ(face, update.m_object);
        // The caller's map and the device must get the same set. Glyphs missing from the device's
        // list would not be requested for drawing.
        EXPECT_EQ(c.glyphs, update.m_glyphs);
    }
}

TEST_F(FontFaceCacheTest, KeepsTheCallersEntriesAndMarksTheFaceUsed)
{
    IDeviceFontFace* cached = face("x", fontFacesFont("Sans", 12.0f));
    ASSERT_NE(nullptr, cached);
    // Clearing the flag by hand makes the check below depend on the second request, which finds
    // the face in the cache and has to mark it again.
    cached->setUsedForRendering(0);

    HashMap<unsigned int, unsigned int> glyphs;
    // One entry is outside the text and one, 97, is the "a" in it. Both have values that differ
    // from their keys, so an overwrite would show.
    glyphs.insert(7, 99);
    glyphs.insert(97, 5);
    EXPECT_EQ(cached, context().updateFontFaceForRendering("ab", fontFacesFont("Sans", 12.0f), glyphs,
                                                          kNoExtraCodePoint));
    EXPECT_TRUE(cached->isUsedForRendering());
    // The five entries are 7 and 97 from the caller plus 32, 46 and 98. Code point 97 keeps its
    // value 5, because keys already present are left as they are.
    EXPECT_EQ(5u, glyphs.getSize());
    EXPECT_EQ(99u, glyphs.find(7)->m_second);
    EXPECT_EQ(5u, glyphs.find(97)->m_second);
    EXPECT_EQ(98u, glyphs.find(98)->m_second);
}

TEST_F(FontFaceCacheTest, AFaceTheDeviceCannotMakeLeavesTheGlyphsAlone)
{
    device().m_refuseFontFace = true;
    HashMap<unsigned int, unsigned int> glyphs;
    // The extra code point 42 must not be added either: the map is filled only after a face has
    // been obtained.
    EXPECT_EQ(nullptr, context().updateFontFaceForRendering("ab", fontFacesFont("Sans", 12.0f), glyphs, 42));
    EXPECT_TRUE(glyphs.isEmpty());
    EXPECT_EQ(1u, m_setup.countInLog("Unable to create device font from description"));
    EXPECT_EQ(0u, device().count("updateDeviceFontFaceUsedGlyphs"));

    // A refusal is not remembered under the key, so the same font works as soon as the device can
    // make it.
    device().m_refuseFontFace = false;
    EXPECT_NE(nullptr, face("ab", fontFacesFont("Sans", 12.0f))) << "nothing was cached for the key";
}

TEST_F(FontFaceCacheTest, AFaceLivesWhileFramesUseIt)
{
    // The number of living faces is compared with this starting value, so faces that exist for
    // other reasons do not disturb the test.
    const int alive = recordingFontFacesAlive();
    const FontDescription font = fontFacesFont("Sans", 12.0f);
    IDeviceFontFace* first = face("a", font);
    ASSERT_NE(nullptr, first);
    ASSERT_EQ(alive + 1, recordingFontFacesAlive());

    // Used in frame n: kept at its end, with the flag cleared.
    ASSERT_TRUE(m_context->beginFrameRendering(ColorRGBA<float>(), 1.0f));
    m_context->endFrameRendering(0);
    EXPECT_EQ(alive + 1, recordingFontFacesAlive());
    // Reading the face is valid here because the count just showed it is still alive. After the
    // next frame the pointer dangles and must not be used.
    EXPECT_FALSE(first->isUsedForRendering());

    // Unused in frame n + 1: gone at its end.
    ASSERT_TRUE(m_context->beginFrameRendering(ColorRGBA<float>(), 1.0f));
    m_context->endFrameRendering(0);
    EXPECT_EQ(alive, recordingFontFacesAlive());

    // Clearing the record leaves out the first creation, so the count below shows the new one
    // alone.
    device().clearCalls();
    EXPECT_NE(nullptr, face("a", font));
    EXPECT_EQ(1u, device().count("createDeviceFontFace")) << "the next use makes a new face";
    EXPECT_EQ(alive + 1, recordingFontFacesAlive());
}

TEST_F(FontFaceCacheTest, MeasuresWithTheFaceOfTheFont)
{
    struct Case {
        const char* name;
        const char* text;
        Rect<float> extents;
        Vector2<float> advance;
    };
    // Line height: (10 + 2 x 4) x 1.15 = 20.7, truncated.
    const Case cases[] = {
        {"word", "Hello", Rect<float>(0.0f, -10.0f, 40.0f, 20.0f), Vector2<float>(40.0f, 0.0f)},
        {"empty", "", Rect<float>(0.0f, -10.0f, 0.0f, 20.0f), Vector2<float>(0.0f, 0.0f)},
        {"two-byte characters", "\xC3\xA9\xC3\xA9", Rect<float>(0.0f, -10.0f, 16.0f, 20.0f),
         Vector2<float>(16.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().clearCalls();
        // The outputs start with values no row expects, so a field that was never written would be
        // noticed.
        Rect<float> extents(1.0f, 2.0f, 3.0f, 4.0f);
        Vector2<float> advance(5.0f, 6.0f);
        EXPECT_TRUE(m_context->calculateTextExtents(c.text, fontFacesFont("Sans", 12.0f), extents, advance));
        EXPECT_EQ(c.extents, extents);
        EXPECT_EQ(c.advance, advance);
        ASSERT_EQ(1u, device().count("calculateTextExtentsBitmapRendering"));
        const RecordedCall& measure = *device().find("calculateTextExtentsBitmapRendering");
        EXPECT_EQ(c.text, measure.m_text);
        EXPECT_FALSE(measure.m_hasMask);
        EXPECT_EQ(0.0, measure.m_value) << "no maximum width";
        // Measuring takes its face through the same path as drawing, so the glyphs of the text are
        // requested here too.
        ASSERT_EQ(1u, device().count("updateDeviceFontFaceUsedGlyphs"));
    }
}

TEST_F(FontFaceCacheTest, MeasuringChoosesTheDevicesTextRendering)
{
    struct Case {
        const char* name;
        unsigned int bitmap;
        unsigned int path;
        const char* measure;
    };
    const Case cases[] = {
        {"bitmap", 1, 0, "calculateTextExtentsBitmapRendering"},
        {"path", 0, 1, "calculateTextExtentsPathRendering"},
        {"both: bitmap", 1, 1, "calculateTextExtentsBitmapRendering"},
        {"neither", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capabilities are set before the context is created, and each row gets a new context
        // that starts with them.
        device().m_capabilities[7] = c.bitmap;
        device().m_capabilities[8] = c.path;
        // The counts below are per row although the loop never clears the record itself, so they
        // depend on creating a context leaving it empty of earlier measurements.
        IGraphicsContext* context = m_setup.createContext();
        Rect<float> extents(1.0f, 2.0f, 3.0f, 4.0f);
        Vector2<float> advance(5.0f, 6.0f);
        // The log keeps growing over the test, so messages are checked as an increase over the
        // number seen before the call.
        const size_t warnings = m_setup.countInLog("Text not supported. Unable to calculate text extents");
        EXPECT_EQ(c.measure != nullptr, context->calculateTextExtents("ab", FontDescription(), extents, advance));
        if (c.measure != nullptr) {
            EXPECT_EQ(1u, device().count(c.measure));
            EXPECT_EQ(16.0f, extents.width);
        } else {
            EXPECT_EQ(warnings + 1, m_setup.countInLog("Text not supported. Unable to calculate text extents"));
            // A refused measurement must leave the caller's outputs as they were.
            EXPECT_EQ(Rect<float>(1.0f, 2.0f, 3.0f, 4.0f), extents);
            EXPECT_EQ(Vector2<float>(5.0f, 6.0f), advance);
            EXPECT_EQ(1u, device().count("createDeviceFontFace")) << "the face was fetched first";
        }
        // Adding both counts shows that a single measurement was made. With both kinds available
        // it also rules out a second one with paths.
        EXPECT_EQ(c.measure != nullptr ? 1u : 0u, device().count("calculateTextExtentsBitmapRendering") +
                                                      device().count("calculateTextExtentsPathRendering"));
    }
}

TEST_F(FontFaceCacheTest, MeasuringRefusals)
{
    IGraphicsContext* uninitialized = m_setup.createContext(false);
    // The missing face needs a context of its own: m_context is inside a frame and would refuse
    // for that reason before asking for a face.
    IGraphicsContext* refused = m_setup.createContext();
    // The frame stays open during the loop and affects m_context alone.
    ASSERT_TRUE(m_context->beginFrameRendering(ColorRGBA<float>(), 1.0f));
    struct Case {
        const char* name;
        IGraphicsContext* context;
        bool refuseFace;
        // One failure can log several messages; a refused face is reported once when it is created
        // and once by the measuring call.
        std::vector<const char*> messages;
    };
    const Case cases[] = {
        {"not initialised", uninitialized, false, {"This graphics context has not been initialized yet"}},
        {"in a frame", m_context, false, {"Unable to calculate text extents during frame rendering"}},
        {"no face", refused, true,
         {"Unable to create device font from description",
          "Font face is not available for rendering, unable to calculate text extents"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().clearCalls();
        device().m_refuseFontFace = c.refuseFace;
        std::vector<size_t> before;
        for (const char* message : c.messages) {
            before.push_back(m_setup.countInLog(message));
        }
        Rect<float> extents(1.0f, 2.0f, 3.0f, 4.0f);
        Vector2<float> advance(5.0f, 6.0f);
        EXPECT_FALSE(c.context->calculateTextExtents("ab", FontDescription(), extents, advance));
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(before[i] + 1, m_setup.countInLog(c.messages[i])) << c.messages[i];
        }
        EXPECT_EQ(Rect<float>(1.0f, 2.0f, 3.0f, 4.0f), extents);
        EXPECT_EQ(Vector2<float>(5.0f, 6.0f), advance);
        // The first two refusals come before any face is requested. Only the last row gets as far
        // as the device, and still measures nothing.
        EXPECT_EQ(c.refuseFace ? 1u : 0u, device().count("createDeviceFontFace"));
        EXPECT_EQ(0u, device().count("calculateTextExtentsBitmapRendering"));
    }
    // The device is put back to normal and the open frame is closed before the fixture is torn
    // down.
    device().m_refuseFontFace = false;
    m_context->endFrameRendering(0);
}

}  // namespace test_text_font_faces
