/*
 * Finds a graphics device by creating candidates and searching them in order of preference. Both
 * public functions take the same path: create the candidate list, put in a built-in table when the
 * caller passes no list of kinds, let chooseDevice search, then release the list. Releasing the
 * list destroys the candidates it alone holds, so the reference that chooseDevice adds keeps the
 * winner alive. The GPU function can end in the software function, which creates a new candidate
 * list of its own.
 */
#include "vek_graphics/device/vek_graphics_device_selection.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_create_objects_from_parent.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"

namespace vek {

namespace {

// The order is the preference, whatever the order of the candidates. With candidates of kinds 5
// and 2, listed that way round, kind 2 wins because it stands at index 2 here and kind 5 at index
// 4.
const GraphicsDeviceTypeEnum kDefaultGPUDeviceTypes[] = {
    VEK_GRAPHICS_DEVICE_VULKAN,          VEK_GRAPHICS_DEVICE_OPENGL,          static_cast<GraphicsDeviceTypeEnum>(2),
    static_cast<GraphicsDeviceTypeEnum>(4), static_cast<GraphicsDeviceTypeEnum>(5), static_cast<GraphicsDeviceTypeEnum>(6),
    static_cast<GraphicsDeviceTypeEnum>(7), static_cast<GraphicsDeviceTypeEnum>(8), static_cast<GraphicsDeviceTypeEnum>(9),
};

// Has no kind in common with the GPU table, so a default GPU search reaches these kinds only
// through the software fallback.
const GraphicsDeviceTypeEnum kDefaultSoftwareDeviceTypes[] = {
    static_cast<GraphicsDeviceTypeEnum>(10), static_cast<GraphicsDeviceTypeEnum>(11),
    static_cast<GraphicsDeviceTypeEnum>(12), static_cast<GraphicsDeviceTypeEnum>(13),
    static_cast<GraphicsDeviceTypeEnum>(14),
};

// The candidate as a device: the object itself, or the device it answers for
// the device GUID.
IGraphicsDevice* candidateDevice(IObject* p_object)
{
    // p_object must not be null: a failed cast goes on to call queryInterface on it.
    IGraphicsDevice* device = dynamic_cast<IGraphicsDevice*>(p_object);
    if (device == nullptr) {
        device = dynamic_cast<IGraphicsDevice*>(p_object->queryInterface(IGraphicsDevice::getClassGUIDStatic()));
    }
    // chooseDevice uses the result without a null test, so each candidate has to be a device or
    // answer for one.
    VEK_ASSERT(device != NULL);
    return device;
}

// Lets the device fill a fresh map and scans it; a device that reports no such entry counts as not
// selectable.
bool_t reportsSelectableCapability(IGraphicsDevice* p_device)
{
    GraphicsDeviceCapabilityMap capabilities;
    p_device->getCapabilities(capabilities);
    for (auto it = capabilities.begin(); it != capabilities.end(); ++it) {
        // The value must be exactly 1; an entry with 0 or 2 does not count.
        if (it->m_first == VEK_GRAPHICS_DEVICE_CAPABILITY_SELECTABLE && it->m_second == 1) {
            return 1;
        }
    }
    return 0;
}

// Whether the GLSL-to-SPIR-V compiler the Vulkan device needs can be created.
bool_t shaderCompilerAvailable()
{
    // The compiler object is just a probe, released at once. The answer is not cached, so each
    // Vulkan candidate that gets this far creates another one.
    IObject* compiler = vek_createObjectFromName(String("ShadercCompiler"));
    if (compiler == nullptr) {
        return 0;
    }
    compiler->release();
    return 1;
}

// The first candidate, by preference index, then list order, that has the
// wanted kind and passes the tests; it carries one added reference.
IGraphicsDevice* chooseDevice(IListOfObjects* p_candidates, bool_t p_checkCapability,
                              const GraphicsDeviceTypeEnum* p_deviceTypes, size_t p_deviceTypesCount,
                              bool_t p_testCompiler)
{
    // Kinds form the outer loop, so the whole candidate list is searched for one kind before the
    // next is tried. A count of 0 skips the loop and gives null.
    for (size_t i = 0; i < p_deviceTypesCount; ++i) {
        for (IListOfObjects::iterator it = p_candidates->begin(); it != p_candidates->end(); ++it) {
            VEK_ASSERT(*it != NULL);
            VEK_ASSERT((*it)->findClassGUID(IGraphicsDevice::getClassGUIDStatic()));
            IGraphicsDevice* candidate = candidateDevice(*it);
            const GraphicsDeviceTypeEnum type = candidate->getGraphicsDeviceType();
            // Testing the kind first means that candidates of other kinds are never asked for
            // capabilities and never cause a compiler probe.
            if (type != p_deviceTypes[i]) {
                continue;
            }
            // Taken before the tests, so each rejection below has to release it again before
            // moving on.
            candidate->addRef();
            if (p_checkCapability && !reportsSelectableCapability(candidate)) {
                candidate->release();
                continue;
            }
            if (p_testCompiler && type == VEK_GRAPHICS_DEVICE_VULKAN && !shaderCompilerAvailable()) {
                VEK_LOG_WARN("Unable to create shaderc compiler for Vulkan graphics device. Unable to use this device");
                candidate->release();
                continue;
            }
            // The added reference is not released here; it passes to the caller and outlasts the
            // list.
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace

IGraphicsDevice* extern_createGPUGraphicsDevice(bool_t p_checkCapability, const GraphicsDeviceTypeEnum* p_deviceTypes,
                                                size_t p_deviceTypesCount, bool_t p_softwareFallback,
                                                bool_t p_softwareCheckCapability,
                                                const GraphicsDeviceTypeEnum* p_softwareDeviceTypes,
                                                size_t p_softwareDeviceTypesCount, bool_t* p_softwareFallbackUsed)
{
    IListOfObjects* candidates = vek_createObjectsFromParentGUID(IGraphicsDevice::getClassGUIDStatic());
    // Returns before the fallback as well, whose search would ask for the same class GUID.
    if (candidates == nullptr) {
        VEK_LOG_WARN("Cannot create GPU graphics device. No graphics devices available");
        return nullptr;
    }
    // A count passed along with a null list is ignored and becomes the table's own size, 9.
    if (p_deviceTypes == nullptr) {
        p_deviceTypes = kDefaultGPUDeviceTypes;
        p_deviceTypesCount = sizeof(kDefaultGPUDeviceTypes) / sizeof(kDefaultGPUDeviceTypes[0]);
    }
    // The last argument switches on the compiler test for Vulkan candidates.
    IGraphicsDevice* device = chooseDevice(candidates, p_checkCapability, p_deviceTypes, p_deviceTypesCount, 1);
    // Destroys every instance but the chosen one.
    candidates->release();
    bool_t fallbackUsed = 0;
    if (device == nullptr && p_softwareFallback) {
        // The GPU candidates are already released here, so the two sets of instances do not exist
        // side by side.
        device = extern_createSoftwareGraphicsDevice(p_softwareCheckCapability, p_softwareDeviceTypes,
                                                     p_softwareDeviceTypesCount);
        fallbackUsed = 1;
    }
    if (p_softwareFallbackUsed != nullptr) {
        *p_softwareFallbackUsed = fallbackUsed;
    }
    return device;
}

IGraphicsDevice* extern_createSoftwareGraphicsDevice(bool_t p_checkCapability,
                                                     const GraphicsDeviceTypeEnum* p_deviceTypes,
                                                     size_t p_deviceTypesCount)
{
    IListOfObjects* candidates = vek_createObjectsFromParentGUID(IGraphicsDevice::getClassGUIDStatic());
    if (candidates == nullptr) {
        VEK_LOG_WARN("Cannot create software graphics device. No graphics devices available");
        return nullptr;
    }
    // As in the GPU function, the caller's count is replaced too, here by 5.
    if (p_deviceTypes == nullptr) {
        p_deviceTypes = kDefaultSoftwareDeviceTypes;
        p_deviceTypesCount = sizeof(kDefaultSoftwareDeviceTypes) / sizeof(kDefaultSoftwareDeviceTypes[0]);
    }
    IGraphicsDevice* device = chooseDevice(candidates, p_checkCapability, p_deviceTypes, p_deviceTypesCount, 0);
    // Must come after the search: before it, the candidates would be gone while chooseDevice still
    // reads them.
    candidates->release();
    return device;
}

}  // namespace vek
