/*
 * Looks up a registered function by key and calls it with the caller's arguments. Each public
 * function follows the same path: get the application data, which owns the registries and their
 * lock, build the key, let findNewestCallback copy the function pointer out, then call it and
 * return its result unchanged. The file variants first resolve path and format, because the format
 * is part of their key. Import and export use a pair of class GUID and format as the key,
 * compression the format alone.
 */
#include "vek_common/serialization/vek_data_callbacks.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/serialization/vek_object_file_paths.h"

namespace {

// The newest callback registered under the key, found under the read side
// of the callbacks lock; null when there is none. The lock is released
// before the caller runs the callback.
template <typename K, typename F>
bool_t findNewestCallback(vek::ApplicationData* p_data, vek::HashMap<K, vek::List<F>*>& p_registry, const K& p_key,
                          F& p_callback)
{
    // The lock is released by hand, not by a guard object, so each way out of this function needs
    // its own unlock; a return added without one would leave the read side held.
    p_data->m_callbacksLock.readLock();
    typename vek::HashMap<K, vek::List<F>*>::iterator it = p_registry.find(p_key);
    // The order of the tests matters: the iterator may be dereferenced only when it is not the
    // end, and the list only when its pointer is not null. An empty list counts as no callback,
    // since front() needs an element.
    if (it == p_registry.end() || it->m_second == nullptr || it->m_second->isEmpty()) {
        p_data->m_callbacksLock.unlock();
        return 0;
    }
    // Copied while the lock is still held; after the unlock another thread may change the list.
    // The front element counts as the newest, so registration has to insert there.
    p_callback = it->m_second->front();
    p_data->m_callbacksLock.unlock();
    return 1;
}

// A path argument resolved against the working directory, and the format:
// the argument, or the resolved path's extension when it is empty.
void resolveFileArguments(const vek::String& p_path, const vek::String& p_format, vek::String& p_resolvedPath,
                          vek::String& p_resolvedFormat)
{
    p_resolvedPath = vek_resolveObjectFilePath(p_path, vek::String());
    // A format given by the caller wins over the extension, so a file can be handled as a format
    // its name does not show. The extension comes from the resolved path, not from the raw
    // argument.
    p_resolvedFormat = p_format.isEmpty() ? vek_getObjectFileExtension(p_resolvedPath) : p_format;
}

}  // namespace

// Null has three causes the caller cannot tell apart by the result: no application data, no
// callback for the key, or a callback that returned null itself.
vek::IObject* vek_importFromData(const GUID_t& p_classGUID, vek::VariableTypeEnum p_type,
                                 const vek::Array<unsigned char>& p_data, const vek::String& p_format,
                                 vek::IDataFormatInfo* p_info)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot import file format %s from data", p_format.getData());
        return nullptr;
    }
    vek::importFromData_FUNC importFromDataCallback = nullptr;
    // Both parts must match, so one format name can have different callbacks for different
    // classes. The callback itself is not given the GUID.
    const vek::Pair<GUID_t, vek::String> key(p_classGUID, p_format);
    if (!findNewestCallback(data, data->m_importFromDataCallbacks, key, importFromDataCallback)) {
        return nullptr;
    }
    // A successful lookup only proves that the list had an entry; this catches an entry that is
    // itself a null function pointer.
    VEK_ASSERT(importFromDataCallback != NULL);
    return importFromDataCallback(p_type, p_data, p_format, p_info);
}

// The writing counterpart of vek_importFromData, with its own registry: a format that can be
// imported need not be exportable. When there is no callback p_data is left as it was.
bool_t vek_exportToData(const GUID_t& p_classGUID, vek::IObject* p_object, vek::Array<unsigned char>& p_data,
                        const vek::String& p_format, const vek::IDataFormatInfo* p_info)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot export file format %s to data", p_format.getData());
        return 0;
    }
    vek::exportToData_FUNC exportToDataCallback = nullptr;
    const vek::Pair<GUID_t, vek::String> key(p_classGUID, p_format);
    if (!findNewestCallback(data, data->m_exportToDataCallbacks, key, exportToDataCallback)) {
        return 0;
    }
    VEK_ASSERT(exportToDataCallback != NULL);
    return exportToDataCallback(p_object, p_data, p_format, p_info);
}

vek::IObject* vek_importFromFile(const GUID_t& p_classGUID, vek::VariableTypeEnum p_type, const vek::String& p_path,
                                 const vek::String& p_format, vek::IDataFormatInfo* p_info)
{
    vek::String path;
    vek::String format;
    // Done before the application data is fetched, so the warning below can name the resolved
    // path.
    resolveFileArguments(p_path, p_format, path, format);
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot import file format %s from file %s", p_format.getData(),
                     path.getData());
        return nullptr;
    }
    vek::importFromFile_FUNC importFromFileCallback = nullptr;
    // Uses the resolved format, not p_format; with an empty argument the raw one would never match
    // what the extension stands for.
    const vek::Pair<GUID_t, vek::String> key(p_classGUID, format);
    if (!findNewestCallback(data, data->m_importFromFileCallbacks, key, importFromFileCallback)) {
        return nullptr;
    }
    VEK_ASSERT(importFromFileCallback != NULL);
    // The callback gets the resolved path and format, so it need not repeat the working directory
    // or extension rules. Nothing here opens the file or checks that it exists.
    return importFromFileCallback(p_type, path, format, p_info);
}

// Resolves its arguments through the same helper as vek_importFromFile, so the same path and
// format arguments give the same file and key in both directions.
bool_t vek_exportToFile(const GUID_t& p_classGUID, vek::IObject* p_object, const vek::String& p_path,
                        const vek::String& p_format, const vek::IDataFormatInfo* p_info)
{
    vek::String path;
    vek::String format;
    resolveFileArguments(p_path, p_format, path, format);
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot export file format %s to file %s", p_format.getData(),
                     path.getData());
        return 0;
    }
    vek::exportToFile_FUNC exportToFileCallback = nullptr;
    const vek::Pair<GUID_t, vek::String> key(p_classGUID, format);
    if (!findNewestCallback(data, data->m_exportToFileCallbacks, key, exportToFileCallback)) {
        return 0;
    }
    VEK_ASSERT(exportToFileCallback != NULL);
    return exportToFileCallback(p_object, path, format, p_info);
}

size_t vek_compressData(const vek::String& p_format, const void* p_data, size_t p_size,
                        vek::Array<unsigned char>& p_output, bool_t p_shrink)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot compress data with format %s", p_format.getData());
        return 0;
    }
    vek::compressData_FUNC compressDataCallback = nullptr;
    // No class GUID is involved, so p_format is the whole key. If the lookup fails p_output is not
    // touched.
    if (!findNewestCallback(data, data->m_compressDataCallbacks, p_format, compressDataCallback)) {
        return 0;
    }
    VEK_ASSERT(compressDataCallback != NULL);
    return compressDataCallback(p_data, p_size, p_output, p_shrink);
}

// Unlike vek_compressData this writes into a buffer the caller owns and has sized beforehand;
// nothing here allocates or grows it, so the expected size must be known before the call.
size_t vek_decompressData(const vek::String& p_format, const void* p_data, size_t p_size, void* p_output,
                          size_t p_outputSize)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot decompress data with format %s", p_format.getData());
        return 0;
    }
    vek::decompressData_FUNC decompressDataCallback = nullptr;
    if (!findNewestCallback(data, data->m_decompressDataCallbacks, p_format, decompressDataCallback)) {
        return 0;
    }
    VEK_ASSERT(decompressDataCallback != NULL);
    return decompressDataCallback(p_data, p_size, p_output, p_outputSize);
}
