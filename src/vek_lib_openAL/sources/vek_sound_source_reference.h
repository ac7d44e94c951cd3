// A reference on a sound source for one scope: taken where the source was
// found (under the device mutex), given up when the scope ends, which
// destroys a source deleted in the meantime.
#ifndef VEK_LIB_OPENAL_SOURCES_VEK_SOUND_SOURCE_REFERENCE_H
#define VEK_LIB_OPENAL_SOURCES_VEK_SOUND_SOURCE_REFERENCE_H

#include "vek_lib_openAL/sources/vek_sound_source.h"

namespace vek {

class SoundSourceReference {
public:
    // Takes a reference on p_source (null: holds nothing).
    explicit SoundSourceReference(SoundSource* p_source) : m_source(p_source)
    {
        if (m_source != nullptr) {
            m_source->addRef();
        }
    }
    ~SoundSourceReference()
    {
        if (m_source != nullptr) {
            m_source->release();
        }
    }
    SoundSourceReference(SoundSourceReference&& p_other) noexcept : m_source(p_other.m_source)
    {
        p_other.m_source = nullptr;
    }
    SoundSourceReference(const SoundSourceReference&) = delete;
    SoundSourceReference& operator=(const SoundSourceReference&) = delete;
    SoundSourceReference& operator=(SoundSourceReference&&) = delete;

    SoundSource* get() const { return m_source; }
    SoundSource* operator->() const { return m_source; }
    explicit operator bool() const { return m_source != nullptr; }

private:
    SoundSource* m_source;
};

}  // namespace vek

#endif
