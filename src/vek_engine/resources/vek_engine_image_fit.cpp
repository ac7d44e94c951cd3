/*
 * Resizes the 2D shape of an element to the measured extents of its image. The entry function
 * filters out elements that ask for no fit or have no drawing attribute, then measures through the
 * graphics context. If the measurement reports something missing, it has the graphics engine
 * update the fill material and measures again. Only a found size reaches the shape writer, which
 * picks the shape record by class and changes just the requested dimensions.
 */
#include "vek_engine/resources/vek_engine_image_fit.h"

#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/shapes/vek_i_arc_element_2d.h"
#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_ellipse_element_2d.h"
#include "vek_common/shapes/vek_i_graph_element_2d.h"
#include "vek_common/shapes/vek_i_line_element_2d.h"
#include "vek_common/shapes/vek_i_path_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_i_spline_element_2d.h"

namespace vek {

namespace {

// The measured size written into the element's shape, by its exact class:
// the width only in width mode, the height only in height mode (a circle
// in both takes the smaller half).
template <typename T>
void writeImageSize(IElement2D<T>* p_element, bool_t p_width, bool_t p_height, const RectSize<float>& p_size)
{
    const T w = static_cast<T>(p_size.width);
    const T h = static_cast<T>(p_size.height);
    // The comparisons below need the exact class GUID, so an element whose class answers another
    // GUID matches no branch and keeps its size.
    const GUID_t& classGUID = p_element->getClassGUID();
    // By value: some shape records are packed, and their members bind to no
    // reference.
    const auto widthOf = [&](T p_current, T p_factor) { return p_width ? w * p_factor : p_current; };
    // The factor converts an image side to what the shape stores: 1 for a full side, 0.5 for a
    // radius or half axis. A dimension that was not asked for gets its current value back.
    const auto heightOf = [&](T p_current, T p_factor) { return p_height ? h * p_factor : p_current; };
    if (classGUID == ILineElement2D<T>::getClassGUIDStatic()) {
        Rect<T>& rect = dynamic_cast<ILineElement2D<T>*>(p_element)->getMutableCropRect();
        rect.width = widthOf(rect.width, T(1));
        rect.height = heightOf(rect.height, T(1));
    } else if (classGUID == IRectElement2D<T>::getClassGUIDStatic()) {
        Rect<T>& rect = dynamic_cast<IRectElement2D<T>*>(p_element)->getMutableCropRect();
        rect.width = widthOf(rect.width, T(1));
        rect.height = heightOf(rect.height, T(1));
    } else if (classGUID == IRectangleElement2D<T>::getClassGUIDStatic()) {
        RoundedRectangle<T>* shape = dynamic_cast<IRectangleElement2D<T>*>(p_element)->getMutableRoundedRectangle(0);
        shape->width = widthOf(shape->width, T(1));
        shape->height = heightOf(shape->height, T(1));
    } else if (classGUID == ICircleElement2D<T>::getClassGUIDStatic()) {
        Circle<T>* shape = dynamic_cast<ICircleElement2D<T>*>(p_element)->getMutableCircle(0);
        // For a 200 x 100 image, fitting both sides gives radius 50, so the circle stays inside
        // the image.
        if (p_width && p_height) {
            shape->radius = (w < h ? w : h) / T(2);
        } else {
            // With one mode on, one of the nested calls hands its input through: for 200 x 100,
            // width alone gives radius 100 and height alone gives 50.
            shape->radius = heightOf(widthOf(shape->radius, T(0.5)), T(0.5));
        }
    } else if (classGUID == IEllipseElement2D<T>::getClassGUIDStatic()) {
        Ellipse<T>* shape = dynamic_cast<IEllipseElement2D<T>*>(p_element)->getMutableEllipse(0);
        // Axes are half extents: a 200 x 100 image gives 100 and 50.
        shape->axis.x = widthOf(shape->axis.x, T(0.5));
        shape->axis.y = heightOf(shape->axis.y, T(0.5));
    } else if (classGUID == IArcElement2D<T>::getClassGUIDStatic()) {
        Arc<T>* shape = dynamic_cast<IArcElement2D<T>*>(p_element)->getMutableArc(0);
        shape->axis.x = widthOf(shape->axis.x, T(0.5));
        shape->axis.y = heightOf(shape->axis.y, T(0.5));
    } else if (classGUID == ISplineElement2D<T>::getClassGUIDStatic()) {
        ExtSpline2D<T>* shape = dynamic_cast<ISplineElement2D<T>*>(p_element)->getMutableExtSpline2D(0);
        shape->width = widthOf(shape->width, T(1));
        shape->height = heightOf(shape->height, T(1));
    } else if (classGUID == IPathElement2D<T>::getClassGUIDStatic()) {
        Path2D<T>* shape = dynamic_cast<IPathElement2D<T>*>(p_element)->getMutablePath2D(0);
        shape->width = widthOf(shape->width, T(1));
        shape->height = heightOf(shape->height, T(1));
    } else if (classGUID == IGraphElement2D<T>::getClassGUIDStatic()) {
        Graph2D<T>* shape = dynamic_cast<IGraphElement2D<T>*>(p_element)->getMutableGraph2D(0);
        shape->width = widthOf(shape->width, T(1));
        shape->height = heightOf(shape->height, T(1));
    }
}

}  // namespace

template <typename T>
void vek_fitElementToImage(IElement2D<T>* p_element, IGraphicsContext* p_context, IGraphicsEngine* p_engine)
{
    if (p_context == nullptr) {
        return;
    }
    const bool_t width = p_element->getFitToResourceWidth() == VEK_FIT_TO_RESOURCE_IMAGE;
    const bool_t height = p_element->getFitToResourceHeight() == VEK_FIT_TO_RESOURCE_IMAGE;
    if (!width && !height) {
        return;
    }
    // The cast yields null both for an absent attribute and for one of another kind, and either
    // leaves the shape alone.
    IDrawingAttribute* attribute = dynamic_cast<IDrawingAttribute*>(p_element->getGraphicsAttribute(0));
    if (attribute == nullptr) {
        return;
    }
    RectSize<float> size(0, 0);
    bool_t found = 0;
    bool_t missing = 0;
    // A failed measurement ends the fit before any material work, with the shape unchanged.
    if (!p_context->calculateImageExtents(attribute, size, found, &missing)) {
        return;
    }
    if (missing && p_engine != nullptr) {
        // The material update runs inside an iteration of its own, and endIteration is called only
        // if beginIteration succeeded.
        if (p_engine->beginIteration()) {
            p_engine->updateMaterialAssociatedToAttribute(attribute, "fill");
            p_engine->endIteration();
        }
        // The second result is not tested, because found alone decides below whether a size is
        // written.
        p_context->calculateImageExtents(attribute, size, found, &missing);
    }
    // Without this test the initial 0 x 0 size could collapse the shape.
    if (found) {
        writeImageSize<T>(p_element, width, height, size);
    }
}

// The template body is visible only in this source file, so each number type that callers use has
// to be instantiated here.
template void vek_fitElementToImage<float>(IElement2D<float>*, IGraphicsContext*, IGraphicsEngine*);
template void vek_fitElementToImage<double>(IElement2D<double>*, IGraphicsContext*, IGraphicsEngine*);

}  // namespace vek
