// DeferredFileObject: stands in a stored stream for an object kept in a file
// of its own, with that file's path ("filePath") and whether it is never
// saved again ("readOnly").
#ifndef VEK_CORE_STORAGE_VEK_DEFERRED_FILE_OBJECT_H
#define VEK_CORE_STORAGE_VEK_DEFERRED_FILE_OBJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/storage/vek_i_deferred_file_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

namespace vek {

class DeferredFileObject;

// The private part: runs DeferredFileObject's own steps on its object.
class DeferredFileObjectReserved {
public:
    // Asserts that there is an object.
    explicit DeferredFileObjectReserved(DeferredFileObject* p_object);
    virtual ~DeferredFileObjectReserved();
    DeferredFileObjectReserved(const DeferredFileObjectReserved&) = delete;
    DeferredFileObjectReserved& operator=(const DeferredFileObjectReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    virtual void copy_This(const IObject* p_src);
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
    virtual void destroy();

    DeferredFileObject* m_object;
};

// Reading does not clear first. A "filePath" read from a stream must be a
// relative path inside the stream's directory: an empty or absolute path,
// a ".." component or a NUL byte fails the read (logged).
class DeferredFileObject : public Object, public virtual IDeferredFileObject {
public:
    DeferredFileObject();
    ~DeferredFileObject() override;

    // IObject.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    // IDeferredFileObject.
    const String& getReferredFilePath() const override;
    void setReferredFilePath(const String& p_path) override;
    bool_t isReferredReadOnly() const override;
    void setReferredReadOnly(bool_t p_readOnly) override;
    DeferredFileObjectReserved* getDeferredFileObjectReserved() override;

    // DeferredFileObject's steps.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const DeferredFileObject* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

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
