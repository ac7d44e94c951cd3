// The seven 2D shape kinds: the rounded rectangle, circle, ellipse, arc,
// spline, path and graph elements. Each holds one shape value by counted
// reference, made on first mutable use, and its segment counts; attribute
// slots and member paths are the shape element's.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_SHAPE_KIND_ELEMENTS_2D_H
#define VEK_PROJECT_ELEMENTS2D_VEK_SHAPE_KIND_ELEMENTS_2D_H

#include "vek_common/shapes/vek_i_arc_element_2d.h"
#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_ellipse_element_2d.h"
#include "vek_common/shapes/vek_i_graph_element_2d.h"
#include "vek_common/shapes/vek_i_path_element_2d.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_i_spline_element_2d.h"
#include "vek_project/elements2d/vek_shape_element_2d.h"

// The counts of a kind, in stored order: X(accessor name, member, stored
// key, default).
#define VEK_RECTANGLE_ELEMENT_2D_COUNTS(X)                   \
    X(WidthSegments, m_widthSegments, "widthSegments", 1)    \
    X(HeightSegments, m_heightSegments, "heightSegments", 1) \
    X(FilletSegments, m_filletSegments, "filletSegments", 1)
#define VEK_OUTLINE_ELEMENT_2D_COUNTS(X) X(Segments, m_segments, "segments", 16)

// Every kind: X(stem, stem as the slot names spell it, shape value class,
// member holding it, stored key of the value, list of its counts).
#define VEK_SHAPE_KINDS_2D(X)                                                                   \
    X(Rectangle, RECTANGLE, RoundedRectangle, m_roundedRectangle, "roundedRectangle",           \
      VEK_RECTANGLE_ELEMENT_2D_COUNTS)                                                          \
    X(Circle, CIRCLE, Circle, m_circle, "circle", VEK_OUTLINE_ELEMENT_2D_COUNTS)                \
    X(Ellipse, ELLIPSE, Ellipse, m_ellipse, "ellipse", VEK_OUTLINE_ELEMENT_2D_COUNTS)           \
    X(Arc, ARC, Arc, m_arc, "arc", VEK_OUTLINE_ELEMENT_2D_COUNTS)                               \
    X(Spline, SPLINE, ExtSpline2D, m_extSpline2D, "extSpline2D", VEK_OUTLINE_ELEMENT_2D_COUNTS) \
    X(Path, PATH, Path2D, m_path2D, "path2D", VEK_OUTLINE_ELEMENT_2D_COUNTS)                    \
    X(Graph, GRAPH, Graph2D, m_graph2D, "graph2D", VEK_OUTLINE_ELEMENT_2D_COUNTS)

#define VEK_SHAPE_KIND_2D_COUNT_MEMBER(p_name, p_member, p_key, p_default) uint32_t p_member;

// The class of one kind. T is float or double. A copy holds a copy of the
// source's value (none when the source has none), never the same one.
#define VEK_DECLARE_SHAPE_KIND_ELEMENT_2D_CLASS(p_stem, p_upper, p_shape, p_member, p_key, p_counts) \
    template <typename T>                                                                            \
    class p_stem##Element2D : public ShapeElement2D<T>, public virtual I##p_stem##Element2D<T> {     \
    public:                                                                                          \
        VEK_ELEMENT_2D_KIND_MEMBERS(p_stem##Element2D)                                               \
        VEK_I_##p_upper##_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                      \
                                                                                                     \
    protected:                                                                                       \
        /* One reference held; null until made. */                                                   \
        p_shape<T>* p_member;                                                                        \
        p_counts(VEK_SHAPE_KIND_2D_COUNT_MEMBER)                                                     \
                                                                                                     \
    private:                                                                                         \
        p_stem##Element2DReserved<T>* m_reserved##p_stem##Element2D;                                 \
    };                                                                                               \
    extern template class p_stem##Element2D<float>;                                                  \
    extern template class p_stem##Element2D<double>;

namespace vek {

// Compiled once (vek_shape_kind_elements_2d.cpp).
VEK_SHAPE_KINDS_2D(VEK_DECLARE_SHAPE_KIND_ELEMENT_2D_CLASS)

}  // namespace vek

#endif
