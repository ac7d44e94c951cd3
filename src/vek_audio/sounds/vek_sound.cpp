/*
 * Holds a sound's format values, its three channel arrays and its optional data format info. The
 * arrays appear on the first call of their mutable getter; until then the const getters answer
 * null. Copying clones these members instead of sharing them, while setDataFormatInfo shares the
 * caller's object by reference. The format values are set together by init and are not derived
 * from the arrays.
 */
#include "vek_audio/sounds/vek_sound.h"

#include "vek_audio/sounds/vek_sound_layouts.h"
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"

namespace vek {

namespace {

void releaseSoundMember(IObject* p_member)
{
    if (p_member != nullptr) {
        p_member->release();
    }
}

// A clone of p_src as T (null when there is none).
template <typename T>
T* cloneSoundMember(const T* p_src)
{
    if (p_src == nullptr) {
        return nullptr;
    }
    // The const_cast lets clone be called through a const source pointer.
    IObject* copy = const_cast<T*>(p_src)->clone();
    T* result = dynamic_cast<T*>(copy);
    // The clone exists but is not a T, so it is released here rather than leaked, and the caller
    // gets null. On success the clone's reference passes to the caller.
    if (result == nullptr && copy != nullptr) {
        copy->release();
    }
    return result;
}

// The array in p_field, created on first use; a reference is added for the
// caller when p_addReference is set.
IArrayOfObjects* mutableSoundChannels(IArrayOfObjects*& p_field, bool_t p_addReference, const char* p_assertion)
{
    // The creation reference stays with the field. A caller that sets p_addReference gets a second
    // one and must release it; otherwise the pointer is borrowed from the sound.
    if (p_field == nullptr) {
        p_field = vek_createObject<IArrayOfObjects>();
        if (p_field == nullptr) {
            vek_assertionFailed(VEK_MODULE_NAME, __PRETTY_FUNCTION__, p_assertion);
        }
    }
    if (p_addReference) {
        p_field->addRef();
    }
    return p_field;
}

void deleteSoundChannels(IArrayOfObjects*& p_field)
{
    releaseSoundMember(p_field);
    // Lets the next mutable getter create a fresh array and keeps release_Backwards from releasing
    // the old one twice.
    p_field = nullptr;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(Sound, WResource, SoundReserved, getSoundReserved, VEK_SOUND_CLASS_GUID,
                                        WResource::initObjectInterface())
VEK_DEFINE_CLASS_READ(Sound)
VEK_DEFINE_CLASS_WRITE(Sound)

void Sound::init_Backwards()
{
    m_numOfChannels = 1;
    m_numOfSamples = 0;
    m_samplesPerSec = 14400;
    m_format = VEK_AUDIO_FORMAT_UINT_8;
    m_model = VEK_AUDIO_MODEL_MONO;
    m_regularChannels = nullptr;
    m_subwooferChannels = nullptr;
    m_overheadChannels = nullptr;
    m_dataFormatInfo = nullptr;
}

// Leaves the members dangling: init_Backwards or the end of the object follows.
void Sound::release_Backwards()
{
    releaseSoundMember(m_regularChannels);
    releaseSoundMember(m_subwooferChannels);
    releaseSoundMember(m_overheadChannels);
    releaseSoundMember(m_dataFormatInfo);
}

void Sound::copy_Backwards(const Sound* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WResource::copy_Backwards(p_src);
    m_numOfChannels = p_src->m_numOfChannels;
    m_numOfSamples = p_src->m_numOfSamples;
    m_samplesPerSec = p_src->m_samplesPerSec;
    m_format = p_src->m_format;
    m_model = p_src->m_model;
    // All clones are made before release_Backwards, so copying a sound onto itself still reads
    // live members. The release leaves the four fields dangling, and the assignments after it must
    // therefore follow at once.
    IArrayOfObjects* regular = cloneSoundMember(p_src->m_regularChannels);
    IArrayOfObjects* subwoofer = cloneSoundMember(p_src->m_subwooferChannels);
    IArrayOfObjects* overhead = cloneSoundMember(p_src->m_overheadChannels);
    IDataFormatInfo* info = cloneSoundMember(p_src->m_dataFormatInfo);
    release_Backwards();
    m_regularChannels = regular;
    m_subwooferChannels = subwoofer;
    m_overheadChannels = overhead;
    m_dataFormatInfo = info;
}

ISound* Sound::outermostSound() const
{
    // An aggregated sound may be wrapped by an outer object that overrides its operations, so that
    // one is preferred. When the top-level interface is not an ISound, the cast gives null and
    // this object stands in.
    ISound* outer = dynamic_cast<ISound*>(getTopLevelInterface());
    return outer != nullptr ? outer : const_cast<Sound*>(this);
}

void Sound::init(uint64_t p_numOfSamples, uint32_t p_samplesPerSec, AudioFormatEnum p_format, AudioModelEnum p_model)
{
    // Looked up before anything is written, so an unsupported model leaves all the earlier values
    // intact. On success the channel arrays and the data format info still stay as they were.
    const SoundLayout* layout = vek_getSoundLayout(p_model);
    if (layout == nullptr) {
        VEK_LOG_WARN("Unsupported audio model:%s", vek_getAudioModelDisplayName(p_model));
        return;
    }
    m_numOfChannels = layout->m_numOfChannels;
    m_numOfSamples = p_numOfSamples;
    m_samplesPerSec = p_samplesPerSec;
    m_format = p_format;
    m_model = p_model;
}

uint8_t Sound::getNumOfChannels() const
{
    // Comes from the layout chosen in init, so adding or deleting tracks in the arrays does not
    // change it.
    return m_numOfChannels;
}

uint64_t Sound::getNumOfSamples() const
{
    return m_numOfSamples;
}

uint32_t Sound::getSamplesPerSec() const
{
    return m_samplesPerSec;
}

AudioFormatEnum Sound::getFormat() const
{
    return m_format;
}

AudioModelEnum Sound::getModel() const
{
    return m_model;
}

const IArrayOfObjects* Sound::getRegularChannels() const
{
    // Null until the array is first created, and null again after deleteRegularChannels; reading
    // does not create it.
    return m_regularChannels;
}

IArrayOfObjects* Sound::getMutableRegularChannels(bool_t p_addReference)
{
    // The text names the condition reported if the array cannot be created.
    return mutableSoundChannels(m_regularChannels, p_addReference, "m_regularChannels != NULL");
}

void Sound::deleteRegularChannels()
{
    // Drops only this sound's reference: a caller holding its own keeps the array alive, but it is
    // no longer part of the sound.
    deleteSoundChannels(m_regularChannels);
}

const IArrayOfObjects* Sound::getSubwooferChannels() const
{
    return m_subwooferChannels;
}

IArrayOfObjects* Sound::getMutableSubwooferChannels(bool_t p_addReference)
{
    return mutableSoundChannels(m_subwooferChannels, p_addReference, "m_subwooferChannels != NULL");
}

void Sound::deleteSubwooferChannels()
{
    deleteSoundChannels(m_subwooferChannels);
}

const IArrayOfObjects* Sound::getOverheadChannels() const
{
    return m_overheadChannels;
}

IArrayOfObjects* Sound::getMutableOverheadChannels(bool_t p_addReference)
{
    return mutableSoundChannels(m_overheadChannels, p_addReference, "m_overheadChannels != NULL");
}

void Sound::deleteOverheadChannels()
{
    deleteSoundChannels(m_overheadChannels);
}

IDataFormatInfo* Sound::getDataFormatInfo(bool_t p_addReference)
{
    // Unlike the channel getters, this one creates nothing, so null is a normal answer and must
    // not be given a reference.
    if (p_addReference && m_dataFormatInfo != nullptr) {
        m_dataFormatInfo->addRef();
    }
    return m_dataFormatInfo;
}

void Sound::setDataFormatInfo(IDataFormatInfo* p_info)
{
    // Taken before the release so that setting the info already held does not destroy it. Passing
    // null just drops the current info, after which the sound is stored as its arrays.
    if (p_info != nullptr) {
        p_info->addRef();
    }
    releaseSoundMember(m_dataFormatInfo);
    m_dataFormatInfo = p_info;
}

}  // namespace vek
