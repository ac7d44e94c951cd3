// One 2D element's frame update: effective flags, its record in the scene's
// list of unfolded elements, its shape sized to its image, its world and
// render matrices, and the walk of the shown elements below it (an
// instance's shared template within the pass's budget).
//
// Other names met for the element state written here:
//   world matrix / render matrix      getSolvedMatrix / getSolvedRenderMatrix
//   isEffectiveHiddenTraversal        isEffectiveHiddenApplied
//   isHiddenTraversal                 isHiddenApplied
//   getUnfoldedTemplate               getUnfoldedAspect
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_engine/geometry2d/vek_geometry_engine_2d.h"
#include "vek_engine/resources/vek_engine_image_fit.h"
#include "vek_engine/resources/vek_engine_instances_2d.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

namespace vek {

namespace {

// baseMatrix x translate(position) x rotate(rotation, degrees) x
// scale(scale); the skew is not applied.
template <typename T>
Matrix3x3<T> localMatrixOf2D(const Transform2D<T>& p_transform)
{
    Matrix3x3<T> matrix = p_transform.baseMatrix;
    matrix.translate(p_transform.position);
    matrix.rotate(p_transform.rotation);
    matrix.scale(p_transform.scale);
    return matrix;
}

}  // namespace

template <typename T>
void GeometryEngine2D::updateElementTransform(IScene2DReserved<T>* p_sceneReserved, IElement2D<T>* p_sceneElement,
                                              IElement2D<T>* p_parentElement, bool_t p_noRecord)
{
    VEK_ASSERT(p_sceneElement != NULL);
    EngineWalkStep step(m_walkPath, p_sceneElement);
    if (!step.isEntered()) {
        return;
    }
    if (m_walkingTemplate) {
        m_instanceWalkBudget.takeElement();
    }
    IElement2D<T>* element = p_sceneElement;
    Element2DReserved<T>* reserved2D = element->getElement2DReserved();
    ElementReserved* parentReserved = p_parentElement != nullptr ? p_parentElement->getElementReserved() : nullptr;

    vek_inheritEffectiveFlags2D<T>(element, parentReserved);

    if (!p_noRecord) {
        UnfoldedElement2DMetadata<T> record{0, element, p_parentElement};
        element->addRef();
        if (p_parentElement != nullptr) {
            p_parentElement->addRef();
        }
        p_sceneReserved->getMutableUnfoldedData().m_elements.pushBack(record);
    }

    vek_fitElementToImage<T>(element, m_graphicsContext, m_graphicsEngine);

    Matrix3x3<T> world = localMatrixOf2D(element->getTransform());
    if (p_parentElement != nullptr && element->isParentTransform()) {
        Element2DReserved<T>* parentElement2DReserved = p_parentElement->getElement2DReserved();
        VEK_ASSERT(parentElement2DReserved != NULL);
        world = parentElement2DReserved->getSolvedMatrix() * world;
    }
    reserved2D->setSolvedMatrix(world);
    Matrix3x3<T> render = world;
    render.scale(Vector2<T>(T(1), T(-1)));
    reserved2D->setSolvedRenderMatrix(render);

    // Descent: each shown 2D element below, with this element as parent.
    auto visit = [&](IObject* p_child) {
        IElement2D<T>* child = castToElement2D<T>(p_child);
        if (child != nullptr && !child->isHidden(0)) {
            updateElementTransform<T>(p_sceneReserved, child, element, p_noRecord);
        }
    };
    auto visitDrawOrder = [&](IElement2D<T>* p_source) {
        const IArrayOfObjects* order = p_source->getUnfoldedDrawOrder();
        for (uint64_t index = 0; order != nullptr && index < order->getSize(); ++index) {
            // Null entries of orders built from files are passed over.
            visit(order->get(static_cast<uint32_t>(index)));
        }
    };
    // Class GUIDs first: a failing dynamic_cast walks the whole class
    // hierarchy.
    IInstanceElement2D<T>* instance = element->findClassGUID(IInstanceElement2D<T>::getClassGUIDStatic())
                                          ? dynamic_cast<IInstanceElement2D<T>*>(element)
                                          : nullptr;
    IMultiAspectElement2D<T>* multiAspect =
        instance == nullptr && element->findClassGUID(IMultiAspectElement2D<T>::getClassGUIDStatic())
            ? dynamic_cast<IMultiAspectElement2D<T>*>(element)
            : nullptr;
    if (multiAspect != nullptr) {
        Array<ObjectGUIDReference>* layers = multiAspect->getSelectedElementLayers();
        for (size_t index = 0; layers != nullptr && index < layers->getSize(); ++index) {
            visit(layers->getData()[index].getObject());
        }
        return;
    }
    // The instance's template: a molded instance outside a template walk
    // walks its own copy as scene elements; a shared template is walked
    // while the pass's budget lasts.
    IElement2D<T>* templateRoot = instance != nullptr ? instance->getUnfoldedAspect() : nullptr;
    if (templateRoot != nullptr && !templateRoot->isHidden(0)) {
        if (instance->isMoldedAspect() && !m_walkingTemplate) {
            visit(templateRoot);
        } else if (m_instanceWalkBudget.enterTemplate()) {
            const bool_t outer = m_walkingTemplate;
            m_walkingTemplate = 1;
            visit(templateRoot);
            m_walkingTemplate = outer;
        }
    }
    IElement2D<T>* target = castToElement2D<T>(element->findByShortcut());
    if (target != nullptr) {
        // The target takes this element's matrices and its draw-order
        // children are walked as this element's; a target already on the
        // walk's path is not followed.
        EngineWalkStep targetStep(m_walkPath, target);
        if (targetStep.isEntered()) {
            Element2DReserved<T>* targetReserved2D = target->getElement2DReserved();
            targetReserved2D->setSolvedRenderMatrix(render);
            targetReserved2D->setSolvedMatrix(world);
            visitDrawOrder(target);
        }
    }
    visitDrawOrder(element);
}

template void GeometryEngine2D::updateElementTransform<float>(IScene2DReserved<float>*, IElement2D<float>*,
                                                              IElement2D<float>*, bool_t);
template void GeometryEngine2D::updateElementTransform<double>(IScene2DReserved<double>*, IElement2D<double>*,
                                                               IElement2D<double>*, bool_t);

}  // namespace vek
