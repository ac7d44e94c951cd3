// The root interface of every framework object.
#ifndef VEK_COMMON_OBJECT_VEK_I_OBJECT_H
#define VEK_COMMON_OBJECT_VEK_I_OBJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

class String;
template <typename T>
class List;
template <typename K, typename V>
class HashMap;
template <typename K, typename V>
class HashMultiSet;
class ISerializer;
class IDeserializer;
class VariableReference;
class VariableValue;
class ObjectReserved;

// Every interface IX starts with these operations, in this order, appends its
// own and ends with one that returns the private part of its class.
//
// Identity: one class GUID per class (shared by IX, X and the wrapper WX) and
// one GUID per instance, zero until first asked for. Lifetime: a new object
// has reference count 0 and belongs to its creator; addRef adds an owner and
// the release that takes the count below 0 deletes the object. Only addRef
// and release may be called from several threads at once.
//
// An object may be aggregated by a wrapper or by a class of another module:
// its top-level interface (getTopLevelInterface) is then that outer object,
// and the operations that must see the whole object start from there.
//
// Some slots are also known by a second name that tells what the object
// keeps in them:
//   copyFromSameClass            copyFrom
//   getTypeVariableType          reserved1
//   getTypeSize                  reserved2
//   isFlagged / setFlagged       isDeleted / setDeleted (the deleted flag)
//   getFilePath / setFilePath    getDeferredFilePath / setDeferredFilePath
//   isReadOnly / setReadOnly     isDeferredReadOnly / setDeferredReadOnly
//   getAttachedObject /          getCompressionInfo / setCompressionInfo
//     setAttachedObject            (the compression descriptor)
//   getReserved                  getObjectReserved
class IObject {
public:
    virtual ~IObject() {}

    // The operations, with what each one does: vek_i_object_operations.h.
    VEK_I_OBJECT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)

    static const GUID_t& getClassGUIDStatic() { return VEK_OBJECT_CLASS_GUID; }
};

}  // namespace vek

#endif
