// The enumerations of the element interfaces. Elements hold them in 32 bits
// and store them by name; their name tables and converters come with the
// element classes.
#ifndef VEK_COMMON_ELEMENTS_VEK_ELEMENT_ENUMS_H
#define VEK_COMMON_ELEMENTS_VEK_ELEMENT_ENUMS_H

#include <cstdint>

namespace vek {

// Whether a 2D element takes its width (height) from the image its first
// graphics attribute shows.
enum FitToResourceEnum : uint32_t {
    VEK_FIT_TO_RESOURCE_NONE = 0,
    VEK_FIT_TO_RESOURCE_IMAGE = 1
};

enum AnimationStatusEnum : uint32_t {
    VEK_ANIMATION_STATUS_STOP = 0,
    VEK_ANIMATION_STATUS_PLAY = 1,
    VEK_ANIMATION_STATUS_PAUSE = 2
};

enum AnimationCycleEnum : uint32_t {
    VEK_ANIMATION_CYCLE_ONCE = 0,
    VEK_ANIMATION_CYCLE_LOOP = 1,
    VEK_ANIMATION_CYCLE_PINGPONG = 2
};

// How the engine blends one segment of an animation node's position or
// rotation track, from a key to the next: LINEAR by the weight (t - t0) /
// (t1 - t0), STEP keeping the first key's value, SMOOTH by the weight
// (3 - 2w) w w. Nodes store only STEP and SMOOTH, by the key's time.
enum AnimationInterpolationEnum : uint32_t {
    VEK_ANIMATION_INTERPOLATION_LINEAR = 0,
    VEK_ANIMATION_INTERPOLATION_STEP = 1,
    VEK_ANIMATION_INTERPOLATION_SMOOTH = 2
};

// A 3D element's role in a rig.
enum RigNodeEnum : uint32_t {
    VEK_RIG_NODE_NONE = 0,
    VEK_RIG_NODE_ROOT = 1,
    VEK_RIG_NODE_JOINT = 2
};

// The humanoid joint a rig node drives; NONE is 255, not 21.
enum HumanoidJointEnum : uint32_t {
    VEK_HUMANOID_JOINT_PELVIS = 0,
    VEK_HUMANOID_JOINT_SPINE = 1,
    VEK_HUMANOID_JOINT_CHEST = 2,
    VEK_HUMANOID_JOINT_NECK = 3,
    VEK_HUMANOID_JOINT_HEAD = 4,
    VEK_HUMANOID_JOINT_LEFT_CLAVICLE = 5,
    VEK_HUMANOID_JOINT_LEFT_UPPER_ARM = 6,
    VEK_HUMANOID_JOINT_LEFT_FOREARM = 7,
    VEK_HUMANOID_JOINT_LEFT_HAND = 8,
    VEK_HUMANOID_JOINT_RIGHT_CLAVICLE = 9,
    VEK_HUMANOID_JOINT_RIGHT_UPPER_ARM = 10,
    VEK_HUMANOID_JOINT_RIGHT_FOREARM = 11,
    VEK_HUMANOID_JOINT_RIGHT_HAND = 12,
    VEK_HUMANOID_JOINT_LEFT_THIGH = 13,
    VEK_HUMANOID_JOINT_LEFT_SHIN = 14,
    VEK_HUMANOID_JOINT_LEFT_FOOT = 15,
    VEK_HUMANOID_JOINT_LEFT_TOE = 16,
    VEK_HUMANOID_JOINT_RIGHT_THIGH = 17,
    VEK_HUMANOID_JOINT_RIGHT_SHIN = 18,
    VEK_HUMANOID_JOINT_RIGHT_FOOT = 19,
    VEK_HUMANOID_JOINT_RIGHT_TOE = 20,
    VEK_HUMANOID_JOINT_NONE = 255
};

enum LightTypeEnum : uint32_t {
    VEK_LIGHT_TYPE_NONE = 0,
    VEK_LIGHT_TYPE_DIRECTIONAL = 1,
    VEK_LIGHT_TYPE_POINT = 2,
    VEK_LIGHT_TYPE_SPOT = 3
};

}  // namespace vek

#endif
