// The geometry module's collision detector: a stateless service object over
// the tests of vek_collision_queries.h.
#ifndef VEK_GEOMETRY_COLLISION_VEK_COLLISION_DETECTOR_H
#define VEK_GEOMETRY_COLLISION_VEK_COLLISION_DETECTOR_H

#include "vek_common/collision/vek_i_collision_detector.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

// T is float or double: class names "CollisionDetector{float}" and
// "CollisionDetector{double}", type names "float" and "double", one class
// GUID (the interface's) for both. Every other IObject operation is
// WObject's.
template <typename T>
class CollisionDetector : public WObject, public virtual ICollisionDetector<T> {
public:
    CollisionDetector();
    ~CollisionDetector() override;
    CollisionDetector(const CollisionDetector&) = delete;
    CollisionDetector& operator=(const CollisionDetector&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_COLLISION_DETECTOR_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_COLLISION_DETECTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Nothing to give initial values to or to give up.
    VEK_CLASS_STATE_STEPS

private:
    CollisionDetectorReserved<T>* m_reservedCollisionDetector;
};

// Compiled once, in vek_collision_detector.cpp.
extern template class CollisionDetector<float>;
extern template class CollisionDetector<double>;

}  // namespace vek

#endif
