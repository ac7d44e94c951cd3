#include "vek_system/fonts/vek_built_in_fonts.h"

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/fonts/vek_free_type_library.h"

namespace vek {

namespace {

// Decompressed bytes per table entry; entries are added, never removed.
struct BuiltInFontData {
    Mutex m_mutex;
    HashMap<const BuiltInFont*, Array<unsigned char>*> m_bytes;
};

BuiltInFontData& getBuiltInFontData()
{
    // Never destroyed: faces may still use the bytes while the process ends.
    static BuiltInFontData* s_data = new BuiltInFontData();
    return *s_data;
}

// The entry's bytes, decompressed on first use; null on failure (nothing
// stored, so the next request tries again). The caller holds the mutex.
Array<unsigned char>* getDecompressedBytes(BuiltInFontData& p_data, const BuiltInFont* p_font)
{
    HashMap<const BuiltInFont*, Array<unsigned char>*>::iterator found = p_data.m_bytes.find(p_font);
    if (found != p_data.m_bytes.end()) {
        return found->m_second;
    }
    Array<unsigned char>* bytes = new Array<unsigned char>();
    if (p_font->m_decompressedSize == 0 || !bytes->resize(p_font->m_decompressedSize)) {
        bytes->release();
        return nullptr;
    }
    static const String s_zip("zip");
    size_t length = vek_decompressData(s_zip, p_font->m_data, p_font->m_dataSize, bytes->getData(), bytes->getSize());
    if (length == 0 || !bytes->resize(length)) {
        bytes->release();
        return nullptr;
    }
    p_data.m_bytes.insert(p_font, bytes);
    return bytes;
}

}  // namespace

FT_FaceRec_* vek_createBuiltInFontFace(const BuiltInFont* p_font)
{
    if (p_font == nullptr) {
        return nullptr;
    }
    BuiltInFontData& data = getBuiltInFontData();
    data.m_mutex.lock();
    Array<unsigned char>* bytes = getDecompressedBytes(data, p_font);
    data.m_mutex.unlock();
    if (bytes == nullptr) {
        return nullptr;
    }
    return vek_openFontMemory(bytes->getData(), bytes->getSize());
}

}  // namespace vek
