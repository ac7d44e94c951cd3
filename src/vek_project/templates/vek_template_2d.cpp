/*
 * Stores, copies and serializes one extra value, a suggested item boundary, on top of what
 * Template already handles. Copying, reading and writing run the Template step first and then deal
 * with the boundary, so the stored order is the template's fields followed by this one. Reading
 * and writing share one field name. The member definitions live here and are instantiated at the
 * end for the two supported number types.
 */
#include "vek_project/templates/vek_template_2d.h"

namespace vek {

namespace {

// The string is built on the first call and then reused, so it does not depend on the start-up
// order of other files.
const String& template2DSuggestedItemBoundaryField()
{
    static const String s_name("suggestedItemBoundary");
    return s_name;
}

}  // namespace

// The 2D level's private part: its steps on the owner.
template <typename T>
class Template2DPrivatePart final : public SerializableClassPart<Template2D<T>, Template2DReserved<T>> {
public:
    using SerializableClassPart<Template2D<T>, Template2DReserved<T>>::SerializableClassPart;
};

VEK_DEFINE_TEMPLATE_LEVEL(Template2D, ITemplate2D, Template2DPrivatePart, Template2DReserved, getTemplate2DReserved,
                          VEK_TEMPLATE_2D_CLASS_GUID)

template <typename T>
void Template2D<T>::init_Backwards()
{
}

// Back to the default boundary.
template <typename T>
void Template2D<T>::release_Backwards()
{
    // Only this level's value is reset; unlike copying, reading and writing, this step does not
    // call Template.
    m_suggestedItemBoundary.clear();
}

template <typename T>
void Template2D<T>::copy_Backwards(const Template2D* p_src)
{
    // Both copies below dereference p_src, so null is a caller error.
    VEK_ASSERT(p_src != NULL);
    Template::copy_Backwards(p_src);
    m_suggestedItemBoundary = p_src->m_suggestedItemBoundary;
}

template <typename T>
const ItemBoundary<T>& Template2D<T>::getSuggestedItemBoundary()
{
    return m_suggestedItemBoundary;
}

// The caller edits the stored value in place, and nothing here learns when that happens.
template <typename T>
ItemBoundary<T>& Template2D<T>::getMutableSuggestedItemBoundary()
{
    return m_suggestedItemBoundary;
}

template <typename T>
void Template2D<T>::setSuggestedItemBoundary(const ItemBoundary<T>& p_boundary)
{
    m_suggestedItemBoundary = p_boundary;
}

// An absent boundary keeps the default that clearing gave it.
template <typename T>
bool_t Template2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Template::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->beginReadSingleVariable(template2DSuggestedItemBoundaryField(), exists)) {
        return 0;
    }
    // Returning before the end call is right here: there is no variable to close when none was
    // found.
    if (!exists) {
        return 1;
    }
    if (!m_suggestedItemBoundary.readSerialized(p_deserializer)) {
        return 0;
    }
    p_deserializer->endReadSingleVariable();
    return 1;
}

template <typename T>
bool_t Template2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    if (!Template::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // The same name labels the structure's layout and the variable that uses it, which ties the
    // two together in the header.
    const String& typeName = ItemBoundary<T>::getTypeName();
    if (p_header) {
        if (p_serializer->beginWriteHeaderStructure(typeName)) {
            m_suggestedItemBoundary.writeSerialized(p_serializer, 1, p_hasObjectMembers);
            p_serializer->endWriteHeaderStructure();
        }
        return p_serializer->writeHeaderSingleVariable(template2DSuggestedItemBoundaryField(), VEK_RAW_TYPE_STRUCTURE,
                                                       0, typeName);
    }
    // A text encoding writes the boundary in its second pass only; a binary one does not stop here
    // in either pass.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(template2DSuggestedItemBoundaryField(), 0)) {
        return 0;
    }
    // Outside the header the object-member answer is not needed, so it goes into a local and
    // p_hasObjectMembers stays as Template left it.
    bool_t flag = 0;
    // The result is kept until the variable is closed, so a failed write still ends what was
    // begun.
    const bool_t written = m_suggestedItemBoundary.writeSerialized(p_serializer, 0, flag);
    p_serializer->endWriteSingleVariable();
    return written;
}

// These match the extern declarations in the header; another T would compile against the header
// but find no definitions when linking.
template class Template2D<float>;
template class Template2D<double>;

}  // namespace vek
