#include "vek_project/elements2d/vek_client_area_element_2d.h"

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_transform_fields.h"
#include "vek_common/typeinfo/vek_name_index_map.h"

namespace vek {

// The private part: the sizes the compositor writes.
template <typename T>
class ClientAreaElement2DPrivatePart final
    : public SerializableClassPart<ClientAreaElement2D<T>, ClientAreaElement2DReserved<T>> {
public:
    using SerializableClassPart<ClientAreaElement2D<T>, ClientAreaElement2DReserved<T>>::SerializableClassPart;

    VEK_CLIENT_AREA_ELEMENT_2D_RESERVED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(ClientAreaElement2DPrivatePart, RectSize<T>, ContainerSizeOnScreen,
                                           this->m_object->m_containerSizeOnScreen)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(ClientAreaElement2DPrivatePart, RectSize<T>, MaxUnderContainerSize,
                                           this->m_object->m_maxUnderContainerSize)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(ClientAreaElement2DPrivatePart, RectSize<T>, MaxOverContainerSize,
                                           this->m_object->m_maxOverContainerSize)

VEK_DEFINE_ELEMENT_2D_KIND(ClientAreaElement2D, RectElement2D, CLIENT_AREA_ELEMENT_2D, ClientAreaElement2DPrivatePart)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(ClientAreaElement2D, Vector2<T>, OffsetPosition, m_offsetPosition)

template <typename T>
void ClientAreaElement2D<T>::init_Backwards()
{
}

template <typename T>
void ClientAreaElement2D<T>::release_Backwards()
{
    m_offsetPosition = Vector2<T>(0, 0);
    m_containerSizeOnScreen.release_This();
    m_maxUnderContainerSize.release_This();
    m_maxOverContainerSize.release_This();
}

// The rect element's part (its crop rectangle included), then the offset and
// the sizes.
template <typename T>
void ClientAreaElement2D<T>::copy_Backwards(const ClientAreaElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    RectElement2D<T>::copy_Backwards(p_src);
    m_offsetPosition = p_src->m_offsetPosition;
    m_containerSizeOnScreen = p_src->m_containerSizeOnScreen;
    m_maxUnderContainerSize = p_src->m_maxUnderContainerSize;
    m_maxOverContainerSize = p_src->m_maxOverContainerSize;
}

// Only the 2D element's fields: neither the rect element's crop rectangle
// nor this level's members are stored.
template <typename T>
bool_t ClientAreaElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return Element2D<T>::readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t ClientAreaElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                         bool_t p_header, bool_t& p_hasObjectMembers)
{
    return Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0);
}

// "offsetPosition" and the three sizes, whole or by a member of theirs;
// every other head is the rect element's, the attribute heads included.
template <typename T>
VariableReference* ClientAreaElement2D<T>::getVariableReferenceByPath(const String& p_path)
{
    static const char* const s_names[4] = {"offsetPosition", "containerSizeOnScreen", "maxUnderContainerSize",
                                           "maxOverContainerSize"};
    static const HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
    String head;
    String rest;
    p_path.splitAtFirstDot(head, rest);
    const HashMap<String, uint32_t>::const_iterator found = s_map->find(head);
    if (found == s_map->end()) {
        return RectElement2D<T>::getVariableReferenceByPath(p_path);
    }
    RectSize<T>* sizes[3] = {&m_containerSizeOnScreen, &m_maxUnderContainerSize, &m_maxOverContainerSize};
    if (found->m_second == 0) {
        return vek_getTransformFieldReference(m_offsetPosition, rest);
    }
    return vek_getTransformFieldReference(*sizes[found->m_second - 1], rest);
}

template <typename T>
bool_t ClientAreaElement2D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return RectElement2D<T>::setVariableValueByPath(p_path, p_value);
}

template class ClientAreaElement2D<float>;
template class ClientAreaElement2D<double>;

}  // namespace vek
