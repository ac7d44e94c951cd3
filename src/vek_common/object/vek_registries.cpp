/*
 * Adds data and file callbacks to the application data, associates file extensions with
 * serializers, and gives the allocator templates plain functions for calling an object. The six
 * callback functions differ in registry and key: each checks for application data, then passes its
 * registry, the shared callbacks lock and a key maker to one template. That template splits the
 * format list and puts the callback first under each key. The extension map uses the same lock.
 */
#include "vek_common/object/vek_registries.h"

#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_i_object.h"

namespace {

// Pushes the callback at the front of the list of each key, creating a list
// for a new key (added in front of the registry's entries).
template <typename Key, typename Callback, typename MakeKey>
void addCallback(vek::HashMap<Key, vek::List<Callback>*>& p_registry, vek::RWLock& p_lock,
                 const vek::String& p_formats, Callback p_callback, MakeKey p_makeKey)
{
    // Splitting needs no shared state, so it is done before the write side is taken and keeps the
    // hold short.
    vek::List<vek::String> formats;
    p_formats.splitByCharacter(',', formats);
    p_lock.writeLock();
    // Repeated formats are not filtered: "png,png" finds the list made in the first round and
    // pushes the callback onto it twice.
    for (vek::List<vek::String>::iterator format = formats.begin(); format != formats.end(); ++format) {
        Key key = p_makeKey(*format);
        auto position = p_registry.find(key);
        vek::List<Callback>* callbacks;
        if (position == p_registry.end()) {
            // The registry stores a pointer to the list, so a later push for this key changes the
            // list in place and needs no second insert. Registering "bmp,jpg" in an empty registry
            // leaves jpg ahead of bmp.
            callbacks = new vek::List<Callback>();
            p_registry.insertFront(key, callbacks);
        } else {
            callbacks = position->m_second;
        }
        callbacks->pushFront(p_callback);
    }
    // One hold covers the whole list, so a reader holding the read side sees all formats of this
    // call or none.
    p_lock.unlock();
}

// The key is the format itself; the function exists so that addCallback can build both kinds of
// key the same way.
vek::String makeNameKey(const vek::String& p_format)
{
    return p_format;
}

// (class GUID, format name) keys.
struct MakeGUIDKey {
    // Only a reference is kept: the maker is used up before addCallback returns, while the
    // caller's GUID is still alive.
    const GUID_t& m_classGUID;

    vek::Pair<GUID_t, vek::String> operator()(const vek::String& p_format) const
    {
        return vek::Pair<GUID_t, vek::String>(m_classGUID, p_format);
    }
};

}  // namespace

// p_object must not be null here or in the next three functions. vek_addObjectAllocator uses the
// returned references before it releases the object, and that order must stay.
const vek::String& vek_getObjectClassName(vek::IObject* p_object)
{
    return p_object->getClassName();
}

const GUID_t& vek_getObjectClassGUID(vek::IObject* p_object)
{
    return p_object->getClassGUID();
}

const vek::String& vek_getObjectTypeName(vek::IObject* p_object)
{
    return p_object->getTypeName();
}

void vek_releaseObject(vek::IObject* p_object)
{
    // A new object has count 0, so a single release takes it to -1 and destroys it; no reference
    // needs to be added first.
    p_object->release();
}

void vek_addCompressDataCallback(const vek::String& p_formats, vek::compressData_FUNC p_callback)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot add compressData callback for formats: %s", p_formats.getData());
        return;
    }
    addCallback(data->m_compressDataCallbacks, data->m_callbacksLock, p_formats, p_callback, makeNameKey);
}

void vek_addDecompressDataCallback(const vek::String& p_formats, vek::decompressData_FUNC p_callback)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot add decompressData callback for formats: %s",
                     p_formats.getData());
        return;
    }
    addCallback(data->m_decompressDataCallbacks, data->m_callbacksLock, p_formats, p_callback, makeNameKey);
}

void vek_addImportFromDataCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                   vek::importFromData_FUNC p_callback)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot add loadFromData callback for formats: %s", p_formats.getData());
        return;
    }
    // With "bmp,png" this gives the keys (GUID, "bmp") and (GUID, "png"), so another class
    // importing png has a list of its own.
    addCallback(data->m_importFromDataCallbacks, data->m_callbacksLock, p_formats, p_callback,
                MakeGUIDKey{p_classGUID});
}

void vek_addExportToDataCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                 vek::exportToData_FUNC p_callback)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot add saveToData callback for formats: %s", p_formats.getData());
        return;
    }
    addCallback(data->m_exportToDataCallbacks, data->m_callbacksLock, p_formats, p_callback,
                MakeGUIDKey{p_classGUID});
}

void vek_addImportFromFileCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                   vek::importFromFile_FUNC p_callback)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot add loadFromFile callback for formats: %s", p_formats.getData());
        return;
    }
    addCallback(data->m_importFromFileCallbacks, data->m_callbacksLock, p_formats, p_callback,
                MakeGUIDKey{p_classGUID});
}

void vek_addExportToFileCallback(const GUID_t& p_classGUID, const vek::String& p_formats,
                                 vek::exportToFile_FUNC p_callback)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot add SaveToFile callback for formats: %s", p_formats.getData());
        return;
    }
    addCallback(data->m_exportToFileCallbacks, data->m_callbacksLock, p_formats, p_callback,
                MakeGUIDKey{p_classGUID});
}

void vek_associateSerializerToFileExtension(const vek::String& p_extension, const vek::String& p_serializerName)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot add serializer %s for file format: %s",
                     p_serializerName.getData(), p_extension.getData());
        return;
    }
    data->m_callbacksLock.writeLock();
    // The extension is taken whole, without splitting at commas: "jpg,png" would be one key, so
    // each extension needs its own call. The serializer name is stored without a check that such a
    // serializer exists.
    data->m_fileExtensionSerializers.insert(p_extension, p_serializerName);
    data->m_callbacksLock.unlock();
}
