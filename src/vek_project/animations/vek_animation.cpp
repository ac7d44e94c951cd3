/*
 * Implements an animation that holds its actions in a map by name but stores them as a plain list.
 * Writing copies the map's values into a temporary list; reading takes the whole list and rebuilds
 * the map from each action's own name. The map is reference counted, made on first mutable access
 * and dropped through releaseActions. The steps ending in _Backwards deal with this class's own
 * fields, and those for copying, reading and writing call the WObject step first. Reading and
 * copying expect an animation that holds no map yet.
 */
#include "vek_project/animations/vek_animation.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

namespace vek {

namespace {

// The names under which the fields are stored; a changed string no longer matches data written
// before. m_listClass is no field name but the class name passed along when the list is read.
struct AnimationFieldKeys {
    String m_duration{"duration"};
    String m_actions{"actions"};
    String m_listClass{"ListOfObjects"};
};

// Built on the first call and shared by the float and double versions. As a local static it does
// not depend on the order in which global objects are set up.
const AnimationFieldKeys& animationFieldKeys()
{
    static const AnimationFieldKeys s_keys;
    return s_keys;
}

// A new list (count 0) of the map's values in its order, or null without a
// map.
IListOfObjects* vek_listAnimationActions(IHashMapOfObjects<String>* p_actions)
{
    // Null is kept apart from an empty list, so an animation without a map is written as a null
    // object.
    if (p_actions == nullptr) {
        return nullptr;
    }
    // The caller owns this list and has to release it.
    IListOfObjects* tempList = vek_createObject<IListOfObjects>();
    VEK_ASSERT(tempList != NULL);
    for (IHashMapOfObjects<String>::iterator it = p_actions->begin(); it != p_actions->end(); ++it) {
        tempList->pushBack(it->m_second);
    }
    return tempList;
}

}  // namespace

// The private part: the animation's steps.
template <typename T>
class AnimationPrivatePart final : public SerializableClassPart<Animation<T>, AnimationReserved<T>> {
public:
    using SerializableClassPart<Animation<T>, AnimationReserved<T>>::SerializableClassPart;
};

// The part is created with a pointer to this object, and init_Backwards then sets the duration and
// the map pointer, which the initializer list leaves without a value.
template <typename T>
Animation<T>::Animation() : WObject(), m_reservedAnimation(nullptr)
{
    WObject::initObjectInterface();
    m_reservedAnimation = new AnimationPrivatePart<T>(this);
    init_Backwards();
}

// The map goes while the private part still exists; the part is destroyed last.
template <typename T>
Animation<T>::~Animation()
{
    release_Backwards();
    m_reservedAnimation->destroy();
}

template <typename T>
AnimationReserved<T>* Animation<T>::getAnimationReserved()
{
    return m_reservedAnimation;
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(Animation, WObject, IAnimation, VEK_ANIMATION_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(Animation)
VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(Animation, WObject)
VEK_DEFINE_NUMBER_CLASS_SERIALIZED(Animation)

template <typename T>
void Animation<T>::init_Backwards()
{
    // Both fields are simply overwritten. A map still held at this point would lose its reference,
    // so releaseActions has to come first.
    m_duration = 0.0;
    m_actions = nullptr;
}

// Drops the map alone; the duration keeps its value until init_Backwards sets it to 0.
template <typename T>
void Animation<T>::release_Backwards()
{
    releaseActions();
}

// m_actions must be null on entry: a clone would overwrite the pointer without a release, and a
// source without a map leaves the field as it is.
template <typename T>
void Animation<T>::copy_Backwards(const Animation* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_duration = p_src->m_duration;
    if (p_src->m_actions != nullptr) {
        IObject* clone = p_src->m_actions->clone();
        // clone() returns a plain IObject. If it is not a map of the expected kind, its reference
        // has no owner and is released below; the animation then ends up without actions, and the
        // caller is not told.
        m_actions = clone != nullptr ? dynamic_cast<IHashMapOfObjects<String>*>(clone) : nullptr;
        if (m_actions == nullptr && clone != nullptr) {
            clone->release();
        }
    }
}

// Stays with the base: unlike the two GUID walks below, it does not visit the action map.
template <typename T>
void Animation<T>::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    WObject::collectResourceGUIDReferences(p_recursive, p_references);
}

// A missing map is skipped, not created.
template <typename T>
void Animation<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_actions != nullptr) {
        m_actions->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
void Animation<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_actions != nullptr) {
        m_actions->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

// Adds no handling for the duration or the actions; the path goes to the base as it is.
template <typename T>
VariableReference* Animation<T>::getVariableReferenceByPath(const String& p_path)
{
    return WObject::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t Animation<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return WObject::setVariableValueByPath(p_path, p_value);
}

template <typename T>
double Animation<T>::getDuration()
{
    return m_duration;
}

template <typename T>
void Animation<T>::setDuration(double p_duration)
{
    m_duration = p_duration;
}

// May return null, since reading does not create the map. No reference is added, so the caller
// must not release the result.
template <typename T>
const IHashMapOfObjects<String>* Animation<T>::getActions()
{
    return m_actions;
}

// With p_addRef set the caller gets a reference of its own and must release it. Otherwise the
// pointer is borrowed and lasts as long as the animation holds the map.
template <typename T>
IHashMapOfObjects<String>* Animation<T>::getMutableActions(bool_t p_addRef)
{
    if (m_actions == nullptr) {
        m_actions = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_actions != NULL);
    }
    if (p_addRef) {
        m_actions->addRef();
    }
    return m_actions;
}

// A null source leaves the map empty.
template <typename T>
void Animation<T>::setActionsItems(const IHashMapOfObjects<String>* p_source, bool_t p_deep)
{
    // The map object stays and its contents are replaced, so pointers handed out earlier remain
    // valid. Even a null source creates the map if there was none.
    IHashMapOfObjects<String>* actions = getMutableActions(0);
    if (p_source == nullptr) {
        actions->clear();
        return;
    }
    actions->copy(p_source, p_deep);
}

// The field is cleared before the release, so code run by the release cannot reach the old map
// through it. A second call does nothing.
template <typename T>
void Animation<T>::releaseActions()
{
    if (m_actions != nullptr) {
        IHashMapOfObjects<String>* actions = m_actions;
        m_actions = nullptr;
        actions->release();
    }
}

// Expects a cleared animation. The list is read whole first; each action
// then goes in under its name (the first of equal names stays).
template <typename T>
bool_t Animation<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The exists answers are not looked at; success depends on the return values alone.
    const AnimationFieldKeys& keys = animationFieldKeys();
    bool_t exists = 0;
    if (!WObject::readSerialized_This(p_deserializer) ||
        !p_deserializer->readSingleDoubleVariable(keys.m_duration, exists, m_duration, nullptr)) {
        return 0;
    }
    IListOfObjects* list = nullptr;
    // A failed read may still have handed out a list, hence the release in the failure branch.
    if (!p_deserializer->readSingleObject<IListOfObjects>(keys.m_actions, exists, &list, keys.m_listClass)) {
        if (list != nullptr) {
            list->release();
        }
        return 0;
    }
    // A null list is a success and leaves m_actions null, the state from which the writer produces
    // it. An empty list goes on and makes an empty map.
    if (list == nullptr) {
        return 1;
    }
    IHashMapOfObjects<String>* actions = getMutableActions(0);
    for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
        IObject* entry = *it;
        if (entry == nullptr) {
            continue;
        }
        // The cast also checks T. The float and double actions share one class GUID, so comparing
        // GUIDs could not keep a double action out of a float animation.
        IAnimationAction<T>* action = dynamic_cast<IAnimationAction<T>*>(entry);
        if (action == nullptr) {
            VEK_LOG_WARN("An entry of %s is a %s, not an action of this animation: dropped", keys.m_actions.getData(),
                         entry->getClassName().getData());
            continue;
        }
        // Map keys are not stored. An action held under "run" whose own name is "walk" comes back
        // under "walk".
        actions->pushBack(action->getName(), action, nullptr);
    }
    list->release();
    return 1;
}

// The header pass describes both fields and binary writes both in one call. The text encodings
// need two calls: the first pass writes the duration, the second the actions.
template <typename T>
bool_t Animation<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                              bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const AnimationFieldKeys& keys = animationFieldKeys();
    const bool_t binary = p_serializer->isBinaryFormat();
    if (p_header) {
        if (!p_serializer->writeHeaderSingleDoubleVariable(keys.m_duration, m_duration, p_hasObjectMembers)) {
            return 0;
        }
    } else if (binary || p_firstPass) {
        if (!p_serializer->writeSingleDoubleVariable(keys.m_duration, m_duration, !binary, nullptr)) {
            return 0;
        }
    }
    // Leaves before the temporary list is built, so there is nothing to release on this path.
    if (!p_header && !binary && p_firstPass) {
        return 1;
    }
    IListOfObjects* tempList = vek_listAnimationActions(m_actions);
    bool_t written = 0;
    if (p_header) {
        // Set even when there are no actions, because the field is written as a null object all
        // the same.
        p_hasObjectMembers = 1;
        written = p_serializer->writeHeaderSingleObject<IListOfObjects>(keys.m_actions, tempList, p_hasObjectMembers);
    } else {
        written = p_serializer->writeSingleObject<IListOfObjects>(keys.m_actions, tempList);
    }
    // The outcome waits in written so that the list is released after a failure too.
    if (tempList != nullptr) {
        tempList->release();
    }
    return written;
}

// The member templates are defined in this source and the header declares these two instantiations
// extern. Another T would need its own line here.
template class Animation<float>;
template class Animation<double>;

}  // namespace vek
