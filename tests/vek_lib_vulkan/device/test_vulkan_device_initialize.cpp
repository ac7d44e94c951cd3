// The device's start on lavapipe for a real X11 window, under the
// validation layer: what the instance-and-device stage makes, the refusal
// of a second start, a canary misuse that the layer must catch, and every
// failure path (a chosen entry point made to fail), each logging its
// message and leaving nothing behind once the device is released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/loader/vek_vulkan_functions.h"
#include "vek_system/display/vek_window.h"

namespace test_vulkan_device_initialize {

using namespace vek_test;

namespace {

// The failure seam: vek::vkGetInstanceProcAddr replaced by one that answers
// g_replaced[name] for the names listed there (null included) and the real
// entry point otherwise; its vkGetDeviceProcAddr answers the same way.
std::map<std::string, PFN_vkVoidFunction> g_replaced;
PFN_vkGetInstanceProcAddr g_realGetInstanceProcAddr = nullptr;
// Filled when somebody asks the seam for vkGetDeviceProcAddr with a live instance, so it is null
// until then. secondSemaphoreFails relies on that request having happened before it runs.
PFN_vkGetDeviceProcAddr g_realGetDeviceProcAddr = nullptr;
VkInstance g_seamInstance = VK_NULL_HANDLE;

PFN_vkVoidFunction VKAPI_CALL seamGetDeviceProcAddr(VkDevice p_device, const char* p_name)
{
    // Being listed is what counts, not the value: a name listed with null must come back as null,
    // which is how a missing entry point is played. find also keeps the lookup from inserting
    // names that were not listed.
    const auto replaced = g_replaced.find(p_name);
    if (replaced != g_replaced.end()) {
        return replaced->second;
    }
    return g_realGetDeviceProcAddr(p_device, p_name);
}

PFN_vkVoidFunction VKAPI_CALL seamGetInstanceProcAddr(VkInstance p_instance, const char* p_name)
{
    // Remembered before the table is consulted, so the instance is known even when the first name
    // asked for is a replaced one.
    if (p_instance != VK_NULL_HANDLE) {
        g_seamInstance = p_instance;
    }
    // The table wins over the real lookup, and also over the special case below: a replaced
    // vkGetDeviceProcAddr would cut the device-level seam out.
    const auto replaced = g_replaced.find(p_name);
    if (replaced != g_replaced.end()) {
        return replaced->second;
    }
    PFN_vkVoidFunction real = g_realGetInstanceProcAddr(p_instance, p_name);
    // The device-level lookup is swapped for the seam's own, otherwise names such as vkCreateFence
    // would be resolved past g_replaced. A null answer is passed through unchanged and leaves the
    // saved pointer as it was.
    if (real != nullptr && std::strcmp(p_name, "vkGetDeviceProcAddr") == 0) {
        g_realGetDeviceProcAddr = reinterpret_cast<PFN_vkGetDeviceProcAddr>(real);
        return reinterpret_cast<PFN_vkVoidFunction>(&seamGetDeviceProcAddr);
    }
    return real;
}

// Looks an instance-level entry point up past the seam, afresh at each call. It needs a Seam to
// have been built and the seam to have seen an instance. F must be the function pointer type that
// belongs to the name, as the cast checks nothing.
template <typename F>
F realInstanceFunction(const char* p_name)
{
    return reinterpret_cast<F>(g_realGetInstanceProcAddr(g_seamInstance, p_name));
}

// A stand-in of any entry point that returns a VkResult: fails with
// VK_ERROR_INITIALIZATION_FAILED.
template <typename F>
struct FailingCall;

// Takes the pointer type apart to get the argument list, so that call has exactly the signature
// and calling convention of the entry point it replaces. The general template has no body, so
// using it for an entry point that returns void does not compile. The arguments are ignored and
// output parameters stay as the caller left them.
template <typename... A>
struct FailingCall<VkResult(VKAPI_PTR*)(A...)> {
    static VkResult VKAPI_CALL call(A...) { return VK_ERROR_INITIALIZATION_FAILED; }
};

template <typename F>
PFN_vkVoidFunction failing()
{
    return reinterpret_cast<PFN_vkVoidFunction>(&FailingCall<F>::call);
}

// The real extension list without g_hiddenExtension, with g_addedExtensions.
std::string g_hiddenExtension;
// Appended behind the real extensions in this order. Like the hidden name, it applies to whichever
// edited enumeration the case installs, and Seam::restore empties it.
std::vector<std::string> g_addedExtensions;

// Edits a complete extension list and then answers as Vulkan's two-call enumeration does: the
// count alone when p_properties is null, otherwise as many entries as the caller has room for.
// With ten real extensions, one hidden and none added, the count query gives 9; a caller with room
// for 5 gets 5 entries and VK_INCOMPLETE.
VkResult editExtensions(VkResult p_result, uint32_t* p_count, VkExtensionProperties* p_properties,
                        std::vector<VkExtensionProperties>& p_all)
{
    // A result other than VK_SUCCESS goes straight back, and the caller's count and array are not
    // touched.
    if (p_result != VK_SUCCESS) {
        return p_result;
    }
    std::vector<VkExtensionProperties> kept;
    for (const VkExtensionProperties& property : p_all) {
        // Whole names are compared, so hiding VK_KHR_surface leaves VK_KHR_wayland_surface in the
        // list.
        if (g_hiddenExtension != property.extensionName) {
            kept.push_back(property);
        }
    }
    for (const std::string& name : g_addedExtensions) {
        VkExtensionProperties added = {};
        // The structure was zeroed and the last byte is left out of the copy, so the name stays
        // terminated even if it had to be cut.
        std::strncpy(added.extensionName, name.c_str(), sizeof(added.extensionName) - 1);
        added.specVersion = 1;
        kept.push_back(added);
    }
    // The count has to be that of the edited list, since the caller sizes its array from it.
    if (p_properties == nullptr) {
        *p_count = static_cast<uint32_t>(kept.size());
        return VK_SUCCESS;
    }
    // On input the count is the caller's capacity. Copying the smaller of the two keeps the write
    // inside the caller's array.
    const uint32_t n = std::min<uint32_t>(*p_count, static_cast<uint32_t>(kept.size()));
    std::copy(kept.begin(), kept.begin() + n, p_properties);
    *p_count = n;
    // A shortened answer must be told apart from a full one, as the caller may ask again with more
    // room.
    return n < kept.size() ? VK_INCOMPLETE : VK_SUCCESS;
}

// Saved by the Seam constructor. editedInstanceExtensions calls this copy because the vek pointer
// leads to editedInstanceExtensions itself while it is installed.
PFN_vkEnumerateInstanceExtensionProperties g_realEnumerateInstanceExtensions = nullptr;

// Fetches the whole real list with its own pair of calls, whatever the caller asked for. The edit
// changes the number of entries, so neither the caller's count nor its array can be handed to the
// real function.
VkResult VKAPI_CALL editedInstanceExtensions(const char* p_layer, uint32_t* p_count,
                                             VkExtensionProperties* p_properties)
{
    uint32_t count = 0;
    g_realEnumerateInstanceExtensions(p_layer, &count, nullptr);
    std::vector<VkExtensionProperties> all(count);
    const VkResult result = g_realEnumerateInstanceExtensions(p_layer, &count, all.data());
    // The second call reports how many entries it really wrote. Shrinking to that number keeps
    // blank entries out of the edited list.
    all.resize(count);
    return editExtensions(result, p_count, p_properties, all);
}

// Succeeds with an empty list, which is a different path from a failing call: the device has to
// notice the zero count itself.
VkResult VKAPI_CALL noInstanceExtensions(const char*, uint32_t* p_count, VkExtensionProperties*)
{
    *p_count = 0;
    return VK_SUCCESS;
}

// The device-level twin of editedInstanceExtensions. Its real function belongs to an instance, so
// it is looked up through g_seamInstance at each call instead of being saved by the Seam
// constructor.
VkResult VKAPI_CALL editedDeviceExtensions(VkPhysicalDevice p_device, const char* p_layer, uint32_t* p_count,
                                           VkExtensionProperties* p_properties)
{
    auto real = realInstanceFunction<PFN_vkEnumerateDeviceExtensionProperties>("vkEnumerateDeviceExtensionProperties");
    uint32_t count = 0;
    real(p_device, p_layer, &count, nullptr);
    std::vector<VkExtensionProperties> all(count);
    const VkResult result = real(p_device, p_layer, &count, all.data());
    all.resize(count);
    return editExtensions(result, p_count, p_properties, all);
}

VkResult VKAPI_CALL noDeviceExtensions(VkPhysicalDevice, const char*, uint32_t* p_count, VkExtensionProperties*)
{
    *p_count = 0;
    return VK_SUCCESS;
}

// Reports success and no devices, so the refusal must come from the device's check of the count
// and not from the result.
VkResult VKAPI_CALL noPhysicalDevices(VkInstance, uint32_t* p_count, VkPhysicalDevice*)
{
    *p_count = 0;
    return VK_SUCCESS;
}

// The entry point returns nothing, so a count of zero is the one sign of trouble it can give.
void VKAPI_CALL noQueueFamilies(VkPhysicalDevice, uint32_t* p_count, VkQueueFamilyProperties*)
{
    *p_count = 0;
}

// The real families without the compute bit.
void VKAPI_CALL familiesWithoutCompute(VkPhysicalDevice p_device, uint32_t* p_count,
                                       VkQueueFamilyProperties* p_families)
{
    realInstanceFunction<PFN_vkGetPhysicalDeviceQueueFamilyProperties>("vkGetPhysicalDeviceQueueFamilyProperties")(
        p_device, p_count, p_families);
    // On the count query p_families is null and there is nothing to edit. On the second call the
    // real function has set *p_count to the number of entries it filled.
    for (uint32_t i = 0; p_families != nullptr && i < *p_count; ++i) {
        // The bit is inverted in the unsigned flags type, so the other bits survive: graphics,
        // compute and transfer together are 0x7, and 0x7 without 0x2 leaves 0x5. Such a family can
        // still draw, yet the device has to turn it down.
        p_families[i].queueFlags &= ~VkQueueFlags(VK_QUEUE_COMPUTE_BIT);
    }
}

// The second semaphore fails.
int g_semaphoreCalls = 0;

VkResult VKAPI_CALL secondSemaphoreFails(VkDevice p_device, const VkSemaphoreCreateInfo* p_info,
                                         const VkAllocationCallbacks* p_allocator, VkSemaphore* p_semaphore)
{
    // The first call makes a real semaphore, so the start breaks off while one is alive and the
    // release has to destroy it. The error differs from that of FailingCall:
    // VK_ERROR_OUT_OF_DEVICE_MEMORY is -2 and is logged as 0xFFFFFFFE. Seam::restore sets the
    // counter back to zero.
    if (++g_semaphoreCalls == 2) {
        return VK_ERROR_OUT_OF_DEVICE_MEMORY;
    }
    // Asked of the real lookup, because the seam would answer with this very function and the call
    // would never end.
    auto real = reinterpret_cast<PFN_vkCreateSemaphore>(g_realGetDeviceProcAddr(p_device, "vkCreateSemaphore"));
    return real(p_device, p_info, p_allocator, p_semaphore);
}

// Creates the device without the cubic-filter extensions the edited list
// announced (lavapipe has neither), remembering what was asked for.
std::vector<std::string> g_requestedDeviceExtensions;

VkResult VKAPI_CALL createDeviceWithoutCubic(VkPhysicalDevice p_physicalDevice, const VkDeviceCreateInfo* p_info,
                                             const VkAllocationCallbacks* p_allocator, VkDevice* p_device)
{
    // Starts afresh at each creation, so the list describes the last device asked for and not a
    // sum over several cases.
    g_requestedDeviceExtensions.clear();
    std::vector<const char*> kept;
    for (uint32_t i = 0; i < p_info->enabledExtensionCount; ++i) {
        // Recorded before the filter is applied: the test wants to see the cubic extension that
        // the driver is not given.
        g_requestedDeviceExtensions.push_back(p_info->ppEnabledExtensionNames[i]);
        if (std::strstr(p_info->ppEnabledExtensionNames[i], "filter_cubic") == nullptr) {
            kept.push_back(p_info->ppEnabledExtensionNames[i]);
        }
    }
    // A shallow copy, so queue descriptions, features and the pNext chain reach the driver as the
    // device wrote them. Just the extension list is exchanged, and kept stays alive until the
    // creation has returned.
    VkDeviceCreateInfo info = *p_info;
    info.enabledExtensionCount = static_cast<uint32_t>(kept.size());
    info.ppEnabledExtensionNames = kept.data();
    return realInstanceFunction<PFN_vkCreateDevice>("vkCreateDevice")(p_physicalDevice, &info, p_allocator, p_device);
}

// A window of the Wayland system (3) with made-up native handles, which
// records whether a graphics device was attached to it.
class WaylandStandInWindow : public vek::Window {
public:
    uint32_t getSystemDisplayType() override { return 3; }
    // Display and window have different values, so a surface description with the two swapped
    // shows up in the recorded text.
    uintptr_t getOSDisplay() const override { return 0x5100; }
    uintptr_t getOSWindow() override { return 0x5200; }
    // Keeps each call in order, detaching included, so a test can check both how often the window
    // was told and what it was told.
    void setGraphicsDeviceAttached(bool_t p_attached) override { m_attached.push_back(p_attached); }

    std::vector<bool_t> m_attached;
};

// Refuses the Wayland surface, recording what it was given and whether the
// window had been told about the device by then.
WaylandStandInWindow* g_waylandWindow = nullptr;
std::vector<std::string> g_waylandSurfaceCalls;

VkResult VKAPI_CALL refusedWaylandSurface(VkInstance, const VkWaylandSurfaceCreateInfoKHR* p_info,
                                          const VkAllocationCallbacks*, VkSurfaceKHR*)
{
    // The handles are turned into numbers and not followed, as there is nothing behind them.
    // g_waylandWindow is followed, so a test must set it before it installs this function.
    g_waylandSurfaceCalls.push_back(std::to_string(reinterpret_cast<uintptr_t>(p_info->display)) + " " +
                                    std::to_string(reinterpret_cast<uintptr_t>(p_info->surface)) + " " +
                                    std::to_string(g_waylandWindow->m_attached.size()));
    return VK_ERROR_INITIALIZATION_FAILED;
}

// The real physical device followed by a second, made-up one.
VkPhysicalDevice g_firstPhysicalDevice = VK_NULL_HANDLE;

// Plays a machine with two devices for both halves of the two-call enumeration, whatever number
// the real loader has.
VkResult VKAPI_CALL twoPhysicalDevices(VkInstance p_instance, uint32_t* p_count, VkPhysicalDevice* p_devices)
{
    auto real = realInstanceFunction<PFN_vkEnumeratePhysicalDevices>("vkEnumeratePhysicalDevices");
    // With room for one entry the real call returns the first device, and VK_INCOMPLETE if there
    // are more. That result is therefore accepted below along with VK_SUCCESS.
    uint32_t count = 1;
    VkPhysicalDevice first = VK_NULL_HANDLE;
    const VkResult result = real(p_instance, &count, &first);
    if (result != VK_SUCCESS && result != VK_INCOMPLETE) {
        return result;
    }
    // Kept so that the test can compare the device's choice with what the loader really listed
    // first.
    g_firstPhysicalDevice = first;
    if (p_devices == nullptr) {
        *p_count = 2;
        return VK_SUCCESS;
    }
    // The second handle leads to no real object and must not reach a real entry point. A start
    // that succeeds thus also shows that the device works with the first one.
    const VkPhysicalDevice both[2] = {first, reinterpret_cast<VkPhysicalDevice>(uintptr_t(0xDEAD0))};
    // The caller may have room for fewer than two. With room for one it gets the real device and
    // VK_INCOMPLETE.
    const uint32_t n = std::min<uint32_t>(*p_count, 2);
    std::copy(both, both + n, p_devices);
    *p_count = n;
    return n < 2 ? VK_INCOMPLETE : VK_SUCCESS;
}

// What refusedCreateInstance returns. Seam::restore does not reset it, so each case that installs
// that function sets the value first.
VkResult g_createInstanceResult = VK_SUCCESS;

VkResult VKAPI_CALL refusedCreateInstance(const VkInstanceCreateInfo*, const VkAllocationCallbacks*, VkInstance*)
{
    return g_createInstanceResult;
}

// The instance extensions the device asked for; the real creation.
PFN_vkCreateInstance g_recordedCreateInstance = nullptr;
// Overwritten at each instance creation, so it has to be compared before the next device is
// started.
std::vector<std::string> g_enabledInstanceExtensions;

// Passes the creation on unchanged after copying the names. g_recordedCreateInstance must be saved
// before this function is installed; saved afterwards it would point here and the call would go
// round in circles.
VkResult VKAPI_CALL recordingCreateInstance(const VkInstanceCreateInfo* p_info, const VkAllocationCallbacks* p_allocator,
                                            VkInstance* p_instance)
{
    g_enabledInstanceExtensions.assign(p_info->ppEnabledExtensionNames,
                                       p_info->ppEnabledExtensionNames + p_info->enabledExtensionCount);
    return g_recordedCreateInstance(p_info, p_allocator, p_instance);
}

template <typename F>
PFN_vkVoidFunction entry(F p_function)
{
    return reinterpret_cast<PFN_vkVoidFunction>(p_function);
}

// Installs the seam and the loader stand-ins of one case; undone by its
// destructor, before the device is released.
class Seam {
public:
    Seam()
    {
        g_realGetInstanceProcAddr = vek::vkGetInstanceProcAddr;
        g_realEnumerateInstanceExtensions = vek::vkEnumerateInstanceExtensionProperties;
        m_realCreateInstance = vek::vkCreateInstance;
        vek::vkGetInstanceProcAddr = &seamGetInstanceProcAddr;
    }
    ~Seam() { restore(); }
    void restore()
    {
        if (g_realGetInstanceProcAddr != nullptr) {
            vek::vkGetInstanceProcAddr = g_realGetInstanceProcAddr;
            vek::vkEnumerateInstanceExtensionProperties = g_realEnumerateInstanceExtensions;
            vek::vkCreateInstance = m_realCreateInstance;
        }
        // After this the seam lookups, if a device still holds one, answer with the real entry
        // points.
        g_replaced.clear();
        g_hiddenExtension.clear();
        g_addedExtensions.clear();
        g_semaphoreCalls = 0;
    }

private:
    // A member, unlike the other two saved pointers, because no free function needs it:
    // recordingCreateInstance has its own copy.
    PFN_vkCreateInstance m_realCreateInstance;
};

// Keeps the fixture's own start, so its tests find m_device already initialised.
class VulkanDeviceInitializeTest : public VulkanDeviceTest {};

class VulkanDeviceInitializeFailureTest : public VulkanDeviceTest {
protected:
    // Set in the constructor because googletest runs SetUp right after it; set in the test body it
    // would come too late.
    VulkanDeviceInitializeFailureTest() { m_initializeInSetUp = false; }
};

// The signature text by which initializeMessages recognises a log line. It has to follow the
// method's logged signature to the letter; if the two part, the function finds no messages at all.
const char* const kInitializeSource =
    " lib_vulkan virtual bool_t vek::VulkanGraphicsDevice::initialize(vek::IWindow*, "
    "const vek::GraphicsDeviceSettings&)";

// The messages the device logged during its start.
std::vector<std::string> initializeMessages(const std::string& p_log)
{
    // Goes through the log line by line and keeps the text behind the source of those lines that
    // initialize wrote. Messages of other methods are dropped, so the tests can compare the whole
    // result with an exact list.
    std::vector<std::string> messages;
    size_t start = 0;
    while (start < p_log.size()) {
        // The last line may lack its newline; it is then read up to the end of the text.
        size_t end = p_log.find('\n', start);
        if (end == std::string::npos) {
            end = p_log.size();
        }
        const std::string line = p_log.substr(start, end - start);
        // The separator is four characters long, hence the 4 added below: a line ending in ") -
        // The argument window is NULL" yields "The argument window is NULL".
        const size_t text = line.find(") - ");
        if (line.find(kInitializeSource) != std::string::npos && text != std::string::npos) {
            messages.push_back(line.substr(text + 4));
        }
        // Steps over the newline. After a last line without one, start lies past the end and the
        // loop stops.
        start = end + 1;
    }
    return messages;
}

}  // namespace

TEST_F(VulkanDeviceInitializeTest, MakesTheDeviceAndItsFrameObjects)
{
    vek::VulkanGraphicsDevice* d = m_device;
    // A good start is a silent one, so any message from initialize counts as a failure here. The
    // log is printed to show which one it was.
    EXPECT_TRUE(initializeMessages(logText()).empty()) << logText();
    EXPECT_EQ(1, d->m_initialized);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkInstance);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkPhysicalDevice);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkDevice);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkGraphicsQueue);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkDescriptorSetLayout);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkPipelineLayout);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkFrameFence);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkImageAcquiredSemaphore);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkRenderingFinishedSemaphore);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkGraphicsCommandPool);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkFrameCommandBuffer);
    EXPECT_NE(VK_NULL_HANDLE, d->m_vkPipelineCache);
    // lavapipe: one family that draws and presents, samples {1, 4}, no
    // vendor tile, no cubic filter.
    EXPECT_EQ(0, d->m_separatePresentQueue);
    // Where one family does both jobs, the graphics queue also presents. The separate queue,
    // semaphore and command pool are then not made, and the three handles checked next stay null.
    EXPECT_EQ(d->m_graphicsQueueFamilyIndex, d->m_presentQueueFamilyIndex);
    EXPECT_EQ(VK_NULL_HANDLE, d->m_vkPresentQueue);
    EXPECT_EQ(VK_NULL_HANDLE, d->m_vkPresentReadySemaphore);
    EXPECT_EQ(VK_NULL_HANDLE, d->m_vkPresentCommandPool);
    EXPECT_EQ(4u, d->m_maxSampleCount);
    EXPECT_EQ(1u, d->m_textureUpdateTileWidth);
    EXPECT_EQ(1u, d->m_textureUpdateTileHeight);
    EXPECT_EQ(nullptr, d->m_cubicFilterExtension);
    ASSERT_GT(d->m_queueFamilyCount, 0u);
    ASSERT_NE(nullptr, d->m_queueFamilyProperties);
    // The graphics family must offer compute as well; the case "no compute family" below shows the
    // start being refused without it.
    EXPECT_NE(0u, d->m_queueFamilyProperties[d->m_graphicsQueueFamilyIndex].queueFlags & VK_QUEUE_COMPUTE_BIT);
    EXPECT_GT(d->m_vkPhysicalDeviceMemoryProperties.memoryTypeCount, 0u);
    EXPECT_STRNE("", d->m_vkPhysicalDeviceProperties.deviceName);
    const vek::GraphicsDeviceSettings settings = programSettings();
    // Compares the stored settings byte for byte, so it covers fields added later without a change
    // here. Any padding bytes take part in the comparison too.
    EXPECT_EQ(0, memcmp(&settings, &d->m_settings, sizeof(settings)));
    // Every entry point but the Wayland surface ones, which an X11 window's
    // instance does not enable.
    const void* const* table = reinterpret_cast<const void* const*>(&d->m_vk);
    // The table of entry points is read as a plain array of pointers, which holds as long as the
    // structure has nothing but function pointers in it. A member's offset divided by the pointer
    // size is then its index: with 8-byte pointers, offset 80 is entry 10.
    const size_t waylandSurface = offsetof(vek::VulkanDeviceEntryPoints, vkCreateWaylandSurfaceKHR) / sizeof(void*);
    const size_t waylandPresentation =
        offsetof(vek::VulkanDeviceEntryPoints, vkGetPhysicalDeviceWaylandPresentationSupportKHR) / sizeof(void*);
    for (size_t i = 0; i < VEK_VULKAN_DEVICE_ENTRY_POINT_COUNT; ++i) {
        if (i == waylandSurface || i == waylandPresentation) {
            EXPECT_EQ(nullptr, table[i]) << "entry point " << i;
        } else {
            // The index in the message is the position in VulkanDeviceEntryPoints, which leads to
            // the name that was not loaded.
            EXPECT_NE(nullptr, table[i]) << "entry point " << i;
        }
    }
    // The temporary surface is gone: the window can take another one.
    VkXlibSurfaceCreateInfoKHR surfaceInfo = {};
    surfaceInfo.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
    surfaceInfo.dpy = reinterpret_cast<Display*>(m_x11->m_window->getOSDisplay());
    surfaceInfo.window = static_cast<::Window>(m_x11->m_window->getOSWindow());
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    ASSERT_EQ(VK_SUCCESS, d->m_vk.vkCreateXlibSurfaceKHR(d->m_vkInstance, &surfaceInfo, nullptr, &surface));
    // Destroyed by hand, as the device knows nothing of this surface and the layer would report it
    // when the instance goes.
    d->m_vk.vkDestroySurfaceKHR(d->m_vkInstance, surface, nullptr);
}

TEST_F(VulkanDeviceInitializeTest, MakesTheEnvironmentAndTransformLayouts)
{
    // One expected entry of a uniform block: its position, and the name, type and category the
    // descriptor at that position must have.
    struct Member {
        uint32_t m_index;
        const char* m_name;
        vek::VariableTypeEnum m_type;
        vek::VariableCategoryEnum m_category;
    };
    // A sample of the 41 entries that pins the ends of each numbered run. pbrLight0 at 11 and
    // pbrLight7 at 18 fix eight lights, 19 to 28 and 29 to 38 fix ten shadow matrices and ten
    // parameter sets, and the last entry at 40 agrees with the count of 41. An entry inserted in
    // between shifts the ones behind it and fails here.
    const Member environment[] = {
        {0, "projectionMatrix", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {1, "worldViewMatrix", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {2, "time", vek::VEK_VARIABLE_FLOAT, vek::VEK_VARIABLE_CATEGORY_SCALAR},
        {5, "fogMaxDecay", vek::VEK_VARIABLE_COLOR_RGB_FLOAT, vek::VEK_VARIABLE_CATEGORY_VECTOR},
        {6, "lightVolumeTransformMatrix", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {7, "lightVolumeEnabled", vek::VEK_VARIABLE_UINT32, vek::VEK_VARIABLE_CATEGORY_SCALAR},
        {10, "pbrLightCount", vek::VEK_VARIABLE_UINT32, vek::VEK_VARIABLE_CATEGORY_SCALAR},
        {11, "pbrLight0", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {18, "pbrLight7", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {19, "shadowViewProjection0", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {28, "shadowViewProjection9", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {29, "shadowParams0", vek::VEK_VARIABLE_VECTOR4_FLOAT, vek::VEK_VARIABLE_CATEGORY_VECTOR},
        {38, "shadowParams9", vek::VEK_VARIABLE_VECTOR4_FLOAT, vek::VEK_VARIABLE_CATEGORY_VECTOR},
        {39, "shadowAtlas", vek::VEK_VARIABLE_VECTOR4_FLOAT, vek::VEK_VARIABLE_CATEGORY_VECTOR},
        {40, "sceneLightsEnabled", vek::VEK_VARIABLE_UINT32, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    };
    const Member transform[] = {
        {0, "modelMatrix", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
        {1, "normalMatrix", vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
    };
    // m_count is the full number of entries in the block, while m_checked is the length of the
    // sample table, which may be shorter.
    struct Layout {
        const vek::IUniformBufferDescriptor* m_layout;
        const char* m_name;
        const char* m_blockName;
        size_t m_count;
        const Member* m_members;
        size_t m_checked;
    };
    const Layout layouts[] = {
        {m_device->m_environmentUniformBufferDescriptor, "environment", "EnvironmentUBO", 41, environment,
         sizeof(environment) / sizeof(Member)},
        {m_device->m_transformUniformBufferDescriptor, "transform", "TransformUBO", 2, transform,
         sizeof(transform) / sizeof(Member)},
    };
    for (const Layout& layout : layouts) {
        // An assertion and not an expectation, because the following lines go through the pointer.
        ASSERT_NE(nullptr, layout.m_layout) << layout.m_name;
        EXPECT_STREQ(layout.m_name, layout.m_layout->getName().getData());
        EXPECT_STREQ(layout.m_blockName, layout.m_layout->getTypeName().getData());
        ASSERT_EQ(layout.m_count, layout.m_layout->getDescriptors().getSize()) << layout.m_name;
        for (size_t i = 0; i < layout.m_checked; ++i) {
            const Member& member = layout.m_members[i];
            const vek::VariableDescriptor* descriptor = layout.m_layout->getDescriptor(member.m_index);
            // Stops at a missing entry, since its name and type are read next.
            ASSERT_NE(nullptr, descriptor) << member.m_name;
            EXPECT_STREQ(member.m_name, descriptor->getName().getData()) << member.m_index;
            EXPECT_EQ(member.m_type, descriptor->getType()) << member.m_name;
            EXPECT_EQ(member.m_category, descriptor->getCategory()) << member.m_name;
            EXPECT_EQ(0, descriptor->isTemporary()) << member.m_name;
        }
    }
}

// A second start would replace the handles of the first: it is refused
// and changes nothing.
TEST_F(VulkanDeviceInitializeTest, SecondStartIsRefused)
{
    // The handles are copied before the second call, so that a replaced one would show in the
    // comparison afterwards.
    const VkInstance instance = m_device->m_vkInstance;
    const VkDevice device = m_device->m_vkDevice;
    const VkFence fence = m_device->m_vkFrameFence;
    EXPECT_EQ(0, m_device->initialize(m_x11->m_window, programSettings()));
    // The fixture's start logged nothing from initialize, so the whole log must hold this one
    // message.
    EXPECT_EQ(std::vector<std::string>{"This graphics device has already been initialized"},
              initializeMessages(logText()));
    EXPECT_EQ(instance, m_device->m_vkInstance);
    EXPECT_EQ(device, m_device->m_vkDevice);
    EXPECT_EQ(fence, m_device->m_vkFrameFence);
    // The refusal returns 0 but must leave the running device marked as initialised.
    EXPECT_EQ(1, m_device->m_initialized);
}

// The validation layer is on and its errors reach the test: a fence
// described with a wrong structure type is reported.
TEST_F(VulkanDeviceInitializeTest, ValidationCatchesAMisuse)
{
    VkFenceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    VkFence fence = VK_NULL_HANDLE;
    // The result is not checked: the test is about what the layer reports, and the driver may or
    // may not hand out a fence for such a description.
    m_device->m_vk.vkCreateFence(m_device->m_vkDevice, &info, nullptr, &fence);
    // If a fence was made, it must go before the device does, or the object tracker would add an
    // error of its own.
    if (fence != VK_NULL_HANDLE) {
        m_device->m_vk.vkDestroyFence(m_device->m_vkDevice, fence, nullptr);
    }
    const std::vector<std::string> errors = VulkanValidationLog::instance().errors();
    bool caught = false;
    // Looks for the one identifier among the errors, so that further messages about the same call
    // do not matter.
    for (const std::string& line : errors) {
        caught = caught || line.find("VUID-VkFenceCreateInfo-sType-sType") != std::string::npos;
    }
    EXPECT_TRUE(caught) << "validation log " << VulkanValidationLog::instance().logFile();
    // The errors in the log are intended here, and this flag tells the fixture so.
    m_validationErrorsExpected = true;
}

// No window, or one without native handles (never started), is refused
// before anything is made.
TEST_F(VulkanDeviceInitializeFailureTest, WindowWithoutNativeHandlesIsRefused)
{
    // Constructed but not started, so it has no native display or window to give.
    vek::Window* unstarted = new vek::Window();
    struct Case {
        vek::IWindow* m_window;
        const char* m_message;
    };
    const Case cases[] = {
        {nullptr, "The argument window is NULL"},
        {unstarted, "The window has no native display or window"},
    };
    for (const Case& c : cases) {
        // The log keeps growing over the cases. Cutting it at its length before the call leaves
        // just the messages of this case.
        const size_t logged = logText().size();
        EXPECT_EQ(0, m_device->initialize(c.m_window, programSettings()));
        EXPECT_EQ(std::vector<std::string>{c.m_message}, initializeMessages(logText().substr(logged)));
        // A null instance shows that the check came before the first Vulkan object.
        EXPECT_EQ(VK_NULL_HANDLE, m_device->m_vkInstance);
    }
    unstarted->release();
}

// Each failure path logs its message once, leaves the device uninitialised
// and leaves no Vulkan object once the device is released (the layer's
// object tracker reports any at vkDestroyDevice and vkDestroyInstance).
TEST_F(VulkanDeviceInitializeFailureTest, EveryFailureLogsAndLeavesNothing)
{
    // m_install runs while a Seam is alive and may change the globals and loader pointers freely,
    // as the Seam undoes it. An empty m_message stands for a start that must fail without logging
    // anything from initialize.
    struct Case {
        const char* m_name;
        std::function<void()> m_install;
        std::string m_message;
    };
    // VK_ERROR_INITIALIZATION_FAILED is -3, and the messages show results as unsigned 32-bit
    // hexadecimal: -3 becomes 0xFFFFFFFD.
    const std::string failed = "0xFFFFFFFD";
    // Functions the loader offers before there is an instance are replaced through the vek
    // pointers. The others are replaced by name in g_replaced, which the device meets when it
    // looks them up.
    const Case cases[] = {
        {"instance extensions fail",
         [] {
             vek::vkEnumerateInstanceExtensionProperties =
                 &FailingCall<PFN_vkEnumerateInstanceExtensionProperties>::call;
         },
         "vkEnumerateInstanceExtensionProperties returned error: " + failed},
        {"no instance extensions", [] { vek::vkEnumerateInstanceExtensionProperties = &noInstanceExtensions; },
         "Cannot initialize with 0 instance extensions"},
        {"no Wayland surface extension",
         [] {
             // The extension is required of the loader even though the window of this test is an
             // X11 one.
             g_hiddenExtension = "VK_KHR_wayland_surface";
             vek::vkEnumerateInstanceExtensionProperties = &editedInstanceExtensions;
         },
         "Cannot initialize without mandatory instance extension:VK_KHR_wayland_surface"},
        {"no surface extension",
         [] {
             g_hiddenExtension = "VK_KHR_surface";
             vek::vkEnumerateInstanceExtensionProperties = &editedInstanceExtensions;
         },
         "Cannot initialize without mandatory instance extension:VK_KHR_surface"},
        {"incompatible driver",
         [] {
             g_createInstanceResult = VK_ERROR_INCOMPATIBLE_DRIVER;
             vek::vkCreateInstance = &refusedCreateInstance;
         },
         "Unable to find a compatible Vulkan installable client driver (ICD)."},
        {"extension not present",
         [] {
             g_createInstanceResult = VK_ERROR_EXTENSION_NOT_PRESENT;
             vek::vkCreateInstance = &refusedCreateInstance;
         },
         "Unable to find a specified extension library. Make sure your layers path is set appropriately."},
        {"instance creation fails",
         [] {
             // VK_ERROR_OUT_OF_HOST_MEMORY is -1, hence the 0xFFFFFFFF in the message. It takes
             // the general path, where the two errors before it have messages of their own.
             g_createInstanceResult = VK_ERROR_OUT_OF_HOST_MEMORY;
             vek::vkCreateInstance = &refusedCreateInstance;
         },
         "vkCreateInstance failed with err:0xFFFFFFFF"},
        {"no vkDestroyInstance", [] { g_replaced["vkDestroyInstance"] = nullptr; },
         "Unable to load vkDestroyInstance with vkGetInstanceProcAddr"},
        {"no vkCreateDevice", [] { g_replaced["vkCreateDevice"] = nullptr; },
         "Unable to load vkCreateDevice with vkGetInstanceProcAddr"},
        {"no Xlib presentation entry point",
         [] { g_replaced["vkGetPhysicalDeviceXlibPresentationSupportKHR"] = nullptr; },
         "Unable to load vkGetPhysicalDeviceXlibPresentationSupportKHR with vkGetInstanceProcAddr"},
        {"physical devices fail",
         [] { g_replaced["vkEnumeratePhysicalDevices"] = failing<PFN_vkEnumeratePhysicalDevices>(); },
         "vkEnumeratePhysicalDevices returned error: " + failed},
        {"no physical device", [] { g_replaced["vkEnumeratePhysicalDevices"] = entry(&noPhysicalDevices); },
         "vkEnumeratePhysicalDevices reported zero accessible devices."},
        {"device extensions fail",
         [] {
             g_replaced["vkEnumerateDeviceExtensionProperties"] =
                 failing<PFN_vkEnumerateDeviceExtensionProperties>();
         },
         "vkEnumerateDeviceExtensionProperties returned error: " + failed},
        {"no device extensions",
         [] { g_replaced["vkEnumerateDeviceExtensionProperties"] = entry(&noDeviceExtensions); },
         "Cannot initialize with 0 device extensions"},
        {"no external memory extension",
         [] {
             // Hides a name from the device's list alone: the instance enumeration is not replaced
             // in this case.
             g_hiddenExtension = "VK_KHR_external_memory";
             g_replaced["vkEnumerateDeviceExtensionProperties"] = entry(&editedDeviceExtensions);
         },
         "Cannot initialize without mandatory device extension:VK_KHR_external_memory"},
        {"no queue families", [] { g_replaced["vkGetPhysicalDeviceQueueFamilyProperties"] = entry(&noQueueFamilies); },
         ""},
        {"surface creation fails", [] { g_replaced["vkCreateXlibSurfaceKHR"] = failing<PFN_vkCreateXlibSurfaceKHR>(); },
         "vkCreateXlibSurfaceKHR returned error: " + failed},
        {"support query fails",
         [] {
             // A failed query has no message of its own; no family counts as able to present, so
             // the start ends with the missing present queue.
             g_replaced["vkGetPhysicalDeviceSurfaceSupportKHR"] =
                 failing<PFN_vkGetPhysicalDeviceSurfaceSupportKHR>();
         },
         "Unable to find present queue. Logical device initialization failure"},
        {"no compute family",
         [] { g_replaced["vkGetPhysicalDeviceQueueFamilyProperties"] = entry(&familiesWithoutCompute); },
         "Unable to find graphics queue. Logical device initialization failure"},
        {"device creation fails", [] { g_replaced["vkCreateDevice"] = failing<PFN_vkCreateDevice>(); },
         "vkCreateDevice returned error: " + failed},
        {"no vkDestroyDevice", [] { g_replaced["vkDestroyDevice"] = nullptr; },
         "Unable to load vkDestroyDevice with vkGetDeviceProcAddr"},
        {"no vkCreateFence", [] { g_replaced["vkCreateFence"] = nullptr; },
         "Unable to load vkCreateFence with vkGetDeviceProcAddr"},
        {"no last device entry point", [] { g_replaced["vkQueuePresentKHR"] = nullptr; },
         "Unable to load vkQueuePresentKHR with vkGetDeviceProcAddr"},
        {"set layout fails",
         [] { g_replaced["vkCreateDescriptorSetLayout"] = failing<PFN_vkCreateDescriptorSetLayout>(); },
         "vkCreateDescriptorSetLayout returned error: " + failed},
        {"pipeline layout fails", [] { g_replaced["vkCreatePipelineLayout"] = failing<PFN_vkCreatePipelineLayout>(); },
         "vkCreatePipelineLayout returned error: " + failed},
        {"fence fails", [] { g_replaced["vkCreateFence"] = failing<PFN_vkCreateFence>(); },
         "vkCreateFence returned error: " + failed},
        {"second semaphore fails", [] { g_replaced["vkCreateSemaphore"] = entry(&secondSemaphoreFails); },
         "vkCreateSemaphore returned error: 0xFFFFFFFE"},
        {"command pool fails", [] { g_replaced["vkCreateCommandPool"] = failing<PFN_vkCreateCommandPool>(); },
         "vkCreateCommandPool returned error: " + failed},
        {"command buffer fails",
         [] { g_replaced["vkAllocateCommandBuffers"] = failing<PFN_vkAllocateCommandBuffers>(); },
         "vkAllocateCommandBuffers returned error: " + failed},
        {"pipeline cache fails", [] { g_replaced["vkCreatePipelineCache"] = failing<PFN_vkCreatePipelineCache>(); },
         "vkCreatePipelineCache returned error: " + failed},
    };
    // The fixture's device has to go first, since each case puts a new one into m_device.
    releaseDevice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const size_t logged = logText().size();
        m_device = createDevice();
        ASSERT_NE(nullptr, m_device);
        {
            // Lives just for the start. It is destroyed at the closing brace, so the checks and
            // the release below run with the loader's own pointers back in place.
            Seam seam;
            c.m_install();
            EXPECT_EQ(0, m_device->initialize(m_x11->m_window, programSettings()));
        }
        const std::vector<std::string> messages = initializeMessages(logText().substr(logged));
        // An empty expectation means no message at all, which is not the same as a list holding
        // one empty message.
        EXPECT_EQ(c.m_message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.m_message},
                  messages);
        EXPECT_EQ(0, m_device->m_initialized);
        releaseDevice();
        // Read after the release, because objects left behind are reported when the device and the
        // instance are destroyed.
        EXPECT_EQ(std::vector<std::string>{}, VulkanValidationLog::instance().errors());
    }
}

// On Wayland the window is told first that a device renders into it, then
// the surface is made from its display and surface handles.
TEST_F(VulkanDeviceInitializeFailureTest, WaylandWindowGetsAWaylandSurface)
{
    WaylandStandInWindow* window = new WaylandStandInWindow();
    g_waylandWindow = window;
    g_waylandSurfaceCalls.clear();
    {
        Seam seam;
        g_replaced["vkCreateWaylandSurfaceKHR"] = entry(&refusedWaylandSurface);
        // A device that took the X11 path for this window would fail as well, but with the Xlib
        // message, and the comparison below would tell the two apart.
        g_replaced["vkCreateXlibSurfaceKHR"] = failing<PFN_vkCreateXlibSurfaceKHR>();
        EXPECT_EQ(0, m_device->initialize(window, programSettings()));
    }
    EXPECT_EQ(std::vector<std::string>{"vkCreateWaylandSurfaceKHR returned error: 0xFFFFFFFD"},
              initializeMessages(logText()));
    // The final 1 is the number of notices the window had received when the surface was requested,
    // which proves the order: told first, surface second.
    EXPECT_EQ(std::vector<std::string>{std::to_string(0x5100) + " " + std::to_string(0x5200) + " 1"},
              g_waylandSurfaceCalls);
    // Exactly one notice, with the value 1: the failed start has not sent a second one by this
    // point.
    EXPECT_EQ(std::vector<bool_t>{1}, window->m_attached);
    // Cleared before the window is released, so that the global does not keep pointing at it.
    g_waylandWindow = nullptr;
    window->release();
}

// Every loader must offer the Wayland surface extension, but only a Wayland
// window's instance enables it: with it enabled, Mesa's device-select layer
// connects to a Wayland compositor at each enumeration of the physical
// devices (libwayland prints an error without XDG_RUNTIME_DIR). An X11
// window's instance asks for none of its entry points.
TEST_F(VulkanDeviceInitializeFailureTest, EnablesTheWaylandSurfaceExtensionOnlyForAWaylandWindow)
{
    // Vectors are compared in order, so this fixes the sequence in which the device lists the
    // extensions as well as the set.
    const std::vector<std::string> x11Extensions = {"VK_KHR_surface", "VK_KHR_get_physical_device_properties2",
                                                    "VK_KHR_external_memory_capabilities", "VK_KHR_xlib_surface"};
    {
        Seam seam;
        // Building the Seam left vkCreateInstance alone, so this still saves the real function. It
        // has to come before the next line, which overwrites it.
        g_recordedCreateInstance = vek::vkCreateInstance;
        vek::vkCreateInstance = &recordingCreateInstance;
        // Asked for, these would fail the start.
        g_replaced["vkCreateWaylandSurfaceKHR"] = nullptr;
        // A null entry makes the lookup fail as if the loader lacked the function, so a successful
        // start shows that neither name was required.
        g_replaced["vkGetPhysicalDeviceWaylandPresentationSupportKHR"] = nullptr;
        ASSERT_EQ(1, initializeDevice()) << logText();
    }
    EXPECT_EQ(x11Extensions, g_enabledInstanceExtensions);
    EXPECT_EQ(nullptr, m_device->m_vk.vkCreateWaylandSurfaceKHR);
    EXPECT_NE(nullptr, m_device->m_vk.vkCreateXlibSurfaceKHR);
    // Such a device makes no drawable for a Wayland window.
    WaylandStandInWindow* window = new WaylandStandInWindow();
    // The refusal shows as a null drawable together with the logged message.
    EXPECT_EQ(nullptr, m_device->createWindowDrawable(window));
    EXPECT_NE(std::string::npos, logText().find("This graphics device was not initialized for a Wayland window"));
    // No notice with the value 1 may have been recorded: a window the device turns down must not
    // be told that a device renders into it.
    EXPECT_EQ(window->m_attached.end(), std::find(window->m_attached.begin(), window->m_attached.end(), 1));
    releaseDevice();

    m_device = createDevice();
    ASSERT_NE(nullptr, m_device);
    // refusedWaylandSurface reads this pointer, so it is set before the start that leads there.
    // The window is the one from the first half and is released at the end of the test.
    g_waylandWindow = window;
    {
        Seam seam;
        g_recordedCreateInstance = vek::vkCreateInstance;
        vek::vkCreateInstance = &recordingCreateInstance;
        g_replaced["vkCreateWaylandSurfaceKHR"] = entry(&refusedWaylandSurface);
        // The start fails at the surface, which needs an instance, so the extension list has been
        // recorded by then.
        EXPECT_EQ(0, m_device->initialize(window, programSettings()));
    }
    std::vector<std::string> waylandExtensions = x11Extensions;
    // The Wayland extension comes on top of the X11 list, at its end; the Xlib surface extension
    // stays enabled for a Wayland window too.
    waylandExtensions.push_back("VK_KHR_wayland_surface");
    EXPECT_EQ(waylandExtensions, g_enabledInstanceExtensions);
    g_waylandWindow = nullptr;
    window->release();
}

// Of several physical devices the first one enumerated is used.
TEST_F(VulkanDeviceInitializeFailureTest, UsesTheFirstPhysicalDevice)
{
    {
        Seam seam;
        g_replaced["vkEnumeratePhysicalDevices"] = entry(&twoPhysicalDevices);
        ASSERT_EQ(1, initializeDevice()) << logText();
    }
    EXPECT_NE(VK_NULL_HANDLE, g_firstPhysicalDevice);
    EXPECT_EQ(g_firstPhysicalDevice, m_device->m_vkPhysicalDevice);
}

// The cubic filter: VK_EXT_filter_cubic when listed, else VK_IMG_filter_cubic,
// enabled and remembered.
TEST_F(VulkanDeviceInitializeFailureTest, EnablesACubicFilterWhenListed)
{
    // m_listed is what the edited enumeration adds, in this order, and m_enabled is the one
    // extension the device must pick from it.
    struct Case {
        std::vector<std::string> m_listed;
        const char* m_enabled;
    };
    // The first case lists the IMG extension before the EXT one, so a device that simply took the
    // first match would fail.
    const Case cases[] = {
        {{"VK_IMG_filter_cubic", "VK_EXT_filter_cubic"}, "VK_EXT_filter_cubic"},
        {{"VK_IMG_filter_cubic"}, "VK_IMG_filter_cubic"},
    };
    releaseDevice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_enabled);
        m_device = createDevice();
        ASSERT_NE(nullptr, m_device);
        {
            Seam seam;
            g_addedExtensions = c.m_listed;
            g_replaced["vkEnumerateDeviceExtensionProperties"] = entry(&editedDeviceExtensions);
            // Needed because the driver would refuse a device with an extension it does not have.
            // The device still sees a successful creation and remembers its choice.
            g_replaced["vkCreateDevice"] = entry(&createDeviceWithoutCubic);
            EXPECT_EQ(1, initializeDevice()) << logText();
        }
        // Must stop on null, as the string comparison that follows needs a name.
        ASSERT_NE(nullptr, m_device->m_cubicFilterExtension);
        EXPECT_STREQ(c.m_enabled, m_device->m_cubicFilterExtension);
        EXPECT_EQ((std::vector<std::string>{"VK_KHR_swapchain", "VK_KHR_external_memory", c.m_enabled}),
                  g_requestedDeviceExtensions);
        releaseDevice();
    }
}

}  // namespace test_vulkan_device_initialize
