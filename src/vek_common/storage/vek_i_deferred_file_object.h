// Stands, inside a stored stream, for an object kept in a file of its own:
// the file's path and whether the file is never saved again.
#ifndef VEK_COMMON_STORAGE_VEK_I_DEFERRED_FILE_OBJECT_H
#define VEK_COMMON_STORAGE_VEK_I_DEFERRED_FILE_OBJECT_H

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IDeferredFileObject, in order (vek_operation_lists.h).
#define VEK_I_DEFERRED_FILE_OBJECT_OPERATIONS(X)                      \
    X(const String&, getReferredFilePath, (), (), const)              \
    /* Copies the text. */                                            \
    X(void, setReferredFilePath, (const String& p_path), (p_path), )  \
    X(bool_t, isReferredReadOnly, (), (), const)                      \
    X(void, setReferredReadOnly, (bool_t p_readOnly), (p_readOnly), ) \
    X(DeferredFileObjectReserved*, getDeferredFileObjectReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DeferredFileObjectReserved, DeferredFileObject, SerializablePartSteps)

// The referred file's path and read-only flag ("filePath", "readOnly") are
// named getReferredFilePath and isReferredReadOnly here: getFilePath and
// isReadOnly of IObject are the object's own deferred file and flag.
//
// Other names met for the same operations:
//   getFilePath / setFilePath    getReferredFilePath / setReferredFilePath
//   isReadOnly / setReadOnly     isReferredReadOnly / setReferredReadOnly
//
// A stored path must be relative and stay inside the directory of the
// stream's file (not empty, no "..", no absolute path, no NUL): a path that
// is anything else fails the read, and the write, of the record.
class IDeferredFileObject : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DEFERRED_FILE_OBJECT_CLASS_GUID; }

    VEK_I_DEFERRED_FILE_OBJECT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDeferredFileObject* vek_createObject<vek::IDeferredFileObject>()
{
    return vek_createCoreObjectFromSlot<vek::IDeferredFileObject>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_DEFERRED_FILE_OBJECT,
                                                                  "DeferredFileObject");
}

#endif
