// A container view that works in a canvas: a real 2D element that answers
// the container view's unfolding with the view items and the elements on
// screen a test gives it, and logs what the compositor hands it; and a view
// item whose aspect template is a real reference.
#ifndef VEK_TEST_UNFOLDING_CONTAINER_VIEW_H
#define VEK_TEST_UNFOLDING_CONTAINER_VIEW_H

#include <sstream>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_container_view_doubles.h"
#include "vek_common/elements/vek_test_view_item_doubles.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_project/elements/vek_element_2d.h"

namespace vek_test {

// "(x,y,width,height)".
template <typename T>
std::string rectText(const vek::Rect<T>& p_rect)
{
    const T x = p_rect.x;
    const T y = p_rect.y;
    const T width = p_rect.width;
    const T height = p_rect.height;
    std::ostringstream text;
    text << "(" << x << "," << y << "," << width << "," << height << ")";
    return text.str();
}

// The 2D element's answers, the class identity of a container view; every
// container view operation logs itself and answers a canned result.
template <typename T>
class ContainerViewOverElement2D : public vek::Element2D<T>, public virtual vek::IContainerViewElement2D<T> {
public:
#define VEK_TEST_ELEMENT_2D_ANSWER(p_ret, p_name, p_params, p_args, p_qual) \
    auto p_name p_params p_qual->p_ret override { return vek::Element2D<T>::p_name p_args; }
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(VEK_TEST_ELEMENT_2D_ANSWER)
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(VEK_TEST_ELEMENT_2D_ANSWER)
    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_TEST_ELEMENT_2D_ANSWER)
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_TEST_ELEMENT_2D_ANSWER)
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(VEK_TEST_ELEMENT_2D_ANSWER)
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(VEK_TEST_ELEMENT_2D_ANSWER)
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(VEK_TEST_ELEMENT_2D_ANSWER)
#undef VEK_TEST_ELEMENT_2D_ANSWER

    const GUID_t& getClassGUID() const override { return vek::IContainerViewElement2D<T>::getClassGUIDStatic(); }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == getClassGUID() || vek::Element2D<T>::findClassGUID(p_classGUID);
    }
    vek::IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        if (p_classGUID == getClassGUID()) {
            return static_cast<vek::IContainerViewElement2D<T>*>(this);
        }
        return vek::Element2D<T>::queryInterface(p_classGUID);
    }

    VEK_I_CONTAINER_VIEW_ELEMENT_2D_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

// Unfolds into the view items of m_viewItems and puts the elements of
// m_onScreen on screen: each goes through the update-reference callback,
// then through the update-transform callback in m_itemArea with
// m_noRecords and m_keepUpdatedFlag, and the map of the elements on screen
// holds them afterwards. m_log gets a line per step.
template <typename T>
class UnfoldingContainerView : public ContainerViewOverElement2D<T> {
public:
    UnfoldingContainerView() : m_viewItems(vek_createObject<vek::IArrayOfObjects>()) {}
    ~UnfoldingContainerView() override
    {
        m_viewItems->release();
        leaveScreen();
    }

    // p_element (held) is put on screen at every unfolding.
    void putOnScreen(vek::IElement2D<T>* p_element)
    {
        p_element->addRef();
        m_onScreen.push_back(p_element);
    }

    // Gives up the elements on screen and their map (which a view holding
    // itself or an ancestor needs to be released).
    void leaveScreen()
    {
        if (m_unfoldedElements != nullptr) {
            m_unfoldedElements->release();
            m_unfoldedElements = nullptr;
        }
        for (vek::IElement2D<T>* element : m_onScreen) {
            element->release();
        }
        m_onScreen.clear();
    }

    vek::IArrayOfObjects* getUnfoldedViewItems(bool_t p_addRef) override
    {
        if (p_addRef) {
            m_viewItems->addRef();
        }
        return m_viewItems;
    }
    void unfoldViewItems(vek::IViewItem<T>* p_item, uint32_t& p_depth) override
    {
        m_log.push_back(std::string("unfoldViewItems ") + (p_item == nullptr ? "null" : "item"));
        if (p_item == nullptr) {
            p_depth = 0;
        }
    }
    vek::IHashMapOfObjects<GUID_t>* getUnfoldedElements(bool_t p_addRef) override
    {
        if (p_addRef && m_unfoldedElements != nullptr) {
            m_unfoldedElements->addRef();
        }
        return m_unfoldedElements;
    }
    void unfoldElementsOnScreen(vek::ICanvasReserved<T>* p_canvas, const vek::Rect<T>& p_area,
                                vek::IElement2D<T>* p_container, vek::IObject* p_compositor,
                                vek::ContainerViewUpdateReferenceCallback<T> p_updateReference,
                                vek::ContainerViewUpdateTransformCallback<T> p_updateTransform) override
    {
        m_canvas = p_canvas;
        m_log.push_back("unfold in " + rectText(p_area) + " into " + p_container->getName().getData() + " at " +
                        rectText(p_container->getElement2DReserved()->getSolvedRect()) + " updated " +
                        std::to_string(p_container->isTransformUpdated()));
        const auto recordCount = [p_canvas]() { return p_canvas->getUnfoldedData().m_elements.getSize(); };
        for (vek::IElement2D<T>* element : m_onScreen) {
            const std::string name = element->getName().getData();
            const std::string unfolded = std::to_string(isUnfolded(element));
            p_updateReference(p_compositor, element, p_container);
            m_log.push_back("reference " + name + " unfolded " + unfolded + "->" +
                            std::to_string(isUnfolded(element)));
            const size_t records = recordCount();
            p_updateTransform(p_compositor, p_canvas, element, p_container, m_itemArea, m_noRecords,
                              m_keepUpdatedFlag);
            m_log.push_back("transform " + name + " " + rectText(element->getElement2DReserved()->getSolvedRect()) +
                            " updated " + std::to_string(element->isTransformUpdated()) + " records +" +
                            std::to_string(recordCount() - records));
        }
        if (m_unfoldedElements != nullptr) {
            m_unfoldedElements->release();
        }
        m_unfoldedElements = vek_createObject<vek::IHashMapOfObjects<GUID_t>>();
        for (vek::IElement2D<T>* element : m_onScreen) {
            m_unfoldedElements->pushBack(element->getGUID(), element, nullptr);
        }
    }

    vek::IArrayOfObjects* m_viewItems;
    vek::IHashMapOfObjects<GUID_t>* m_unfoldedElements = nullptr;
    std::vector<vek::IElement2D<T>*> m_onScreen;
    vek::Rect<T> m_itemArea = vek::Rect<T>(0, 0, 0, 0);
    bool_t m_noRecords = 1;
    bool_t m_keepUpdatedFlag = 1;
    // The canvas part the last unfolding was given.
    vek::ICanvasReserved<T>* m_canvas = nullptr;
    std::vector<std::string> m_log;

private:
    static bool_t isUnfolded(vek::IElement2D<T>* p_element)
    {
        vek::IInstanceElement2D<T>* instance = dynamic_cast<vek::IInstanceElement2D<T>*>(p_element);
        return instance != nullptr && instance->getUnfoldedAspect() != nullptr;
    }
};

// A view item whose aspect template is m_aspectTemplate; every other
// operation logs itself.
template <typename T>
class TemplateViewItem : public vek_test_elements::RecordingViewItem<T> {
public:
    const vek::ObjectGUIDReference& getAspectTemplate() const override { return m_aspectTemplate; }
    vek::ObjectGUIDReference& getAspectTemplate() override { return m_aspectTemplate; }

    vek::ObjectGUIDReference m_aspectTemplate;
};

}  // namespace vek_test

#endif
