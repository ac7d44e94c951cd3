// The records the 2D engines keep in a 2D scene's or a canvas's private
// part: the draw-ordered list of unfolded elements, the viewport and the
// view matrix of the last update.
#ifndef VEK_COMMON_SCENES_VEK_UNFOLDED_SCENE_RECORDS_H
#define VEK_COMMON_SCENES_VEK_UNFOLDED_SCENE_RECORDS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix3x3.h"

#include <cstdint>

namespace vek {

template <typename T>
class IElement2D;

// One unfolded element of a 2D scene. The record holds a reference on its
// element and, when not null, on its parent; copies take none.
template <typename T>
struct UnfoldedElement2DMetadata {
    // 0: an element record.
    uint32_t m_kind;
    IElement2D<T>* m_element;
    IElement2D<T>* m_parent;
};

// Other names met for the same fields:
//   m_unfoldedElementsMetadata    m_elements
//   m_unfoldingRect               m_viewport
//   m_unfoldingTransform          m_viewMatrix
//   m_type (of a record)          m_kind
template <typename T>
struct UnfoldedScene2DData {
    Array<UnfoldedElement2DMetadata<T>> m_elements;
    Rect<T> m_viewport;
    Matrix3x3<T> m_viewMatrix;
};

// The kinds of an unfolded canvas record.
constexpr uint32_t VEK_UNFOLDED_CANVAS_ELEMENT = 0;
constexpr uint32_t VEK_UNFOLDED_CANVAS_CLIP_BEGIN = 2;
constexpr uint32_t VEK_UNFOLDED_CANVAS_CLIP_END = 3;

// One record of a canvas's draw-ordered list: an element (with its parent
// in the layout walk), or the begin or end of clipping to an element (no
// parent). References held as in UnfoldedElement2DMetadata; a default
// record is all zero.
template <typename T>
struct UnfoldedCanvasElementMetadata {
    uint32_t m_kind;
    IElement2D<T>* m_element;
    IElement2D<T>* m_parent;
};

// The composition record of a canvas.
template <typename T>
struct UnfoldedCanvasData {
    Array<UnfoldedCanvasElementMetadata<T>> m_elements;
    Rect<T> m_viewport;
    Matrix3x3<T> m_viewMatrix;
};

// Empties a record of either kind: releases the element and, when there is
// one, the parent of every entry, first to last, frees the entries'
// storage, zeroes the viewport and resets the view matrix to the identity.
template <class D>
void vek_clearUnfoldedSceneData(D& p_data)
{
    for (size_t index = 0; index < p_data.m_elements.getSize(); ++index) {
        const auto& record = p_data.m_elements.getData()[index];
        if (record.m_element != nullptr) {
            record.m_element->release();
        }
        if (record.m_parent != nullptr) {
            record.m_parent->release();
        }
    }
    p_data.m_elements.clear();
    p_data.m_viewport = decltype(p_data.m_viewport)();
    p_data.m_viewMatrix.setIdentity();
}

}  // namespace vek

#endif
