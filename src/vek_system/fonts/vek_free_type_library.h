// The module's FreeType library object and the lock around face creation and
// destruction on it.
#ifndef VEK_SYSTEM_FONTS_VEK_FREE_TYPE_LIBRARY_H
#define VEK_SYSTEM_FONTS_VEK_FREE_TYPE_LIBRARY_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace vek {

// Null until initializeFreeType succeeds and after deinitializeFreeType.
FT_LibraryRec_* vek_getFreeTypeLibrary();

// Each runs its one FreeType call under the face lock; null on error.
FT_FaceRec_* vek_openFontFile(const char* p_path, int64_t p_faceIndex);
FT_FaceRec_* vek_openFontMemory(const unsigned char* p_data, size_t p_size);
// FT_Done_Face under the face lock; null is ignored.
void vek_releaseFontFace(FT_FaceRec_* p_face);

}  // namespace vek

#endif
