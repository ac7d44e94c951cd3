// The certificates a transport would secure its connection with.
#ifndef VEK_COMMON_TRANSPORT_VEK_I_CERTIFICATES_HANDLER_H
#define VEK_COMMON_TRANSPORT_VEK_I_CERTIFICATES_HANDLER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of ICertificatesHandler, in order (vek_operation_lists.h).
#define VEK_I_CERTIFICATES_HANDLER_OPERATIONS(X)                                    \
    /* The certificates the handler holds, or null; the core handler holds none. */ \
    X(IObject*, getCertificates, (), (), )                                          \
    X(CertificatesHandlerReserved*, getCertificatesHandlerReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(CertificatesHandlerReserved, CertificatesHandler, CopyablePartSteps)

class ICertificatesHandler : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_CERTIFICATES_HANDLER_CLASS_GUID; }

    VEK_I_CERTIFICATES_HANDLER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::ICertificatesHandler* vek_createObject<vek::ICertificatesHandler>()
{
    return vek_createCoreObjectFromSlot<vek::ICertificatesHandler>(__PRETTY_FUNCTION__,
                                                                   vek::VEK_CORE_SLOT_CERTIFICATES_HANDLER,
                                                                   "CertificatesHandler");
}

#endif
