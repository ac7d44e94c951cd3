// The animation state that 2D and 3D elements embed: the animation, the
// selected action (by name and the object), the playback time, status,
// cycle, direction and the ping-pong direction; with the selection of an
// action by name, the copy, and the reading and writing of the six stored
// fields.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ELEMENT_ANIMATION_H
#define VEK_PROJECT_ELEMENTS_VEK_ELEMENT_ANIMATION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/elements/vek_element_enums.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// In the body of a class template over T that implements the twelve
// animation operations of its interface and has an ElementAnimationState<T>
// member named m_animationState: the operations, forwarded to it.
//   VEK_I_ELEMENT_ANIMATION_OPERATIONS(VEK_ELEMENT_ANIMATION_INLINE_FORWARDER)
#define VEK_ELEMENT_ANIMATION_INLINE_FORWARDER(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override                                               \
    {                                                                                   \
        return m_animationState.p_name p_args;                                          \
    }

#define VEK_ELEMENT_ANIMATION_DECLARE_OPERATION(p_ret, p_name, p_params, p_args, p_qual) p_ret p_name p_params p_qual;

namespace vek {

// T is float or double. Holds one reference on the animation and one on the
// selected action. A new state (and init()) has no animation, no selected
// action, the name "", time 0, STOP, ONCE, forwards, ping-pong forward.
//
// Stored, in this order, wherever the element's fields place them:
// "animation" (single object), "selectedAnimationAction" (String),
// "animationTime" (Double), "animationStatus" and "animationCycle" (UInt8
// with their names in the text encodings), "playBackwards" (Boolean).
template <typename T>
class ElementAnimationState {
public:
    ElementAnimationState();
    ~ElementAnimationState();
    ElementAnimationState(const ElementAnimationState&) = delete;
    ElementAnimationState& operator=(const ElementAnimationState&) = delete;

    // The defaults of a new element; gives up nothing (run release() first).
    void init();
    // Gives up the animation and the selected action (both then null).
    void release();
    // Takes the stored state of p_source: a clone of its animation (or none),
    // the name, time, status, cycle and direction; no selected action.
    // Copying a state from itself changes nothing.
    void copy(const ElementAnimationState<T>& p_source);

    // The twelve operations of the element interfaces. selectAnimationAction
    // stores the name, sets the time to 0 and the ping-pong direction to
    // forward, then holds the action of that name: true with none when there
    // is no animation, no action map or the name is empty; false when the map
    // has no entry of that name, or a null or non-action one.
    VEK_I_ELEMENT_ANIMATION_OPERATIONS(VEK_ELEMENT_ANIMATION_DECLARE_OPERATION)

    // The action selectAnimationAction holds; no reference added.
    IAnimationAction<T>* getSelectedAction() const;
    // The ping-pong direction: forward (0) or backward (-1).
    bool_t isPingPongForward() const;
    void setPingPongForward(bool_t p_forward);

    // Reads the six stored fields; expects a cleared state (an animation read
    // replaces the one held). An absent field keeps its member, except status
    // and cycle, which then read as STOP and ONCE. A failed animation read
    // keeps what was read of it and gives false.
    bool_t readSerialized(IDeserializer* p_deserializer);
    // The six fields' share of one writer call of the element:
    // p_attributePass is the text encodings' first call (which gets none of
    // them), p_header the declaring pass.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                           bool_t& p_hasObjectMembers);

    // The animation's GUID walks (its nodes' target references); nothing
    // without an animation.
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids);

private:
    void releaseSelectedAction();

    IAnimation<T>* m_animation;
    String m_selectedAnimationAction;
    IAnimationAction<T>* m_selectedAction;
    double m_animationTime;
    uint32_t m_animationStatus;
    uint32_t m_animationCycle;
    bool_t m_playBackwards;
    // 0 forward, -1 backward.
    int64_t m_pingPongDirection;
};

extern template class ElementAnimationState<float>;
extern template class ElementAnimationState<double>;

}  // namespace vek

// Merges the actions of p_source's animation into the animation of
// p_element's outermost object (made when it has none): each action is
// cloned, its nodes are bound to the 3D elements of that object's subtree
// that they name (target cleared when there is none), its duration is
// added to the destination's and it is added under its name unless an
// action of that name is there already. Null and non-action entries are
// skipped with a warning. False for a null source; true, changing nothing,
// when the source has no animation or no action map.
template <typename T>
bool_t vek_copyAnimationFromElement3D(vek::IElement3D<T>* p_element, const vek::IElement3D<T>* p_source);
extern template bool_t vek_copyAnimationFromElement3D<float>(vek::IElement3D<float>*, const vek::IElement3D<float>*);
extern template bool_t vek_copyAnimationFromElement3D<double>(vek::IElement3D<double>*,
                                                              const vek::IElement3D<double>*);

// Field keys, shared with the element readers that need them.
const vek::String& vek_getElementAnimationField();
const vek::String& vek_getElementSelectedAnimationActionField();
const vek::String& vek_getElementAnimationTimeField();
const vek::String& vek_getElementAnimationStatusField();
const vek::String& vek_getElementAnimationCycleField();
const vek::String& vek_getElementPlayBackwardsField();

#endif
