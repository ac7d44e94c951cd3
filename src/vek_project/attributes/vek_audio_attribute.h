// The root of the audio attributes: the object base and the family's identity.
#ifndef VEK_PROJECT_ATTRIBUTES_VEK_AUDIO_ATTRIBUTE_H
#define VEK_PROJECT_ATTRIBUTES_VEK_AUDIO_ATTRIBUTE_H

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_project/attributes/vek_attribute_members.h"

namespace vek {

// No members of its own: an attribute's state is its object base's (GUID,
// name, flags), which it stores as the object base's fields.
class AudioAttribute : public WObject, public virtual IAudioAttribute {
public:
    AudioAttribute();
    ~AudioAttribute() override;

    VEK_ATTRIBUTE_BASE_MEMBERS(AudioAttribute)
    VEK_I_AUDIO_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    AudioAttributeReserved* m_reservedAudioAttribute;
};

}  // namespace vek

#endif
