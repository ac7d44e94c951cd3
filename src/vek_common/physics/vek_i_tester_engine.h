// The tester engine: which element of a canvas lies under a point. It walks
// the canvas's unfolded list from the top down, honours the clipping of
// elements with "clipContent" set and answers the first element with a
// hit-test attribute that contains the point.
#ifndef VEK_COMMON_PHYSICS_VEK_I_TESTER_ENGINE_H
#define VEK_COMMON_PHYSICS_VEK_I_TESTER_ENGINE_H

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

// The operations of ITesterEngine, in order (vek_operation_lists.h). The
// setters take a reference on the new object (null allowed) before they give
// up the old one. A hit test answers a new event owned by the caller, or
// null (no hit, or a refusal that was logged).
#define VEK_I_TESTER_ENGINE_OPERATIONS(X)                                                        \
    /* Always 1; the handler must be set for a hit test. */                                      \
    X(bool_t, setResourcesHandler, (IResourcesHandler* p_handler), (p_handler), )                \
    /* The current scene must be a float canvas. */                                              \
    X(HitTestEvent*, performHitTestToSceneFloat, (const Vector2<float>& p_point), (p_point), )   \
    /* The current scene must be a double canvas. */                                             \
    X(HitTestEvent*, performHitTestToSceneDouble, (const Vector2<double>& p_point), (p_point), ) \
    X(IObject*, getCurrentScene, (bool_t p_addRef), (p_addRef), )                                \
    X(void, setCurrentScene, (IObject* p_scene), (p_scene), )                                    \
    X(TesterEngineReserved*, getTesterEngineReserved, (), (), )

namespace vek {

class IResourcesHandler;
class TesterEngine;

// The engine's private part: nothing but its owner.
class TesterEngineReserved : public PartSteps {
public:
    explicit TesterEngineReserved(TesterEngine* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    TesterEngine* m_object;
};

// Class name "TesterEngine", empty type name. Not copied, not stored.
//
// Other names met for the same operations:
//   getTesterEngineReserved    getReserved
class ITesterEngine : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TESTER_ENGINE_CLASS_GUID; }

    virtual ~ITesterEngine() = 0;

    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_TESTER_ENGINE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline ITesterEngine::~ITesterEngine()
{
}

}  // namespace vek

// "TesterEngine" (vek_w_tester_engine.cpp).
const vek::String& vek_getVariableTypeName(const vek::ITesterEngine*);

VEK_DEFINE_CREATE_REGISTERED_OBJECT(ITesterEngine)

#endif
