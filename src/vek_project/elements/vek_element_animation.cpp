/*
 * Keeps the playback state that an element embeds and merges the actions of one 3D element's
 * animation into another's. The state counts a reference on its animation and a separate one on
 * the selected action, and whatever replaces the animation drops the selection first. copy() and
 * readSerialized() bring back the action's name but not the action, so selectAnimationAction() has
 * to run before getSelectedAction() gives one. Reading and writing go through the same field keys
 * in the same order. The merge works on the elements' interfaces, not on the state class: it
 * clones each action, binds the clone's nodes inside the destination and then files it.
 */
#include "vek_project/elements/vek_element_animation.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_element_enum_names.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

// The element writes no field of the state as an attribute.
#define VEK_ELEMENT_ANIMATION_NOT_ATTRIBUTE 0

const vek::String& vek_getElementAnimationField()
{
    // Built on the first call, so other static objects may use the key whatever their
    // initialization order. The text is part of the stored format: with another key, data written
    // earlier would no longer be found under it.
    static const vek::String s_key("animation");
    return s_key;
}

const vek::String& vek_getElementSelectedAnimationActionField()
{
    static const vek::String s_key("selectedAnimationAction");
    return s_key;
}

const vek::String& vek_getElementAnimationTimeField()
{
    static const vek::String s_key("animationTime");
    return s_key;
}

const vek::String& vek_getElementAnimationStatusField()
{
    static const vek::String s_key("animationStatus");
    return s_key;
}

const vek::String& vek_getElementAnimationCycleField()
{
    static const vek::String s_key("animationCycle");
    return s_key;
}

const vek::String& vek_getElementPlayBackwardsField()
{
    static const vek::String s_key("playBackwards");
    return s_key;
}

namespace vek {

template <typename T>
ElementAnimationState<T>::ElementAnimationState()
{
    // The pointers hold no value yet, so they must be assigned before anything can call release(),
    // which tests them against null.
    init();
}

template <typename T>
ElementAnimationState<T>::~ElementAnimationState()
{
    release();
}

template <typename T>
void ElementAnimationState<T>::init()
{
    // Plain assignment without a release, which is what lets the constructor use it on raw
    // members.
    m_animation = nullptr;
    m_selectedAnimationAction.clear();
    m_selectedAction = nullptr;
    m_animationTime = 0.0;
    m_animationStatus = VEK_ANIMATION_STATUS_STOP;
    m_animationCycle = VEK_ANIMATION_CYCLE_ONCE;
    m_playBackwards = 0;
    m_pingPongDirection = 0;
}

template <typename T>
void ElementAnimationState<T>::releaseSelectedAction()
{
    if (m_selectedAction != nullptr) {
        IAnimationAction<T>* action = m_selectedAction;
        // The member is cleared before the reference goes, so code that runs during the release
        // finds no action here and cannot give it up a second time.
        m_selectedAction = nullptr;
        action->release();
    }
}

template <typename T>
void ElementAnimationState<T>::release()
{
    // The selected action has a reference of its own, added in selectAnimationAction(), so
    // releasing the animation alone would leave it held.
    releaseSelectedAction();
    if (m_animation != nullptr) {
        IAnimation<T>* animation = m_animation;
        m_animation = nullptr;
        animation->release();
    }
}

template <typename T>
void ElementAnimationState<T>::copy(const ElementAnimationState<T>& p_source)
{
    // Without this test a self-copy would swap the animation for its own clone and lose the
    // selected action.
    if (&p_source == this) {
        return;
    }
    IAnimation<T>* clone = nullptr;
    if (p_source.m_animation != nullptr) {
        // Cloning comes before release(), so the source's animation is still intact even if it
        // lives only through what this state holds.
        IObject* object = p_source.m_animation->clone();
        clone = object != nullptr ? dynamic_cast<IAnimation<T>*>(object) : nullptr;
        // A clone that is not an animation of this T is still owned here and would leak if it were
        // merely ignored.
        if (clone == nullptr && object != nullptr) {
            object->release();
        }
        if (clone == nullptr) {
            VEK_LOG_WARN("The animation of class %s cannot be cloned; the copy has none",
                         p_source.m_animation->getClassName().getData());
        }
    }
    // Runs even when cloning failed: the old animation never survives next to the name and time
    // taken from the source.
    release();
    // The clone's reference passes to the member, hence no addRef(); release() gives it up later.
    m_animation = clone;
    m_selectedAnimationAction = p_source.m_selectedAnimationAction;
    m_animationTime = p_source.m_animationTime;
    m_animationStatus = p_source.m_animationStatus;
    m_animationCycle = p_source.m_animationCycle;
    m_playBackwards = p_source.m_playBackwards;
}

template <typename T>
IAnimation<T>* ElementAnimationState<T>::getAnimation()
{
    // No reference is added, so a caller that keeps the pointer past the next setAnimation(),
    // copy() or release() needs its own.
    return m_animation;
}

template <typename T>
void ElementAnimationState<T>::setAnimation(IAnimation<T>* p_animation)
{
    // Taken before the old one is given up: it may be the same object.
    if (p_animation != nullptr) {
        p_animation->addRef();
    }
    // The action belongs to the animation being replaced. Its name stays stored, so
    // selectAnimationAction() must be called again to hold an action of the new animation, even
    // when the same animation is set again.
    releaseSelectedAction();
    IAnimation<T>* previous = m_animation;
    // The member already points to the new animation when the old one is released, so nothing run
    // by that release sees a dying object through this state.
    m_animation = p_animation;
    if (previous != nullptr) {
        previous->release();
    }
}

template <typename T>
const String& ElementAnimationState<T>::getSelectedAnimationAction() const
{
    // Refers to the member itself, so the text changes with the next selection, copy or read.
    // Passing it straight back to selectAnimationAction() works because that method copies its
    // argument first.
    return m_selectedAnimationAction;
}

template <typename T>
bool_t ElementAnimationState<T>::selectAnimationAction(const String& p_name)
{
    // A copy: the name may belong to the action given up below.
    const String name(p_name);
    // Everything from here to the lookup happens whatever its outcome: after a result of 0 the new
    // name is stored, the time is 0 and no action is held.
    releaseSelectedAction();
    m_selectedAnimationAction = name;
    m_animationTime = 0.0;
    m_pingPongDirection = 0;
    if (m_animation == nullptr || m_animation->getActions() == nullptr || name.isEmpty()) {
        return 1;
    }
    IHashMapOfObjects<String>* actions = m_animation->getMutableActions(0);
    typename IHashMapOfObjects<String>::iterator found = actions->find(name);
    // A null entry counts as a missing one and gives no warning, unlike an entry of the wrong
    // class below.
    if (found == actions->end() || found->m_second == nullptr) {
        return 0;
    }
    IObject* object = found->m_second;
    // This check is what allows the cast result below to be used without a null test.
    if (!vek_isObjectOfInterface<IAnimationAction<T>>(object)) {
        VEK_LOG_WARN("The entry %s of the animation's actions is of class %s, not an animation action",
                     name.getData(), object->getClassName().getData());
        return 0;
    }
    m_selectedAction = dynamic_cast<IAnimationAction<T>*>(object);
    // The map has its own reference; this one keeps the action alive if its entry is removed while
    // it is selected.
    m_selectedAction->addRef();
    return 1;
}

template <typename T>
double ElementAnimationState<T>::getAnimationTime()
{
    return m_animationTime;
}

template <typename T>
void ElementAnimationState<T>::setAnimationTime(double p_time)
{
    // Stored as given, with no clamping to the duration of the animation or the action.
    m_animationTime = p_time;
}

template <typename T>
AnimationStatusEnum ElementAnimationState<T>::getAnimationStatus()
{
    // The member is a uint32_t, so the value is cast back to the enumeration here, as in
    // getAnimationCycle().
    return static_cast<AnimationStatusEnum>(m_animationStatus);
}

template <typename T>
void ElementAnimationState<T>::setAnimationStatus(AnimationStatusEnum p_status)
{
    m_animationStatus = p_status;
}

template <typename T>
AnimationCycleEnum ElementAnimationState<T>::getAnimationCycle()
{
    return static_cast<AnimationCycleEnum>(m_animationCycle);
}

template <typename T>
void ElementAnimationState<T>::setAnimationCycle(AnimationCycleEnum p_cycle)
{
    m_animationCycle = p_cycle;
}

template <typename T>
bool_t ElementAnimationState<T>::isPlayBackwards()
{
    return m_playBackwards;
}

template <typename T>
void ElementAnimationState<T>::setPlayBackwards(bool_t p_backwards)
{
    // Leaves the ping-pong direction alone; the two are separate members and neither setter
    // adjusts the other.
    m_playBackwards = p_backwards;
}

template <typename T>
IAnimationAction<T>* ElementAnimationState<T>::getSelectedAction() const
{
    // Null after a copy, a read, a new animation or a failed selection, even though the name may
    // be set.
    return m_selectedAction;
}

template <typename T>
bool_t ElementAnimationState<T>::isPingPongForward() const
{
    // Only 0 counts as forward: setPingPongForward(0) stores -1, and this then gives 0.
    return m_pingPongDirection == 0 ? 1 : 0;
}

template <typename T>
void ElementAnimationState<T>::setPingPongForward(bool_t p_forward)
{
    m_pingPongDirection = p_forward ? 0 : -1;
}

template <typename T>
bool_t ElementAnimationState<T>::readSerialized(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    // The read restores only the name. A later selectAnimationAction() sets the time back to 0, so
    // a caller that wants to keep the time read below must save it and set it again.
    releaseSelectedAction();
    // Handed to each read but not examined: the result rests on the return values alone, so an
    // absent field is no failure by itself.
    bool_t exists = 0;
    IAnimation<T>* animation = nullptr;
    const bool_t read = p_deserializer->readSingleObject<IAnimation<T>>(vek_getElementAnimationField(), exists,
                                                                         &animation, s_noDefaultClass);
    // A half-read animation stays too; clearing the element releases it.
    if (animation != nullptr) {
        // The reader's reference is taken over as it is, and the one on the animation held so far
        // is given up first.
        if (m_animation != nullptr) {
            m_animation->release();
        }
        m_animation = animation;
    }
    if (!read) {
        return 0;
    }
    // The reads fill bytes while the members are 32 bits wide, so the values pass through these
    // locals. An absent field leaves the 0 set here.
    uint8_t status = 0;
    uint8_t cycle = 0;
    // The first failing read ends the chain. What was read before it stays in the members, so
    // after a result of 0 the state can be partly new.
    if (!p_deserializer->readSingleStringVariable(vek_getElementSelectedAnimationActionField(), exists,
                                                  m_selectedAnimationAction, nullptr) ||
        !p_deserializer->readSingleDoubleVariable(vek_getElementAnimationTimeField(), exists, m_animationTime,
                                                  nullptr) ||
        !p_deserializer->readSingleUInt8Variable(vek_getElementAnimationStatusField(), exists, status,
                                                 vek_convertAnimationStatusEnum)) {
        return 0;
    }
    // Assigned only once the status read has succeeded; a failure above leaves the old status.
    m_animationStatus = status;
    if (!p_deserializer->readSingleUInt8Variable(vek_getElementAnimationCycleField(), exists, cycle,
                                                 vek_convertAnimationCycleEnum)) {
        return 0;
    }
    m_animationCycle = cycle;
    return p_deserializer->readSingleBooleanVariable(vek_getElementPlayBackwardsField(), exists, m_playBackwards,
                                                     nullptr);
}

template <typename T>
bool_t ElementAnimationState<T>::writeSerialized(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                                                 bool_t& p_hasObjectMembers)
{
    // Only the low byte of the two enumerations is stored.
    uint8_t status = static_cast<uint8_t>(m_animationStatus);
    // A value above 255 would lose its upper bits: 257 would be written as 1.
    uint8_t cycle = static_cast<uint8_t>(m_animationCycle);
    if (p_header) {
        // Set before any call because the animation field is declared even when the pointer is
        // null.
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<IAnimation<T>>(vek_getElementAnimationField(), m_animation,
                                                                    p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleStringVariable(vek_getElementSelectedAnimationActionField(),
                                                             m_selectedAnimationAction, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleDoubleVariable(vek_getElementAnimationTimeField(), m_animationTime,
                                                             p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt8Variable(vek_getElementAnimationStatusField(), status,
                                                            p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt8Variable(vek_getElementAnimationCycleField(), cycle,
                                                            p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(vek_getElementPlayBackwardsField(), m_playBackwards,
                                                              p_hasObjectMembers);
    }
    // The animation goes first, as readSerialized() expects it before the five plain fields.
    if (!p_attributePass &&
        !p_serializer->writeSingleObject<IAnimation<T>>(vek_getElementAnimationField(), m_animation)) {
        return 0;
    }
    // Reports success without writing, so the element carries on; the fields follow in the later
    // call, when p_attributePass is 0.
    if (p_attributePass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    // The order has to match readSerialized() and the declaring pass above. A new field must be
    // added at the same place in all three.
    return p_serializer->writeSingleStringVariable(vek_getElementSelectedAnimationActionField(),
                                                   m_selectedAnimationAction, VEK_ELEMENT_ANIMATION_NOT_ATTRIBUTE,
                                                   nullptr) &&
           p_serializer->writeSingleDoubleVariable(vek_getElementAnimationTimeField(), m_animationTime,
                                                   VEK_ELEMENT_ANIMATION_NOT_ATTRIBUTE, nullptr) &&
           p_serializer->writeSingleUInt8Variable(vek_getElementAnimationStatusField(), status, 0,
                                                  VEK_ELEMENT_ANIMATION_NOT_ATTRIBUTE,
                                                  vek_convertAnimationStatusEnum) &&
           p_serializer->writeSingleUInt8Variable(vek_getElementAnimationCycleField(), cycle, 0,
                                                  VEK_ELEMENT_ANIMATION_NOT_ATTRIBUTE, vek_convertAnimationCycleEnum) &&
           p_serializer->writeSingleBooleanVariable(vek_getElementPlayBackwardsField(), m_playBackwards,
                                                    VEK_ELEMENT_ANIMATION_NOT_ATTRIBUTE, nullptr);
}

template <typename T>
void ElementAnimationState<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    // The selected action is not walked separately; only the animation is asked.
    if (m_animation != nullptr) {
        m_animation->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
void ElementAnimationState<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    if (m_animation != nullptr) {
        m_animation->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// The member bodies exist only in this source file and the header declares these two as extern, so
// another T would fail to link without a line here.
template class ElementAnimationState<float>;
template class ElementAnimationState<double>;

}  // namespace vek

namespace {

// Any index, for the lookups of the node names.
constexpr uint32_t c_elementAnimationAnyIndex = 0xFFFFFFFEu;

// Binds each node of p_action to the 3D element of p_root's subtree that it
// names, or clears its target.
template <typename T>
void vek_bindCopiedAnimationNodes(vek::IAnimationAction<T>* p_action, vek::IElement* p_root)
{
    if (p_action->getNodes() == nullptr) {
        return;
    }
    vek::IArrayOfObjects* nodes = p_action->getMutableNodes(0);
    const uint64_t count = nodes->getSize();
    for (uint64_t index = 0; index < count; ++index) {
        vek::IObject* object = nodes->get(static_cast<uint32_t>(index));
        // Null entries and objects that are not nodes of this T are passed over and left
        // unchanged.
        vek::IAnimationNode<T>* node = object != nullptr ? dynamic_cast<vek::IAnimationNode<T>*>(object) : nullptr;
        if (node == nullptr) {
            continue;
        }
        vek::IElement* target = p_root->findByNameAndIndex(node->getNodeName(), c_elementAnimationAnyIndex, 1);
        if (target != nullptr && target->findClassGUID(vek::IElement3D<T>::getClassGUIDStatic())) {
            // The reference gets both the object and its GUID, so the two agree from the start.
            node->getMutableNodeRef().setObject(target, target->getGUID());
        } else {
            // Clearing keeps the clone from holding on to a target carried over from the source's
            // tree.
            node->getMutableNodeRef().clear();
        }
    }
}

}  // namespace

template <typename T>
bool_t vek_copyAnimationFromElement3D(vek::IElement3D<T>* p_element, const vek::IElement3D<T>* p_source)
{
    // A null destination is a caller's error and is asserted, while a null source is an ordinary
    // failure reported by the result.
    VEK_ASSERT(p_element != NULL);
    if (p_source == nullptr) {
        return 0;
    }
    // Read only: the interface's accessors are not const.
    vek::IElement3D<T>* source = const_cast<vek::IElement3D<T>*>(p_source);
    vek::IAnimation<T>* sourceAnimation = source->getAnimation();
    if (sourceAnimation == nullptr || sourceAnimation->getActions() == nullptr) {
        return 1;
    }
    // An element embedded in a larger object passes the actions on to that object. If the
    // outermost object is no 3D element of this T, p_element itself receives them.
    vek::IObject* top = p_element->getTopLevelInterface();
    vek::IElement3D<T>* destination = top != nullptr ? dynamic_cast<vek::IElement3D<T>*>(top) : nullptr;
    if (destination == nullptr) {
        destination = p_element;
    }
    vek::IAnimation<T>* dstAnimation = destination->getAnimation();
    if (dstAnimation == nullptr) {
        dstAnimation = vek_createObject<vek::IAnimation<T>>();
        VEK_ASSERT(dstAnimation != NULL);
        destination->setAnimation(dstAnimation);
        // The destination has its own reference by now, so the one from the creation goes; the
        // pointer stays usable through the destination's.
        dstAnimation->release();
    }
    // When both share one map, no insertion succeeds (every name is there),
    // so the walk is not disturbed.
    const vek::IHashMapOfObjects<vek::String>* sourceActions = sourceAnimation->getActions();
    for (typename vek::IHashMapOfObjects<vek::String>::const_iterator it = sourceActions->begin();
         it != sourceActions->end(); ++it) {
        vek::IObject* object = it->m_second;
        if (object == nullptr || !vek_isObjectOfInterface<vek::IAnimationAction<T>>(object)) {
            VEK_LOG_WARN("The entry %s of the source animation's actions is %s, not an animation action: skipped",
                         it->m_first.getData(), object == nullptr ? "null" : object->getClassName().getData());
            continue;
        }
        // A clone is needed because binding rewrites the node targets, which would otherwise
        // change the source's own action.
        vek::IObject* cloned = object->clone();
        vek::IAnimationAction<T>* clone =
            cloned != nullptr ? dynamic_cast<vek::IAnimationAction<T>*>(cloned) : nullptr;
        if (clone == nullptr) {
            // As in copy(), a clone of an unexpected class is still owned here and must be
            // released.
            if (cloned != nullptr) {
                cloned->release();
            }
            VEK_LOG_WARN("The action %s cannot be cloned: skipped", it->m_first.getData());
            continue;
        }
        // Done before the insertion, so the destination's map never holds an action whose nodes
        // have yet to be bound.
        vek_bindCopiedAnimationNodes<T>(clone, destination);
        // Durations add up: a destination of 2.0 that receives clones of 1.5 and 0.5 ends at 4.0.
        dstAnimation->setDuration(dstAnimation->getDuration() + clone->getDuration());
        // An action of the same name stays; the clone then goes.
        dstAnimation->getMutableActions(0)->pushBack(clone->getName(), clone, nullptr);
        clone->release();
    }
    // Skipped entries only leave warnings; the result stays 1 even if every one was skipped.
    return 1;
}

// Matches the extern declarations in the header: the body is compiled here alone, for these two
// types.
template bool_t vek_copyAnimationFromElement3D<float>(vek::IElement3D<float>*, const vek::IElement3D<float>*);
template bool_t vek_copyAnimationFromElement3D<double>(vek::IElement3D<double>*, const vek::IElement3D<double>*);
