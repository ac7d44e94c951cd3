// The interpolation choices of an animation node's position and rotation
// tracks, by the time of the key that starts a segment. Nodes answer this
// interface's class GUID in findClassGUID and queryInterface (both number
// types share it); callers test that GUID before they ask.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_ANIMATION_NODE_INTERPOLATION_H
#define VEK_COMMON_ELEMENTS_VEK_I_ANIMATION_NODE_INTERPOLATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_element_enums.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_i_object.h"

#include <cstdint>

namespace vek {

class IAnimationNodeInterpolation : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ANIMATION_NODE_INTERPOLATION_CLASS_GUID; }

    virtual ~IAnimationNodeInterpolation() = 0;

    // p_position picks the position table, else the rotation table. The
    // entry whose time equals p_time exactly; LINEAR without one (and for a
    // stored mode other than 1 or 2).
    virtual AnimationInterpolationEnum getInterpolation(bool_t p_position, double p_time) const = 0;
    // Stores p_mode (0 to 2) for the key at p_time (finite, not negative):
    // LINEAR removes the time's entry, another mode replaces or appends it.
    // False, nothing changed, for another mode or time.
    virtual bool_t setInterpolation(bool_t p_position, uint32_t p_mode, double p_time) = 0;
};

inline IAnimationNodeInterpolation::~IAnimationNodeInterpolation()
{
}

}  // namespace vek

#endif
