/*
 * Gives a 2D element five rectangles and carries them through copying, reading and writing. The
 * steps walk m_storedRects and framedRectFields() with one shared index, so the two tables must
 * keep the same order. In these three steps the Element2D part runs first, and when reading or
 * writing, a failure there or at a field ends the step with 0.
 */
#include "vek_project/elements2d/vek_framed_rect_element_2d.h"

#include "vek_project/elements2d/vek_element_2d_attribute_paths.h"
#include "vek_project/elements2d/vek_element_2d_kind_fields.h"

namespace vek {

namespace {

const String* framedRectFields()
{
    // Index 1 pairs "overRect" with m_overRect; reordering the names here alone would load stored
    // rectangles into the wrong members.
    static const String s_fields[5] = {String("cropRect"), String("overRect"), String("outerRect"),
                                       String("innerRect"), String("filledRect")};
    return s_fields;
}

}  // namespace

// Both slot counts are 2, so attribute indices 0 and 1 work, while index 2 reads as null and
// setting it changes nothing.
VEK_DEFINE_ELEMENT_2D_KIND_WITH_STEPS_PART(FramedRectElement2D, Element2D, FRAMED_RECT_ELEMENT_2D)
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_SLOTS(FramedRectElement2D, 2u, 2u)
VEK_DEFINE_ELEMENT_2D_FILL_AND_STROKE_PATHS(FramedRectElement2D, Element2D)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, CropRect, m_cropRect)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, OverRect, m_overRect)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, OuterRect, m_outerRect)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, InnerRect, m_innerRect)
VEK_DEFINE_ELEMENT_2D_KIND_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, FilledRect, m_filledRect)

template <typename T>
void FramedRectElement2D<T>::init_Backwards()
{
}

template <typename T>
void FramedRectElement2D<T>::release_Backwards()
{
    // The pointers refer to members of this element, so they must not be deleted.
    for (Rect<T>* rect : m_storedRects) {
        rect->release_This();
    }
}

template <typename T>
void FramedRectElement2D<T>::copy_Backwards(const FramedRectElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    // Assigns through the pointers, so each table keeps pointing at its own element's members;
    // copying the pointers would tie this element to p_src's storage.
    for (uint32_t index = 0; index < 5; ++index) {
        *m_storedRects[index] = *p_src->m_storedRects[index];
    }
}

// Each rectangle is optional: one the data lacks stays at zero.
template <typename T>
bool_t FramedRectElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Element2D<T>::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    for (uint32_t index = 0; index < 5; ++index) {
        // Nothing is rolled back: a failure at index 2 leaves cropRect and overRect already
        // processed and the last two not reached.
        if (!vek_readNestedValueField(p_deserializer, framedRectFields()[index], *m_storedRects[index])) {
            return 0;
        }
    }
    return 1;
}

template <typename T>
bool_t FramedRectElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                         bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0)) {
        return 0;
    }
    // The header pass and the value pass both run this loop, so fields are declared and written in
    // one order.
    for (uint32_t index = 0; index < 5; ++index) {
        if (!vek_writeElement2DKindValueField(p_serializer, framedRectFields()[index], *m_storedRects[index],
                                              p_firstPass, p_header, p_hasObjectMembers)) {
            return 0;
        }
    }
    return 1;
}

// The header declares these two instantiations extern, so they must be emitted here, where the
// member definitions are visible.
template class FramedRectElement2D<float>;
template class FramedRectElement2D<double>;

}  // namespace vek
