// What the tests of a container view's on-screen stages share: a real
// container view in a canvas of the compositor, its items container, items
// whose aspect templates live in the handler's "Templates" category, and
// the compositor's two callbacks as the view receives them in a pass. A
// test file using it links the engine module (a .cmake beside it).
#ifndef VEK_TEST_CONTAINER_VIEW_SCREEN_H
#define VEK_TEST_CONTAINER_VIEW_SCREEN_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_project/views/vek_container_view_element_2d.h"
#include "vek_project/views/vek_test_view_items.h"

namespace vek_test {

// A container view that keeps what the compositor hands its on-screen pass
// (canvas, area, items container, compositor, callbacks) and, in place of
// that pass, runs m_onPass when set. The run-time members the stages work on
// are public here; each stage's tests add the ones they read.
template <typename T>
class ScreenContainerView : public vek::ContainerViewElement2D<T> {
public:
    typedef vek::ContainerViewElement2D<T> View;

    void unfoldElementsOnScreen(vek::ICanvasReserved<T>* p_canvas, const vek::Rect<T>& p_area,
                                vek::IElement2D<T>* p_container, vek::IObject* p_compositor,
                                vek::ContainerViewUpdateReferenceCallback<T> p_updateReference,
                                vek::ContainerViewUpdateTransformCallback<T> p_updateTransform) override
    {
        m_canvas = p_canvas;
        m_area = p_area;
        m_container = p_container;
        m_compositor = p_compositor;
        m_updateReference = p_updateReference;
        m_updateTransform = p_updateTransform;
        ++m_passes;
        if (m_onPass) {
            m_onPass(*this);
        }
        if (m_realPass && m_callLog != nullptr) {
            loggingView() = this;
            View::unfoldElementsOnScreen(p_canvas, p_area, p_container, p_compositor, &logReference,
                                         &logTransform);
            loggingView() = nullptr;
        } else if (m_realPass) {
            View::unfoldElementsOnScreen(p_canvas, p_area, p_container, p_compositor, p_updateReference,
                                         p_updateTransform);
        }
    }

    // With m_callLog set, the real pass's calls of the two callbacks are
    // written there, each element named by describe(), and then forwarded.
    std::vector<std::string>* m_callLog = nullptr;
    std::function<std::string(vek::IObject*)> m_describe;
    std::string describe(vek::IObject* p_object) const
    {
        return m_describe ? m_describe(p_object) : std::string(p_object != nullptr ? "element" : "null");
    }
    static ScreenContainerView*& loggingView()
    {
        static ScreenContainerView* s_view = nullptr;
        return s_view;
    }
    static void logReference(vek::IObject* p_compositor, vek::IElement2D<T>* p_element, vek::IElement2D<T>* p_parent)
    {
        ScreenContainerView* view = loggingView();
        view->m_callLog->push_back("reference " + view->describe(p_element) + " in " + view->describe(p_parent));
        view->m_updateReference(p_compositor, p_element, p_parent);
    }
    static void logTransform(vek::IObject* p_compositor, vek::ICanvasReserved<T>* p_canvas,
                             vek::IElement2D<T>* p_element, vek::IElement2D<T>* p_parent, const vek::Rect<T>& p_area,
                             bool_t p_noRecords, bool_t p_keepUpdatedFlag)
    {
        ScreenContainerView* view = loggingView();
        view->m_callLog->push_back("transform " + view->describe(p_element) + " in " + view->describe(p_parent) +
                                   " " + std::to_string(double(p_area.x)) + "," + std::to_string(double(p_area.y)) +
                                   "," + std::to_string(double(p_area.width)) + "," +
                                   std::to_string(double(p_area.height)) + " " + std::to_string(int(p_noRecords)) +
                                   std::to_string(int(p_keepUpdatedFlag)));
        view->m_updateTransform(p_compositor, p_canvas, p_element, p_parent, p_area, p_noRecords, p_keepUpdatedFlag);
    }

    vek::ICanvasReserved<T>* m_canvas = nullptr;
    vek::Rect<T> m_area;
    vek::IElement2D<T>* m_container = nullptr;
    vek::IObject* m_compositor = nullptr;
    vek::ContainerViewUpdateReferenceCallback<T> m_updateReference = nullptr;
    vek::ContainerViewUpdateTransformCallback<T> m_updateTransform = nullptr;
    int m_passes = 0;
    std::function<void(ScreenContainerView&)> m_onPass;
    // Runs the view's own on-screen pass after m_onPass.
    bool m_realPass = false;

    // Item styles and precalculated elements.
    using View::applyItemStyles;
    using View::m_precalculatedElements;
    using View::m_widestItemWidth;
    using View::m_unfoldedViewItems;
    using View::m_itemTextFont;
#define VEK_TEST_SCREEN_STATE_MEMBERS(p_state)            \
    using View::m_item##p_state##TextColor;               \
    using View::m_item##p_state##BackgroundColor;         \
    using View::m_item##p_state##BackgroundImageGUID;     \
    using View::m_item##p_state##BackgroundSubImageID;    \
    using View::m_item##p_state##BackgroundType;          \
    using View::m_item##p_state##TextColorChanged;        \
    using View::m_item##p_state##BackgroundChanged;
    VEK_TEST_SCREEN_STATE_MEMBERS()
    VEK_TEST_SCREEN_STATE_MEMBERS(OutOfFocus)
    VEK_TEST_SCREEN_STATE_MEMBERS(MouseOn)
    VEK_TEST_SCREEN_STATE_MEMBERS(Selected)
    VEK_TEST_SCREEN_STATE_MEMBERS(SelectedOutOfFocus)
    VEK_TEST_SCREEN_STATE_MEMBERS(SelectedMouseOn)
#undef VEK_TEST_SCREEN_STATE_MEMBERS
    // Measuring.
    using View::measureViewItems;
    using View::m_hasContentFittingItems;
    using View::m_layoutDirty;
    // The columns header and the row cells.
    using View::updateColumnsHeader;
    using View::buildRowCells;
    using View::m_columnLayout;
    using View::m_columnsHeaderShown;
    using View::m_tableWidgetFlag;
    using View::m_expandedViewItems;
    using View::m_sortColumnName;
    using View::m_sortOrder;
    // The on-screen pass.
    using View::m_visibleVisits;
    using View::m_layoutQueries;
    using View::m_tempContainerSizeOnScreen;
    using View::m_tempMaxContainerSize;
    using View::m_tempAverageItemSize;
    using View::m_layoutRowsUniform;
    using View::m_layoutRowsUsable;
    using View::m_queryActive;
    using View::m_flatOnScreenPass;
    using View::m_inPlaceElementMap;
    using View::m_keptUnfoldSignals;
    using View::m_itemChangeSignal;
    using View::m_listChangeSignal;
    using View::m_queryChangeSignal;
};

// The name the compositor looks for under a container view.
inline const char* itemsContainerName()
{
    return "ContainerViewElement2DItemsContainer";
}

// A view at (0, 0, 200, 100) under the canvas root with its items container
// filling it; its items are the roots of the view's item list, unfolded by
// unfold(). The engine module is started first and stays for the fixture.
template <typename T>
struct ContainerViewScreen {
    ContainerViewScreen()
    {
        m_fixture.m_engine->setViewport(vek::Rect<double>(0, 0, 200, 100));
        m_view = adopt(m_fixture.root(), new ScreenContainerView<T>());
        m_view->setName(vek::String("view"));
        vek::ExtRect<T> boundary;
        static_cast<vek::Rect<T>&>(boundary) = vek::Rect<T>(0, 0, 200, 100);
        m_view->setBoundary(boundary);
        m_itemsContainer = m_fixture.addBox(m_view, itemsContainerName(), vek::Rect<T>(0, 0, 200, 100));
    }
    ContainerViewScreen(const ContainerViewScreen&) = delete;
    ContainerViewScreen& operator=(const ContainerViewScreen&) = delete;

    // A new template in the category showing p_content (count 0, the
    // template holds it).
    vek::ITemplate2D<T>* addTemplate(vek::IElement2D<T>* p_content)
    {
        vek::ITemplate2D<T>* result = m_fixture.template addTemplateOf<vek::ITemplate2D<T>>(p_content);
        p_content->release();
        return result;
    }
    // A template showing a plain 2D element, one showing an item element.
    vek::ITemplate2D<T>* addElementTemplate(const char* p_name)
    {
        return addTemplate(newElementOf<vek::IElement2D<T>>(p_name));
    }
    vek::ITemplate2D<T>* addItemElementTemplate(const char* p_name)
    {
        return addTemplate(newElementOf<vek::IItemElement2D<T>>(p_name));
    }

    // A new root item of the view (the view's list holds it) whose aspect
    // template is p_template (resolved, or only by GUID when p_resolved is
    // false: the compositor then resolves it as a frame begins); null
    // p_template leaves the reference empty.
    vek::IViewItem<T>* addItem(const char* p_name, vek::ITemplate2D<T>* p_template, bool p_resolved = true)
    {
        vek::IViewItem<T>* item = newViewItem<T>(p_name);
        return addItemAs(item, p_template, p_resolved);
    }
    // The same with an item of the test's own (count 0, named already).
    vek::IViewItem<T>* addItemAs(vek::IViewItem<T>* p_item, vek::ITemplate2D<T>* p_template, bool p_resolved = true)
    {
        vek::IViewItem<T>* item = p_item;
        if (p_template != nullptr) {
            vek::ObjectGUIDReference reference;
            if (p_resolved) {
                reference.setObject(p_template, p_template->getGUID());
            } else {
                reference.setGUID(p_template->getGUID());
            }
            item->setAspectTemplate(reference);
        }
        EXPECT_EQ(1, m_view->getMutableViewItems(0)->pushBack(item));
        item->release();
        return item;
    }

    // The tree walk over the view's items (unfolded items rebuilt).
    void unfold()
    {
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
    }

    // One frame in which p_stage runs inside the view's on-screen pass with
    // the compositor's arguments; false when the frame refused or the pass
    // did not come.
    bool runInPass(const std::function<void(ScreenContainerView<T>&)>& p_stage)
    {
        const int passes = m_view->m_passes;
        m_view->m_onPass = p_stage;
        const bool updated = m_fixture.frame();
        m_view->m_onPass = nullptr;
        return updated && m_view->m_passes > passes;
    }

    EngineSetup m_setup;
    CompositorFixture<T> m_fixture;
    ScreenContainerView<T>* m_view;
    vek::IElement2D<T>* m_itemsContainer;
};

}  // namespace vek_test

#endif
