// Registration of object and variable allocators, data callbacks and file
// extensions with the process's application data.
//
// Every registration reaches the application data through
// vek_getApplicationData(); without one it logs a warning and registers
// nothing. An allocator or an extension registered a second time keeps the
// first value; a callback registered again for a key goes in front of the
// earlier ones and is the one used. Registrations take the write side of the
// registry's lock; an allocator or constructor run by a lookup must not
// register anything.
#ifndef VEK_COMMON_OBJECT_VEK_REGISTRIES_H
#define VEK_COMMON_OBJECT_VEK_REGISTRIES_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_type_codes.h"

// The four IObject operations vek_addObjectAllocator uses.
const vek::String& vek_getObjectClassName(vek::IObject* p_object);
const GUID_t& vek_getObjectClassGUID(vek::IObject* p_object);
const vek::String& vek_getObjectTypeName(vek::IObject* p_object);
// Releases one reference; the object is destroyed when its count drops below 0.
void vek_releaseObject(vek::IObject* p_object);

// The create function of an object class: a new T with count 0.
template <typename T>
vek::IObject* vek_allocateObject()
{
    return new T();
}

// The create function of a value type that is not an object.
template <typename T>
void* vek_allocateUnknownVariable()
{
    return new T();
}

// Registers T's create function under T's class name and under its
// (class GUID, type name). A temporary T answers the three questions and is
// released afterwards. Logs under the module that instantiates it.
template <typename T>
void vek_addObjectAllocator()
{
    T* object = new T();
    const vek::String& className = vek_getObjectClassName(object);
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot create object from name %s", className.getData());
    } else {
        vek::ObjectAllocatorFunction allocator = &vek_allocateObject<T>;
        data->m_objectAllocatorsLock.writeLock();
        data->m_objectAllocatorsByName.insert(className, allocator);
        vek::Pair<GUID_t, vek::String> key(vek_getObjectClassGUID(object), vek_getObjectTypeName(object));
        data->m_objectAllocatorsByGUIDAndTypeName.insert(key, allocator);
        data->m_objectAllocatorsLock.unlock();
    }
    vek_releaseObject(object);
}

// Registers T's create function under T's type name, the one the
// vek_getVariableTypeName overload for a null T pointer gives. That overload
// must be declared before this header is included unless T is a class of the
// global namespace (the call is resolved where this template is defined).
template <typename T>
void vek_addUnknownVariableAllocator()
{
    const vek::String& typeName = vek_getVariableTypeName(static_cast<const T*>(nullptr));
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, __PRETTY_FUNCTION__,
                "Application data is NULL, cannot allocate variable from name %s", typeName.getData());
        return;
    }
    data->m_unknownVariableAllocatorsLock.writeLock();
    data->m_unknownVariableAllocators.insert(typeName, &vek_allocateUnknownVariable<T>);
    data->m_unknownVariableAllocatorsLock.unlock();
}

// Callbacks by format name, or by (class GUID, format name). p_formats is a
// comma-separated list ("bmp, jpg, png": one blank after a comma is skipped,
// empty pieces are dropped; a text without a comma is one key, even when empty).
void vek_addCompressDataCallback(const vek::String& p_formats, vek::compressData_FUNC p_callback);
void vek_addDecompressDataCallback(const vek::String& p_formats, vek::decompressData_FUNC p_callback);
void vek_addImportFromDataCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                   vek::importFromData_FUNC p_callback);
void vek_addExportToDataCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                 vek::exportToData_FUNC p_callback);
void vek_addImportFromFileCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                   vek::importFromFile_FUNC p_callback);
void vek_addExportToFileCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                 vek::exportToFile_FUNC p_callback);

// Maps a file extension (without the dot) to a serializer name ("raw",
// "vbf", "xml" or "json"). The first association of an extension stays.
void vek_associateSerializerToFileExtension(const vek::String& p_extension, const vek::String& p_serializerName);

#endif
