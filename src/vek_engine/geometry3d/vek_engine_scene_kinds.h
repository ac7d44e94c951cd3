// The scene checks the 3D geometry engine's operations share, and the
// engine's helpers the algorithms' files call one another through.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_ENGINE_SCENE_KINDS_H
#define VEK_ENGINE_GEOMETRY3D_VEK_ENGINE_SCENE_KINDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_engine/resources/vek_engine_scene_check.h"

namespace vek {

class GeometryEngine3D;

// vek_checkEngineSceneOf for 3D scenes ("scene 3D").
EngineSceneKind vek_checkEngineScene(IObject* p_scene, const char* p_signature);

// The private part's findSequenceCameraGUID.
GUID_t vek_findSequenceCameraGUID(GeometryEngine3D& p_engine);

}  // namespace vek

#endif
