// The Vulkan module's start on the system's loader (lavapipe forced as the
// only driver): the four entry points, refusals, the shader compiler step,
// a second start and the module's stop.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/loader/vek_test_vulkan_loader.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_test_platform_files.h"

namespace test_vulkan_loader {

using namespace vek_test;

namespace {

// Tests compare this text with the whole message of a log line through vulkanInitializerLines, so
// a change of a single character in the module's wording makes those counts drop to zero.
const char* const kAlreadyInitialized = "Component module libVulkan is already initialized";

// The variable belongs to the whole process and nothing here unsets it, so tests that run later in
// the same process see it too.
void forceLavapipe()
{
    // The last argument 1 overwrites a value inherited from the environment. This has to happen
    // before the loader looks for drivers, or a real graphics card's driver could be listed as
    // well.
    setenv("VK_ICD_FILENAMES", lavapipeIcdFile().c_str(), 1);
}

// Goes through the module's resolved pointer, so it needs a started module: before the start, or
// after the stop, the pointer is null and the call would crash.
std::vector<std::string> instanceExtensions()
{
    uint32_t count = 0;
    // With a null array the call only reports how many extensions there are; the second call fills
    // an array of that size. The checks are EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_EQ(VK_SUCCESS, vek::vkEnumerateInstanceExtensionProperties(nullptr, &count, nullptr));
    std::vector<VkExtensionProperties> properties(count);
    EXPECT_EQ(VK_SUCCESS, vek::vkEnumerateInstanceExtensionProperties(nullptr, &count, properties.data()));
    std::vector<std::string> names;
    // The second call may lower count to the number it really wrote, so the loop runs to count and
    // not to the size of the vector.
    for (uint32_t i = 0; i < count; ++i) {
        names.push_back(properties[i].extensionName);
    }
    return names;
}

bool contains(const std::vector<std::string>& p_names, const char* p_name)
{
    for (const std::string& name : p_names) {
        // The left side is a std::string, so this compares the characters and not two pointers.
        if (name == p_name) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The resolved entry points are the loader's: they list the instance
// extensions and create an instance whose own functions they reach.
TEST(VulkanLoader, StartResolvesTheSystemLoader)
{
    forceLavapipe();
    CoreSetup setup(false);
    // The counter is a static shared by every test in the process; without the reset the check for
    // exactly one call would depend on which tests ran before.
    shadercStandInCalls() = 0;
    ASSERT_EQ(1, startVulkanModule(setup)) << setup.logText();
    // A start that succeeds logs nothing under the module's name, so even one harmless new message
    // there fails this test.
    EXPECT_EQ(std::string::npos, setup.logText().find(" lib_vulkan ")) << setup.logText();
    EXPECT_EQ(1, shadercStandInCalls());
    EXPECT_NE(nullptr, vek::vulkanGetLibraryHandle());
    EXPECT_TRUE(nullVulkanLoaderEntryPoints().empty());
    EXPECT_EQ(vek::VEK_MODULE_INITIALIZED, setup->m_graphicsState);
    EXPECT_EQ(vek::VEK_MODULE_INITIALIZED, setup->m_libShadercState);
    expectModuleStopsFirstAndQuietly(setup.get(), &vek::vulkanDeinitialize, "lib_vulkan");
    EXPECT_EQ(nullptr, vek::vulkanGetLibraryHandle());
    // Equal lists mean that all four pointers are null again, not just that the library handle is
    // gone. The order counts too: the left list is written by hand, the right one follows the
    // resolution order of the macro.
    EXPECT_EQ(allVulkanLoaderEntryPoints(), nullVulkanLoaderEntryPoints());

    // The same application data is started a second time after the stop, which shows that the stop
    // leaves nothing behind that would make the module refuse. The rest of the test works on this
    // second start.
    ASSERT_EQ(1, startVulkanModule(setup)) << setup.logText();
    const std::vector<std::string> extensions = instanceExtensions();
    EXPECT_TRUE(contains(extensions, "VK_KHR_surface"));
    EXPECT_TRUE(contains(extensions, "VK_KHR_xlib_surface"));
    VkApplicationInfo application = {};
    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &application;
    VkInstance instance = VK_NULL_HANDLE;
    ASSERT_EQ(VK_SUCCESS, vek::vkCreateInstance(&info, nullptr, &instance));
    // vkGetInstanceProcAddr returns an untyped function pointer, hence the casts. The functions
    // are fetched for this instance and may not be used once it is destroyed.
    auto enumerateDevices = reinterpret_cast<PFN_vkEnumeratePhysicalDevices>(
        vek::vkGetInstanceProcAddr(instance, "vkEnumeratePhysicalDevices"));
    auto destroyInstance =
        reinterpret_cast<PFN_vkDestroyInstance>(vek::vkGetInstanceProcAddr(instance, "vkDestroyInstance"));
    ASSERT_NE(nullptr, enumerateDevices);
    ASSERT_NE(nullptr, destroyInstance);
    uint32_t deviceCount = 0;
    EXPECT_EQ(VK_SUCCESS, enumerateDevices(instance, &deviceCount, nullptr));
    // Exactly one device is expected because lavapipe is the only driver the loader was told
    // about; without forceLavapipe the number would depend on the machine.
    EXPECT_EQ(1u, deviceCount);
    destroyInstance(instance, nullptr);
    // Only the result is checked, since the number of layers depends on what is installed on the
    // system.
    uint32_t layerCount = 0;
    EXPECT_EQ(VK_SUCCESS, vek::vkEnumerateInstanceLayerProperties(&layerCount, nullptr));
}

// A direct second call runs the version and dependency checks again, then
// refuses without touching the open loader or the deinitialisers.
TEST(VulkanLoader, SecondDirectCallIsRefused)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startVulkanModule(setup)) << setup.logText();
    // Handle, one entry point and the length of the stop queue are noted here and compared at the
    // end. A refused call that reopened the library or queued a second stop would change one of
    // them.
    void* handle = vek::vulkanGetLibraryHandle();
    const PFN_vkCreateInstance createInstance = vek::vkCreateInstance;
    const uint64_t queued = setup->m_deinitializeFunctions.getSize();

    EXPECT_EQ(0, vek::libVulkanInitialize(setup.get()));
    EXPECT_EQ(1u, vulkanInitializerLines(setup.logText(), kAlreadyInitialized)) << setup.logText();
    // With version 1.5.0 the call must fail at the version check. The count of "already
    // initialized" lines stays at 1, which proves that the version is checked before the open
    // loader is noticed.
    setup->m_frameworkVersion = vek_makeVersion(1, 5, 0);
    EXPECT_EQ(0, vek::libVulkanInitialize(setup.get()));
    EXPECT_EQ(1u, vulkanInitializerLines(setup.logText(), kAlreadyInitialized)) << setup.logText();
    EXPECT_EQ(1u, setup.countInLog("Application framework version:1.5.0 is incompatible")) << setup.logText();

    EXPECT_EQ(handle, vek::vulkanGetLibraryHandle());
    EXPECT_EQ(createInstance, vek::vkCreateInstance);
    EXPECT_EQ(queued, setup->m_deinitializeFunctions.getSize());
}

// A failing shader compiler step fails the start but leaves the loader open:
// the module counts as initialised and a direct call says so.
TEST(VulkanLoader, FailedShaderCompilerKeepsTheLoaderOpen)
{
    CoreSetup setup(false);
    // The shader compiler step runs after the entry points are resolved, which is why a failure
    // there finds the loader open, unlike a failure of the other dependencies.
    EXPECT_EQ(0, startVulkanModule(setup, &shadercStandInFails));
    const std::string log = setup.logText();
    EXPECT_EQ(1u, vulkanInitializerLines(log, "Unable to initialize component module dependency: libShaderc")) << log;
    // The state kept in the application data says failed while the library is still open. The
    // direct call below is refused because of the open loader, not because of this state.
    EXPECT_EQ(vek::VEK_MODULE_FAILED, setup->m_libVulkanState);
    EXPECT_NE(nullptr, vek::vulkanGetLibraryHandle());
    EXPECT_TRUE(nullVulkanLoaderEntryPoints().empty());
    EXPECT_NE(&vek::vulkanDeinitialize, setup->m_deinitializeFunctions.front());

    EXPECT_EQ(0, vek::libVulkanInitialize(setup.get()));
    EXPECT_EQ(1u, vulkanInitializerLines(setup.logText(), kAlreadyInitialized)) << setup.logText();
    // The failed start did not put the module's stop at the front of the queue, so the test closes
    // the library itself. The handle is process-wide, and left open it would make the next test's
    // start fail as already initialised.
    vek::vulkanUnloadLibrary();
    EXPECT_EQ(allVulkanLoaderEntryPoints(), nullVulkanLoaderEntryPoints());
}

// The dependencies' own initialisers are stored when none is, the shader
// compiler module's among them; stored ones run once and stay.
TEST(VulkanLoader, StoresTheDependencyInitializersWhenNoneIsStored)
{
    {
        CoreSetup setup(false);
        ASSERT_EQ(1, startVulkanModule(setup, nullptr)) << setup.logText();
        EXPECT_EQ(&vek::pictureInitialize, setup->m_pictureInitialize);
        EXPECT_EQ(&vek::graphicsInitialize, setup->m_graphicsInitialize);
        EXPECT_EQ(&vek::libShadercInitialize, setup->m_libShadercInitialize);
        EXPECT_EQ(vek::VEK_MODULE_INITIALIZED, setup->m_libShadercState);
        EXPECT_NE(nullptr, vek::vulkanGetLibraryHandle());
    }
    // The setup was destroyed at the end of the block, and the loader has to be closed by then
    // without an explicit stop in this test.
    EXPECT_EQ(nullptr, vek::vulkanGetLibraryHandle());
    // Each row names a field, a counting wrapper around the real initialiser and the number that
    // the wrapper was instantiated with. The wrappers have addresses of their own, so a start that
    // stored the plain initialiser over them would be noticed.
    expectStoredInitializersKept(
        {{&vek::ApplicationData::m_pictureInitialize, &countedInitialize<0, &vek::pictureInitialize>, 0},
         {&vek::ApplicationData::m_graphicsInitialize, &countedInitialize<1, &vek::graphicsInitialize>, 1},
         {&vek::ApplicationData::m_libShadercInitialize, &countedInitialize<2, &vek::libShadercInitialize>, 2}},
        [](CoreSetup& p_setup) {
            p_setup->m_libVulkanInitialize = &vek::libVulkanInitialize;
            return p_setup->libVulkanInitialize();
        });
}

// Without process-wide application data the stop only warns and the loader
// stays open; with it the loader closes and a new start opens it again.
TEST(VulkanLoader, StopClosesTheLoaderOnlyWithApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&vek::vulkanDeinitialize, "libVulkan");
    {
        CoreSetup setup(false);
        ASSERT_EQ(1, startVulkanModule(setup)) << setup.logText();
        // The other modules stop, then the application data goes (deleted)
        // without the Vulkan module's stop having run.
        vek::List<vek::ModuleDeinitializeFunction>& stops = setup->m_deinitializeFunctions;
        // The loop is left right after the removal, so the iterator is not advanced once its
        // element is gone.
        for (vek::List<vek::ModuleDeinitializeFunction>::iterator it = stops.begin(); it != stops.end(); ++it) {
            if (*it == &vek::vulkanDeinitialize) {
                stops.remove(it);
                break;
            }
        }
        setup->deinitialize();
        vek_setApplicationData(nullptr);
        // Without application data the warning is looked for on standard output, so the capture
        // has to start before the stop is called.
        testing::internal::CaptureStdout();
        vek::vulkanDeinitialize();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, output.find("Application data is NULL, cannot deinitialize module: libVulkan"))
            << output;
        EXPECT_NE(nullptr, vek::vulkanGetLibraryHandle());
        EXPECT_TRUE(nullVulkanLoaderEntryPoints().empty());
        // The stop refused to close the library, so it is closed by hand; otherwise the start
        // below would find it open.
        vek::vulkanUnloadLibrary();
    }
    CoreSetup setup(false);
    ASSERT_EQ(1, startVulkanModule(setup)) << setup.logText();
    // The stop is called directly while application data exists, and so it closes the loader. The
    // direct initialiser call that follows is then accepted instead of being refused as already
    // initialised.
    vek::vulkanDeinitialize();
    EXPECT_EQ(nullptr, vek::vulkanGetLibraryHandle());
    EXPECT_EQ(allVulkanLoaderEntryPoints(), nullVulkanLoaderEntryPoints());
    EXPECT_EQ(1, vek::libVulkanInitialize(setup.get())) << setup.logText();
    EXPECT_NE(nullptr, vek::vulkanGetLibraryHandle());
    EXPECT_TRUE(nullVulkanLoaderEntryPoints().empty());
}

TEST(VulkanLoader, RefusesNullApplicationDataAndOtherVersions)
{
    expectInitializerRefusesNullApplicationData(&vek::libVulkanInitialize, "libVulkan");
    expectMajorAndMinorVersionChecked(
        [](CoreSetup& p_setup) {
            // The result is saved before the library is closed. Unloading after each try keeps an
            // accepted version from making the next one fail because the loader is already open.
            const bool_t started = startVulkanModule(p_setup);
            vek::vulkanUnloadLibrary();
            return started;
        },
        "libVulkan");
    EXPECT_EQ(nullptr, vek::vulkanGetLibraryHandle());
}

// A failed dependency stops the start before the loader is opened.
TEST(VulkanLoader, FailedDependencyStopsTheStart)
{
    // The shader compiler is not in this table, because its step comes after the loader is opened
    // and its failure leaves the loader open; FailedShaderCompilerKeepsTheLoaderOpen covers that
    // case.
    expectAFailedDependencyStopsTheStart(
        "lib_vulkan", &vek::ApplicationData::m_libVulkanState, &vek::vulkanDeinitialize,
        {{&vek::ApplicationData::m_commonState, "common"},
         {&vek::ApplicationData::m_coreState, "core"},
         {&vek::ApplicationData::m_pictureState, "picture"},
         {&vek::ApplicationData::m_graphicsState, "graphics"}},
        [](CoreSetup& p_setup) { return startVulkanModule(p_setup); },
        [](CoreSetup& p_setup, size_t) {
            expectVulkanLoaderClosed(p_setup);
            // An empty name means that no object of the class could be created, so the failed
            // start did not register the module's classes.
            EXPECT_EQ("", createdClassName("VulkanGraphicsDevice"));
        });
}

// The module's classes, registered last and in this order, with what each
// answers.
TEST(VulkanLoader, RegistersItsClasses)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startVulkanModule(setup)) << setup.logText();
    const std::vector<ClassIdentity> classes = {
        {"VulkanGraphicsDevice", &VEK_VULKAN_GRAPHICS_DEVICE_CLASS_GUID, "", {&VEK_GRAPHICS_DEVICE_CLASS_GUID}},
        {"VulkanSharedTexture", &VEK_VULKAN_SHARED_TEXTURE_CLASS_GUID, "", {&VEK_SHARED_TEXTURE_CLASS_GUID}},
    };
    const std::vector<std::string> registered = registeredClassNames(setup.get());
    // This has to hold before the loop, whose index would otherwise wrap around, being unsigned.
    // With 10 registered names and 2 classes, the loop compares entries 8 and 9.
    ASSERT_LE(classes.size(), registered.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(classes[i].m_name, registered[registered.size() - classes.size() + i]);
    }
    expectClassIdentities(classes);
}

}  // namespace test_vulkan_loader
