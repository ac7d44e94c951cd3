// Opaque handle of a system font face: made, sized, asked for glyphs and
// deleted only through the system module's font functions.
#ifndef VEK_COMMON_SYSTEM_VEK_FONT_FACE_H
#define VEK_COMMON_SYSTEM_VEK_FONT_FACE_H

namespace vek {

// Null means no face.
typedef void* FontFace;

}  // namespace vek

#endif
