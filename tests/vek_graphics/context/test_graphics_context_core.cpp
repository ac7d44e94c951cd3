// The graphics context's own operations: theme palette, device binding and
// capabilities, initialisation with the colour material, drawables and the
// frame sequence.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_w_graphics_context.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_graphics/context/vek_test_graphics_context_fixture.h"

namespace vek_test {
namespace {

using vek::ColorRGBA;
using CoreContextTest = GraphicsContextFixture;

// --- theme palette ---

TEST_F(CoreContextTest, PaletteStartsWithThemeStyleZeroAndEachSetCountsOneRevision)
{
    // The expected colours come from a theme built here, so the check holds whatever colours style
    // 0 has.
    const vek::GuiTheme theme(0);
    for (uint32_t i = 0; i < vek::kGuiColorTypeCount; ++i) {
        EXPECT_EQ(theme.getColor(i), context().getThemePalette()[i]) << i;
    }
    // The initial fill already counts as revision 1, so the first explicit set gives 2.
    EXPECT_EQ(1u, context().getThemePaletteRevision());

    // setThemePalette() takes a bare pointer with no length, so the array must hold
    // kGuiColorTypeCount entries.
    std::vector<ColorRGBA<float>> palette(vek::kGuiColorTypeCount);
    for (uint32_t i = 0; i < vek::kGuiColorTypeCount; ++i) {
        // Red differs for each index (entry 21 gets 0.21), so a shifted or partly copied palette
        // fails the comparison below.
        palette[i] = ColorRGBA<float>(float(i) / 100.0f, 0.5f, 0.25f, 1.0f);
    }
    context().setThemePalette(palette.data());
    EXPECT_EQ(2u, context().getThemePaletteRevision());
    for (uint32_t i = 0; i < vek::kGuiColorTypeCount; ++i) {
        EXPECT_EQ(palette[i], context().getThemePalette()[i]) << i;
    }
    // The same colours again still raise the revision: it counts accepted sets, not changes of
    // colour.
    context().setThemePalette(palette.data());
    EXPECT_EQ(3u, context().getThemePaletteRevision());

    // The object model's reset brings style 0 and revision 1 back.
    context().getGraphicsContextReserved()->release_This();
    // The object stays the same while its revision falls from 3 to 1, so revisions do not only
    // grow over an object's life.
    context().getGraphicsContextReserved()->init_This();
    EXPECT_EQ(1u, context().getThemePaletteRevision());
    // One entry stands for the whole palette: before the reset, entry 21 held (0.21, 0.5, 0.25,
    // 1).
    EXPECT_EQ(theme.getColor(21), context().getThemePalette()[21]);
}

TEST_F(CoreContextTest, NullPaletteIsRefusedAndChangesNothing)
{
    // Taken by value, so that an overwrite of the context's palette in place would show in the
    // comparison.
    const ColorRGBA<float> before = context().getThemePalette()[5];
    context().setThemePalette(nullptr);
    EXPECT_EQ(1u, warnings("The argument palette is NULL"));
    EXPECT_EQ(1u, context().getThemePaletteRevision());
    EXPECT_EQ(before, context().getThemePalette()[5]);
}

// --- device and capabilities ---

struct CapabilityCase {
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // and made of letters, digits or underscores.
    const char* m_name;
    // Capability number to reported value, as the first device gives them.
    std::map<unsigned int, unsigned int> m_first;
    // Reported by a second device bound after the first (none when empty).
    std::map<unsigned int, unsigned int> m_second;
    // Expected flags 1 to 10.
    std::array<bool, 10> m_flags;
    // Numbers that must be warned about, once each. Their count is also the total of log lines
    // allowed.
    std::vector<int> m_unsupported;
};

// WithParamInterface adds the parameter to the ordinary fixture, so every table row runs as a test
// of its own with a fresh fixture.
class CoreContextCapabilities : public GraphicsContextFixture,
                                public ::testing::WithParamInterface<CapabilityCase> {};

TEST_P(CoreContextCapabilities, FlagsFollowTheReportedValues)
{
    const CapabilityCase& c = GetParam();
    // Filled in before the device is bound, because the context takes over the reported values in
    // setDevice().
    device().m_capabilities = c.m_first;
    context().setDevice(&device());
    // Declared outside the branch so that the second device lives until the context has been
    // unbound from it at the end.
    Owned<RecordingGraphicsDevice> second(nullptr);
    if (!c.m_second.empty()) {
        second.reset(new RecordingGraphicsDevice());
        second->m_capabilities = c.m_second;
        context().setDevice(second.get());
        EXPECT_EQ(second.get(), context().getDevice(0));
    }
    // Capabilities count from 1 and the array from 0: capability 7 is checked against m_flags[6].
    // The comparison with 0 turns the answer into a bool like the expected one.
    for (unsigned int k = 1; k <= 10; ++k) {
        EXPECT_EQ(c.m_flags[k - 1], context().hasDeviceCapability(k) != 0) << "capability " << k;
    }
    for (int number : c.m_unsupported) {
        EXPECT_EQ(1u, warnings("Unsupported graphics device capability:" + std::to_string(number))) << number;
    }
    // Together with the loop above this rules out any further message: the row with 0 and 11
    // allows exactly two lines.
    EXPECT_EQ(c.m_unsupported.size(), lineCount());
    // The local second device is destroyed before the fixture's context, so it is unbound while it
    // still exists.
    context().setDevice(nullptr);
}

// The rows fix how a flag is derived. Only the value 1 sets it: 7 reported as 2 gives false.
// Numbers outside 1 to 10 are skipped without stopping the rest, so 3 is still taken beside 0 and
// 11. A later device changes only what it reports: {1, 7, 10} set, then 7 as 0 and 8 as 1, leaves
// {1, 8, 10}.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreContextCapabilities,
    ::testing::Values(
        CapabilityCase{"DevicesOwn", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 1}, {8, 0}, {9, 1}, {10, 1}},
                       {},
                       {true, true, true, true, false, true, true, false, true, true},
                       {}},
        CapabilityCase{"OutOfRangeWarnedAndSkipped",
                       {{0, 1}, {3, 1}, {11, 1}},
                       {},
                       {false, false, true, false, false, false, false, false, false, false},
                       {0, 11}},
        CapabilityCase{"ValueOtherThanOneClears",
                       {{7, 2}, {8, 1}, {10, 0}},
                       {},
                       {false, false, false, false, false, false, false, true, false, false},
                       {}},
        CapabilityCase{"SecondDeviceKeepsFlagsItDoesNotReport",
                       {{1, 1}, {7, 1}, {10, 1}},
                       {{7, 0}, {8, 1}},
                       {true, false, false, false, false, false, false, true, false, true},
                       {}}),
    [](const ::testing::TestParamInfo<CapabilityCase>& p_info) { return std::string(p_info.param.m_name); });

TEST_F(CoreContextTest, NullDeviceUnbindsAndKeepsTheFlags)
{
    device().m_capabilities = {{7, 1}, {10, 1}};
    context().setDevice(&device());
    context().setDevice(nullptr);
    EXPECT_EQ(nullptr, context().getDevice(0));
    // The flags are the context's own copy, so a true answer does not prove that a device is
    // bound; getDevice() tells that.
    EXPECT_TRUE(context().hasDeviceCapability(7));
    EXPECT_TRUE(context().hasDeviceCapability(10));
    EXPECT_EQ(0u, lineCount());
}

TEST_F(CoreContextTest, DeviceCannotChangeWhileInitialized)
{
    initializeContext();
    Owned<RecordingGraphicsDevice> other(new RecordingGraphicsDevice());
    context().setDevice(other.get());
    // Once the context is initialised null is refused like any other device, whereas before that
    // it unbinds.
    context().setDevice(nullptr);
    EXPECT_EQ(2u, warnings("The context has been initialized, unable to change device"));
    EXPECT_EQ(static_cast<vek::IGraphicsDevice*>(&device()), context().getDevice(0));
    // The refusal comes before the new device is queried, so its values cannot leak into the
    // capability flags.
    EXPECT_EQ(0u, other->count("getCapabilities"));
}

// --- initialisation and the colour material ---

TEST_F(CoreContextTest, InitializeRefusals)
{
    // Must run before setDevice() below, as it needs a context with no device.
    EXPECT_FALSE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
    EXPECT_EQ(1u, warnings("Unable to initialize without a device"));

    device().m_initializeResult = 0;
    context().setDevice(&device());
    EXPECT_FALSE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
    EXPECT_EQ(1u, warnings("Unable to initialize graphics device"));
    // A refusal by the device leaves no half-made state: the device is initialised first, and the
    // colour material is made only after it has accepted.
    EXPECT_FALSE(vek::GraphicsContextStateView::isInitialized(context()));
    EXPECT_EQ(nullptr, vek::GraphicsContextStateView::colorMaterial(context()));
    EXPECT_EQ(0u, device().count("createDeviceMaterial"));

    // The refused device is still bound, so a retry needs no new setDevice().
    device().m_initializeResult = 1;
    EXPECT_TRUE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
    EXPECT_FALSE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
    EXPECT_EQ(1u, warnings("This graphics context has been already initialized"));
    // Of the four attempts only two reach the device, the one it refused and the one it accepted.
    // The missing device and the repeated call are caught in the context.
    EXPECT_EQ(2u, device().count("initialize"));
}

TEST_F(CoreContextTest, ColorMaterialReadsItsColourFromMemberZeroOfTheUniformBuffer)
{
    // Set up by hand, because the recorded createDeviceMaterial call is needed at the end and
    // initializeContext() leaves the call record empty.
    context().setDevice(&device());
    ASSERT_TRUE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
    vek::IMaterial* material = vek::GraphicsContextStateView::colorMaterial(context());
    ASSERT_NE(nullptr, material);

    const vek::IHashMapOfObjects<GUID_t>* nodes = material->getNodes();
    ASSERT_NE(nullptr, nodes);
    // An assertion rather than an expectation, since the iterator below is dereferenced and needs
    // an entry to stand on.
    ASSERT_EQ(1u, nodes->getCount());
    vek::IHashMapOfObjects<GUID_t>::const_iterator entry = nodes->begin();
    vek::IColorRGBAMaterialNode* node = dynamic_cast<vek::IColorRGBAMaterialNode*>(entry->m_second);
    ASSERT_NE(nullptr, node);
    // Nodes are keyed by their own GUID, which is also the value the stage's input uses to name
    // its node.
    EXPECT_EQ(node->getGUID(), entry->m_first);
    EXPECT_EQ(vek::VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, node->getValue().inputType);
    // The index is a position in the uniform buffer descriptor checked below, where member 0 is
    // "color". A member placed before it would make the node read the wrong value unless the index
    // moved too.
    EXPECT_EQ(0u, node->getValue().inputIndex);

    const vek::IBaseColorMaterialStage* stage = material->getBaseColorStage();
    ASSERT_NE(nullptr, stage);
    EXPECT_TRUE(stage->isEnabled());
    EXPECT_EQ(node->getGUID(), stage->getInput().getGUID());
    EXPECT_EQ(0u, stage->getInput().getInputIndex());

    const vek::IUniformBufferDescriptor* descriptor = material->getUniformBufferDescriptor();
    ASSERT_NE(nullptr, descriptor);
    EXPECT_EQ(vek::String("material"), descriptor->getName());
    EXPECT_EQ(vek::String("materialUBO"), descriptor->getTypeName());
    ASSERT_EQ(1u, descriptor->getDescriptors().m_size);
    const vek::VariableDescriptor* member = descriptor->getDescriptor(0);
    ASSERT_NE(nullptr, member);
    EXPECT_EQ(vek::String("color"), member->getName());
    EXPECT_EQ(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT, member->getType());
    EXPECT_EQ(vek::VEK_VARIABLE_CATEGORY_COLOR, member->getCategory());
    EXPECT_FALSE(member->isTemporary());

    // The device material is the device's, made from this material.
    const RecordedCall* create = device().find("createDeviceMaterial");
    ASSERT_NE(nullptr, create);
    EXPECT_EQ(static_cast<const void*>(material), create->m_object);
    // The second recorded object is the resources argument; the colour material is made without
    // any.
    EXPECT_EQ(nullptr, create->m_object2);
    EXPECT_EQ(create->m_result, vek::GraphicsContextStateView::colorDeviceMaterial(context()));
}

TEST_F(CoreContextTest, RefusedDeviceMaterialLeavesItNullAndInitializeStillSucceeds)
{
    device().m_refuseDeviceMaterial = true;
    context().setDevice(&device());
    // Success therefore does not promise a colour device material, and code that uses it must
    // allow for null.
    EXPECT_TRUE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
    EXPECT_TRUE(vek::GraphicsContextStateView::isInitialized(context()));
    EXPECT_NE(nullptr, vek::GraphicsContextStateView::colorMaterial(context()));
    EXPECT_EQ(nullptr, vek::GraphicsContextStateView::colorDeviceMaterial(context()));
}

TEST_F(CoreContextTest, DeinitializeKeepsEverythingAndInitializeAgainReplacesTheColourMaterial)
{
    EXPECT_FALSE(context().deinitialize());
    EXPECT_EQ(1u, warnings("This graphics context has not been initialized before, cannot deinitialize"));

    initializeContext();
    const vek::GraphicsContextStateView initialized = view();
    // Held so that the replaced objects cannot be reused at the same address.
    Owned<vek::IMaterial> oldMaterial(initialized.m_colorMaterial);
    Owned<vek::IDeviceMaterial> oldDeviceMaterial(initialized.m_colorDeviceMaterial);
    // Owned gives up one reference when it ends. Without these two calls that would be the
    // context's reference and not the test's.
    oldMaterial->addRef();
    oldDeviceMaterial->addRef();

    EXPECT_TRUE(context().deinitialize());
    vek::GraphicsContextStateView deinitialized = view();
    EXPECT_FALSE(deinitialized.m_initialized);
    // Puts back the one field that may differ, so that comparing the whole snapshots proves that
    // nothing else changed.
    deinitialized.m_initialized = 1;
    EXPECT_TRUE(initialized == deinitialized);

    // Works without another setDevice(), since deinitialising keeps the device bound.
    EXPECT_TRUE(context().initialize(nullptr, vek::GraphicsDeviceSettings()));
    EXPECT_EQ(1u, device().count("initialize"));
    EXPECT_NE(initialized.m_colorMaterial, vek::GraphicsContextStateView::colorMaterial(context()));
    EXPECT_NE(initialized.m_colorDeviceMaterial, vek::GraphicsContextStateView::colorDeviceMaterial(context()));
    // The context gave up its references on the replaced ones (the old
    // device material still holds the material it was made from).
    EXPECT_EQ(0u, oldDeviceMaterial->getReferenceCount());
    // The order matters: the old device material holds a reference on the old material, so it has
    // to go before the material's count is read. A count of 0 means one holder is left, here the
    // test itself.
    oldDeviceMaterial.reset(nullptr);
    EXPECT_EQ(0u, oldMaterial->getReferenceCount());
}

// A wrapper that counts the device materials asked of it.
class CoreCountingContextWrapper : public vek::WGraphicsContext {
public:
    CoreCountingContextWrapper() : m_createDeviceMaterialCalls(0) { initObjectInterface(); }

    vek::IDeviceMaterial* createDeviceMaterial(vek::IMaterial* p_material,
                                               const vek::IHashMapOfObjects<vek::IObject*>* p_resources) override
    {
        ++m_createDeviceMaterialCalls;
        // Forwarded to the base so that the device still gets the request and initialisation runs
        // its normal course.
        return vek::WGraphicsContext::createDeviceMaterial(p_material, p_resources);
    }

    int m_createDeviceMaterialCalls;
};

TEST_F(CoreContextTest, ColourDeviceMaterialIsAskedOfTheOutermostObject)
{
    Owned<CoreCountingContextWrapper> wrapper(new CoreCountingContextWrapper());
    wrapper->setDevice(&device());
    EXPECT_TRUE(wrapper->initialize(nullptr, vek::GraphicsDeviceSettings()));
    // The context makes its request through the wrapper around it, so an override takes part. A
    // direct call of its own method would leave this counter at 0 while the device still saw one
    // call.
    EXPECT_EQ(1, wrapper->m_createDeviceMaterialCalls);
    EXPECT_EQ(1u, device().count("createDeviceMaterial"));
}

// --- drawables and framebuffers ---

TEST_F(CoreContextTest, DrawableOperationsWithoutADeviceWarnWithTheirOwnMessages)
{
    // Each call carries its own expectation because a refusal is null for some operations and
    // false for others. In the first row the null window is reported although the device is
    // missing too.
    const struct {
        std::function<void()> m_call;
        const char* m_warning;
    } cases[] = {
        {[&] { EXPECT_EQ(nullptr, context().createWindowDrawable(nullptr)); },
         "Unable to create window drawable from NULL window"},
        {[&] { EXPECT_EQ(nullptr, context().createOffscreenDrawable(4, 4, vek::VEK_PIXEL_FORMAT_RGBA_32)); },
         "Unable to create offscreen drawable without a device"},
        {[&] { EXPECT_FALSE(context().setDrawableForRendering(nullptr)); },
         "Unable to set drawable for rendering without a device"},
        {[&] { EXPECT_FALSE(context().prepareForRendering()); }, "Unable to prepare for rendering without a device"},
        {[&] { EXPECT_EQ(nullptr, context().captureFramebufferToImage(nullptr)); },
         "Unable to capture the framebuffer without a device"},
    };
    for (const auto& c : cases) {
        // Emptied for every row, so that the line count of 1 below applies to that row alone.
        loggedLines().clear();
        c.m_call();
        EXPECT_EQ(1u, warnings(c.m_warning)) << c.m_warning;
        EXPECT_EQ(1u, lineCount()) << c.m_warning;
    }
}

TEST_F(CoreContextTest, DrawablesWorkWithoutInitialisationAndARefusedSelectionKeepsThePrevious)
{
    // Bound but never initialised: the drawable operations need only a device.
    context().setDevice(&device());
    Owned<vek::IDeviceDrawable> first(context().createOffscreenDrawable(16, 8, vek::VEK_PIXEL_FORMAT_RGBA_32));
    ASSERT_NE(nullptr, first.get());
    EXPECT_EQ(device().find("createOffscreenDrawable")->m_result, first.get());
    EXPECT_TRUE(context().setDrawableForRendering(first.get()));
    EXPECT_EQ(first.get(), vek::GraphicsContextStateView::drawable(context()));

    Owned<vek::IDeviceDrawable> second(context().createOffscreenDrawable(16, 8, vek::VEK_PIXEL_FORMAT_RGBA_32));
    device().m_setDrawableResult = 0;
    EXPECT_FALSE(context().setDrawableForRendering(second.get()));
    EXPECT_EQ(1u, warnings("Unable to set drawable for rendering in graphics device"));
    // The context records a drawable only after the device has accepted it, so the two do not
    // drift apart on a refusal.
    EXPECT_EQ(first.get(), vek::GraphicsContextStateView::drawable(context()));

    device().m_prepareResult = 0;
    EXPECT_FALSE(context().prepareForRendering());
    EXPECT_EQ(1u, warnings("Unable to prepare graphics device for rendering"));
    device().m_prepareResult = 1;
    EXPECT_TRUE(context().prepareForRendering());

    device().m_setDrawableResult = 1;
    // With a device bound, null is a valid selection that clears the drawable; without one the
    // same call is refused.
    EXPECT_TRUE(context().setDrawableForRendering(nullptr));
    EXPECT_EQ(nullptr, vek::GraphicsContextStateView::drawable(context()));
}

TEST_F(CoreContextTest, FramebuffersAreNeverOfferedAndOnlyTheUninitialisedCaseLogs)
{
    // Both forms of the call are tried, with a null first argument and with an empty list.
    vek::List<vek::IDeviceImageTexture2D*> colors;
    context().setDevice(&device());
    EXPECT_FALSE(context().setFramebuffer(nullptr, nullptr, nullptr));
    EXPECT_FALSE(context().setFramebuffer(colors, nullptr, nullptr));
    EXPECT_EQ(2u, warnings("This graphics context has not been initialized yet"));
    initializeContext();
    EXPECT_FALSE(context().setFramebuffer(nullptr, nullptr, nullptr));
    EXPECT_FALSE(context().setFramebuffer(colors, nullptr, nullptr));
    // The two warnings above are gone because initializeContext() leaves the log empty as well.
    // After initialisation the false result is the only sign a caller gets.
    EXPECT_EQ(0u, lineCount());
    EXPECT_TRUE(device().names().empty());
}

// --- frame sequence ---

TEST_F(CoreContextTest, RefusedFrameIsNotLoggedAndLeavesTheContextOutsideAFrame)
{
    initializeContext();
    device().m_beginFrameResult = 0;
    EXPECT_FALSE(context().beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f));
    EXPECT_EQ(0u, lineCount());
    EXPECT_FALSE(vek::GraphicsContextStateView::isFrameRendering(context()));
    // A refused begin opens no frame, so the matching end is warned about and not passed on.
    // Callers have to look at the result of beginFrameRendering(), as the log stays silent.
    context().endFrameRendering(1);
    EXPECT_EQ(1u, warnings("The rendering didn't started at all, unable to end"));
    EXPECT_EQ(0u, device().count("endFrameRendering"));
}

TEST_F(CoreContextTest, FrameArgumentsReachTheDevice)
{
    initializeContext();
    EXPECT_TRUE(context().beginFrameRendering(ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1), 0.5f));
    const RecordedCall* begin = device().find("beginFrameRendering");
    ASSERT_NE(nullptr, begin);
    EXPECT_EQ(ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1), begin->m_color);
    // 0.5 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(0.5, begin->m_value);
    context().endFrameRendering(0);
    // A second frame lets both values of the end argument be seen: 0 arrives as false, then 1 as
    // true.
    context().beginFrameRendering(ColorRGBA<float>(), 1.0f);
    context().endFrameRendering(1);
    const std::vector<const RecordedCall*> ends = device().callsNamed("endFrameRendering");
    ASSERT_EQ(2u, ends.size());
    EXPECT_FALSE(ends[0]->m_flag);
    EXPECT_TRUE(ends[1]->m_flag);
    EXPECT_FALSE(vek::GraphicsContextStateView::isFrameRendering(context()));
}

TEST_F(CoreContextTest, DeinitializeDoesNotEndAFrame)
{
    initializeContext();
    EXPECT_TRUE(context().beginFrameRendering(ColorRGBA<float>(), 1.0f));
    // Succeeds in the middle of a frame and leaves the frame mark set, so ending the frame first
    // is up to the caller.
    EXPECT_TRUE(context().deinitialize());
    EXPECT_TRUE(vek::GraphicsContextStateView::isFrameRendering(context()));
    EXPECT_EQ(0u, device().count("endFrameRendering"));
}

TEST_F(CoreContextTest, FiltersCheckTheirArgumentsInsideAFrame)
{
    initializeContext();
    ASSERT_TRUE(context().beginFrameRendering(ColorRGBA<float>(), 1.0f));
    // Drops the recorded beginFrameRendering, so that the empty call list below speaks of the
    // filters alone.
    device().clearCalls();
    context().drawFilterGaussianBlur(0.0f);
    // Zero and negative values are skipped without a message, while a null mask texture is skipped
    // with a warning. None of the three reaches the device.
    context().drawFilterGaussianBlur(-3.0f);
    EXPECT_EQ(0u, lineCount());
    context().drawFilterImageMask(nullptr, 0.5f);
    EXPECT_EQ(1u, warnings("The filter image texture is NULL"));
    EXPECT_TRUE(device().names().empty());

    context().drawFilterGaussianBlur(2.5f);
    ASSERT_EQ(1u, device().count("drawFilterGaussianBlur"));
    EXPECT_EQ(2.5, device().find("drawFilterGaussianBlur")->m_value);
}

TEST_F(CoreContextTest, PerFrameSettingsPassTheirArguments)
{
    initializeContext();
    // No frame has been begun: these settings go to the device outside one as well. All the
    // numbers differ, so swapped fields or mixed-up rectangles would show.
    context().setViewport(vek::Rect<int>(1, 2, 30, 40));
    context().setScissor(vek::Rect<int>(5, 6, 7, 8));
    context().setDisplayScaling(1.5);
    EXPECT_EQ(vek::Rect<int>(1, 2, 30, 40), device().find("setViewport")->m_intRect);
    EXPECT_EQ(vek::Rect<int>(5, 6, 7, 8), device().find("setScissor")->m_intRect);
    EXPECT_EQ(1.5, device().find("setDisplayScaling")->m_value);
}

}  // namespace
}  // namespace vek_test
