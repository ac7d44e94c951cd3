// The 2D physics engine: hit tests of a 2D scene, without clipping and
// without separators.
#ifndef VEK_PHYSICS_ENGINES_VEK_PHYSICS_ENGINE_2D_H
#define VEK_PHYSICS_ENGINES_VEK_PHYSICS_ENGINE_2D_H

#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/physics/vek_i_physics_engine_2d.h"

namespace vek {

template <typename T>
class IElement2D;

// Reads the scene's unfolded list, the elements' solved rectangles,
// matrices and effective flags as the 2D geometry engine left them; changes
// none.
// Every other IObject operation is WObject's.
class PhysicsEngine2D : public WObject, public virtual IPhysicsEngine2D {
public:
    PhysicsEngine2D();
    // Gives up the handler and the scene, then the part.
    ~PhysicsEngine2D() override;
    PhysicsEngine2D(const PhysicsEngine2D&) = delete;
    PhysicsEngine2D& operator=(const PhysicsEngine2D&) = delete;

    VEK_OBJECT_IDENTITY(PhysicsEngine2D)
    VEK_I_PHYSICS_ENGINE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // p_sceneElement's event at p_point, or null (vek_hit_test_element.h);
    // a docking layout is tested as any element.
    template <typename T>
    HitTestEvent* performHitTestToElement(const Vector2<T>& p_point, IElement2D<T>* p_sceneElement,
                                          IElement2D<T>* p_parent);

    IObject* m_currentScene;
    IResourcesHandler* m_resourcesHandler;

private:
    // The scene hit test of both number types, logged under p_signature.
    template <typename T>
    HitTestEvent* performHitTestToScene2D(const Vector2<T>& p_point, const char* p_signature);

    PhysicsEngine2DReserved* m_reservedPhysicsEngine2D;
};

}  // namespace vek

#endif
