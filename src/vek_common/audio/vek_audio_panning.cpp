/*
 * Works out channel gains and speaker places by first reducing a channel type to one of twelve
 * places, so that the front left of quadraphonic, 5.1, 6.1 and 7.1 share one rule. findPlace does
 * this reduction for both public functions and refuses the ATMOS types. The gain function then
 * multiplies falloff factors chosen by place, while the speaker function copies a row of a
 * constant table. Neither keeps state between calls.
 */
#include "vek_common/audio/vek_audio_panning.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"

namespace vek {
namespace {

// Where a channel sits, for its gain and its speaker.
enum Place { PLACE_CENTER, PLACE_LEFT, PLACE_RIGHT, PLACE_FRONT_LEFT, PLACE_FRONT_RIGHT, PLACE_FRONT_CENTER,
             PLACE_SIDE_LEFT, PLACE_SIDE_RIGHT, PLACE_BACK_LEFT, PLACE_BACK_RIGHT, PLACE_BACK_CENTER,
             PLACE_SUBWOOFER };

// Channel types 0 to 28.
const Place kPlaces[29] = {
    PLACE_CENTER,      PLACE_CENTER,      PLACE_LEFT,         PLACE_RIGHT,                        // NONE to stereo
    PLACE_FRONT_LEFT,  PLACE_FRONT_RIGHT, PLACE_BACK_LEFT,    PLACE_BACK_RIGHT,                   // quadraphonic
    PLACE_FRONT_LEFT,  PLACE_FRONT_RIGHT, PLACE_FRONT_CENTER, PLACE_SIDE_LEFT,  PLACE_SIDE_RIGHT,  // 5.1
    PLACE_SUBWOOFER,
    PLACE_FRONT_LEFT,  PLACE_FRONT_RIGHT, PLACE_FRONT_CENTER, PLACE_SIDE_LEFT,  PLACE_SIDE_RIGHT,  // 6.1
    PLACE_BACK_CENTER, PLACE_SUBWOOFER,
    PLACE_FRONT_LEFT,  PLACE_FRONT_RIGHT, PLACE_FRONT_CENTER, PLACE_SIDE_LEFT,  PLACE_SIDE_RIGHT,  // 7.1
    PLACE_BACK_LEFT,   PLACE_BACK_RIGHT,  PLACE_SUBWOOFER,
};

// Position and direction of each place; the plain centre is the mono one.
struct Speaker {
    float m_position[3];
    // Not normalised: the front left direction {1, 0, -1} has a length of about 1.41.
    float m_direction[3];
};

// Indexed by Place, so the rows must keep the order of that enumeration. Directions are the
// negated position, except for the centre and the subwoofer, which sit at the origin and need a
// direction of their own.
const Speaker kSpeakers[] = {
    {{0, 0, 0}, {0, 0, -1}},   // centre
    {{-1, 0, 0}, {1, 0, 0}},   // left
    {{1, 0, 0}, {-1, 0, 0}},   // right
    {{-1, 0, 1}, {1, 0, -1}},  // front left
    {{1, 0, 1}, {-1, 0, -1}},  // front right
    {{0, 0, 1}, {0, 0, -1}},   // front centre
    {{-1, 0, 0}, {1, 0, 0}},   // side left
    {{1, 0, 0}, {-1, 0, 0}},   // side right
    {{-1, 0, -1}, {1, 0, 1}},  // back left
    {{1, 0, -1}, {-1, 0, 1}},  // back right
    {{0, 0, -1}, {0, 0, 1}},   // back centre
    {{0, 0, 0}, {0, 0, -1}},   // subwoofer
};

// On failure p_place keeps its value. NONE succeeds as the centre place, so a caller that must
// refuse it has to test for it.
bool_t findPlace(AudioChannelTypeEnum p_channel, Place& p_place)
{
    // The 7.1 subwoofer is value 28, the last index of kPlaces; the first ATMOS type, 29, would
    // read past the table.
    if (p_channel > VEK_AUDIO_CHANNEL_TYPE_SURROUND_7_1_SUBWOOFER) {
        return 0;
    }
    p_place = kPlaces[p_channel];
    return 1;
}

}  // namespace
}  // namespace vek

float vek_getGainFromPanning(const vek::Vector3<float>& p_panning, vek::AudioChannelTypeEnum p_target)
{
    using namespace vek;
    Place place = PLACE_CENTER;
    if (!findPlace(p_target, place)) {
        VEK_LOG_WARN("Unsupported target channel:%s", vek_getAudioChannelTypeName(p_target));
        return 0.0f;
    }
    const float x = p_panning.x;
    const float y = p_panning.y;
    const float z = p_panning.z;
    // With x = 0.25 left is 0.75, right stays 1 and center is 0.75; with x = -0.25 left and right
    // swap. Components within -1 to 1 keep each factor between 0 and 1, while x = 1.5 makes left
    // -0.5.
    const float left = x > 0.0f ? 1.0f - x : 1.0f;
    const float right = x < 0.0f ? 1.0f + x : 1.0f;
    const float center = x > 0.0f ? 1.0f - x : (x < 0.0f ? 1.0f + x : 1.0f);
    const float front = z > 0.0f ? 1.0f - z : 1.0f;
    const float back = z < 0.0f ? 1.0f + z : 1.0f;
    const float side = z > 0.0f ? 1.0f - z : (z < 0.0f ? 1.0f + z : 1.0f);
    switch (place) {
    case PLACE_LEFT: return left;
    case PLACE_RIGHT: return right;
    case PLACE_FRONT_LEFT: return left * front;
    case PLACE_FRONT_RIGHT: return right * front;
    case PLACE_FRONT_CENTER: return center * front;
    case PLACE_SIDE_LEFT: return left * side;
    case PLACE_SIDE_RIGHT: return right * side;
    case PLACE_BACK_LEFT: return left * back;
    case PLACE_BACK_RIGHT: return right * back;
    case PLACE_BACK_CENTER: return center * back;
    case PLACE_SUBWOOFER: return y > 0.0f ? 1.0f - y : 1.0f;
    // Reached for PLACE_CENTER, the place of NONE and MONO, which panning leaves at full gain.
    default: return 1.0f;
    }
}

void vek_getSpeakerPositionFromAudioChannel(vek::AudioChannelTypeEnum p_channel, float* p_position,
                                            float* p_direction)
{
    using namespace vek;
    Place place = PLACE_CENTER;
    // NONE is tested here because findPlace would accept it and give it the mono speaker.
    if (p_channel == vek::VEK_AUDIO_CHANNEL_TYPE_NONE || !findPlace(p_channel, place)) {
        VEK_LOG_WARN("Unsupported audio channel:%s", vek_getAudioChannelTypeName(p_channel));
        return;
    }
    // Both pointers are checked before any write, so one null pointer leaves the other array
    // untouched too.
    if (p_position == nullptr || p_direction == nullptr) {
        VEK_LOG_WARN("Unable to place the speaker of %s: no room for the position or the direction",
                     vek_getAudioChannelTypeName(p_channel));
        return;
    }
    const Speaker& speaker = kSpeakers[place];
    for (int index = 0; index < 3; ++index) {
        p_position[index] = speaker.m_position[index];
        p_direction[index] = speaker.m_direction[index];
    }
}
