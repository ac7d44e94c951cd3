// The device's font faces on a real device with the system module's fonts:
// the refusals, the glyph conversion bracket, the cache of system font
// faces, glyphs made once per code, failures part-way, the glyph textures
// against FreeType's own rendering, colour glyphs and the deletion of the
// glyphs while their uploads are pending.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_graphics/context/vek_graphics_context.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"

namespace test_vulkan_font_faces {

using namespace vek;
using namespace vek_test;

const char* const g_create = "virtual vek::IDeviceFontFace* vek::VulkanGraphicsDevice::createDeviceFontFace(";
const char* const g_update = "virtual bool_t vek::VulkanGraphicsDevice::updateDeviceFontFaceUsedGlyphs(";
const char* const g_delete = "virtual bool_t vek::VulkanGraphicsDevice::deleteDeviceFontFace(";
const char* const g_begin = "bool_t vek::VulkanGraphicsDevice::beginGlyphsConversion(";
const char* const g_convert = "vek::GlyphBitmapInfo* vek::VulkanGraphicsDevice::convertGlyphToBitmap(";
const char* const g_end = "void vek::VulkanGraphicsDevice::endGlyphsConversion(";

const char* const g_liberationSansFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Stand-ins for entries of the system table: they count the calls and can
// fail chosen ones, and otherwise call the module's own functions.
struct SystemFontHooks {
    static ConvertGlyphToBitmapFunction s_convert;
    static CreateFontFaceFromDescriptionFunction s_create;
    static DeleteFontFaceFunction s_delete;
    static uint32_t s_failingCode;
    static bool s_failCreation;
    static int s_converts;
    static int s_deletes;

    static GlyphBitmapInfo* convert(FontFace p_face, uint32_t p_code, uint32_t p_padding)
    {
        ++s_converts;
        return p_code == s_failingCode ? nullptr : s_convert(p_face, p_code, p_padding);
    }
    static void* create(const FontDescription& p_font) { return s_failCreation ? nullptr : s_create(p_font); }
    static bool_t remove(FontFace p_face)
    {
        ++s_deletes;
        return s_delete(p_face);
    }
};

ConvertGlyphToBitmapFunction SystemFontHooks::s_convert = nullptr;
CreateFontFaceFromDescriptionFunction SystemFontHooks::s_create = nullptr;
DeleteFontFaceFunction SystemFontHooks::s_delete = nullptr;
uint32_t SystemFontHooks::s_failingCode = 0xFFFFFFFFu;
bool SystemFontHooks::s_failCreation = false;
int SystemFontHooks::s_converts = 0;
int SystemFontHooks::s_deletes = 0;

// FreeType's own rendering of one glyph of a font file at a size in points
// (96 dpi), as the system module asks for it.
struct ReferenceGlyph {
    uint32_t m_width = 0;
    uint32_t m_rows = 0;
    std::vector<uint8_t> m_coverage;  // m_rows rows of m_width values
    float m_bearingX = 0.0f;
    float m_bearingY = 0.0f;
    float m_advance = 0.0f;
    float m_metricsWidth = 0.0f;
    float m_metricsHeight = 0.0f;
};

class FreeTypeReference {
public:
    explicit FreeTypeReference(const char* p_file)
    {
        EXPECT_EQ(0, FT_Init_FreeType(&m_library));
        EXPECT_EQ(0, FT_New_Face(m_library, p_file, 0, &m_face)) << p_file;
    }
    ~FreeTypeReference()
    {
        if (m_face != nullptr) {
            FT_Done_Face(m_face);
        }
        FT_Done_FreeType(m_library);
    }
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    ReferenceGlyph glyph(uint32_t p_code, float p_points)
    {
        ReferenceGlyph result;
        const FT_F26Dot6 size = FT_F26Dot6(p_points * 64.0f);
        EXPECT_EQ(0, FT_Set_Char_Size(m_face, size, size, 96, 96));
        EXPECT_EQ(0, FT_Load_Char(m_face, p_code, FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT));
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        EXPECT_EQ(FT_PIXEL_MODE_GRAY, bitmap.pixel_mode);
        result.m_width = bitmap.width;
        result.m_rows = bitmap.rows;
        for (uint32_t y = 0; y < bitmap.rows; ++y) {
            const uint8_t* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
            result.m_coverage.insert(result.m_coverage.end(), row, row + bitmap.width);
        }
        result.m_bearingX = float(slot->bitmap_left);
        result.m_bearingY = float(slot->bitmap_top);
        result.m_advance = float(slot->advance.x) / 64.0f;
        result.m_metricsWidth = float(slot->metrics.width) / 64.0f;
        result.m_metricsHeight = float(slot->metrics.height) / 64.0f;
        return result;
    }

    // The line height at a pixel size.
    float lineHeight(uint32_t p_pixels)
    {
        EXPECT_EQ(0, FT_Set_Pixel_Sizes(m_face, 0, p_pixels));
        return float(m_face->size->metrics.height) / 64.0f;
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

class VulkanFontFacesTest : public VulkanTextureTest {
protected:
    void SetUp() override
    {
        VulkanTextureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        SystemFactoryTable* table = m_x11->get()->m_system;
        SystemFontHooks::s_convert =
            table->getEntry<ConvertGlyphToBitmapFunction>(VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP);
        SystemFontHooks::s_create =
            table->getEntry<CreateFontFaceFromDescriptionFunction>(VEK_SYSTEM_SLOT_CREATE_FONT_FACE_FROM_DESCRIPTION);
        SystemFontHooks::s_delete = table->getEntry<DeleteFontFaceFunction>(VEK_SYSTEM_SLOT_DELETE_FONT_FACE);
        SystemFontHooks::s_failingCode = 0xFFFFFFFFu;
        SystemFontHooks::s_failCreation = false;
        SystemFontHooks::s_converts = 0;
        SystemFontHooks::s_deletes = 0;
        table->m_lock.writeLock();
        table->setEntry(VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP, &SystemFontHooks::convert);
        table->setEntry(VEK_SYSTEM_SLOT_CREATE_FONT_FACE_FROM_DESCRIPTION, &SystemFontHooks::create);
        table->setEntry(VEK_SYSTEM_SLOT_DELETE_FONT_FACE, &SystemFontHooks::remove);
        table->m_lock.unlock();
    }

    void TearDown() override
    {
        for (VulkanFontFace* face : m_faces) {
            face->release();
        }
        m_faces.clear();
        VulkanTextureTest::TearDown();
    }

    static FontDescription font(const char* p_family, float p_size, bool_t p_underline = 0)
    {
        return FontDescription(String(p_family), 0, 0, p_underline, 0, p_size);
    }

    // A font face of the device, released at teardown; null on failure.
    VulkanFontFace* create(const FontDescription& p_font)
    {
        IDeviceFontFace* made = m_device->createDeviceFontFace(p_font);
        if (made == nullptr) {
            return nullptr;
        }
        VulkanFontFace* face = const_cast<VulkanFontFace*>(vek_classObjectOf<VulkanFontFace>(made));
        EXPECT_NE(nullptr, face);
        m_faces.push_back(face);
        return face;
    }

    bool_t update(VulkanFontFace* p_face, const std::vector<uint32_t>& p_codes)
    {
        HashMap<unsigned int, unsigned int> used;
        for (uint32_t code : p_codes) {
            used.insert(code, code);
        }
        return m_device->updateDeviceFontFaceUsedGlyphs(p_face, used);
    }

    // Runs p_call, which must fail, and checks that it logged p_message once
    // more under p_signature.
    void expectRefusal(const std::function<bool()>& p_call, const char* p_signature, const std::string& p_message)
    {
        SCOPED_TRACE(p_message);
        const size_t before = warnings(p_signature, p_message);
        EXPECT_FALSE(p_call());
        EXPECT_EQ(before + 1, warnings(p_signature, p_message)) << logText();
    }

    // The texture's RGBA pixels against p_expected's coverage with one
    // pixel of padding (coverage 0) around it: the upload turns coverage c
    // into the opaque grey (c, c, c, 255).
    void expectTexturePixels(VulkanGlyph* p_glyph, const ReferenceGlyph& p_expected)
    {
        ASSERT_NE(nullptr, p_glyph->m_texture);
        const uint32_t width = p_expected.m_width + 2;
        const uint32_t height = p_expected.m_rows + 2;
        ASSERT_EQ(width, p_glyph->m_texture->getWidth());
        ASSERT_EQ(height, p_glyph->m_texture->getHeight());
        const std::vector<uint8_t> pixels = readBack(p_glyph->m_texture, 4);
        ASSERT_EQ(size_t(width) * height * 4, pixels.size());
        size_t mismatches = 0;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const bool inside = x >= 1 && y >= 1 && x <= p_expected.m_width && y <= p_expected.m_rows;
                const uint8_t coverage =
                    inside ? p_expected.m_coverage[size_t(y - 1) * p_expected.m_width + (x - 1)] : 0;
                const uint8_t expected[4] = {coverage, coverage, coverage, 255};
                const uint8_t* actual = &pixels[(size_t(y) * width + x) * 4];
                if (std::memcmp(expected, actual, 4) != 0 && mismatches++ < 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << int(actual[0]) << " " << int(actual[1])
                                  << " " << int(actual[2]) << " " << int(actual[3]) << ", expected "
                                  << int(coverage);
                }
            }
        }
        EXPECT_EQ(0u, mismatches);
    }

    std::vector<VulkanFontFace*> m_faces;
};

TEST_F(VulkanFontFacesTest, RefusalsBeforeInitialize)
{
    VulkanGraphicsDevice* device = createDevice();
    ASSERT_NE(nullptr, device);
    HashMap<unsigned int, unsigned int> used;
    expectRefusal([&] { return device->createDeviceFontFace(font("Liberation Sans", 12)) != nullptr; }, g_create,
                  "This graphics device has not been initialized yet");
    expectRefusal([&] { return device->updateDeviceFontFaceUsedGlyphs(nullptr, used); }, g_update,
                  "This graphics device has not been initialized yet. Unable to update device font face");
    expectRefusal([&] { return device->deleteDeviceFontFace(nullptr); }, g_delete,
                  "This graphics device has not been initialized yet. Unable to delete device font face");
    device->release();
}

// A null face, a face of another device, and a system face that cannot be
// made: each one warning, nothing changed.
TEST_F(VulkanFontFacesTest, Refusals)
{
    VulkanGraphicsDevice* other = createDevice();
    ASSERT_NE(nullptr, other);
    VulkanFontFace* foreign = new VulkanFontFace();
    foreign->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(other->outermostDevice()));
    foreign->m_glyphTable[65] = new VulkanGlyph();
    HashMap<unsigned int, unsigned int> used;
    used.insert(65, 65);
    expectRefusal([&] { return m_device->updateDeviceFontFaceUsedGlyphs(nullptr, used); }, g_update,
                  "Device font face is NULL. Unable to update");
    expectRefusal([&] { return m_device->updateDeviceFontFaceUsedGlyphs(foreign, used); }, g_update,
                  "Device font face has been created by a different graphics device. Unable to update");
    expectRefusal([&] { return m_device->deleteDeviceFontFace(nullptr); }, g_delete,
                  "Device font face is NULL. Unable to delete");
    expectRefusal([&] { return m_device->deleteDeviceFontFace(foreign); }, g_delete,
                  "Device font face has been created by a different graphics device. Unable to delete");
    EXPECT_NE(nullptr, foreign->getGlyph(65));
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);

    SystemFontHooks::s_failCreation = true;
    expectRefusal([&] { return create(font("Liberation Sans", 12)) != nullptr; }, g_create,
                  "Unable to create font face");
    EXPECT_TRUE(m_device->m_systemFontFaces.isEmpty());

    // A size the system face refuses still makes a face; its glyphs cannot
    // be made.
    SystemFontHooks::s_failCreation = false;
    for (float size : {0.0f, -4.0f, 70000.0f}) {
        SCOPED_TRACE(size);
        VulkanFontFace* unsized = create(font("Liberation Sans", size));
        ASSERT_NE(nullptr, unsized);
        expectRefusal([&] { return update(unsized, {'A'}); }, g_begin,
                      "Unable to begin glyphs convertion. Cannot set char size");
        EXPECT_EQ(nullptr, unsized->getGlyph('A'));
        EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    }
    foreign->release();
    other->release();
}

// A font face of this device that is not a Vulkan font face is a programming
// error: update and delete end the process with their assertion.
TEST_F(VulkanFontFacesTest, ForeignClassesAreAssertions)
{
    IDeviceFontFace* plain = vek_createObject<IDeviceFontFace>();
    ASSERT_NE(nullptr, plain);
    plain->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice()));
    HashMap<unsigned int, unsigned int> used;
    VulkanGraphicsDevice* device = m_device;
    const std::vector<std::function<void()>> calls = {
        [&] { device->updateDeviceFontFaceUsedGlyphs(plain, used); },
        [&] { device->deleteDeviceFontFace(plain); },
    };
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const std::function<void()>& call : calls) {
        EXPECT_EXIT(
            {
                dup2(2, 1);
                call();
            },
            testing::ExitedWithCode(1),
            "assert\\(p_deviceFontFace->findClassGUID\\(VEK_VULKAN_FONT_FACE_CLASS_GUID\\)\\)");
    }
    plain->release();
}

// Begin twice keeps the first conversion; convert and end without one warn.
TEST_F(VulkanFontFacesTest, ConversionBracket)
{
    VulkanFontFace* first = create(font("Liberation Sans", 12));
    VulkanFontFace* second = create(font("Liberation Sans", 20, 1));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);

    size_t before = warnings(g_convert, "Unable to convert glyph if the convertion has not been started before");
    EXPECT_EQ(nullptr, m_device->convertGlyphToBitmap('A'));
    EXPECT_EQ(before + 1,
              warnings(g_convert, "Unable to convert glyph if the convertion has not been started before"));
    before = warnings(g_end, "The glyphs convertion didn't started at all, unable to end");
    m_device->endGlyphsConversion();
    EXPECT_EQ(before + 1, warnings(g_end, "The glyphs convertion didn't started at all, unable to end"));
    EXPECT_EQ(nullptr, m_device->createVulkanGlyph('A'));

    ASSERT_EQ(1, m_device->beginGlyphsConversion(first->m_fontDescription, first->m_systemFontFace));
    expectRefusal(
        [&] { return m_device->beginGlyphsConversion(second->m_fontDescription, second->m_systemFontFace); },
        g_begin, "This function cannot be called if the glyphs convertion already started");
    EXPECT_TRUE(m_device->m_glyphsConversionStarted);
    EXPECT_EQ(first->m_systemFontFace, m_device->m_glyphsConversionFace);
    EXPECT_TRUE(m_device->m_glyphsConversionFont == first->m_fontDescription);
    GlyphBitmapInfo* info = m_device->convertGlyphToBitmap('A');
    ASSERT_NE(nullptr, info);
    EXPECT_NE(nullptr, info->m_bitmap);
    info->release();
    m_device->endGlyphsConversion();
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
}

// An empty map begins and ends a conversion; a space gets a glyph without
// texture, and no code is converted twice.
TEST_F(VulkanFontFacesTest, GlyphsAreMadeOncePerCode)
{
    VulkanFontFace* face = create(font("Liberation Sans", 14));
    ASSERT_NE(nullptr, face);
    EXPECT_EQ(1, update(face, {}));
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    EXPECT_EQ(0, SystemFontHooks::s_converts);

    ASSERT_EQ(1, update(face, {32, 'a', 0x263A}));
    EXPECT_EQ(3, SystemFontHooks::s_converts);
    VulkanGlyph* space = face->getGlyph(32);
    ASSERT_NE(nullptr, space);
    EXPECT_EQ(nullptr, space->m_texture);
    EXPECT_GT(space->m_advance.x, 0.0f);
    VulkanGlyph* a = face->getGlyph('a');
    VulkanGlyph* symbol = face->getGlyph(0x263A);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, symbol);
    EXPECT_NE(nullptr, a->m_texture);
    EXPECT_EQ(1u, face->m_glyphs.getSize());

    ASSERT_EQ(1, update(face, {'a', 32, 0x263A, 'b'}));
    EXPECT_EQ(4, SystemFontHooks::s_converts);
    EXPECT_EQ(space, face->getGlyph(32));
    EXPECT_EQ(a, face->getGlyph('a'));
    EXPECT_EQ(symbol, face->getGlyph(0x263A));
    EXPECT_NE(nullptr, face->getGlyph('b'));
    runUploads();
}

// Faces differing only in size share one system face (one cache entry under
// the description key); another flag makes another one. Each face has the
// metrics of its own size.
TEST_F(VulkanFontFacesTest, SystemFacesAreSharedAcrossSizes)
{
    VulkanFontFace* small = create(font("Liberation Sans", 12));
    VulkanFontFace* large = create(font("Liberation Sans", 20));
    ASSERT_NE(nullptr, small);
    ASSERT_NE(nullptr, large);
    EXPECT_NE(small, large);
    EXPECT_EQ(small->m_systemFontFace, large->m_systemFontFace);
    ASSERT_EQ(1u, m_device->m_systemFontFaces.getSize());
    EXPECT_TRUE(m_device->m_systemFontFaces.contains(String("Liberation Sans-B:0-I:0-U:0-S:0-R:0")));
    EXPECT_EQ(dynamic_cast<IGraphicsDevice*>(m_device->outermostDevice()), small->getGraphicsDevice(0));
    EXPECT_TRUE(large->m_fontDescription == font("Liberation Sans", 20));

    FreeTypeReference reference(g_liberationSansFile);
    EXPECT_EQ(reference.lineHeight(12), small->getFontSizeMetrics()->m_lineHeight);
    EXPECT_EQ(reference.lineHeight(20), large->getFontSizeMetrics()->m_lineHeight);

    VulkanFontFace* underlined = create(font("Liberation Sans", 12, 1));
    ASSERT_NE(nullptr, underlined);
    EXPECT_NE(small->m_systemFontFace, underlined->m_systemFontFace);
    EXPECT_EQ(2u, m_device->m_systemFontFaces.getSize());
    EXPECT_TRUE(m_device->m_systemFontFaces.contains(String("Liberation Sans-B:0-I:0-U:1-S:0-R:0")));

    // Each user sets the size again: glyphs of both sizes come out right
    // whatever the shared face's last size was.
    ASSERT_EQ(1, update(large, {'H'}));
    ASSERT_EQ(1, update(small, {'H'}));
    EXPECT_EQ(reference.glyph('H', 20).m_advance, large->getGlyph('H')->m_advance.x);
    EXPECT_EQ(reference.glyph('H', 12).m_advance, small->getGlyph('H')->m_advance.x);
    runUploads();

    // The device deletes each cached system face once when it goes.
    for (VulkanFontFace* face : m_faces) {
        face->release();
    }
    m_faces.clear();
    releaseDevice();
    EXPECT_EQ(2, SystemFontHooks::s_deletes);
}

// A family that cannot be found is drawn with "Liberation Sans".
TEST_F(VulkanFontFacesTest, UnknownFamilyFallsBack)
{
    VulkanFontFace* face = create(font("No Such Family Anywhere", 16));
    ASSERT_NE(nullptr, face);
    EXPECT_TRUE(m_device->m_systemFontFaces.contains(String("No Such Family Anywhere-B:0-I:0-U:0-S:0-R:0")));
    ASSERT_EQ(1, update(face, {'W'}));
    FreeTypeReference reference(g_liberationSansFile);
    const ReferenceGlyph expected = reference.glyph('W', 16);
    VulkanGlyph* glyph = face->getGlyph('W');
    ASSERT_NE(nullptr, glyph);
    EXPECT_EQ(expected.m_advance, glyph->m_advance.x);
    runUploads();
    expectTexturePixels(glyph, expected);
}

// Each glyph's texture holds FreeType's rendering of it with one pixel of
// padding; sizes and bearing include the padding.
TEST_F(VulkanFontFacesTest, GlyphTexturesMatchFreeType)
{
    const float points = 20.0f;
    VulkanFontFace* face = create(font("Liberation Sans", points));
    ASSERT_NE(nullptr, face);
    const std::vector<uint32_t> codes = {'A', 'g', '%', '@', 0xE9, 0x20AC};
    ASSERT_EQ(1, update(face, codes));
    runUploads();
    FreeTypeReference reference(g_liberationSansFile);
    for (uint32_t code : codes) {
        SCOPED_TRACE(code);
        const ReferenceGlyph expected = reference.glyph(code, points);
        VulkanGlyph* glyph = face->getGlyph(code);
        ASSERT_NE(nullptr, glyph);
        EXPECT_FALSE(glyph->m_isColor);
        EXPECT_EQ(expected.m_metricsWidth + 2.0f, glyph->m_width);
        EXPECT_EQ(expected.m_metricsHeight + 2.0f, glyph->m_height);
        EXPECT_EQ(expected.m_bearingX - 1.0f, glyph->m_bearing.x);
        EXPECT_EQ(expected.m_bearingY + 1.0f, glyph->m_bearing.y);
        EXPECT_EQ(expected.m_advance, glyph->m_advance.x);
        EXPECT_EQ(0.0f, glyph->m_advance.y);
        // Four bytes a pixel (RGBA) whatever the bitmap's format.
        EXPECT_EQ(glyph->m_texture->getWidth() * 4, glyph->m_texture->m_rowPitch);
        expectTexturePixels(glyph, expected);
    }
}

// An emoji with emoji presentation comes from the colour face: an RGBA
// texture holding the system module's colour bitmap, with colour in it.
TEST_F(VulkanFontFacesTest, ColourGlyph)
{
    VulkanFontFace* face = create(font("Liberation Sans", 16));
    ASSERT_NE(nullptr, face);
    const uint32_t code = 0x1F600 | 0x400000;
    ASSERT_EQ(1, update(face, {0x1F600, code}));
    runUploads();
    VulkanGlyph* glyph = face->getGlyph(code);
    ASSERT_NE(nullptr, glyph);
    EXPECT_NE(glyph, face->getGlyph(0x1F600));
    EXPECT_TRUE(glyph->m_isColor);
    ASSERT_NE(nullptr, glyph->m_texture);

    ASSERT_EQ(1, vek_system_setCharSize(face->m_systemFontFace, 16.0f));
    GlyphBitmapInfo* info = SystemFontHooks::s_convert(face->m_systemFontFace, code, 1);
    ASSERT_NE(nullptr, info);
    ASSERT_NE(nullptr, info->m_bitmap);
    EXPECT_EQ(uint32_t(VEK_PIXEL_FORMAT_RGBA_32), uint32_t(info->m_bitmap->getFormat()));
    ASSERT_EQ(info->m_bitmap->getWidth(), glyph->m_texture->getWidth());
    ASSERT_EQ(info->m_bitmap->getHeight(), glyph->m_texture->getHeight());
    EXPECT_EQ(info->m_width, glyph->m_width);
    EXPECT_EQ(info->m_height, glyph->m_height);
    const std::vector<uint8_t> pixels = readBack(glyph->m_texture, 4);
    EXPECT_EQ(packedRows(info->m_bitmap, 4), pixels);
    bool coloured = false;
    for (size_t at = 0; at + 3 < pixels.size(); at += 4) {
        coloured = coloured || (pixels[at + 3] != 0 && (pixels[at] != pixels[at + 1] || pixels[at] != pixels[at + 2]));
    }
    EXPECT_TRUE(coloured);
    info->release();
}

// A glyph that cannot be made stops the update: the glyphs before it stay,
// the conversion is over, and the next update makes the rest.
TEST_F(VulkanFontFacesTest, FailurePartWayKeepsEarlierGlyphs)
{
    VulkanFontFace* face = create(font("Liberation Sans", 12));
    ASSERT_NE(nullptr, face);
    SystemFontHooks::s_failingCode = 'c';
    expectRefusal([&] { return update(face, {'a', 'b', 'c', 0x263A}); }, g_update,
                  "Unable to create glyph texture for charCode:99");
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    EXPECT_NE(nullptr, face->getGlyph('a'));
    EXPECT_NE(nullptr, face->getGlyph('b'));
    EXPECT_EQ(nullptr, face->getGlyph('c'));
    EXPECT_EQ(nullptr, face->getGlyph(0x263A));
    EXPECT_EQ(3, SystemFontHooks::s_converts);

    // The same above 255.
    SystemFontHooks::s_failingCode = 0x263A;
    expectRefusal([&] { return update(face, {0x263A, 'd'}); }, g_update,
                  "Unable to create glyph texture for charCode:9786");
    EXPECT_TRUE(face->m_glyphs.isEmpty());
    EXPECT_EQ(nullptr, face->getGlyph('d'));

    SystemFontHooks::s_failingCode = 0xFFFFFFFFu;
    VulkanGlyph* a = face->getGlyph('a');
    ASSERT_EQ(1, update(face, {'a', 'b', 'c', 0x263A, 'd'}));
    EXPECT_EQ(a, face->getGlyph('a'));
    EXPECT_NE(nullptr, face->getGlyph('c'));
    EXPECT_NE(nullptr, face->getGlyph(0x263A));
    EXPECT_NE(nullptr, face->getGlyph('d'));
    runUploads();
}

// Deleting the face's glyphs while their uploads are pending leaves the
// textures to the upload work, which still runs; afterwards the face has no
// system face and cannot be filled again.
TEST_F(VulkanFontFacesTest, DeletionWithPendingUploads)
{
    const float points = 18.0f;
    VulkanFontFace* face = create(font("Liberation Sans", points));
    ASSERT_NE(nullptr, face);
    ASSERT_EQ(1, update(face, {'Q', 'x', 0x263A}));
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkUploadCommandBuffer);
    VulkanImageTexture2D* texture = face->getGlyph('Q')->m_texture;
    ASSERT_NE(nullptr, texture);
    texture->addRef();
    const uint32_t held = texture->getReferenceCount();

    EXPECT_EQ(1, m_device->deleteDeviceFontFace(face));
    EXPECT_EQ(held - 1, texture->getReferenceCount());
    EXPECT_EQ(nullptr, face->getGlyph('Q'));
    EXPECT_EQ(nullptr, face->getGlyph(0x263A));
    EXPECT_EQ(nullptr, face->m_systemFontFace);
    EXPECT_TRUE(face->m_fontDescription == FontDescription());
    // The system face stays cached for the next face of its key.
    EXPECT_EQ(1u, m_device->m_systemFontFaces.getSize());

    runUploads();
    EXPECT_EQ(0u, texture->getReferenceCount());
    FreeTypeReference reference(g_liberationSansFile);
    // The glyph was uploaded at the size of the face's description then.
    const ReferenceGlyph expected = reference.glyph('Q', points);
    VulkanGlyph view;
    view.m_texture = texture;
    expectTexturePixels(&view, expected);
    texture->release();

    expectRefusal([&] { return update(face, {'Q'}); }, g_begin,
                  "Unable to begin glyphs convertion. Cannot set char size");
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    EXPECT_EQ(nullptr, face->getGlyph('Q'));
}

// The graphics context asks for a face once per description and for the
// glyphs of each text: the face holds every code of the text (also a
// flagged one), the space, the full stop and the extra code; a later text
// of the same face converts only its new codes.
TEST_F(VulkanFontFacesTest, GlyphsThroughTheGraphicsContext)
{
    IGraphicsContext* context = vek_createObject<IGraphicsContext>();
    ASSERT_NE(nullptr, context);
    context->setDevice(m_device);
    GraphicsContext* graphicsContext = const_cast<GraphicsContext*>(vek_classObjectOf<GraphicsContext>(context));
    ASSERT_NE(nullptr, graphicsContext);
    const FontDescription description = font("Liberation Sans", 15);
    HashMap<unsigned int, unsigned int> glyphs;
    // "h", U+00E9, "llo", a space, U+263A and U+FE0F
    IDeviceFontFace* first = graphicsContext->updateFontFaceForRendering(
        String("h\xC3\xA9llo \xE2\x98\xBA\xEF\xB8\x8F"), description, glyphs, 0x2022);
    ASSERT_NE(nullptr, first);
    VulkanFontFace* face = const_cast<VulkanFontFace*>(vek_classObjectOf<VulkanFontFace>(first));
    ASSERT_NE(nullptr, face);
    for (uint32_t code : {uint32_t('h'), 0xE9u, uint32_t('l'), uint32_t('o'), 32u, 46u, 0x263Au | 0x400000u, 0xFE0Fu,
                          0x2022u}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(glyphs.contains(code));
        EXPECT_NE(nullptr, face->getGlyph(code));
    }
    EXPECT_EQ(nullptr, face->getGlyph(0x263A));
    // The selector itself is a glyph without pixels.
    VulkanGlyph* selector = face->getGlyph(0xFE0F);
    ASSERT_NE(nullptr, selector);
    EXPECT_EQ(nullptr, selector->m_texture);
    const int converted = SystemFontHooks::s_converts;

    HashMap<unsigned int, unsigned int> more;
    IDeviceFontFace* second =
        graphicsContext->updateFontFaceForRendering(String("hello!"), description, more, kNoExtraCodePoint);
    EXPECT_EQ(first, second);
    EXPECT_EQ(converted + 2, SystemFontHooks::s_converts);  // 'e' and '!'
    EXPECT_EQ(1u, m_device->m_systemFontFaces.getSize());
    runUploads();
    // The context's cache holds the face; its release deletes the glyphs
    // through the device.
    context->release();
}

}  // namespace test_vulkan_font_faces
