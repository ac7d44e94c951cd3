/*
 * Generates the seven shape element classes from one macro body, driven by the kind list and the
 * count lists of the header. Each element owns one reference to a shape value, which is null until
 * a mutable access, a copy or a read supplies it, and keeps its segment counts as plain members.
 * Copy, read and write run ShapeElement2D's step, then treat the shape value, then the counts in
 * list order. The kind list is expanded twice, first for the definitions and last for the
 * instantiations, with the count accessors in between.
 */
#include "vek_project/elements2d/vek_shape_kind_elements_2d.h"

#include "vek_project/elements2d/vek_element_2d_kind_fields.h"

// The steps of a count: its default, its copy, its reading (a count the data
// lacks keeps its default) and its writing.
#define VEK_SHAPE_KIND_2D_COUNT_INIT(p_name, p_member, p_key, p_default) p_member = p_default;
// The count lists put nothing between their entries, so each step macro brings its own semicolon
// or braces. All four take the same parameters, used or not, because one list has to feed them
// all. They also rely on names of the function they expand in, here p_src: the circle's entry
// becomes m_segments = p_src->m_segments. The counts are copied even when the source has no shape
// value.
#define VEK_SHAPE_KIND_2D_COUNT_COPY(p_name, p_member, p_key, p_default) p_member = p_src->p_member;
// The braces give each count its own s_key; without them the rectangle's three counts would
// declare the same name three times in one function. The return leaves the whole read step, so if
// "heightSegments" fails, the width count has already been read and the fillet count is not tried.
// Expects p_deserializer in the enclosing function.
#define VEK_SHAPE_KIND_2D_COUNT_READ(p_name, p_member, p_key, p_default) \
    {                                                                    \
        static const String s_key(p_key);                                \
        if (!vek_readValueMember(p_deserializer, s_key, p_member)) {     \
            return 0;                                                    \
        }                                                                \
    }
// Takes its key from the same list entry as the read macro, so a count is written and read under
// one name, and a new entry in a count list is stored without further code here. Expects
// p_serializer, p_firstPass, p_header and p_hasObjectMembers in the enclosing function; the last
// is shared by all fields of the element. A failure returns at once and leaves the later counts
// unwritten.
#define VEK_SHAPE_KIND_2D_COUNT_WRITE(p_name, p_member, p_key, p_default)                           \
    {                                                                                               \
        static const String s_key(p_key);                                                           \
        if (!vek_writeElement2DKindPlainField(p_serializer, s_key, p_member, p_firstPass, p_header, \
                                              p_hasObjectMembers)) {                                \
            return 0;                                                                               \
        }                                                                                           \
    }

// The definitions of one kind.
#define VEK_DEFINE_SHAPE_KIND_ELEMENT_2D_CLASS(p_stem, p_upper, p_shape, p_member, p_key, p_counts)          \
    VEK_DEFINE_ELEMENT_2D_KIND_WITH_STEPS_PART(p_stem##Element2D, ShapeElement2D, p_upper##_ELEMENT_2D)      \
    VEK_DEFINE_ELEMENT_2D_KIND_BASE_PATHS(p_stem##Element2D, ShapeElement2D)                                 \
    template <typename T>                                                                                    \
    void p_stem##Element2D<T>::init_Backwards()                                                              \
    {                                                                                                        \
        p_member = nullptr;                                                                                  \
        p_counts(VEK_SHAPE_KIND_2D_COUNT_INIT)                                                               \
    }                                                                                                        \
    template <typename T>                                                                                    \
    void p_stem##Element2D<T>::release_Backwards()                                                           \
    {                                                                                                        \
        release##p_shape();                                                                                  \
    }                                                                                                        \
    template <typename T>                                                                                    \
    void p_stem##Element2D<T>::copy_Backwards(const p_stem##Element2D* p_src)                                \
    {                                                                                                        \
        VEK_ASSERT(p_src != NULL);                                                                           \
        ShapeElement2D<T>::copy_Backwards(p_src);                                                            \
        if (p_src->p_member != nullptr) {                                                                    \
            release##p_shape();                                                                              \
            p_member = new p_shape<T>();                                                                     \
            *p_member = *p_src->p_member;                                                                    \
        }                                                                                                    \
        p_counts(VEK_SHAPE_KIND_2D_COUNT_COPY)                                                               \
    }                                                                                                        \
    template <typename T>                                                                                    \
    bool_t p_stem##Element2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)                     \
    {                                                                                                        \
        static const String s_valueKey(p_key);                                                               \
        if (!ShapeElement2D<T>::readSerialized_Backwards(p_deserializer) ||                                  \
            !vek_readShapeValueField(p_deserializer, s_valueKey, p_member)) {                                \
            return 0;                                                                                        \
        }                                                                                                    \
        p_counts(VEK_SHAPE_KIND_2D_COUNT_READ) return 1;                                                     \
    }                                                                                                        \
    template <typename T>                                                                                    \
    bool_t p_stem##Element2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,    \
                                                           bool_t p_header, bool_t& p_hasObjectMembers)      \
    {                                                                                                        \
        static const String s_valueKey(p_key);                                                               \
        if (!ShapeElement2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,               \
                                                          p_hasObjectMembers) ||                             \
            !vek_writeShapeValueField<p_shape<T>>(p_serializer, s_valueKey, p_member, p_firstPass, p_header, \
                                                  p_hasObjectMembers)) {                                     \
            return 0;                                                                                        \
        }                                                                                                    \
        p_counts(VEK_SHAPE_KIND_2D_COUNT_WRITE) return 1;                                                    \
    }                                                                                                        \
    template <typename T>                                                                                    \
    const p_shape<T>* p_stem##Element2D<T>::get##p_shape() const                                             \
    {                                                                                                        \
        return p_member;                                                                                     \
    }                                                                                                        \
    template <typename T>                                                                                    \
    p_shape<T>* p_stem##Element2D<T>::getMutable##p_shape(bool_t p_addRef)                                   \
    {                                                                                                        \
        if (p_member == nullptr) {                                                                           \
            p_member = new p_shape<T>();                                                                     \
        }                                                                                                    \
        if (p_addRef) {                                                                                      \
            p_member->addRef();                                                                              \
        }                                                                                                    \
        return p_member;                                                                                     \
    }                                                                                                        \
    template <typename T>                                                                                    \
    void p_stem##Element2D<T>::release##p_shape()                                                            \
    {                                                                                                        \
        if (p_member != nullptr) {                                                                           \
            p_member->release();                                                                             \
            p_member = nullptr;                                                                              \
        }                                                                                                    \
    }

// Uses only p_stem but accepts all six entries, so that the kind list can drive it like the
// definition macro. Circle gives CircleElement2D<float> and CircleElement2D<double>. It is kept
// apart from the definitions because an explicit instantiation covers only members already
// defined: placed at the end of the definition macro, it would come before getSegments,
// setSegments and the rectangle's count accessors. A new accessor therefore has to stand above the
// last expansion below.
#define VEK_INSTANTIATE_SHAPE_KIND_ELEMENT_2D_CLASS(p_stem, p_upper, p_shape, p_member, p_key, p_counts) \
    template class p_stem##Element2D<float>;                                                             \
    template class p_stem##Element2D<double>;

namespace vek {

// Method names come from the shape class, not the stem: RectangleElement2D gets
// getRoundedRectangle, getMutableRoundedRectangle and releaseRoundedRectangle. The const getter
// returns null while no value exists; the mutable one makes it. A new value's first reference is
// the element's, so with p_addRef the count goes from 1 to 2 and the caller owes one release. The
// release method also nulls the member, which makes repeated calls harmless. Copying a non-null
// value drops the old one and assigns into a new object, so later edits to one element's shape
// don't reach the other.
VEK_SHAPE_KINDS_2D(VEK_DEFINE_SHAPE_KIND_ELEMENT_2D_CLASS)

VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(RectangleElement2D, uint32_t, getWidthSegments, setWidthSegments,
                                           m_widthSegments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(RectangleElement2D, uint32_t, getHeightSegments, setHeightSegments,
                                           m_heightSegments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(RectangleElement2D, uint32_t, getFilletSegments, setFilletSegments,
                                           m_filletSegments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(CircleElement2D, uint32_t, getSegments, setSegments, m_segments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(EllipseElement2D, uint32_t, getSegments, setSegments, m_segments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(ArcElement2D, uint32_t, getSegments, setSegments, m_segments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(SplineElement2D, uint32_t, getSegments, setSegments, m_segments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(PathElement2D, uint32_t, getSegments, setSegments, m_segments)
VEK_DEFINE_ELEMENT_2D_KIND_PLAIN_ACCESSORS(GraphElement2D, uint32_t, getSegments, setSegments, m_segments)

VEK_SHAPE_KINDS_2D(VEK_INSTANTIATE_SHAPE_KIND_ELEMENT_2D_CLASS)

}  // namespace vek
