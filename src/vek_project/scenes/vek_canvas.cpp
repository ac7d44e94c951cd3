/*
 * Keeps one tree of 2D elements alive through a counted reference to its root, and adds that tree
 * to what a scene copies, stores and walks for GUIDs. In those operations the Scene step runs
 * first and the root follows. The root arrives by a copy or a read, or is made by getMutableRoot
 * on first request. The drawing list is separate state that the engines reach through the private
 * part; release empties it by the same route.
 */
#include "vek_project/scenes/vek_canvas.h"

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_project/scenes/vek_scene_members.h"

namespace vek {

namespace {

// Reader and writer both take the key from here, so the two cannot drift apart.
const String& canvasRootField()
{
    static const String s_field("root");
    return s_field;
}

}  // namespace

// The private part: the composition record the engines reach.
template <typename T>
class CanvasPrivatePart final : public SerializableClassPart<Canvas<T>, CanvasReserved<T>> {
public:
    using SerializableClassPart<Canvas<T>, CanvasReserved<T>>::SerializableClassPart;

    const UnfoldedCanvasData<T>& getUnfoldedData() const override { return this->m_object->m_unfoldedData; }
    UnfoldedCanvasData<T>& getMutableUnfoldedData() override { return this->m_object->m_unfoldedData; }

    // The storage is freed, not kept for the next update.
    void clearUnfoldedData() override { vek_clearUnfoldedSceneData(this->m_object->m_unfoldedData); }
};

VEK_DEFINE_SCENE_KIND(Canvas, Scene, ICanvas, CanvasPrivatePart, ICanvasReserved, getCanvasReserved,
                      VEK_CANVAS_CLASS_GUID)

// The scene's walks, then the root's with the same arguments.
template <typename T>
void Canvas<T>::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    Scene::collectResourceGUIDReferences(p_recursive, p_references);
    // A canvas without a root is valid and adds nothing beyond the scene's own references.
    if (m_root != nullptr) {
        m_root->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

template <typename T>
void Canvas<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Scene::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_root != nullptr) {
        m_root->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
void Canvas<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    // Scene and root share one map, so an entry added during the first walk is there for the
    // second.
    Scene::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_root != nullptr) {
        m_root->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
void Canvas<T>::init_Backwards()
{
    // The class gives the pointer no initial value, and release_Backwards and getMutableRoot both
    // test it for null.
    m_root = nullptr;
}

template <typename T>
void Canvas<T>::release_Backwards()
{
    if (m_root != nullptr) {
        // This drops the canvas's reference alone; a caller that took its own through
        // getMutableRoot keeps the element alive.
        m_root->release();
        // Without this a second release would drop a reference the canvas no longer holds.
        m_root = nullptr;
    }
    m_reservedCanvas->clearUnfoldedData();
}

// The drawing list is not copied.
template <typename T>
void Canvas<T>::copy_Backwards(const Canvas* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Scene::copy_Backwards(p_src);
    vek_cloneObjectMember<IElement2D<T>>(m_root, p_src->m_root);
}

template <typename T>
bool_t Canvas<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    static const String s_noDefaultClass;
    // If the scene's fields fail to read, the root is not attempted and m_root stays as it was.
    return Scene::readSerialized_Backwards(p_deserializer) &&
           vek_readObjectMember<IElement2D<T>>(p_deserializer, canvasRootField(), m_root, s_noDefaultClass);
}

// "root" in the header pass and in the value pass, not in the first pass of
// a text encoding.
template <typename T>
bool_t Canvas<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues, bool_t p_header,
                                            bool_t& p_hasObjectMembers)
{
    if (!Scene::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // Simple values without the header flag is the one case that stops here; with both flags set,
    // "root" is still announced in the header.
    if (p_simpleValues && !p_header) {
        return 1;
    }
    return vek_writeObjectMember<IElement2D<T>>(p_serializer, canvasRootField(), m_root, p_header,
                                                p_hasObjectMembers);
}

template <typename T>
const IElement2D<T>* Canvas<T>::getRoot()
{
    return m_root;
}

template <typename T>
IElement2D<T>* Canvas<T>::getMutableRoot(bool_t p_addRef)
{
    if (m_root == nullptr) {
        // The reference that comes with creation becomes the canvas's own, hence no addRef here.
        m_root = vek_createObject<IElement2D<T>>();
        VEK_ASSERT(m_root != NULL);
        static const String s_rootName("root");
        // Only a root made here is given this name; one that was read or cloned is not renamed.
        m_root->setName(s_rootName);
    }
    // With p_addRef the caller must release the pointer later; without it the pointer is good only
    // while the canvas holds this root.
    if (p_addRef) {
        m_root->addRef();
    }
    return m_root;
}

template class Canvas<float>;
template class Canvas<double>;

}  // namespace vek
