/*
 * Holds the compiled code of the scene kinds' template wrappers by instantiating each of them
 * explicitly for float and double. The headers come first because an explicit instantiation needs
 * the full class definition.
 */
#include "vek_common/scenes/vek_w_canvas.h"
#include "vek_common/scenes/vek_w_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_w_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_w_scene_2d.h"
#include "vek_common/scenes/vek_w_scene_3d.h"
#include "vek_common/scenes/vek_w_scene_environment_part_2d.h"
#include "vek_common/scenes/vek_w_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_w_scene_stage_2d.h"
#include "vek_common/scenes/vek_w_scene_stage_3d.h"

namespace vek {

template class WCanvas<float>;
template class WCanvas<double>;
template class WScene2D<float>;
template class WScene2D<double>;
template class WScene3D<float>;
template class WScene3D<double>;
template class WSceneStage2D<float>;
template class WSceneStage2D<double>;
template class WSceneStage3D<float>;
template class WSceneStage3D<double>;
// WSceneStage3D needs its own lines above: instantiating a derived wrapper explicitly doesn't do
// the same for the members of its base.
template class WGridSceneStage3D<float>;
template class WGridSceneStage3D<double>;
template class WSceneEnvironmentPart2D<float>;
template class WSceneEnvironmentPart2D<double>;
template class WSceneEnvironmentPart3D<float>;
template class WSceneEnvironmentPart3D<double>;
template class WLightVolumeSceneEnvironmentPart3D<float>;
template class WLightVolumeSceneEnvironmentPart3D<double>;

}  // namespace vek
