/*
 * Adds a run-time counter to Template that tells users of the content when it was replaced.
 * Replacing goes through setContent, which lets Template store the new element and then advances
 * the counter. Reading, writing and copying hand over to Template and leave the counter out.
 */
#include "vek_project/templates/vek_template_3d.h"

#include "vek_common/elements/vek_i_element.h"

namespace vek {

// The 3D level's private part: its steps on the owner.
template <typename T>
class Template3DPrivatePart final : public SerializableClassPart<Template3D<T>, Template3DReserved<T>> {
public:
    using SerializableClassPart<Template3D<T>, Template3DReserved<T>>::SerializableClassPart;
};

VEK_DEFINE_TEMPLATE_LEVEL(Template3D, ITemplate3D, Template3DPrivatePart, Template3DReserved, getTemplate3DReserved,
                          VEK_TEMPLATE_3D_CLASS_GUID)

template <typename T>
void Template3D<T>::init_Backwards()
{
    m_contentVersion = 1;
}

template <typename T>
void Template3D<T>::release_Backwards()
{
}

// The version is not copied: after the copy operation it is 1.
template <typename T>
void Template3D<T>::copy_Backwards(const Template3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Template::copy_Backwards(p_src);
}

template <typename T>
bool_t Template3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return Template::readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t Template3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    return Template::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

template <typename T>
uint64_t Template3D<T>::getContentVersion()
{
    return m_contentVersion;
}

// Also callable by itself, to announce a change of the content that did not go through setContent.
template <typename T>
void Template3D<T>::increaseContentVersion()
{
    ++m_contentVersion;
    setChanged(1);
}

template <typename T>
void Template3D<T>::setContent(IElement* p_content)
{
    // Setting the element already held is not a replacement. From version 1 with no content,
    // setting A gives 2, setting A again stays at 2, and setting null gives 3.
    if (p_content == getContent(0)) {
        return;
    }
    Template::setContent(p_content);
    // Comes after the store, so the new content is in place when the version moves.
    increaseContentVersion();
}

template class Template3D<float>;
template class Template3D<double>;

}  // namespace vek
