// An object that writes into a byte array it shares with its owner.
#ifndef VEK_COMMON_IO_VEK_I_WRITER_H
#define VEK_COMMON_IO_VEK_I_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IWriter, in order (vek_operation_lists.h).
#define VEK_I_WRITER_OPERATIONS(X)                                                                  \
    /* The array written to, or null; with p_addReference 1 (and an array)                          \
       the caller receives a reference of its own and releases it. */                               \
    X(Array<unsigned char>*, getData, (bool_t p_addReference), (p_addReference), )                  \
    /* Holds a reference on the array (required) and lets go of the previous one. */                \
    X(void, setData, (Array<unsigned char>* p_data), (p_data), )                                    \
    X(WriterReserved*, getWriterReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(WriterReserved, Writer, CopyablePartSteps)

class IWriter : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_WRITER_CLASS_GUID; }

    VEK_I_WRITER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IWriter* vek_createObject<vek::IWriter>()
{
    return vek_createCoreObjectFromSlot<vek::IWriter>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_WRITER, "Writer");
}

#endif
