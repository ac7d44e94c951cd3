// The GPU and software device selection over device classes registered by
// the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/device/vek_graphics_device_selection.h"
#include "vek_graphics/device/vek_test_selectable_devices.h"

namespace test_graphics_device_selection {

using namespace vek;
using namespace vek_test;

// The classes of g_selectableDeviceClasses: two Vulkan classes, an OpenGL
// class between them, a software class.
enum : int { kVulkan = 0, kOpenGL = 1, kVulkan2 = 2, kSoftware = 3, kNone = -1 };
// Each mask is the bit at the class's own index, so a set of classes fits one unsigned. For
// example bVulkan | bOpenGL | bSoftware is 1 | 2 | 8 = 11, which leaves out bit 2, the second
// Vulkan class.
enum : unsigned { bVulkan = 1u << kVulkan, bOpenGL = 1u << kOpenGL, bVulkan2 = 1u << kVulkan2, bSoftware = 1u << kSoftware };

// Compared with whole log messages in countLines, so it has to match the logged text character for
// character.
const char* const kCompilerWarning = "Unable to create shaderc compiler for Vulkan graphics device. Unable to use this device";

enum PreferenceKind { kDefaultOrder, kOnlyOpenGL, kEmptyList, kVulkanTwice, kVulkanThenOpenGL, kOnlyVulkan };

struct SelectionCase {
    const char* m_name;
    // Names a list built inside the test body; the arrays live there, so the table stores a kind
    // and not a pointer.
    PreferenceKind m_preference;
    unsigned m_registered;
    // Indexed by class, not by device kind. The value -1 stands for a class that does not report
    // the capability, which is expected to be skipped just like 0.
    int m_capability9[4];
    // Feeds both capability arguments of the GPU selection call, so the GPU search and its
    // fallback are tested under the same setting.
    bool_t m_checkCapability;
    bool m_compiler;
    bool_t m_fallback;
    int m_chosen;
    // Expected to be 1 in exactly those rows that allow the fallback and find no GPU class,
    // whether or not the fallback then finds a device.
    bool_t m_flag;
    int m_compilerWarnings;
};

// Two rows show the order of the tests. CapabilityTestBeforeCompilerTest has capability 0 and no
// compiler and expects 0 warnings, because the class is dropped before the compiler is tried.
// KindTwiceSearchedTwice passes the capability test, fails on the compiler once per listing and so
// expects 2 warnings. In NoGPUFitsFallbackChecksSoftware the capabilities are {0, 0, 1, 0}: the 1
// belongs to the unregistered second Vulkan class, and the software class is refused for its own
// 0.
const SelectionCase kSelectionCases[] = {
    {"DefaultOrderPrefersVulkan", kDefaultOrder, bVulkan | bOpenGL, {1, 1, 1, 1}, 1, true, 1, kVulkan, 0, 0},
    {"DefaultOrderWithoutCompilerTakesOpenGL", kDefaultOrder, bVulkan | bOpenGL, {1, 1, 1, 1}, 1, false, 1, kOpenGL, 0, 1},
    {"OpenGLOnlyNeedsNoCompiler", kOnlyOpenGL, bVulkan | bOpenGL, {1, 1, 1, 1}, 1, false, 0, kOpenGL, 0, 0},
    {"EmptyListRunsFallbackWithoutSoftwareDevice", kEmptyList, bVulkan | bOpenGL, {1, 1, 1, 1}, 1, true, 1, kNone, 1, 0},
    {"EmptyListFallbackFindsSoftwareDevice", kEmptyList, bVulkan | bOpenGL | bSoftware, {1, 1, 1, 1}, 1, true, 1, kSoftware, 1, 0},
    {"EmptyListWithoutFallback", kEmptyList, bVulkan | bOpenGL | bSoftware, {1, 1, 1, 1}, 1, true, 0, kNone, 0, 0},
    {"CapabilityZeroSkipped", kOnlyOpenGL, bOpenGL, {1, 0, 1, 1}, 1, true, 0, kNone, 0, 0},
    {"CapabilityAbsentSkipped", kOnlyOpenGL, bOpenGL, {1, -1, 1, 1}, 1, true, 0, kNone, 0, 0},
    {"CapabilityIgnoredWithoutTest", kOnlyOpenGL, bOpenGL, {1, 0, 1, 1}, 0, true, 0, kOpenGL, 0, 0},
    {"RejectedVulkanLeavesLaterVulkan", kOnlyVulkan, bVulkan | bOpenGL | bVulkan2, {0, 1, 1, 1}, 1, true, 0, kVulkan2, 0, 0},
    {"CapabilityTestBeforeCompilerTest", kOnlyVulkan, bVulkan, {0, 1, 1, 1}, 1, false, 0, kNone, 0, 0},
    {"KindTwiceSearchedTwice", kVulkanTwice, bVulkan | bOpenGL, {1, 1, 1, 1}, 1, false, 1, kNone, 1, 2},
    {"UnregisteredKindSkipped", kVulkanThenOpenGL, bOpenGL, {1, 1, 1, 1}, 1, false, 0, kOpenGL, 0, 0},
    {"NothingRegistered", kDefaultOrder, 0, {1, 1, 1, 1}, 1, true, 0, kNone, 0, 0},
    {"NoGPUFitsFallbackChecksSoftware", kDefaultOrder, bVulkan | bOpenGL | bSoftware, {0, 0, 1, 0}, 1, true, 1, kNone, 1, 0},
    {"NoGPUFitsFallbackTakesSoftware", kDefaultOrder, bVulkan | bOpenGL | bSoftware, {0, 0, 1, 1}, 1, true, 1, kSoftware, 1, 0},
};

class GraphicsDeviceSelection : public ::testing::TestWithParam<SelectionCase> {
protected:
    // GoogleTest builds a new fixture for every test and every parameter, but the class table is
    // global. It is rewritten here so that capabilities and counters from an earlier test do not
    // carry over.
    GraphicsDeviceSelection() : m_setup(true)
    {
        // Positions follow the class indices, so Vulkan appears at 0 and at 2.
        // SoftwareSelectionByItself expects the same cast value as the fourth entry.
        const GraphicsDeviceTypeEnum types[4] = {VEK_GRAPHICS_DEVICE_VULKAN, VEK_GRAPHICS_DEVICE_OPENGL,
                                                 VEK_GRAPHICS_DEVICE_VULKAN, static_cast<GraphicsDeviceTypeEnum>(10)};
        for (int k = 0; k < 4; ++k) {
            g_selectableDeviceClasses[k] = {types[k], 1, 0, 0};
        }
    }

    // Registers the chosen classes in index order, which puts the second Vulkan class behind the
    // OpenGL one. The compiler is a registered class too; leaving it out is how a case makes
    // Vulkan devices unusable.
    void registerClasses(unsigned p_registered, bool p_compiler)
    {
        if (p_registered & bVulkan) {
            vek_addObjectAllocator<SelectableDevice<kVulkan>>();
        }
        if (p_registered & bOpenGL) {
            vek_addObjectAllocator<SelectableDevice<kOpenGL>>();
        }
        if (p_registered & bVulkan2) {
            vek_addObjectAllocator<SelectableDevice<kVulkan2>>();
        }
        if (p_registered & bSoftware) {
            vek_addObjectAllocator<SelectableDevice<kSoftware>>();
        }
        if (p_compiler) {
            vek_addObjectAllocator<ShadercCompiler>();
        }
    }

    // Counts exact matches, so a message that merely contains the text is not counted. It is
    // called while a LogCapture is in scope.
    static int countLines(const char* p_message)
    {
        int count = 0;
        for (const LoggedLine& line : loggedLines()) {
            count += line.m_message == p_message ? 1 : 0;
        }
        return count;
    }

    CoreSetup m_setup;
};

TEST_P(GraphicsDeviceSelection, ChoosesByPreferenceAndTests)
{
    const SelectionCase& c = GetParam();
    // The capabilities are set before the selection call, since candidates are asked for them
    // during the search.
    for (int k = 0; k < 4; ++k) {
        g_selectableDeviceClasses[k].m_capability9 = c.m_capability9[k];
    }
    registerClasses(c.m_registered, c.m_compiler);

    const GraphicsDeviceTypeEnum openGL[] = {VEK_GRAPHICS_DEVICE_OPENGL};
    const GraphicsDeviceTypeEnum vulkan[] = {VEK_GRAPHICS_DEVICE_VULKAN};
    const GraphicsDeviceTypeEnum vulkanTwice[] = {VEK_GRAPHICS_DEVICE_VULKAN, VEK_GRAPHICS_DEVICE_VULKAN};
    const GraphicsDeviceTypeEnum vulkanThenOpenGL[] = {VEK_GRAPHICS_DEVICE_VULKAN, VEK_GRAPHICS_DEVICE_OPENGL};
    // A null list selects the default order. kEmptyList also has count 0 but keeps a valid
    // pointer, and that difference alone turns "use the defaults" into "try no GPU kind".
    const GraphicsDeviceTypeEnum* list = nullptr;
    size_t count = 0;
    switch (c.m_preference) {
        case kDefaultOrder: break;
        case kOnlyOpenGL: list = openGL; count = 1; break;
        case kEmptyList: list = openGL; count = 0; break;
        case kVulkanTwice: list = vulkanTwice; count = 2; break;
        case kVulkanThenOpenGL: list = vulkanThenOpenGL; count = 2; break;
        case kOnlyVulkan: list = vulkan; count = 1; break;
    }

    // 7 is neither of the expected results, so a call that failed to write the flag would be
    // noticed.
    bool_t flag = 7;
    IGraphicsDevice* device = nullptr;
    {
        // The capture ends with this block, so the warnings counted are those of the selection
        // call and not of the later release.
        LogCapture capture;
        device = extern_createGPUGraphicsDevice(c.m_checkCapability, list, count, c.m_fallback, c.m_checkCapability,
                                                nullptr, 0, &flag);
        EXPECT_EQ(countLines(kCompilerWarning), c.m_compilerWarnings);
    }
    EXPECT_EQ(flag, c.m_flag);
    if (c.m_chosen == kNone) {
        EXPECT_EQ(device, nullptr);
    } else {
        // An assertion and not an expectation, because the next line dereferences the device.
        ASSERT_NE(device, nullptr);
        // The name carries the class index, for example "SelectableDevice2", which tells the two
        // Vulkan classes apart although they share a kind.
        EXPECT_EQ(std::string(device->getClassName().getData()), "SelectableDevice" + std::to_string(c.m_chosen));
    }
    // Only the returned instance is left, owned by the caller alone.
    for (int k = 0; k < 4; ++k) {
        // Rejected candidates must already be destroyed here. With kNone, which is -1, no index
        // matches and all four counts must be 0.
        EXPECT_EQ(g_selectableDeviceClasses[k].m_alive, k == c.m_chosen ? 1 : 0) << "class " << k;
    }
    if (device != nullptr) {
        device->release();
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g_selectableDeviceClasses[k].m_alive, 0) << "class " << k;
    }
}

// The case name becomes part of the test name, so names must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsDeviceSelection, ::testing::ValuesIn(kSelectionCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& p_info) { return p_info.param.m_name; });

// A kind listed twice is walked twice: the OpenGL class is asked for its
// capabilities once per listing.
TEST_F(GraphicsDeviceSelection, KindListedTwiceAsksTwice)
{
    // With capability 0 the first visit rejects the class and the search goes on to the second
    // listing; an accepted class would end it.
    g_selectableDeviceClasses[kOpenGL].m_capability9 = 0;
    registerClasses(bOpenGL, false);
    const GraphicsDeviceTypeEnum twice[] = {VEK_GRAPHICS_DEVICE_OPENGL, VEK_GRAPHICS_DEVICE_OPENGL};
    // The flag pointer is optional: null is passed here.
    EXPECT_EQ(extern_createGPUGraphicsDevice(1, twice, 2, 0, 1, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(g_selectableDeviceClasses[kOpenGL].m_capabilityQueries, 2);
}

TEST_F(GraphicsDeviceSelection, SoftwareSelectionByItself)
{
    registerClasses(bVulkan | bOpenGL | bSoftware, true);
    IGraphicsDevice* device = extern_createSoftwareGraphicsDevice(1, nullptr, 0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getGraphicsDeviceType(), static_cast<GraphicsDeviceTypeEnum>(10));
    device->release();
    const GraphicsDeviceTypeEnum openGL[] = {VEK_GRAPHICS_DEVICE_OPENGL};
    // As in the GPU selection, a non-null list with count 0 differs from a null one: the software
    // class is registered and fits, yet nothing is returned.
    EXPECT_EQ(extern_createSoftwareGraphicsDevice(1, openGL, 0), nullptr);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g_selectableDeviceClasses[k].m_alive, 0) << "class " << k;
    }
}

// A device class overriding only its kind and capabilities answers the rest
// with the base defaults.
TEST_F(GraphicsDeviceSelection, PartialDeviceKeepsBaseDefaults)
{
    SelectableDevice<kOpenGL>* device = new SelectableDevice<kOpenGL>();
    // The calls go through the interface pointer, so the virtual functions decide which answer is
    // given.
    IGraphicsDevice* asDevice = device;
    EXPECT_EQ(asDevice->getGraphicsDeviceType(), VEK_GRAPHICS_DEVICE_OPENGL);
    EXPECT_EQ(asDevice->getTileWidth(), 1u);
    EXPECT_EQ(std::string(asDevice->getName().getData()), "none");
    EXPECT_EQ(asDevice->createDeviceStorageBuffer(16, nullptr), nullptr);
    EXPECT_EQ(asDevice->beginFrameRendering(ColorRGBA<float>(), 1.0f), 0);
    EXPECT_TRUE(asDevice->findClassGUID(IGraphicsDevice::getClassGUIDStatic()));
    asDevice->release();
    EXPECT_EQ(g_selectableDeviceClasses[kOpenGL].m_alive, 0);
}

TEST(GraphicsDeviceSelectionWithoutData, NullWithWarningAndFlagUntouched)
{
    // A plain TEST is used because the fixture's CoreSetup would supply the application data that
    // has to be missing here.
    vek_setApplicationData(nullptr);
    LogCapture capture;
    bool_t flag = 7;
    EXPECT_EQ(extern_createGPUGraphicsDevice(1, nullptr, 0, 1, 1, nullptr, 0, &flag), nullptr);
    // The call gives up before it writes the flag, unlike a search that merely finds nothing.
    EXPECT_EQ(flag, 7);
    EXPECT_TRUE(capture.contains("Cannot create GPU graphics device. No graphics devices available"));
    // The fallback is allowed in this call, yet it must not run and add its own warning.
    EXPECT_FALSE(capture.contains("Cannot create software graphics device"));
    // Drops the GPU warning so that the next check sees lines from the software call alone.
    loggedLines().clear();
    EXPECT_EQ(extern_createSoftwareGraphicsDevice(1, nullptr, 0), nullptr);
    EXPECT_TRUE(capture.contains("Cannot create software graphics device. No graphics devices available"));
}

}  // namespace test_graphics_device_selection
