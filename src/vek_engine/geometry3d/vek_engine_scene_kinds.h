// The scene checks the 3D geometry engine's operations share, and the
// engine's helpers the algorithms' files call one another through.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_ENGINE_SCENE_KINDS_H
#define VEK_ENGINE_GEOMETRY3D_VEK_ENGINE_SCENE_KINDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class GeometryEngine3D;

enum class EngineSceneKind { REFUSED, FLOAT, DOUBLE };

// FLOAT or DOUBLE for a 3D scene of that number type. REFUSED, with the
// warning logged under p_signature, for no scene ("Current scene is NULL.
// Cannot do anything."), another kind of scene ("Current scene is not a
// scene 3D. Cannot do anything.") or another number type ("Current
// scene:0x%p class variable type:0x%X is not supported").
EngineSceneKind vek_checkEngineScene(IObject* p_scene, const char* p_signature);

// The GUID's 36-character text form, as the engine's messages print it.
String vek_engineGUIDText(const GUID_t& p_guid);

// The private part's findSequenceCameraGUID.
GUID_t vek_findSequenceCameraGUID(GeometryEngine3D& p_engine);

}  // namespace vek

#endif
