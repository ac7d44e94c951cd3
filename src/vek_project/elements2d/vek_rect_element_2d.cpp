/*
 * Gives the rectangle element the steps that release, copy, read and write its one field, the crop
 * rectangle. Copy, read and write run Element2D's step first; the default step is empty because
 * the rectangle starts at zero by itself.
 */
#include "vek_project/elements2d/vek_rect_element_2d.h"

#include "vek_project/elements2d/vek_element_2d_attribute_paths.h"
#include "vek_project/elements2d/vek_element_2d_kind_fields.h"

namespace vek {

namespace {

// The one key for both reading and writing, so the two can't disagree.
const String& cropRectField()
{
    static const String s_field("cropRect");
    return s_field;
}

}  // namespace

VEK_DEFINE_ELEMENT_2D_KIND_WITH_STEPS_PART(RectElement2D, Element2D, RECT_ELEMENT_2D)
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_SLOTS(RectElement2D, 2u, 2u)
VEK_DEFINE_ELEMENT_2D_FILL_AND_STROKE_PATHS(RectElement2D, Element2D)
VEK_DEFINE_ELEMENT_2D_KIND_WALKED_VALUE_ACCESSORS(RectElement2D, Rect<T>, CropRect, m_cropRect, m_cropRectHandedOut)

template <typename T>
void RectElement2D<T>::init_Backwards()
{
}

template <typename T>
void RectElement2D<T>::release_Backwards()
{
    // Only this class's field is given up here; the base's members are not this step's concern.
    m_cropRect.release_This();
}

template <typename T>
void RectElement2D<T>::copy_Backwards(const RectElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    // The handed-out flag is not copied, since it belongs to this element's own rectangle.
    m_cropRect = p_src->m_cropRect;
}

template <typename T>
bool_t RectElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // When the base fails, the rectangle is not tried and keeps its value.
    return Element2D<T>::readSerialized_Backwards(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, cropRectField(), m_cropRect);
}

template <typename T>
bool_t RectElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    return Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0) &&
           vek_writeElement2DKindValueField(p_serializer, cropRectField(), m_cropRect, p_firstPass, p_header,
                                            p_hasObjectMembers);
}

template class RectElement2D<float>;
template class RectElement2D<double>;

}  // namespace vek
