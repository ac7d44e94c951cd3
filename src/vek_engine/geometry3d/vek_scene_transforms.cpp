// The scene steps of updateTransforms and endIteration, and the sequence
// camera.
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_engine/geometry3d/vek_engine_scene_kinds.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"

namespace vek {

template <typename T>
void GeometryEngine3D::updateSceneTransforms(IScene3D<T>* p_scene, double p_time)
{
    (void)p_scene;
    (void)p_time;
}

template <typename T>
void GeometryEngine3D::flagUnfoldedElements(IScene3D<T>* p_scene)
{
    (void)p_scene;
}

template void GeometryEngine3D::updateSceneTransforms<float>(IScene3D<float>*, double);
template void GeometryEngine3D::updateSceneTransforms<double>(IScene3D<double>*, double);
template void GeometryEngine3D::flagUnfoldedElements<float>(IScene3D<float>*);
template void GeometryEngine3D::flagUnfoldedElements<double>(IScene3D<double>*);

GUID_t vek_findSequenceCameraGUID(GeometryEngine3D& p_engine)
{
    (void)p_engine;
    return GUID_t{};
}

}  // namespace vek
