/*
 * Holds one FreeType library pointer and opens and releases faces on it. Initialization must
 * succeed before a face can be opened; without the library both open functions return null. One
 * mutex serializes creation and destruction of faces, since both modify state inside the shared
 * library. It does not cover loading glyphs from a face.
 */
#include "vek_system/fonts/vek_free_type_library.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/fonts/vek_system_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

FT_Library ftLibraryObject = nullptr;

// Created on first use and never destroyed: a face released by the
// destructor of a static object while the process ends still locks it.
vek::Mutex& getFreeTypeMutex()
{
    static vek::Mutex* s_freeTypeMutex = new vek::Mutex;
    return *s_freeTypeMutex;
}

}  // namespace

bool_t initializeFreeType()
{
    FT_Error error = FT_Init_FreeType(&ftLibraryObject);
    if (error != 0) {
        ftLibraryObject = nullptr;
        VEK_LOG_WARN("Unable to initialize FreeType library object with error:%d.\n", error);
        return 0;
    }
    return 1;
}

// FT_Done_FreeType also destroys faces still open on the library, so their owners should release
// them first. The pointer is cleared even when the call reports an error.
void deinitializeFreeType()
{
    if (ftLibraryObject != nullptr) {
        FT_Error error = FT_Done_FreeType(ftLibraryObject);
        if (error != 0) {
            VEK_LOG_WARN("Unable to release FreeType library object with error:%d.\n", error);
        }
    }
    ftLibraryObject = nullptr;
}

namespace vek {

FT_LibraryRec_* vek_getFreeTypeLibrary()
{
    return ftLibraryObject;
}

FT_FaceRec_* vek_openFontFile(const char* p_path, int64_t p_faceIndex)
{
    if (ftLibraryObject == nullptr) {
        return nullptr;
    }
    FT_Face face = nullptr;
    getFreeTypeMutex().lock();
    FT_Error error = FT_New_Face(ftLibraryObject, p_path, static_cast<FT_Long>(p_faceIndex), &face);
    getFreeTypeMutex().unlock();
    return error == 0 ? face : nullptr;
}

FT_FaceRec_* vek_openFontMemory(const unsigned char* p_data, size_t p_size)
{
    // The size is passed as FT_Long, which has 32 bits on some platforms, hence the limit.
    // FreeType reads the buffer in place without copying it, so the bytes must outlive the face.
    if (ftLibraryObject == nullptr || p_size > static_cast<size_t>(INT32_MAX)) {
        return nullptr;
    }
    FT_Face face = nullptr;
    getFreeTypeMutex().lock();
    FT_Error error = FT_New_Memory_Face(ftLibraryObject, p_data, static_cast<FT_Long>(p_size), 0, &face);
    getFreeTypeMutex().unlock();
    return error == 0 ? face : nullptr;
}

void vek_releaseFontFace(FT_FaceRec_* p_face)
{
    if (p_face == nullptr) {
        return;
    }
    getFreeTypeMutex().lock();
    FT_Done_Face(p_face);
    getFreeTypeMutex().unlock();
}

}  // namespace vek
