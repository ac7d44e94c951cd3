// DeferredFileObject: stands in a stored stream for an object kept in a file
// of its own, with that file's path ("filePath") and whether it is never
// saved again ("readOnly").
#ifndef VEK_CORE_STORAGE_VEK_DEFERRED_FILE_OBJECT_H
#define VEK_CORE_STORAGE_VEK_DEFERRED_FILE_OBJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_deferred_file_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/object/vek_object.h"

namespace vek {

class DeferredFileObject;

class DeferredFileObjectCoreReserved final
    : public SerializableObjectPartReserved<DeferredFileObject, DeferredFileObjectReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// Reading does not clear first. A "filePath" read from a stream must be a
// relative path inside the stream's directory: an empty or absolute path,
// a ".." component or a NUL byte fails the read (logged). Its file is then
// loaded and saved beneath that directory, links included
// (vek_loadFromStoredFile, vek_saveToStoredFile).
class DeferredFileObject : public Object, public virtual IDeferredFileObject {
public:
    DeferredFileObject();
    ~DeferredFileObject() override;

    VEK_OBJECT_IDENTITY(DeferredFileObject)
    VEK_OBJECT_CLEARING(DeferredFileObject)
    VEK_OBJECT_COPYING(DeferredFileObject)
    VEK_OBJECT_SERIALIZING(DeferredFileObject)

    // IDeferredFileObject.
    const String& getReferredFilePath() const override;
    void setReferredFilePath(const String& p_path) override;
    bool_t isReferredReadOnly() const override;
    void setReferredReadOnly(bool_t p_readOnly) override;
    DeferredFileObjectReserved* getDeferredFileObjectReserved() override;

    // Whether a stored path may be followed: not empty, relative, without a
    // ".." component (either separator) and without a NUL byte.
    static bool_t isContainedRelativePath(const String& p_path);

protected:
    String m_referredFilePath;
    bool_t m_referredReadOnly;
    DeferredFileObjectReserved* m_deferredFileObjectReserved;
};

}  // namespace vek

#endif
