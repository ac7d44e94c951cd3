// The 2D physics engine: which element of a 2D scene lies under a point. It
// walks the scene's unfolded list from the top down, without clipping, and
// answers the first element with a hit-test attribute that contains the
// point. It keeps no physical state.
#ifndef VEK_COMMON_PHYSICS_VEK_I_PHYSICS_ENGINE_2D_H
#define VEK_COMMON_PHYSICS_VEK_I_PHYSICS_ENGINE_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/physics/vek_hit_test_event.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"

// The operations of IPhysicsEngine2D, in order (vek_operation_lists.h). The
// setters take a reference on the new object (null allowed) before they give
// up the old one. A hit test answers a new event owned by the caller, or
// null (no hit, or a refusal that was logged).
#define VEK_I_PHYSICS_ENGINE_2D_OPERATIONS(X)                                                    \
    /* Always 1; the handler must be set for a hit test. */                                      \
    X(bool_t, setResourcesHandler, (IResourcesHandler* p_handler), (p_handler), )                \
    /* The current scene must be a float 2D scene. */                                            \
    X(HitTestEvent*, performHitTestToSceneFloat, (const Vector2<float>& p_point), (p_point), )   \
    /* The current scene must be a double 2D scene. */                                           \
    X(HitTestEvent*, performHitTestToSceneDouble, (const Vector2<double>& p_point), (p_point), ) \
    X(IObject*, getCurrentScene, (bool_t p_addRef), (p_addRef), )                                \
    X(void, setCurrentScene, (IObject* p_scene), (p_scene), )                                    \
    X(PhysicsEngine2DReserved*, getPhysicsEngine2DReserved, (), (), )

namespace vek {

class IResourcesHandler;
class PhysicsEngine2D;

// The engine's private part: nothing but its owner.
class PhysicsEngine2DReserved : public PartSteps {
public:
    explicit PhysicsEngine2DReserved(PhysicsEngine2D* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    PhysicsEngine2D* m_object;
};

// Class name "PhysicsEngine2D", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getPhysicsEngine2DReserved    getReserved
class IPhysicsEngine2D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PHYSICS_ENGINE_2D_CLASS_GUID; }

    virtual ~IPhysicsEngine2D() = 0;

    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_PHYSICS_ENGINE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IPhysicsEngine2D::~IPhysicsEngine2D()
{
}

}  // namespace vek

// "PhysicsEngine2D" (vek_w_physics_engine_2d.cpp).
const vek::String& vek_getVariableTypeName(const vek::IPhysicsEngine2D*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IPhysicsEngine2D)

#endif
