/*
 * Gives the line element its defaults and the release, copy, read and write steps of its skew,
 * bezier flag and crop rectangle. Copy, read and write run Element2D's step first and then treat
 * the three fields in the same order, while the default and release steps touch this class's
 * fields alone. Reading and writing take their keys from one table, which keeps the two sides in
 * agreement.
 */
#include "vek_project/elements2d/vek_line_element_2d.h"

#include "vek_project/elements2d/vek_element_2d_attribute_paths.h"
#include "vek_project/elements2d/vek_element_2d_kind_fields.h"

namespace vek {

namespace {

// p_index must be below 3. The strings are the stored keys, so data written under an old spelling
// no longer matches once one is changed.
const String& lineField(uint32_t p_index)
{
    static const String s_fields[3] = {String("skew"), String("bezier"), String("cropRect")};
    return s_fields[p_index];
}

}  // namespace

VEK_DEFINE_ELEMENT_2D_KIND_WITH_STEPS_PART(LineElement2D, Element2D, LINE_ELEMENT_2D)
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_SLOTS(LineElement2D, 2u, 2u)
VEK_DEFINE_ELEMENT_2D_FILL_AND_STROKE_PATHS(LineElement2D, Element2D)

template <typename T>
void LineElement2D<T>::init_Backwards()
{
    // The crop rectangle is not set here, as it starts at zero without this step.
    m_skew = 100.0;
    m_bezier = 0;
}

template <typename T>
void LineElement2D<T>::release_Backwards()
{
    m_cropRect.release_This();
}

template <typename T>
void LineElement2D<T>::copy_Backwards(const LineElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    m_skew = p_src->m_skew;
    m_bezier = p_src->m_bezier;
    // m_cropRectHandedOut is left alone: it speaks of this element's own rectangle, not of the
    // source's.
    m_cropRect = p_src->m_cropRect;
}

template <typename T>
bool_t LineElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The first failure ends the chain. If bezier fails, skew has already been read and the crop
    // rectangle is not tried.
    return Element2D<T>::readSerialized_Backwards(p_deserializer) &&
           vek_readValueMember(p_deserializer, lineField(0), m_skew) &&
           vek_readValueMember(p_deserializer, lineField(1), m_bezier) &&
           vek_readNestedValueField(p_deserializer, lineField(2), m_cropRect);
}

template <typename T>
bool_t LineElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    return Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0) &&
           vek_writeElement2DKindPlainField(p_serializer, lineField(0), m_skew, p_firstPass, p_header,
                                            p_hasObjectMembers) &&
           vek_writeElement2DKindPlainField(p_serializer, lineField(1), m_bezier, p_firstPass, p_header,
                                            p_hasObjectMembers) &&
           vek_writeElement2DKindValueField(p_serializer, lineField(2), m_cropRect, p_firstPass, p_header,
                                            p_hasObjectMembers);
}

VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(LineElement2D, double, getSkew, setSkew, m_skew)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(LineElement2D, bool_t, isBezier, setBezier, m_bezier)
VEK_DEFINE_ELEMENT_2D_KIND_WALKED_VALUE_ACCESSORS(LineElement2D, Rect<T>, CropRect, m_cropRect, m_cropRectHandedOut)

template class LineElement2D<float>;
template class LineElement2D<double>;

}  // namespace vek
