// The font faces of the context's cache: made on first use, kept while
// every frame uses them, dropped at the end of a frame that did not.
#include <gtest/gtest.h>

#include <unistd.h>

#include "vek_graphics/context/vek_test_graphics_context_fixture.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {
namespace {

using vek::ColorRGBA;
using FontSweepContextTest = GraphicsContextFixture;

TEST_F(FontSweepContextTest, FontFaceSurvivesOnlyTheFramesThatUseIt)
{
    initializeContext();
    const int alive = recordingFontFacesAlive();
    vek::FontDescription sans;
    sans.family = vek::String("Sans");
    vek::FontDescription serif;
    serif.family = vek::String("Serif");
    vek::HashMap<unsigned int, unsigned int> glyphs;
    vek::IDeviceFontFace* sansFace = context().updateFontFaceForRendering(vek::String("a"), sans, glyphs,
                                                                          vek::kNoExtraCodePoint);
    ASSERT_NE(nullptr, sansFace);
    ASSERT_NE(nullptr, context().updateFontFaceForRendering(vek::String("b"), serif, glyphs, vek::kNoExtraCodePoint));
    EXPECT_EQ(alive + 2, recordingFontFacesAlive());

    // Both used before the first frame: both survive it, unmarked.
    ASSERT_TRUE(context().beginFrameRendering(ColorRGBA<float>(), 1.0f));
    context().endFrameRendering(1);
    EXPECT_EQ(2u, vek::GraphicsContextStateView::fonts(context())->getCount());
    EXPECT_FALSE(sansFace->isUsedForRendering());

    // Only Sans used during the second frame: Serif goes.
    ASSERT_TRUE(context().beginFrameRendering(ColorRGBA<float>(), 1.0f));
    EXPECT_EQ(sansFace, context().updateFontFaceForRendering(vek::String("c"), sans, glyphs, vek::kNoExtraCodePoint));
    context().endFrameRendering(1);
    EXPECT_EQ(1u, vek::GraphicsContextStateView::fonts(context())->getCount());
    EXPECT_EQ(alive + 1, recordingFontFacesAlive());
    EXPECT_FALSE(sansFace->isUsedForRendering());

    // A refused end sweeps nothing; a frame without text drops the rest.
    context().endFrameRendering(1);
    EXPECT_EQ(1u, vek::GraphicsContextStateView::fonts(context())->getCount());
    ASSERT_TRUE(context().beginFrameRendering(ColorRGBA<float>(), 1.0f));
    context().endFrameRendering(1);
    EXPECT_EQ(0u, vek::GraphicsContextStateView::fonts(context())->getCount());
    EXPECT_EQ(alive, recordingFontFacesAlive());
}

TEST_F(FontSweepContextTest, FontCacheGoesWithTheReset)
{
    initializeContext();
    const int alive = recordingFontFacesAlive();
    vek::HashMap<unsigned int, unsigned int> glyphs;
    ASSERT_NE(nullptr, context().updateFontFaceForRendering(vek::String("a"), vek::FontDescription(), glyphs,
                                                            vek::kNoExtraCodePoint));
    EXPECT_EQ(alive + 1, recordingFontFacesAlive());
    context().getGraphicsContextReserved()->release_This();
    context().getGraphicsContextReserved()->init_This();
    EXPECT_EQ(nullptr, vek::GraphicsContextStateView::fonts(context()));
    EXPECT_EQ(alive, recordingFontFacesAlive());
}

// In the child: the log on the console and a cache entry that is no face.
void sweepCacheHoldingANonFace()
{
    dup2(2, 1);
    CoreSetup setup(false, false);
    setup->m_graphicsInitialize = &vek::graphicsInitialize;
    setup->graphicsInitialize();
    RecordingGraphicsDevice* device = new RecordingGraphicsDevice();
    vek::GraphicsContext* context = new vek::GraphicsContext();
    context->setDevice(device);
    context->initialize(nullptr, vek::GraphicsDeviceSettings());
    vek::HashMap<unsigned int, unsigned int> glyphs;
    context->updateFontFaceForRendering(vek::String("a"), vek::FontDescription(), glyphs, vek::kNoExtraCodePoint);
    vek::IDrawingAttribute* notAFace = vek_createObject<vek::IDrawingAttribute>();
    vek::GraphicsContextStateView::fonts(*context)->pushBack(vek::String("not a face"), notAFace, nullptr);
    context->beginFrameRendering(ColorRGBA<float>(), 1.0f);
    context->endFrameRendering(1);
}

TEST(FontSweepDeathTest, CacheEntryThatIsNoFaceEndsTheProcess)
{
    EXPECT_EXIT(sweepCacheHoldingANonFace(), testing::ExitedWithCode(1), "fontFace != NULL");
}

}  // namespace
}  // namespace vek_test
