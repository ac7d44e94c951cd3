// Drawing one 2D element: the shape kinds from the device path buffer cached
// in the element, lines, rectangles and framed rectangles, texts with the
// feedback of their layout, GUI items through the base's item drawing.
#include "vek_graphics/engines/vek_element_drawing_2d.h"

#include "vek_common/elements/vek_i_element.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"

namespace vek {

namespace {

// Defines one bounds function per shape kind, such as CircleBounds, which gives 0, 0, 10, 10 for a
// radius of 5. The static_cast is unchecked, so a function may only receive the shape class of its
// own kind. p_casts goes unused here; it is a parameter because the same kind list also feeds the
// macros that do need it.
#define VEK_SHAPE_KIND_BOUNDS(p_stem, p_casts, p_shape, p_width, p_height)      \
    Rect<float> p_stem##Bounds(const Shape2D<float>* p_value)                   \
    {                                                                           \
        const p_shape<float>& s = *static_cast<const p_shape<float>*>(p_value); \
        return Rect<float>(0.0f, 0.0f, p_width, p_height);                      \
    }
VEK_ELEMENT_DRAWING_2D_SHAPE_KINDS(VEK_SHAPE_KIND_BOUNDS)
#undef VEK_SHAPE_KIND_BOUNDS

const char* const kDrawingAttributeRoles[4] = {"fill", "stroke", "cursor", "selection"};

}  // namespace

// Just stores p_engine and calls nothing on it: this object is a base of that engine, whose own
// construction is not finished yet.
ElementDrawing2D::ElementDrawing2D(GraphicsEngine* p_engine, Layout p_layout)
    : m_pointerFeedbackQuery(nullptr), m_drawingEngine(p_engine), m_layout(p_layout)
{
}

ElementDrawing2D::~ElementDrawing2D()
{
    // Frees a query that was never handed over; after a handover the pointer is null and this does
    // nothing.
    delete m_pointerFeedbackQuery;
}

void ElementDrawing2D::drawElement(IElement2D<float>* p_element, IElement2D<float>* p_parent,
                                   const PointerFeedbackQuery* p_query)
{
    ElementReserved* reserved = p_element->getElementReserved();
    // An invisible element returns with its update flag untouched, so a change made while it is
    // hidden still rebuilds its path buffer once it is shown.
    if (reserved == nullptr || !reserved->isEffectivelyVisible()) {
        return;
    }
    const GUID_t& classGUID = p_element->getClassGUID();
    // Tested before the float data is looked at, because items are drawn by the engine; their
    // update flag is not cleared here.
    if (classGUID == VEK_ITEM_ELEMENT_2D_CLASS_GUID) {
        m_drawingEngine->drawItemElement2D(p_element, p_parent);
        return;
    }
    // The solved render matrix and display scaling are also called the
    // resolved matrix and scale.
    Element2DReserved<float>* reserved2D = p_element->getElement2DReserved();
    if (reserved2D != nullptr) {
        const Matrix3x3<float>& matrix = reserved2D->getSolvedRenderMatrix();
        const float scale = reserved2D->getSolvedDisplayScaling();
        // Accepts any class that has the shape interface, while the branches below compare the
        // exact class GUID. A class derived from the line element under a GUID of its own would
        // therefore not be drawn as a line.
        if (p_element->findClassGUID(IShapeElement2D<float>::getClassGUIDStatic())) {
            drawShapeElement(p_element, classGUID, matrix, scale);
        } else if (classGUID == VEK_LINE_ELEMENT_2D_CLASS_GUID) {
            drawLineElement(p_element, matrix, scale);
        } else if (classGUID == VEK_RECT_ELEMENT_2D_CLASS_GUID) {
            drawRectElement(p_element, matrix, scale);
        } else if (classGUID == VEK_FRAMED_RECT_ELEMENT_2D_CLASS_GUID && m_layout == Layout::CANVAS) {
            drawFramedRectElement(p_element, matrix, scale);
        } else if (classGUID == VEK_TEXT_ELEMENT_2D_CLASS_GUID) {
            drawTextElement(p_element, matrix, scale, p_query);
        }
    }
    // Also called clearing geometryUpdated.
    p_element->setGraphicsUpdateNeeded(0);
}

// Works in steps that can each end in null: exact class, cast, then material association. p_index
// must be below 4 because it also selects the role name.
IDrawingAttribute* ElementDrawing2D::prepareAttribute(IElement2D<float>* p_element, uint32_t p_index, float p_scale)
{
    IGraphicsAttribute* attribute = p_element->getGraphicsAttribute(p_index);
    if (attribute == nullptr || attribute->getClassGUID() != VEK_DRAWING_ATTRIBUTE_CLASS_GUID) {
        return nullptr;
    }
    IDrawingAttribute* drawing = m_drawingCasts.cast(attribute);
    if (drawing == nullptr ||
        !m_drawingEngine->updateMaterialAssociatedToAttribute(drawing, kDrawingAttributeRoles[p_index])) {
        return nullptr;
    }
    // Reached only after the association succeeded, so a rejected attribute keeps its old scaling.
    // Cursor and selection never take the scale here.
    if (p_index < 2) {
        drawing->getDrawingAttributeReserved()->setDisplayScaling(p_scale);
    }
    return drawing;
}

// On a canvas p_crop is ignored. The element's 2D data is read without a null test, which holds
// because drawElement calls the drawing methods only after checking it.
Rect<float> ElementDrawing2D::drawRectOf(IElement2D<float>* p_element, const Rect<float>& p_crop) const
{
    if (m_layout == Layout::SCENE) {
        return p_crop;
    }
    // The size record is also called the draw rectangle.
    const Rect<float>& drawRect = p_element->getElement2DReserved()->getResourceRect();
    return Rect<float>(drawRect.x, drawRect.y, drawRect.width, drawRect.height);
}

void ElementDrawing2D::drawShapeElement(IElement2D<float>* p_element, const GUID_t& p_class,
                                        const Matrix3x3<float>& p_matrix, float p_scale)
{
    // The kind's mutable shape getter is also called getShape2D.
    Shape2D<float>* shape = nullptr;
    // Set together with shape, so that the bounds function called later matches the class of the
    // shape.
    Rect<float> (*bounds)(const Shape2D<float>*) = nullptr;
#define VEK_SHAPE_KIND_FIND(p_stem, p_casts, p_shape, p_width, p_height)                    \
    if (shape == nullptr && p_class == I##p_stem##Element2D<float>::getClassGUIDStatic()) { \
        I##p_stem##Element2D<float>* kind = p_casts.cast(p_element);                        \
        shape = kind != nullptr ? kind->getMutable##p_shape(0) : nullptr;                   \
        bounds = &p_stem##Bounds;                                                           \
    }
    // Expands to one test per kind. For a circle element, only the Circle test matches: it casts
    // through m_circleCasts, takes the shape from getMutableCircle and pairs it with CircleBounds.
    // If that cast fails, shape stays null and the element is not drawn.
    VEK_ELEMENT_DRAWING_2D_SHAPE_KINDS(VEK_SHAPE_KIND_FIND)
#undef VEK_SHAPE_KIND_FIND
    IShapeElement2D<float>* element = m_shapeCasts.cast(p_element);
    if (shape == nullptr || element == nullptr) {
        return;
    }
    // Attributes come before the path buffer, so a shape with neither a usable fill nor a usable
    // stroke builds no buffer.
    IDrawingAttribute* fill = prepareAttribute(p_element, 0, p_scale);
    IDrawingAttribute* stroke = prepareAttribute(p_element, 1, p_scale);
    if (fill == nullptr && stroke == nullptr) {
        return;
    }
    IGraphicsContext* context = m_drawingEngine->m_graphicsContext;
    // The buffer is kept across drawings and rebuilt when it is absent or the element is flagged.
    // drawElement clears the flag after this method returns, so clearing it earlier would leave an
    // outdated path in use.
    if (element->getDevicePathBuffer(0) == nullptr || p_element->isGraphicsUpdateNeeded()) {
        // The old buffer is dropped first, so if creation fails the outdated path is not drawn,
        // and the next drawing tries again.
        element->setDevicePathBuffer(nullptr);
        // On a canvas a circle's path fills its draw rectangle.
        const Rect<float> reference = m_layout == Layout::CANVAS && bounds == &CircleBounds
                                          ? drawRectOf(p_element, Rect<float>())
                                          : bounds(shape);
        // Kinds other than the circle use their own size in both layouts: an ellipse with axes 3
        // and 2 has the reference 0, 0, 6, 4.
        IDevicePathBuffer* buffer = context->createDevicePathBufferFromShape2D(shape, reference);
        if (buffer != nullptr) {
            element->setDevicePathBuffer(buffer);
            // Gives up the reference from the creation; the element holds its own from here on.
            buffer->release();
        }
    }
    context->cmdDraw2DPathBuffer(element->getDevicePathBuffer(0), &p_matrix, nullptr, fill, stroke);
}

void ElementDrawing2D::drawLineElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale)
{
    ILineElement2D<float>* line = m_lineCasts.cast(p_element);
    // A line has no fill, so attribute 1 alone decides whether it is drawn.
    IDrawingAttribute* stroke = line != nullptr ? prepareAttribute(p_element, 1, p_scale) : nullptr;
    if (stroke == nullptr) {
        return;
    }
    const Rect<float>& crop = line->getCropRect();
    const Rect<float> span = drawRectOf(p_element, crop);
    // The line runs from the rectangle's origin to its opposite corner: a span of 10, 20 with size
    // 30 by 40 gives the end points 10, 20 and 40, 60.
    m_drawingEngine->m_graphicsContext->cmdDraw2DLine(crop, Vector2<float>(span.x, span.y),
                                                      Vector2<float>(span.x + span.width, span.y + span.height),
                                                      line->getSkew(), line->isBezier(), &p_matrix, nullptr, stroke);
}

void ElementDrawing2D::drawRectElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale)
{
    IRectElement2D<float>* rect = m_rectCasts.cast(p_element);
    if (rect == nullptr) {
        return;
    }
    IDrawingAttribute* fill = prepareAttribute(p_element, 0, p_scale);
    IDrawingAttribute* stroke = prepareAttribute(p_element, 1, p_scale);
    // One usable attribute is enough; the other is passed on as null.
    if (fill == nullptr && stroke == nullptr) {
        return;
    }
    const Rect<float>& crop = rect->getCropRect();
    // In a scene the crop rectangle serves as both arguments; on a canvas the second one is the
    // solved draw rectangle.
    m_drawingEngine->m_graphicsContext->cmdDraw2DRect(crop, drawRectOf(p_element, crop), &p_matrix, nullptr, fill,
                                                      stroke);
}

void ElementDrawing2D::drawFramedRectElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix,
                                             float p_scale)
{
    IFramedRectElement2D<float>* framed = m_framedRectCasts.cast(p_element);
    if (framed == nullptr) {
        return;
    }
    IDrawingAttribute* fill = prepareAttribute(p_element, 0, p_scale);
    IDrawingAttribute* stroke = prepareAttribute(p_element, 1, p_scale);
    if (fill == nullptr && stroke == nullptr) {
        return;
    }
    // drawElement comes here for the canvas layout only, so the first argument is the solved draw
    // rectangle and the crop rectangle travels separately as the third.
    m_drawingEngine->m_graphicsContext->cmdDraw2DFramedRect(
        drawRectOf(p_element, framed->getCropRect()), p_element->isStretchToBoundary(), framed->getCropRect(),
        framed->getOverRect(), framed->getOuterRect(), framed->getInnerRect(), framed->getFilledRect(), p_matrix, fill,
        stroke);
}

void ElementDrawing2D::drawTextElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale,
                                       const PointerFeedbackQuery* p_query)
{
    ITextElement2D<float>* text = m_textCasts.cast(p_element);
    if (text == nullptr) {
        return;
    }
    IDrawingAttribute* attributes[4];
    bool usable = false;
    // Prepares all four attributes even after a usable one is found, since each needs its own
    // material association. A text with nothing but a usable selection attribute still passes the
    // test below.
    for (uint32_t index = 0; index < 4; ++index) {
        attributes[index] = prepareAttribute(p_element, index, p_scale);
        usable = usable || attributes[index] != nullptr;
    }
    if (!usable) {
        return;
    }
    // The feedback goes to an ancestor (one reference, taken over by the
    // command); level 0 gives none.
    const String& path = p_element->getGraphicsFeedbackPath();
    IObject* target = nullptr;
    Draw2DTextFeedbackCallback callback = nullptr;
    // A path of size 0 or 1 counts as no path, and the command then gets neither target nor
    // callback.
    if (path.getSize() > 1) {
        target = p_element->getParent(p_element->getGraphicsFeedbackParentCount());
        // Callback and target are set or null together, so the callback is never registered
        // without an object to apply the feedback to.
        callback = target != nullptr ? &ElementDrawing2D::applyTextFeedback : nullptr;
    }
    const Rect<float> rect = drawRectOf(p_element, text->getCropRect());
    IGraphicsContext* context = m_drawingEngine->m_graphicsContext;
    String* byReference = text->getTextByRef();
    // Text held by reference takes precedence: the command gets the address of that String, and
    // getText is not called. The remaining arguments are the same in both branches.
    if (byReference != nullptr) {
        context->cmdDraw2DTextByRef(byReference, text->getIndentation(), text->getFont(), text->getPage(), rect,
                                    p_scale, &p_matrix, nullptr, attributes[0], attributes[1], attributes[2],
                                    attributes[3], callback, target, path, p_query);
    } else {
        context->cmdDraw2DText(text->getText(), text->getIndentation(), text->getFont(), text->getPage(), rect, p_scale,
                               &p_matrix, nullptr, attributes[0], attributes[1], attributes[2], attributes[3], callback,
                               target, path, p_query);
    }
}

bool_t ElementDrawing2D::replacePointerFeedbackQuery(const Vector2<float>& p_point, int32_t p_lineOffset,
                                                     bool_t p_inLayerCoordinates)
{
    // At most one query is pending: a new one discards an earlier one that was not handed over.
    // Deleting null is harmless, so the first call needs no test.
    delete m_pointerFeedbackQuery;
    m_pointerFeedbackQuery = new PointerFeedbackQuery();
    m_pointerFeedbackQuery->point = p_point;
    m_pointerFeedbackQuery->lineOffset = p_lineOffset;
    m_pointerFeedbackQuery->inLayerCoordinates = p_inLayerCoordinates;
    return 1;
}

PointerFeedbackQuery* ElementDrawing2D::handOverPointerFeedbackQuery()
{
    // Ownership moves to the caller, who must free the query. The member is cleared so that the
    // destructor or a later replacement does not delete it too, and a second call gives null until
    // a new query is set.
    PointerFeedbackQuery* query = m_pointerFeedbackQuery;
    m_pointerFeedbackQuery = nullptr;
    return query;
}

bool_t ElementDrawing2D::forwardRenderingBarrierQuery(RenderingBarrierQueryCallback p_callback, RefCountedData* p_data)
{
    IGraphicsContext* context = m_drawingEngine->m_graphicsContext;
    if (context == nullptr) {
        if (p_data != nullptr) {
            // The caller's reference to p_data is used up even when there is no context to take
            // the query, so the caller must not release it again after a 0.
            p_data->release();
        }
        return 0;
    }
    return context->addRenderingBarrierQuery(p_callback, p_data);
}

}  // namespace vek
