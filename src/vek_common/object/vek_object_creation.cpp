/*
 * Looks up a create function by name or GUID in the application data and calls it, and copies out
 * the directory strings kept there. Each public function fetches the application data first and
 * gives up when there is none. The three creating functions share one template for lookup, call
 * and checks. Both object registries are guarded by one lock, the variable registry by another.
 */
#include "vek_common/object/vek_object_creation.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"

namespace {

// Finds the key and calls its allocator while the read side is held. The
// caller passes its signature and the condition text of a null result.
template <typename Key, typename Allocator>
auto createFromRegistry(vek::HashMap<Key, Allocator>& p_registry, vek::RWLock& p_lock, const Key& p_key,
                        const char* p_signature, const char* p_resultCondition) -> decltype(Allocator()())
{
    // The read side stays held until the allocator has returned, so no registration can change the
    // entry meanwhile. An allocator that registers something would wait for the write side while
    // its own thread holds the read side.
    p_lock.readLock();
    auto entry = p_registry.find(p_key);
    if (entry == p_registry.end()) {
        // An unknown key skips both assertions; this early exit must release the lock itself, or
        // later registrations would block.
        p_lock.unlock();
        return nullptr;
    }
    if (entry->m_second == nullptr) {
        vek_assertionFailed("common", p_signature, "it->m_second != NULL");
    }
    auto result = entry->m_second();
    if (result == nullptr) {
        vek_assertionFailed("common", p_signature, p_resultCondition);
    }
    p_lock.unlock();
    return result;
}

}  // namespace

vek::IObject* vek_createObjectFromName(const vek::String& p_className)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot create object from name %s. Return NULL", p_className.getData());
        return nullptr;
    }
    return createFromRegistry(data->m_objectAllocatorsByName, data->m_objectAllocatorsLock, p_className,
                              __PRETTY_FUNCTION__, "rtnObject != NULL");
}

vek::IObject* vek_createObjectFromGUIDAndTypeName(const GUID_t& p_classGUID, const vek::String& p_typeName)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        // Bytes are printed in storage order, two lower-case digits each, grouped 4-2-2-2-6: bytes
        // 00, 01 up to 0f come out as 00010203-0405-0607-0809-0a0b0c0d0e0f.
        const uint8_t* b = p_classGUID.m_bytes;
        VEK_LOG_WARN("Application data is NULL, cannot create object from GUID "
                     "%02hhx%02hhx%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx%02hhx%02hhx%02hhx%02hhx"
                     ". Return NULL",
                     b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                     b[15]);
        return nullptr;
    }
    // Both halves must match: one GUID with "float" and the same GUID with "double" are two keys,
    // so template instances can share a class GUID and keep separate allocators.
    vek::Pair<GUID_t, vek::String> key(p_classGUID, p_typeName);
    return createFromRegistry(data->m_objectAllocatorsByGUIDAndTypeName, data->m_objectAllocatorsLock, key,
                              __PRETTY_FUNCTION__, "rtnObject != NULL");
}

void* vek_createUnknownVariableFromName(const vek::String& p_className)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot create variable from name %s. Return NULL",
                     p_className.getData());
        return nullptr;
    }
    // The static type is lost here: vek_allocateUnknownVariable makes the value with new T(), so
    // the caller must cast the pointer back to that T before using or deleting it.
    return createFromRegistry(data->m_unknownVariableAllocators, data->m_unknownVariableAllocatorsLock, p_className,
                              __PRETTY_FUNCTION__, "rtnVar != NULL");
}

bool_t vek_isUnknownVariableTypeRegistered(const vek::String& p_className)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        return 0;
    }
    data->m_unknownVariableAllocatorsLock.readLock();
    // Calling find and end under one hold compares iterators of the same map state. The answer
    // describes that moment only; a later registration can change it.
    const bool_t registered =
        data->m_unknownVariableAllocators.find(p_className) != data->m_unknownVariableAllocators.end();
    data->m_unknownVariableAllocatorsLock.unlock();
    return registered;
}

bool_t vek_getExecutableDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get executable directory");
        return 0;
    }
    // A result of 1 means that application data existed, not that a directory was set: an empty
    // stored string is copied too and replaces the caller's text.
    p_directory = data->m_executableDirectory;
    return 1;
}

bool_t vek_getApplicationDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get application directory");
        return 0;
    }
    p_directory = data->m_applicationDirectory;
    return 1;
}

bool_t vek_getLibrariesDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get libraries directory");
        return 0;
    }
    p_directory = data->m_librariesDirectory;
    return 1;
}

bool_t vek_getPluginsDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get plugins directory");
        return 0;
    }
    p_directory = data->m_pluginsDirectory;
    return 1;
}

bool_t vek_getResourcesDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get resources directory");
        return 0;
    }
    p_directory = data->m_resourcesDirectory;
    return 1;
}

bool_t vek_getUserDataDirectory(vek::String& p_directory)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get user data directory");
        return 0;
    }
    p_directory = data->m_userDataDirectory;
    return 1;
}
