// An object that reads from a byte array it shares with its owner.
#ifndef VEK_COMMON_IO_VEK_I_READER_H
#define VEK_COMMON_IO_VEK_I_READER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IReader, in order (vek_operation_lists.h).
#define VEK_I_READER_OPERATIONS(X)                                                                  \
    /* The array read from, without a reference added; null before setData. */                      \
    X(Array<unsigned char>*, getData, (), (), )                                                     \
    /* Holds a reference on the array (required) and lets go of the previous one. */                \
    X(void, setData, (Array<unsigned char>* p_data), (p_data), )                                    \
    X(ReaderReserved*, getReaderReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ReaderReserved, Reader, CopyablePartSteps)

class IReader : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_READER_CLASS_GUID; }

    VEK_I_READER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IReader* vek_createObject<vek::IReader>()
{
    return vek_createCoreObjectFromSlot<vek::IReader>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_READER, "Reader");
}

#endif
