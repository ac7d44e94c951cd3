// The tester engine: hit tests of a canvas, honouring the clipping of
// elements with "clipContent" set.
#ifndef VEK_PHYSICS_ENGINES_VEK_TESTER_ENGINE_H
#define VEK_PHYSICS_ENGINES_VEK_TESTER_ENGINE_H

#include "vek_common/object/vek_object_identity.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/physics/vek_i_tester_engine.h"

namespace vek {

template <typename T>
class IElement2D;

// Reads the canvas's unfolded list, the elements' solved rectangles,
// matrices and effective flags as the compositor left them; changes none.
// Every other IObject operation is WObject's.
class TesterEngine : public WObject, public virtual ITesterEngine {
public:
    TesterEngine();
    // Gives up the handler and the scene, then the part.
    ~TesterEngine() override;
    TesterEngine(const TesterEngine&) = delete;
    TesterEngine& operator=(const TesterEngine&) = delete;

    VEK_OBJECT_IDENTITY(TesterEngine)
    VEK_I_TESTER_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // p_sceneElement's event at p_point, or null (vek_hit_test_element.h);
    // a docking layout answers only on its separators.
    template <typename T>
    HitTestEvent* performHitTestToElement(const Vector2<T>& p_point, IElement2D<T>* p_sceneElement,
                                          IElement2D<T>* p_parent);

    IObject* m_currentScene;
    IResourcesHandler* m_resourcesHandler;

private:
    // The scene hit test of both number types, logged under p_signature.
    template <typename T>
    HitTestEvent* performHitTestToCanvas(const Vector2<T>& p_point, const char* p_signature);

    TesterEngineReserved* m_reservedTesterEngine;
};

}  // namespace vek

#endif
