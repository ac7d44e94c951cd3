// Project types that the element interfaces name before their own headers
// exist: pointers to them only.
#ifndef VEK_COMMON_PROJECT_VEK_PROJECT_DECLARATIONS_H
#define VEK_COMMON_PROJECT_VEK_PROJECT_DECLARATIONS_H

namespace vek {

class IGraphicsAttribute;
class IPhysicsAttribute;
class IAudioAttribute;
template <typename T>
class IAnimation;
// The 2D shape of the 3D extrusion and lathe elements.
template <typename T>
class IShapeElement2D;
// The light and camera records a 3D element carries (the same records for
// both number types).
class ElementLight3D;
class ElementCamera3D;

}  // namespace vek

#endif
