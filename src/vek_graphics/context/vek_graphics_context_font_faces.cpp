// The cache of device font faces, one per font description text, and the
// glyphs a text needs from its face.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

namespace {

// These two are requested for every text, whatever it contains: expandTextCommand measures a space
// for its advance, and ellipsis pages end in "...".
constexpr unsigned int kFontFaceSpace = 32;
constexpr unsigned int kFontFaceFullStop = 46;

// The map serves as a set, with the code point as both key and value.
void fontFaceAddGlyph(HashMap<unsigned int, unsigned int>& p_glyphs, unsigned int p_codePoint)
{
    p_glyphs.insert(p_codePoint, p_codePoint);
}

}  // namespace

String GraphicsContext::makeFontKey(const FontDescription& p_fontDescription)
{
    String key;
    p_fontDescription.getKey(key);
    return key;
}

// Finds or creates the face for the description, marks it used, adds the glyphs the text needs to
// p_glyphs and passes them to the device. The returned pointer is borrowed from the m_fonts cache,
// so callers must not release it. Returns null when the device cannot create the face.
IDeviceFontFace* GraphicsContext::updateFontFaceForRendering(const String& p_text,
                                                             const FontDescription& p_fontDescription,
                                                             HashMap<unsigned int, unsigned int>& p_glyphs,
                                                             uint32_t p_extraCodePoint)
{
    const String key = makeFontKey(p_fontDescription);
    if (m_fonts == nullptr) {
        m_fonts = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_fonts != NULL);
    }

    IDeviceFontFace* face = nullptr;
    IHashMapOfObjects<String>::iterator found = m_fonts->find(key);
    if (found != m_fonts->end()) {
        face = dynamic_cast<IDeviceFontFace*>(found->m_second);
        VEK_ASSERT(face != NULL);
    } else {
        face = m_device->createDeviceFontFace(p_fontDescription);
        // Nothing is cached on failure, so the next text with this description tries again.
        if (face == nullptr) {
            VEK_LOG_WARN("Unable to create device font from description");
            return nullptr;
        }
        m_fonts->pushBack(key, face, nullptr);
        // The cache keeps the face alive from here on; only the creation reference is dropped.
        face->release();
    }
    // Set on cached and new faces alike, because the sweep in endFrameRendering removes faces
    // without this flag.
    face->setUsedForRendering(1);

    // Code points up to 255 once per call; larger ones (rarer) go to the map
    // every time, which keeps the first entry.
    bool seen[256] = {};
    const char* text = p_text.getData();
    const size_t length = p_text.getLength();
    size_t position = 0;
    // Stops at the given length or at an embedded zero, whichever comes first.
    while (position < length && text[position] != 0) {
        uint32_t codePoint = 0;
        size_t consumed = vek_decodeUTF8CharacterWithVariation(text + position, length - position, codePoint);
        // Zero consumed bytes would loop forever, so the scan ends there and keeps the glyphs
        // found so far.
        if (consumed == 0) {
            break;
        }
        position += consumed;
        // For "aab" the map is asked twice, once for each letter; for "€€" (8364) it is asked both
        // times.
        if (codePoint > 255) {
            fontFaceAddGlyph(p_glyphs, codePoint);
        } else if (!seen[codePoint]) {
            seen[codePoint] = true;
            fontFaceAddGlyph(p_glyphs, codePoint);
        }
    }
    fontFaceAddGlyph(p_glyphs, kFontFaceSpace);
    fontFaceAddGlyph(p_glyphs, kFontFaceFullStop);
    if (p_extraCodePoint != kNoExtraCodePoint) {
        fontFaceAddGlyph(p_glyphs, p_extraCodePoint);
    }
    m_device->updateDeviceFontFaceUsedGlyphs(face, p_glyphs);
    return face;
}

}  // namespace vek
