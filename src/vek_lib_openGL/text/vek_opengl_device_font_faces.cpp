// The device's font faces: creation with the cache of system font faces
// (one per description apart from the size), making the glyphs a text needs
// present, and the deletion of a face's glyphs.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"

namespace vek {

namespace {

// The key of the system font face cache: the description without its size.
String fontFacesCacheKey(const FontDescription& p_font)
{
    // Every field that tells two system faces apart has to be in the key, or different fonts would
    // share one face. A bold "Sans" gives "Sans-B:1-I:0-U:0-S:0-R:0" at size 12 and at size 30
    // alike.
    return String::format("%s-B:%s-I:%s-U:%s-S:%s-R:%s", p_font.family.getData(), p_font.bold ? "1" : "0",
                          p_font.italic ? "1" : "0", p_font.underline ? "1" : "0", p_font.strikeOut ? "1" : "0",
                          p_font.raster ? "1" : "0");
}

// Gives the shared system face the face's size and the face its metrics.
void fontFacesApplySize(OpenGLFontFace* p_fontFace, const FontDescription& p_font)
{
    // The system face may be shared with faces of other sizes and keeps the size set last, so the
    // size is set first and the metrics are read straight after it.
    vek_system_setFontSize(p_fontFace->m_fontFace, p_font.size);
    FontSizeMetrics metrics;
    vek_system_getFontSizeMetrics(p_fontFace->m_fontFace, metrics);
    p_fontFace->setFontSizeMetrics(metrics);
}

OpenGLFontFace* fontFacesOpenGLFace(IDeviceFontFace* p_fontFace)
{
    // The class lookup gives a pointer to const; the callers here need to add glyphs and release
    // them, hence the cast.
    return const_cast<OpenGLFontFace*>(vek_classObjectOf<OpenGLFontFace>(p_fontFace));
}

}  // namespace

// Each successful call makes a new face object, even when the description is known; only the
// system face behind it is shared. Null is returned when the device is not initialized or the
// system cannot provide the font.
IDeviceFontFace* OpenGLDevice::createDeviceFontFace(const FontDescription& p_fontDescription)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    OpenGLFontFace* fontFace = new OpenGLFontFace();
    // The outermost device is recorded as the owner. The update and deletion below compare against
    // the same outermostDevice(), so storing this object instead would make them refuse the face
    // whenever the two differ.
    fontFace->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    fontFace->m_fontDescription = p_fontDescription;
    const String key = fontFacesCacheKey(p_fontDescription);
    HashMap<String, void*>::iterator it = m_systemFontFaces.find(key);
    if (it != m_systemFontFaces.end()) {
        VEK_ASSERT(it->m_second != NULL);
        fontFace->m_fontFace = it->m_second;
        fontFacesApplySize(fontFace, p_fontDescription);
        return fontFace;
    }
    fontFace->m_fontFace = vek_system_createFontFaceFromDescription(p_fontDescription);
    if (fontFace->m_fontFace == nullptr) {
        VEK_LOG_WARN("Unable to create font face");
        // Nothing has entered the cache at this point, so the same description is tried afresh at
        // the next call.
        fontFace->release();
        return nullptr;
    }
    fontFacesApplySize(fontFace, p_fontDescription);
    // Inserted only after a successful creation: the assertion on the cached path relies on there
    // being no null entries.
    m_systemFontFaces.insert(key, fontFace->m_fontFace);
    return fontFace;
}

// Makes a glyph for each key of p_usedGlyphs the face lacks and marks those it has as used; the
// mapped values are not read. The first glyph that fails ends the call with 0, while glyphs made
// before it stay in the face.
bool_t OpenGLDevice::updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_deviceFontFace,
                                                    const HashMap<unsigned int, unsigned int>& p_usedGlyphs)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to update device font face");
        return 0;
    }
    if (p_deviceFontFace == nullptr) {
        VEK_LOG_WARN("Device font face is NULL. Unable to update");
        return 0;
    }
    if (p_deviceFontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to update");
        return 0;
    }
    VEK_ASSERT(p_deviceFontFace->findClassGUID(VEK_OPENGL_FONT_FACE_CLASS_GUID));
    OpenGLFontFace* fontFace = fontFacesOpenGLFace(p_deviceFontFace);
    // createGlyph gets no bitmap unless a conversion is open. Opening it also sets the shared
    // system face to this face's size, which another face may have changed since.
    if (!beginGlyphsConversion(fontFace->m_fontDescription, fontFace->m_fontFace)) {
        return 0;
    }
    for (HashMap<unsigned int, unsigned int>::const_iterator it = p_usedGlyphs.begin(); it != p_usedGlyphs.end();
         ++it) {
        const uint32_t code = it->m_first;
        OpenGLGlyph* glyph = nullptr;
        // Codes up to 255 index an array directly, higher ones go through the hash map: 65 is slot
        // 65 of m_asciiGlyphs, 8364 is a key of m_glyphs.
        if (code <= 255) {
            if (fontFace->m_asciiGlyphs[code] != nullptr) {
                fontFace->m_asciiGlyphs[code]->m_used = 1;
                continue;
            }
            glyph = createGlyph(fontFace, code);
            // A failed creation stores null, which the slot held already, so the code still counts
            // as not made at the next update.
            fontFace->m_asciiGlyphs[code] = glyph;
        } else {
            HashMap<unsigned int, OpenGLGlyph*>::iterator foundGlyph = fontFace->m_glyphs.find(code);
            if (foundGlyph != fontFace->m_glyphs.end()) {
                VEK_ASSERT(foundGlyph->m_second != NULL);
                foundGlyph->m_second->m_used = 1;
                continue;
            }
            glyph = createGlyph(fontFace, code);
            // A null glyph must not enter the map, since the lookup above asserts that found
            // entries are set.
            if (glyph != nullptr) {
                fontFace->m_glyphs.insert(code, glyph);
            }
        }
        if (glyph == nullptr) {
            VEK_LOG_WARN("Unable to create glyph texture for charCode:%d", int(code));
            // The conversion has to be closed on this way out too, or the next
            // beginGlyphsConversion would refuse to start.
            endGlyphsConversion();
            return 0;
        }
    }
    endGlyphsConversion();
    return 1;
}

bool_t OpenGLDevice::deleteDeviceFontFace(IDeviceFontFace* p_deviceFontFace)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet. Unable to delete device font face");
        return 0;
    }
    if (p_deviceFontFace == nullptr) {
        VEK_LOG_WARN("Device font face is NULL. Unable to delete");
        return 0;
    }
    if (p_deviceFontFace->getGraphicsDevice(0) != outermostDevice()) {
        VEK_LOG_WARN("Device font face has been created by a different graphics device. Unable to delete");
        return 0;
    }
    VEK_ASSERT(p_deviceFontFace->findClassGUID(VEK_OPENGL_FONT_FACE_CLASS_GUID));
    // Only the glyphs are released here. The system face stays in m_systemFontFaces, where other
    // faces of the same description may be using it.
    fontFacesOpenGLFace(p_deviceFontFace)->releaseGlyphs();
    return 1;
}

}  // namespace vek
