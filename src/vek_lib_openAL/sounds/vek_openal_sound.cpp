// skeleton: replaced by the device sound's implementation.
#include "vek_lib_openAL/sounds/vek_openal_sound.h"

#include "vek_common/guids/vek_class_guids_lib_openal.h"

namespace vek {

OpenALSound::OpenALSound() : WDeviceSound(), m_alContextGeneration(0), m_sourceUseCount(0)
{
    WDeviceSound::initObjectInterface();
}

OpenALSound::~OpenALSound()
{
}

VEK_DEFINE_CLASS_IDENTITY(OpenALSound, WDeviceSound, VEK_OPENAL_SOUND_CLASS_GUID)

bool_t OpenALSound::update(AudioModelEnum, const IArrayOfObjects*, const IArrayOfObjects*, const IArrayOfObjects*)
{
    return 0;
}

bool_t OpenALSound::getALBufferFromChannel(AudioChannelTypeEnum, ALuint&) const
{
    return 0;
}

bool_t OpenALSound::releaseDeviceResources()
{
    return releaseDeviceResources_This();
}

bool_t OpenALSound::releaseDeviceResources_This()
{
    return 1;
}

void OpenALSound::addSourceUse()
{
    m_sourceUseCount.fetch_add(1);
}

void OpenALSound::releaseSourceUse()
{
    m_sourceUseCount.fetch_sub(1);
}

uint32_t OpenALSound::getSourceUseCount() const
{
    return m_sourceUseCount.load();
}

bool_t uploadOpenALAudioTrack(ALuint, IAudioTrack*)
{
    return 0;
}

}  // namespace vek
