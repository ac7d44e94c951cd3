#include "vek_project/attributes/vek_audio_attribute.h"

namespace vek {

VEK_DEFINE_ATTRIBUTE_BASE(AudioAttribute, AudioAttributeReserved, getAudioAttributeReserved, VEK_AUDIO_ATTRIBUTE_CLASS_GUID)

}  // namespace vek
