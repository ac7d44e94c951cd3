/*
 * Implements the 2D scene for float and double on top of Scene: setting up, releasing, copying,
 * storing and walking the GUIDs of a space, a stage list and a gravity force. Copying, reading,
 * writing and the GUID walks run the base's step first and then the scene's own members, space
 * before stages. Both objects stay null until a mutable getter creates them or a read or copy
 * supplies them. The private part gives the engines direct access to the scene's unfolded data,
 * whose records hold references that must be cleared separately from the space.
 */
#include "vek_project/scenes/vek_scene_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_project/scenes/vek_scene_members.h"

namespace vek {

namespace {

// Serves both as the stored field name and as the name of a newly created space, so changing the
// text changes both.
const String& spaceField()
{
    static const String s_name("space");
    return s_name;
}

const String& stagesField()
{
    static const String s_name("stages");
    return s_name;
}

const String& gravityForceField()
{
    static const String s_name("gravityForce");
    return s_name;
}

}  // namespace

// The owner the private part's steps run on.
template <typename T>
class Scene2DPartOwner : public IScene2DReserved<T> {
public:
    Scene2D<T>* m_object = nullptr;
};

// The scene's private part: its steps on the owner, and the owner's
// unfolded data for the 2D engines.
template <typename T>
class Scene2DReserved final : public SerializableClassPart<Scene2D<T>, Scene2DPartOwner<T>> {
public:
    // Adds no reference for the owner. The scene keeps its part in m_reservedScene2D, so a counted
    // pointer back would form a cycle.
    explicit Scene2DReserved(Scene2D<T>* p_object)
    {
        // The this-> is needed because m_object comes from a base class that depends on T, where
        // plain name lookup does not search.
        this->m_object = p_object;
        VEK_ASSERT(this->m_object != NULL);
    }

    const UnfoldedScene2DData<T>& getUnfoldedData() const override { return this->m_object->m_unfoldedData; }
    // Hands out the scene's own data, not a copy: changes take effect in the scene at once, and
    // the reference is good only while the scene lives.
    UnfoldedScene2DData<T>& getMutableUnfoldedData() override { return this->m_object->m_unfoldedData; }
    void clearUnfoldedData() override { this->m_object->clearUnfoldedData(); }
};

VEK_DEFINE_SCENE_KIND(Scene2D, Scene, IScene2D, Scene2DReserved, IScene2DReserved, getScene2DReserved,
                      VEK_SCENE_2D_CLASS_GUID)

template <typename T>
void Scene2D<T>::init_Backwards()
{
    // Overwrites the pointers without releasing them, so this fits only a scene that holds nothing
    // yet; on a live one the references would be lost.
    m_space = nullptr;
    m_stages = nullptr;
    m_gravityForce = 0.0;
}

template <typename T>
void Scene2D<T>::release_Backwards()
{
    releaseSpace();
    releaseStages();
    // Needed besides releaseSpace, because the unfolded records hold their own references and
    // would keep elements alive after the space is let go.
    clearUnfoldedData();
}

template <typename T>
void Scene2D<T>::clearUnfoldedData()
{
    vek_clearUnfoldedSceneData(m_unfoldedData);
}

template <typename T>
void Scene2D<T>::copy_Backwards(const Scene2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Scene::copy_Backwards(p_src);
    // For a self-copy m_space would be both source and target of the clone, so the scene's own
    // members are left alone. The base step above has already run and meets the self case too.
    if (p_src == this) {
        return;
    }
    vek_cloneObjectMember<IElement2D<T>>(m_space, p_src->m_space);
    vek_cloneObjectMember<IListOfObjects>(m_stages, p_src->m_stages);
    m_gravityForce = p_src->m_gravityForce;
}

// The first failing read ends it; what was read before keeps its new value.
template <typename T>
bool_t Scene2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    // Filled by the gravity read but not looked at; only the return value decides success.
    bool_t exists = 0;
    // Base, space, stages, gravity: the same order in which writeSerialized_Backwards declares and
    // writes them.
    return Scene::readSerialized_Backwards(p_deserializer) &&
           vek_readObjectMember<IElement2D<T>>(p_deserializer, spaceField(), m_space, s_noDefaultClass) &&
           vek_readObjectMember<IListOfObjects>(p_deserializer, stagesField(), m_stages, s_noDefaultClass) &&
           p_deserializer->readSingleDoubleVariable(gravityForceField(), exists, m_gravityForce, nullptr);
}

template <typename T>
bool_t Scene2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues, bool_t p_header,
                                             bool_t& p_hasObjectMembers)
{
    if (!Scene::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // Tested before p_simpleValues, so a header run declares all three fields whatever that flag
    // says.
    if (p_header) {
        return vek_writeObjectMember<IElement2D<T>>(p_serializer, spaceField(), m_space, 1,
                                                    p_hasObjectMembers) &&
               vek_writeObjectMember<IListOfObjects>(p_serializer, stagesField(), m_stages, 1,
                                                     p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleDoubleVariable(gravityForceField(), m_gravityForce,
                                                             p_hasObjectMembers);
    }
    // The two objects are written only with p_simpleValues off, in text and binary encodings
    // alike; the gravity follows its own rule below.
    if (!p_simpleValues &&
        (!vek_writeObjectMember<IElement2D<T>>(p_serializer, spaceField(), m_space, 0, p_hasObjectMembers) ||
         !vek_writeObjectMember<IListOfObjects>(p_serializer, stagesField(), m_stages, 0,
                                                p_hasObjectMembers))) {
        return 0;
    }
    // The gravity is an element: a text encoding writes it in its second run.
    if (p_simpleValues && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleDoubleVariable(gravityForceField(), m_gravityForce, 0, nullptr);
}

template <typename T>
void Scene2D<T>::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    Scene::collectResourceGUIDReferences(p_recursive, p_references);
    // The walks test the pointers directly instead of calling the mutable getters, so walking a
    // scene without a space does not create one.
    if (m_space != nullptr) {
        m_space->collectResourceGUIDReferences(p_recursive, p_references);
    }
    if (m_stages != nullptr) {
        m_stages->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

template <typename T>
void Scene2D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    // p_recursive is only passed on, not tested: the space and the stages are visited even when it
    // is off.
    Scene::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_space != nullptr) {
        m_space->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
    if (m_stages != nullptr) {
        m_stages->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
void Scene2D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    // The same writable map goes to the base, the space and the stages in turn, so an entry added
    // by one is there for the next.
    Scene::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_space != nullptr) {
        m_space->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
    if (m_stages != nullptr) {
        m_stages->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
const IElement2D<T>* Scene2D<T>::getSpace()
{
    // May be null, since this getter creates nothing; no reference is added for the caller.
    return m_space;
}

template <typename T>
IElement2D<T>* Scene2D<T>::getMutableSpace(bool_t p_addRef)
{
    if (m_space == nullptr) {
        m_space = vek_createObject<IElement2D<T>>();
        VEK_ASSERT(m_space != NULL);
        // Only a space created here gets this name; one that was read or copied is not renamed.
        m_space->setName(spaceField());
    }
    return vek_handOutMember(m_space, p_addRef);
}

// The unfolded data stays: its records hold references of their own.
template <typename T>
void Scene2D<T>::releaseSpace()
{
    vek_releaseMember(m_space);
}

template <typename T>
const IListOfObjects* Scene2D<T>::getStages()
{
    return m_stages;
}

template <typename T>
IListOfObjects* Scene2D<T>::getMutableStages(bool_t p_addRef)
{
    // Created on first request like the space, and the new object's reference becomes the scene's;
    // the list is given no name.
    if (m_stages == nullptr) {
        m_stages = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_stages != NULL);
    }
    return vek_handOutMember(m_stages, p_addRef);
}

template <typename T>
void Scene2D<T>::releaseStages()
{
    vek_releaseMember(m_stages);
}

template <typename T>
double Scene2D<T>::getGravityForce()
{
    return m_gravityForce;
}

template <typename T>
void Scene2D<T>::setGravityForce(double p_force)
{
    // Kept as a double for both values of T, so Scene2D<float> does not narrow it. No value is
    // refused, negative ones included.
    m_gravityForce = p_force;
}

// The member bodies are visible only in this source file, so float and double are the types that
// other code can link against.
template class Scene2D<float>;
template class Scene2D<double>;

}  // namespace vek
