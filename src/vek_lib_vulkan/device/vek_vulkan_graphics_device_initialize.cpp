/*
 * Brings up the Vulkan device for a window, from the instance to the per-frame objects and
 * uniform-buffer layouts. The public initialize runs the long setup inside a guard that can
 * abandon it when the window's connection is lost, then creates the default resources. Each setup
 * stage depends on the one before: the instance supplies the entry points that pick the physical
 * device, a temporary surface decides the queue families, and these shape the logical device and
 * its objects. Results go straight into device members, and the first failure ends the setup with
 * 0.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_graphics/buffers/vek_std140_uniform_layout.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_choices.h"
#include "vek_lib_vulkan/device/vek_vulkan_initialize_log.h"
#include "vek_lib_vulkan/device/vek_vulkan_window_connection.h"
#include "vek_lib_vulkan/device/vek_vulkan_xlib_guard.h"
#include "vek_lib_vulkan/loader/vek_vulkan_functions.h"

#include <cstdio>
#include <cstring>

namespace {

// The loader must report every name here, whichever window system is in use. The array of enabled
// names is sized from this list, so adding an entry also makes that extension mandatory.
const char* const g_vulkanInitializeInstanceExtensions[] = {
    "VK_KHR_surface",
    "VK_KHR_get_physical_device_properties2",
    "VK_KHR_external_memory_capabilities",
    "VK_KHR_xlib_surface",
    "VK_KHR_wayland_surface",
};

// Required of every loader, but enabled only for a Wayland window: with it
// enabled, Mesa's device-select layer connects to the Wayland compositor at
// each enumeration of the physical devices, and libwayland prints an error
// where the environment has no runtime directory (an X11 session without
// XDG_RUNTIME_DIR). The loader then answers no Wayland entry points.
const char* const g_vulkanInitializeWaylandSurfaceExtension = "VK_KHR_wayland_surface";

// Both are mandatory. Together with at most one cubic filter extension they fill three of the four
// slots in the deviceExtensions array, which must grow if more entries are added here.
const char* const g_vulkanInitializeDeviceExtensions[] = {
    "VK_KHR_swapchain",
    "VK_KHR_external_memory",
};

// Cubic filtering, enabled when listed: the first one present.
const char* const g_vulkanInitializeCubicFilterExtensions[] = {
    "VK_EXT_filter_cubic",
    "VK_IMG_filter_cubic",
};

// Compared with the window's getSystemDisplayType(); every other value takes the Xlib path.
const uint32_t g_vulkanInitializeWaylandSystem = 3;

// One member of a uniform-buffer layout; a name with "%u" stands for
// m_count members numbered from 0.
struct VulkanInitializeMember {
    // Serves as a printf format only when m_count is above 1; with a count of 1 it is copied as it
    // stands.
    const char* m_name;
    uint32_t m_count;
    vek::VariableTypeEnum m_type;
    vek::VariableCategoryEnum m_category;
};

// Row order becomes descriptor order, because the filler appends row by row. The repeated rows
// expand to 8, 10 and 10 members, which with the 13 single ones makes 41 descriptors.
const VulkanInitializeMember g_vulkanInitializeEnvironmentMembers[] = {
    {"projectionMatrix", 1, vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
    {"worldViewMatrix", 1, vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
    {"time", 1, vek::VEK_VARIABLE_FLOAT, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    {"fogStartDistance", 1, vek::VEK_VARIABLE_FLOAT, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    {"fogEndDistance", 1, vek::VEK_VARIABLE_FLOAT, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    {"fogMaxDecay", 1, vek::VEK_VARIABLE_COLOR_RGB_FLOAT, vek::VEK_VARIABLE_CATEGORY_VECTOR},
    {"lightVolumeTransformMatrix", 1, vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
    {"lightVolumeEnabled", 1, vek::VEK_VARIABLE_UINT32, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    {"environmentProbeYawTurns", 1, vek::VEK_VARIABLE_FLOAT, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    {"environmentProbeIntensity", 1, vek::VEK_VARIABLE_FLOAT, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    {"pbrLightCount", 1, vek::VEK_VARIABLE_UINT32, vek::VEK_VARIABLE_CATEGORY_SCALAR},
    {"pbrLight%u", 8, vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
    {"shadowViewProjection%u", 10, vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
    {"shadowParams%u", 10, vek::VEK_VARIABLE_VECTOR4_FLOAT, vek::VEK_VARIABLE_CATEGORY_VECTOR},
    {"shadowAtlas", 1, vek::VEK_VARIABLE_VECTOR4_FLOAT, vek::VEK_VARIABLE_CATEGORY_VECTOR},
    {"sceneLightsEnabled", 1, vek::VEK_VARIABLE_UINT32, vek::VEK_VARIABLE_CATEGORY_SCALAR},
};

// These two rows correspond to the two matrices that initializeDefaultResources inserts at indices
// 0 and 1, so a change here needs a matching change there.
const VulkanInitializeMember g_vulkanInitializeTransformMembers[] = {
    {"modelMatrix", 1, vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
    {"normalMatrix", 1, vek::VEK_VARIABLE_MATRIX4x4_FLOAT, vek::VEK_VARIABLE_CATEGORY_MATRIX},
};

// Expands a member table into descriptors on p_layout. The table is taken by reference to an
// array, so N is deduced and the row count cannot drift from the table. Nothing is cleared first,
// so the layout is expected to be freshly created.
template <size_t N>
void vulkanInitializeFillLayout(vek::IUniformBufferDescriptor* p_layout, const char* p_name, const char* p_blockName,
                                const VulkanInitializeMember (&p_members)[N])
{
    p_layout->setName(vek::String(p_name));
    p_layout->setTypeName(vek::String(p_blockName));
    for (const VulkanInitializeMember& member : p_members) {
        for (uint32_t i = 0; i < member.m_count; ++i) {
            // A separate descriptor is allocated for each numbered member and handed to the layout
            // by appendDescriptor; no pointer to it is kept here.
            vek::VariableDescriptor* descriptor = new vek::VariableDescriptor(member.m_type, member.m_category, 0);
            if (member.m_count == 1) {
                descriptor->setName(vek::String(member.m_name));
            } else {
                // For "pbrLight%u" with a count of 8 this gives pbrLight0 to pbrLight7. The
                // longest name, shadowViewProjection9, has 21 characters, well inside the buffer;
                // snprintf would cut off a name longer than 63.
                char name[64];
                std::snprintf(name, sizeof(name), member.m_name, i);
                descriptor->setName(vek::String(name));
            }
            p_layout->appendDescriptor(descriptor);
        }
    }
}

// The names of an extension property list.
vek::HashSet<vek::String> vulkanInitializeExtensionNames(vek::Array<VkExtensionProperties>& p_properties)
{
    // Used for the instance list and later for the device list, so that each required name is
    // looked up in a set rather than by scanning the properties.
    vek::HashSet<vek::String> names;
    for (size_t i = 0; i < p_properties.getSize(); ++i) {
        names.pushBack(vek::String(p_properties.getData()[i].extensionName));
    }
    return names;
}

// The instance entry points of the Wayland surface extension.
bool vulkanInitializeIsWaylandEntryPoint(const char* p_name)
{
    // The resolve macro passes the entry point's name as a string, hence the comparison by text. A
    // further Wayland surface function in the entry point list would have to be added here too, or
    // an X11 session would fail to resolve it.
    return std::strcmp(p_name, "vkCreateWaylandSurfaceKHR") == 0 ||
           std::strcmp(p_name, "vkGetPhysicalDeviceWaylandPresentationSupportKHR") == 0;
}

// The temporary surface of the queue-family choice, destroyed on every path
// (by initialize: a call left for the loss of the window's connection runs
// no destructor of its own).
struct VulkanInitializeSurface {
    // Borrowed, not owned: it supplies the instance and the destroy function, so the device must
    // outlive this object.
    const vek::VulkanGraphicsDevice* m_device = nullptr;
    VkSurfaceKHR m_surface = VK_NULL_HANDLE;

    ~VulkanInitializeSurface() { destroy(); }
    // Can be called repeatedly, since the handle is nulled after destruction. With a null handle
    // it does not touch the function table, which matters when setup failed before
    // vkDestroySurfaceKHR was resolved.
    void destroy()
    {
        if (m_surface != VK_NULL_HANDLE) {
            m_device->m_vk.vkDestroySurfaceKHR(m_device->m_vkInstance, m_surface, nullptr);
            m_surface = VK_NULL_HANDLE;
        }
    }
};

}  // namespace

// Resolves one entry point of level p_level (I or D) when it is p_wanted;
// the Wayland surface entry points only when the instance enabled their
// extension (waylandSurfaces, a local of the caller).
#define VEK_VULKAN_RESOLVE_I_I(p_name, p_resolver, p_owner)                                            \
    if (waylandSurfaces || !vulkanInitializeIsWaylandEntryPoint(#p_name)) {                             \
        m_vk.p_name = reinterpret_cast<PFN_##p_name>(p_resolver(p_owner, #p_name));                     \
        if (m_vk.p_name == nullptr) {                                                                   \
            VEK_VULKAN_INITIALIZE_WARN("%s", "Unable to load " #p_name " with vkGetInstanceProcAddr");  \
            return 0;                                                                                   \
        }                                                                                               \
    }
// Empty on purpose: during the instance pass, device-level entries expand to nothing and wait
// until a logical device exists.
#define VEK_VULKAN_RESOLVE_I_D(p_name, p_resolver, p_owner)
// Has no Wayland test, unlike the instance-level variant, because the functions skipped there are
// all instance-level. A missing function makes the enclosing method return 0, so this can only be
// used where that is a valid result.
#define VEK_VULKAN_RESOLVE_D_D(p_name, p_resolver, p_owner)                                        \
    m_vk.p_name = reinterpret_cast<PFN_##p_name>(p_resolver(p_owner, #p_name));                     \
    if (m_vk.p_name == nullptr) {                                                                   \
        VEK_VULKAN_INITIALIZE_WARN("%s", "Unable to load " #p_name " with vkGetDeviceProcAddr");    \
        return 0;                                                                                   \
    }
// The counterpart for the device pass: instance-level entries were already resolved and are
// skipped.
#define VEK_VULKAN_RESOLVE_D_I(p_name, p_resolver, p_owner)
// Token pasting selects the handler from the entry's level. An entry such as (I, vkCreateDevice)
// becomes VEK_VULKAN_RESOLVE_I_I here and is loaded, while in the device pass it becomes
// VEK_VULKAN_RESOLVE_D_I and vanishes.
#define VEK_VULKAN_RESOLVE_INSTANCE_LEVEL(p_level, p_name) \
    VEK_VULKAN_RESOLVE_I_##p_level(p_name, vek::vkGetInstanceProcAddr, m_vkInstance)
#define VEK_VULKAN_RESOLVE_DEVICE_LEVEL(p_level, p_name) \
    VEK_VULKAN_RESOLVE_D_##p_level(p_name, m_vk.vkGetDeviceProcAddr, m_vkDevice)

namespace vek {

// Returns 1 only when the guarded setup ran to its end, reported success, and the default
// resources have been created. Neither the surface nor the result flag lives inside the guarded
// call, so both remain usable if that call is abandoned midway.
bool_t VulkanGraphicsDevice::initialize(IWindow* p_window, const GraphicsDeviceSettings& p_settings)
{
    // The instance is tested as well as the flag, because an attempt that failed after
    // vkCreateInstance leaves m_vkInstance set. Starting over on top of it would overwrite handles
    // that are still live.
    if (m_initialized || m_vkInstance != VK_NULL_HANDLE) {
        VEK_VULKAN_INITIALIZE_WARN("This graphics device has already been initialized");
        return 0;
    }
    VulkanInitializeSurface surface;
    surface.m_device = this;
    bool_t initialized = 0;
    const bool_t returned = vek_vulkanCallGuarded(
        p_window, [&] { initialized = initializeInstanceAndDevice(p_window, p_settings, surface.m_surface); });
    // Comes before the result check so that the surface is gone on success, failure and
    // abandonment alike. After a normal success the handle is already null and nothing happens.
    surface.destroy();
    if (!returned || !initialized) {
        return 0;
    }
    // Has to follow the setup, because it creates buffers and a texture on the logical device and
    // uses the transform descriptor filled there.
    initializeDefaultResources();
    return 1;
}

// Does the actual setup in strict order and returns 0 at the first failure without undoing earlier
// steps: objects created so far stay in the members. p_surface belongs to the caller, which
// destroys whatever is left in it.
bool_t VulkanGraphicsDevice::initializeInstanceAndDevice(IWindow* p_window, const GraphicsDeviceSettings& p_settings,
                                                         VkSurfaceKHR& p_surface)
{
    if (p_window == nullptr) {
        VEK_VULKAN_INITIALIZE_WARN("The argument window is NULL");
        return 0;
    }
    // A window that is not started has no native handles to make a surface from.
    if (p_window->getOSDisplay() == 0 || p_window->getOSWindow() == 0) {
        VEK_VULKAN_INITIALIZE_WARN("The window has no native display or window");
        return 0;
    }
    // Checked before any Vulkan call is given this display.
    if (vek_isDisplayConnectionLost(reinterpret_cast<const void*>(p_window->getOSDisplay()))) {
        VEK_VULKAN_INITIALIZE_WARN("The connection to the window's display is lost");
        return 0;
    }

    // Instance.
    uint32_t count = 0;
    // The usual Vulkan pair of calls: the first asks for the count, the second fills the array.
    // The second must return VK_SUCCESS here, so a list that grew in between, reported as
    // VK_INCOMPLETE, counts as a failure.
    VkResult result = vek::vkEnumerateInstanceExtensionProperties(nullptr, &count, nullptr);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_INITIALIZE_WARN("vkEnumerateInstanceExtensionProperties returned error: 0x%X", result);
        return 0;
    }
    if (count == 0) {
        VEK_VULKAN_INITIALIZE_WARN("Cannot initialize with 0 instance extensions");
        return 0;
    }
    Array<VkExtensionProperties> properties;
    properties.resize(count);
    result = vek::vkEnumerateInstanceExtensionProperties(nullptr, &count, properties.getData());
    if (result != VK_SUCCESS) {
        VEK_VULKAN_INITIALIZE_WARN("vkEnumerateInstanceExtensionProperties returned error: 0x%X", result);
        return 0;
    }
    // Trims the array to the entries actually written, as the second call may return fewer than
    // the first announced.
    properties.resize(count);
    HashSet<String> available = vulkanInitializeExtensionNames(properties);
    const bool waylandSurfaces = p_window->getSystemDisplayType() == g_vulkanInitializeWaylandSystem;
    const char* instanceExtensions[sizeof(g_vulkanInitializeInstanceExtensions) / sizeof(const char*)];
    uint32_t instanceExtensionCount = 0;
    for (const char* name : g_vulkanInitializeInstanceExtensions) {
        if (!available.contains(String(name))) {
            VEK_VULKAN_INITIALIZE_WARN("Cannot initialize without mandatory instance extension:%s", name);
            return 0;
        }
        // Availability was tested above for every name; this only decides what gets enabled. An
        // X11 window therefore enables four of the five extensions, a Wayland window all five.
        if (waylandSurfaces || std::strcmp(name, g_vulkanInitializeWaylandSurfaceExtension) != 0) {
            instanceExtensions[instanceExtensionCount++] = name;
        }
    }

    VkApplicationInfo application = {};
    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.pApplicationName = "VekVkGfxContext";
    application.applicationVersion = 0;
    application.pEngineName = "VekVkGfxContext";
    application.engineVersion = 0;
    // With version 1.0 requested, the physical device properties and external memory features come
    // from the KHR extensions enabled here, since they became core only in 1.1.
    application.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo instanceInfo = {};
    instanceInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    instanceInfo.pApplicationInfo = &application;
    instanceInfo.enabledExtensionCount = instanceExtensionCount;
    instanceInfo.ppEnabledExtensionNames = instanceExtensions;
    result = vek::vkCreateInstance(&instanceInfo, nullptr, &m_vkInstance);
    if (result != VK_SUCCESS) {
        // Resetting the handle keeps a failed creation from looking like a live instance, so a
        // later initialize call is not refused.
        m_vkInstance = VK_NULL_HANDLE;
        if (result == VK_ERROR_INCOMPATIBLE_DRIVER) {
            VEK_VULKAN_INITIALIZE_WARN("Unable to find a compatible Vulkan installable client driver (ICD).");
        } else if (result == VK_ERROR_EXTENSION_NOT_PRESENT) {
            VEK_VULKAN_INITIALIZE_WARN("Unable to find a specified extension library. Make sure your layers path is "
                                       "set appropriately.");
        } else {
            VEK_VULKAN_INITIALIZE_WARN("vkCreateInstance failed with err:0x%X", result);
        }
        return 0;
    }
    // Expands to one lookup per instance-level function and returns 0 at the first one missing. It
    // reads the local waylandSurfaces by name, so that variable must keep its name and be set
    // before this point. It also loads vkGetDeviceProcAddr, which the device pass relies on.
    VEK_VULKAN_DEVICE_ENTRY_POINTS(VEK_VULKAN_RESOLVE_INSTANCE_LEVEL)

    // Physical device: the first one.
    count = 0;
    result = m_vk.vkEnumeratePhysicalDevices(m_vkInstance, &count, nullptr);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_INITIALIZE_WARN("vkEnumeratePhysicalDevices returned error: 0x%X", result);
        return 0;
    }
    if (count == 0) {
        VEK_VULKAN_INITIALIZE_WARN("vkEnumeratePhysicalDevices reported zero accessible devices.");
        return 0;
    }
    Array<VkPhysicalDevice> physicalDevices;
    physicalDevices.resize(count);
    result = m_vk.vkEnumeratePhysicalDevices(m_vkInstance, &count, physicalDevices.getData());
    // VK_INCOMPLETE is accepted here, unlike for the extension lists, because only the first
    // device is used and a truncated list still contains it.
    if (result != VK_SUCCESS && result != VK_INCOMPLETE) {
        VEK_VULKAN_INITIALIZE_WARN("vkEnumeratePhysicalDevices returned error: 0x%X", result);
        return 0;
    }
    m_vkPhysicalDevice = physicalDevices.getData()[0];

    count = 0;
    result = m_vk.vkEnumerateDeviceExtensionProperties(m_vkPhysicalDevice, nullptr, &count, nullptr);
    if (result != VK_SUCCESS) {
        VEK_VULKAN_INITIALIZE_WARN("vkEnumerateDeviceExtensionProperties returned error: 0x%X", result);
        return 0;
    }
    if (count == 0) {
        VEK_VULKAN_INITIALIZE_WARN("Cannot initialize with 0 device extensions");
        return 0;
    }
    // The array and the name set from the instance stage are reused, so from here on they describe
    // device extensions.
    properties.resize(count);
    result = m_vk.vkEnumerateDeviceExtensionProperties(m_vkPhysicalDevice, nullptr, &count, properties.getData());
    if (result != VK_SUCCESS) {
        VEK_VULKAN_INITIALIZE_WARN("vkEnumerateDeviceExtensionProperties returned error: 0x%X", result);
        return 0;
    }
    properties.resize(count);
    available = vulkanInitializeExtensionNames(properties);
    const char* deviceExtensions[4];
    uint32_t deviceExtensionCount = 0;
    for (const char* name : g_vulkanInitializeDeviceExtensions) {
        if (!available.contains(String(name))) {
            VEK_VULKAN_INITIALIZE_WARN("Cannot initialize without mandatory device extension:%s", name);
            return 0;
        }
        deviceExtensions[deviceExtensionCount++] = name;
    }
    // At most one is enabled, in list order: with both present, VK_EXT_filter_cubic wins. The
    // member stores a pointer to a string literal, which stays valid for the whole run, and is
    // left untouched when neither is listed.
    for (const char* name : g_vulkanInitializeCubicFilterExtensions) {
        if (available.contains(String(name))) {
            deviceExtensions[deviceExtensionCount++] = name;
            m_cubicFilterExtension = name;
            break;
        }
    }

    m_vk.vkGetPhysicalDeviceProperties(m_vkPhysicalDevice, &m_vkPhysicalDeviceProperties);
    m_maxSampleCount = vek_vulkan_maxSampleCount(m_vkPhysicalDeviceProperties.limits.framebufferColorSampleCounts,
                                                 m_vkPhysicalDeviceProperties.limits.framebufferDepthSampleCounts);
    // The tile size depends on the GPU vendor and is what getTileWidth and getTileHeight report
    // afterwards.
    const VekVulkanTileSize tile = vek_vulkan_textureUploadTileSize(m_vkPhysicalDeviceProperties.vendorID);
    m_textureUpdateTileWidth = tile.m_width;
    m_textureUpdateTileHeight = tile.m_height;

    m_vk.vkGetPhysicalDeviceQueueFamilyProperties(m_vkPhysicalDevice, &m_queueFamilyCount, nullptr);
    if (m_queueFamilyCount == 0) {
        return 0;
    }
    // Kept in a member together with its count, so the family properties remain available after
    // setup. The count was checked first, so the allocation is never for zero entries.
    m_queueFamilyProperties = static_cast<VkQueueFamilyProperties*>(
        vek_allocateZeroedMemoryOrAbort(m_queueFamilyCount * sizeof(VkQueueFamilyProperties)));
    m_vk.vkGetPhysicalDeviceQueueFamilyProperties(m_vkPhysicalDevice, &m_queueFamilyCount, m_queueFamilyProperties);
    VkPhysicalDeviceFeatures features = {};
    m_vk.vkGetPhysicalDeviceFeatures(m_vkPhysicalDevice, &features);

    // Temporary surface and queue families. The surface's queries reach the
    // window system.
    if (!vek_vulkanIsWindowConnectionHeld(p_window, 0)) {
        return 0;
    }
    if (waylandSurfaces) {
        p_window->setGraphicsDeviceAttached(1);
        VkWaylandSurfaceCreateInfoKHR surfaceInfo = {};
        surfaceInfo.sType = VK_STRUCTURE_TYPE_WAYLAND_SURFACE_CREATE_INFO_KHR;
        surfaceInfo.display = reinterpret_cast<wl_display*>(p_window->getOSDisplay());
        surfaceInfo.surface = reinterpret_cast<wl_surface*>(p_window->getOSWindow());
        result = m_vk.vkCreateWaylandSurfaceKHR(m_vkInstance, &surfaceInfo, nullptr, &p_surface);
        if (result != VK_SUCCESS) {
            // The caller destroys any surface that is not null, so a failed creation must not
            // leave an undefined handle behind.
            p_surface = VK_NULL_HANDLE;
            VEK_VULKAN_INITIALIZE_WARN("vkCreateWaylandSurfaceKHR returned error: 0x%X", result);
            return 0;
        }
    } else {
        VkXlibSurfaceCreateInfoKHR surfaceInfo = {};
        surfaceInfo.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
        surfaceInfo.dpy = reinterpret_cast<::Display*>(p_window->getOSDisplay());
        // An X11 window is an integer id, hence the static_cast, while the display and both
        // Wayland handles are pointers carried as integers.
        surfaceInfo.window = static_cast<::Window>(p_window->getOSWindow());
        result = m_vk.vkCreateXlibSurfaceKHR(m_vkInstance, &surfaceInfo, nullptr, &p_surface);
        if (result != VK_SUCCESS) {
            p_surface = VK_NULL_HANDLE;
            VEK_VULKAN_INITIALIZE_WARN("vkCreateXlibSurfaceKHR returned error: 0x%X", result);
            return 0;
        }
    }
    // Runs parallel to m_queueFamilyProperties: element i tells whether family i can present to
    // this surface.
    Array<VkBool32> canPresent;
    canPresent.resize(m_queueFamilyCount);
    for (uint32_t i = 0; i < m_queueFamilyCount; ++i) {
        VkBool32 supported = VK_FALSE;
        // A failing query counts as no support.
        if (m_vk.vkGetPhysicalDeviceSurfaceSupportKHR(m_vkPhysicalDevice, i, p_surface, &supported) !=
            VK_SUCCESS) {
            supported = VK_FALSE;
        }
        canPresent.getData()[i] = supported;
    }
    const VekVulkanQueueFamilies families =
        vek_vulkan_chooseQueueFamilies(m_queueFamilyProperties, canPresent.getData(), m_queueFamilyCount);
    if (families.m_graphics == VEK_VULKAN_NO_QUEUE_FAMILY) {
        VEK_VULKAN_INITIALIZE_WARN("Unable to find graphics queue. Logical device initialization failure");
        return 0;
    }
    if (families.m_present == VEK_VULKAN_NO_QUEUE_FAMILY) {
        VEK_VULKAN_INITIALIZE_WARN("Unable to find present queue. Logical device initialization failure");
        return 0;
    }
    m_graphicsQueueFamilyIndex = families.m_graphics;
    m_presentQueueFamilyIndex = families.m_present;
    // Decides several later steps. With graphics and present both in family 0 there is one queue,
    // two semaphores and one command pool; with graphics in 0 and present in 2 there are two
    // queues, three semaphores and a second pool.
    m_separatePresentQueue = families.m_graphics != families.m_present;

    // Logical device.
    const float priority = 0.0f;
    VkDeviceQueueCreateInfo queues[2] = {};
    // Both entries are filled in either case, but the second is only counted when the families
    // differ, because Vulkan does not accept two queue entries naming the same family.
    for (uint32_t i = 0; i < 2; ++i) {
        queues[i].sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queues[i].queueFamilyIndex = i == 0 ? m_graphicsQueueFamilyIndex : m_presentQueueFamilyIndex;
        queues[i].queueCount = 1;
        queues[i].pQueuePriorities = &priority;
    }
    VkDeviceCreateInfo deviceInfo = {};
    deviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    deviceInfo.queueCreateInfoCount = m_separatePresentQueue ? 2 : 1;
    deviceInfo.pQueueCreateInfos = queues;
    deviceInfo.enabledExtensionCount = deviceExtensionCount;
    deviceInfo.ppEnabledExtensionNames = deviceExtensions;
    // The structure was filled by the query above, so every feature the physical device supports
    // is enabled.
    deviceInfo.pEnabledFeatures = &features;
    result = m_vk.vkCreateDevice(m_vkPhysicalDevice, &deviceInfo, nullptr, &m_vkDevice);
    if (result != VK_SUCCESS) {
        m_vkDevice = VK_NULL_HANDLE;
        VEK_VULKAN_INITIALIZE_WARN("vkCreateDevice returned error: 0x%X", result);
        return 0;
    }
    // Needs m_vkDevice and the vkGetDeviceProcAddr loaded in the instance pass. Device-level
    // functions, vkGetDeviceQueue among them, can be called only after this line.
    VEK_VULKAN_DEVICE_ENTRY_POINTS(VEK_VULKAN_RESOLVE_DEVICE_LEVEL)

    m_vk.vkGetDeviceQueue(m_vkDevice, m_graphicsQueueFamilyIndex, 0, &m_vkGraphicsQueue);
    // m_vkPresentQueue is written only for a separate family, so code that presents has to consult
    // m_separatePresentQueue first.
    if (m_separatePresentQueue) {
        m_vk.vkGetDeviceQueue(m_vkDevice, m_presentQueueFamilyIndex, 0, &m_vkPresentQueue);
    }
    m_vk.vkDestroySurfaceKHR(m_vkInstance, p_surface, nullptr);
    // Nulled so that the destroy call in initialize does not free the same surface twice.
    p_surface = VK_NULL_HANDLE;
    m_vk.vkGetPhysicalDeviceMemoryProperties(m_vkPhysicalDevice, &m_vkPhysicalDeviceMemoryProperties);
    m_settings = p_settings;

    // Frame objects.
    VkDescriptorSetLayoutBinding bindings[18] = {};
    // Bindings 0 to 2 are uniform buffers and 3 to 5 storage buffers, visible to both stages; 6 to
    // 17 are twelve image samplers for the fragment stage alone. Shaders must use the same
    // numbers, and the count 18 appears in the array, this loop and bindingCount.
    for (uint32_t i = 0; i < 18; ++i) {
        bindings[i].binding = i;
        bindings[i].descriptorCount = 1;
        if (i < 3) {
            bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
            bindings[i].stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
        } else if (i < 6) {
            bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
            bindings[i].stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
        } else {
            bindings[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            bindings[i].stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        }
    }
    VkDescriptorSetLayoutCreateInfo setLayoutInfo = {};
    setLayoutInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    setLayoutInfo.bindingCount = 18;
    setLayoutInfo.pBindings = bindings;
    result = m_vk.vkCreateDescriptorSetLayout(m_vkDevice, &setLayoutInfo, nullptr, &m_vkDescriptorSetLayout);
    if (result != VK_SUCCESS) {
        m_vkDescriptorSetLayout = VK_NULL_HANDLE;
        VEK_VULKAN_INITIALIZE_WARN("vkCreateDescriptorSetLayout returned error: 0x%X", result);
        return 0;
    }

    // The vertex stage sees bytes 0 to 103 and the fragment stage bytes 64 to 127, so 64 to 103
    // are shared. Vulkan requires a push that touches the shared bytes to name both stages. The
    // end at 128 equals the smallest push constant limit that Vulkan guarantees.
    const VkPushConstantRange pushConstants[2] = {
        {VK_SHADER_STAGE_VERTEX_BIT, 0, 104},
        {VK_SHADER_STAGE_FRAGMENT_BIT, 64, 64},
    };
    VkPipelineLayoutCreateInfo pipelineLayoutInfo = {};
    pipelineLayoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    pipelineLayoutInfo.setLayoutCount = 1;
    pipelineLayoutInfo.pSetLayouts = &m_vkDescriptorSetLayout;
    pipelineLayoutInfo.pushConstantRangeCount = 2;
    pipelineLayoutInfo.pPushConstantRanges = pushConstants;
    result = m_vk.vkCreatePipelineLayout(m_vkDevice, &pipelineLayoutInfo, nullptr, &m_vkPipelineLayout);
    if (result != VK_SUCCESS) {
        m_vkPipelineLayout = VK_NULL_HANDLE;
        VEK_VULKAN_INITIALIZE_WARN("vkCreatePipelineLayout returned error: 0x%X", result);
        return 0;
    }

    VkFenceCreateInfo fenceInfo = {};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // Created signaled so that a wait before the first submission returns at once instead of
    // blocking on work that was never submitted.
    fenceInfo.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    result = m_vk.vkCreateFence(m_vkDevice, &fenceInfo, nullptr, &m_vkFrameFence);
    if (result != VK_SUCCESS) {
        m_vkFrameFence = VK_NULL_HANDLE;
        VEK_VULKAN_INITIALIZE_WARN("vkCreateFence returned error: 0x%X", result);
        return 0;
    }

    VkSemaphoreCreateInfo semaphoreInfo = {};
    semaphoreInfo.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    // Order matters: the present-ready semaphore comes last because the loop stops after two when
    // one family does both jobs.
    VkSemaphore* semaphores[3] = {&m_vkImageAcquiredSemaphore, &m_vkRenderingFinishedSemaphore,
                                  &m_vkPresentReadySemaphore};
    for (uint32_t i = 0; i < (m_separatePresentQueue ? 3u : 2u); ++i) {
        result = m_vk.vkCreateSemaphore(m_vkDevice, &semaphoreInfo, nullptr, semaphores[i]);
        if (result != VK_SUCCESS) {
            *semaphores[i] = VK_NULL_HANDLE;
            VEK_VULKAN_INITIALIZE_WARN("vkCreateSemaphore returned error: 0x%X", result);
            return 0;
        }
    }

    VkCommandPoolCreateInfo poolInfo = {};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    if (m_separatePresentQueue) {
        // No individual reset for command buffers from this pool, unlike the graphics pool below.
        // The info structure is shared by both creations, so flags and family are assigned anew
        // each time.
        poolInfo.flags = 0;
        poolInfo.queueFamilyIndex = m_presentQueueFamilyIndex;
        result = m_vk.vkCreateCommandPool(m_vkDevice, &poolInfo, nullptr, &m_vkPresentCommandPool);
        if (result != VK_SUCCESS) {
            m_vkPresentCommandPool = VK_NULL_HANDLE;
            VEK_VULKAN_INITIALIZE_WARN("vkCreateCommandPool returned error: 0x%X", result);
            return 0;
        }
    }
    // Lets the frame command buffer be reset and recorded again without resetting the whole pool.
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    poolInfo.queueFamilyIndex = m_graphicsQueueFamilyIndex;
    result = m_vk.vkCreateCommandPool(m_vkDevice, &poolInfo, nullptr, &m_vkGraphicsCommandPool);
    if (result != VK_SUCCESS) {
        m_vkGraphicsCommandPool = VK_NULL_HANDLE;
        VEK_VULKAN_INITIALIZE_WARN("vkCreateCommandPool returned error: 0x%X", result);
        return 0;
    }

    VkCommandBufferAllocateInfo commandBufferInfo = {};
    commandBufferInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    // The buffer belongs to the graphics pool, so it can be submitted only to the graphics queue
    // family and is freed when that pool is destroyed.
    commandBufferInfo.commandPool = m_vkGraphicsCommandPool;
    commandBufferInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    commandBufferInfo.commandBufferCount = 1;
    result = m_vk.vkAllocateCommandBuffers(m_vkDevice, &commandBufferInfo, &m_vkFrameCommandBuffer);
    if (result != VK_SUCCESS) {
        m_vkFrameCommandBuffer = VK_NULL_HANDLE;
        VEK_VULKAN_INITIALIZE_WARN("vkAllocateCommandBuffers returned error: 0x%X", result);
        return 0;
    }

    // No initial data is supplied, so the cache starts out empty.
    VkPipelineCacheCreateInfo cacheInfo = {};
    cacheInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO;
    result = m_vk.vkCreatePipelineCache(m_vkDevice, &cacheInfo, nullptr, &m_vkPipelineCache);
    if (result != VK_SUCCESS) {
        m_vkPipelineCache = VK_NULL_HANDLE;
        VEK_VULKAN_INITIALIZE_WARN("vkCreatePipelineCache returned error: 0x%X", result);
        return 0;
    }

    // The uniform-buffer layouts of the environment and transform blocks.
    if (m_environmentUniformBufferDescriptor != nullptr) {
        m_environmentUniformBufferDescriptor->release();
    }
    m_environmentUniformBufferDescriptor = vek_createObject<IUniformBufferDescriptor>();
    // Dropped along with the old descriptor and nulled, so that no stale layout stays in use
    // beside the new one. Deleting a null pointer is harmless on the first run.
    delete m_environmentUniformLayout;
    m_environmentUniformLayout = nullptr;
    VEK_VULKAN_INITIALIZE_ASSERT(m_environmentUniformBufferDescriptor != NULL);
    vulkanInitializeFillLayout(m_environmentUniformBufferDescriptor, "environment", "EnvironmentUBO",
                               g_vulkanInitializeEnvironmentMembers);
    if (m_transformUniformBufferDescriptor != nullptr) {
        m_transformUniformBufferDescriptor->release();
    }
    // Must be filled before initializeDefaultResources runs, which creates the default transform
    // buffer from it.
    m_transformUniformBufferDescriptor = vek_createObject<IUniformBufferDescriptor>();
    VEK_VULKAN_INITIALIZE_ASSERT(m_transformUniformBufferDescriptor != NULL);
    vulkanInitializeFillLayout(m_transformUniformBufferDescriptor, "transform", "TransformUBO",
                               g_vulkanInitializeTransformMembers);

    // Set last, so the flag is only ever raised here once every step above has succeeded.
    m_initialized = 1;
    return 1;
}

}  // namespace vek

#undef VEK_VULKAN_RESOLVE_DEVICE_LEVEL
#undef VEK_VULKAN_RESOLVE_INSTANCE_LEVEL
#undef VEK_VULKAN_RESOLVE_D_I
#undef VEK_VULKAN_RESOLVE_D_D
#undef VEK_VULKAN_RESOLVE_I_D
#undef VEK_VULKAN_RESOLVE_I_I
#undef VEK_VULKAN_INITIALIZE_ASSERT
#undef VEK_VULKAN_INITIALIZE_WARN
