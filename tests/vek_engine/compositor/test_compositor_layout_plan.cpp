// The layout pass walked from the engine's layout plan against the pass
// without one: two engines over two canvases built alike, changed alike
// between frames (moved, hidden, shown again, removed, re-parented, added,
// reordered, emptied), give the same records, the same layout state in
// every element, the same references held on each and the same device
// calls, frame after frame. Also the planned pass taking its elements'
// answers from the plan against the planned pass asking them, under
// changes of what the answers come from (flags, hiding, shortcuts, child
// lists and draw orders, siblings hidden and shown, state handed out and
// written later, changes made inside the pass), and leaving its elements' layouts as they
// are under changes of what the layouts read (boundaries, offsets,
// transforms, layout flags, links, crop records, the engine's scales and
// viewport, results written from outside). The run-time state the plan
// keeps for its elements is asked of every element inside the pass (from
// a wrapped element's layout), between the update and the end,
// after the end, after the plan is dropped and of elements taken out of
// the tree, and set and taken back at those moments; and two engines
// laying out one canvas in turn.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_w_element_2d.h"
#include "vek_common/shapes/vek_i_client_area_element_2d.h"
#include "vek_common/shapes/vek_i_line_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_engine/compositor/vek_compositor_engine.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"

namespace test_compositor_layout_plan {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint8_t kRight = VEK_POSITION_X_ANCHOR_RIGHT;
constexpr uint8_t kPercent = VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT;
constexpr uint8_t kParentWidth = VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH;

// The texts below are appended to one string: the state of every element
// is written several times a frame, and temporaries cost the most there.
template <typename T>
void appendNumber(std::string& p_text, T p_value)
{
    char text[64];
    const int length = std::snprintf(text, sizeof(text), "%a", static_cast<double>(p_value));
    p_text.append(text, size_t(length));
}

template <typename T>
void appendRect(std::string& p_text, const Rect<T>& p_rect)
{
    appendNumber(p_text, p_rect.x);
    p_text += ',';
    appendNumber(p_text, p_rect.y);
    p_text += ',';
    appendNumber(p_text, p_rect.width);
    p_text += ',';
    appendNumber(p_text, p_rect.height);
}

template <typename T>
void appendMatrix(std::string& p_text, const Matrix3x3<T>& p_matrix)
{
    for (uint32_t index = 0; index < Matrix3x3<T>::kElementCount; ++index) {
        appendNumber(p_text, p_matrix.v[index]);
        p_text += ' ';
    }
}

std::string nameOf(IElement* p_element)
{
    return p_element != nullptr ? p_element->getName().getData() : "-";
}

void appendName(std::string& p_text, IElement* p_element)
{
    p_text += p_element != nullptr ? p_element->getName().getData() : "-";
}

void appendFlag(std::string& p_text, uint32_t p_flag)
{
    p_text += std::to_string(p_flag);
}

// Everything the pass writes in an element, and the references held on
// it unless p_withoutReferences (inside a pass, the records kept from the
// pass before hold theirs until they are taken or released), as text after
// p_prefix.
template <typename T>
std::string layoutStateOf(IElement2D<T>* p_element, bool p_withoutReferences = false, const char* p_prefix = "")
{
    Element2DReserved<T>* reserved2D = p_element->getElement2DReserved();
    ElementReserved* reserved = p_element->getElementReserved();
    const Vector2<T> origin = reserved2D->getSolvedOrigin();
    std::string text(p_prefix);
    text.reserve(1024);
    appendName(text, p_element);
    text += " rect ";
    appendRect(text, reserved2D->getSolvedRect());
    text += " parent ";
    appendRect(text, reserved2D->getSolvedParentRect());
    text += " origin ";
    appendNumber(text, origin.x);
    text += ',';
    appendNumber(text, origin.y);
    text += " matrix ";
    appendMatrix(text, reserved2D->getSolvedMatrix());
    text += " drawing ";
    appendMatrix(text, reserved2D->getSolvedRenderMatrix());
    text += " size ";
    appendRect(text, reserved2D->getResourceRect());
    text += " content ";
    appendRect(text, reserved2D->getContentRect());
    text += " children ";
    appendRect(text, reserved2D->getChildrenContentRect());
    text += " scale ";
    appendNumber(text, reserved2D->getSolvedDisplayScaling());
    text += " previous ";
    appendName(text, reserved2D->getPreviousElement());
    text += " flags ";
    appendFlag(text, p_element->isTransformUpdated());
    appendFlag(text, p_element->isGraphicsUpdateNeeded());
    appendFlag(text, p_element->isLayoutChanged());
    appendFlag(text, reserved->isEffectiveHiddenApplied());
    appendFlag(text, reserved->isEffectivelyVisible());
    appendFlag(text, reserved->hasEffectiveCollision());
    appendFlag(text, reserved->isEffectivelyEnabled());
    appendFlag(text, reserved->getEffectiveHLoop());
    appendFlag(text, reserved->getEffectiveVLoop());
    if (!p_withoutReferences) {
        text += " references ";
        appendFlag(text, p_element->getReferenceCount());
    }
    return text;
}

// The elements below p_parent in list order, depth first.
template <typename T>
void collectElements(IElement2D<T>* p_parent, std::vector<IElement2D<T>*>& p_elements)
{
    IListOfObjects* children = p_parent->getNodes();
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        IElement2D<T>* child = dynamic_cast<IElement2D<T>*>(*it);
        if (child != nullptr) {
            p_elements.push_back(child);
            collectElements(child, p_elements);
        }
    }
}

template <typename T>
IElement2D<T>* findNamed(IElement2D<T>* p_root, const std::string& p_name)
{
    std::vector<IElement2D<T>*> elements;
    collectElements(p_root, elements);
    for (IElement2D<T>* element : elements) {
        if (nameOf(element) == p_name) {
            return element;
        }
    }
    ADD_FAILURE() << "no element " << p_name;
    return nullptr;
}

// A wrapped element that runs m_ask when its layout first asks whether it
// clips after it is armed: code run inside the pass, at the same moment
// with a plan or without.
template <typename T>
class AskingElement2D : public WElement2D<T> {
public:
    AskingElement2D() { this->initObjectInterface(); }
    bool_t isClipContent() override
    {
        if (m_armed) {
            m_armed = false;
            m_ask();
        }
        return WElement2D<T>::isClipContent();
    }
    bool m_armed = false;
    std::function<void()> m_ask;
};

// One side of the comparison: a canvas with its own engine and recording
// graphics context.
template <typename T>
struct PlanSide {
    explicit PlanSide(bool p_plan, bool p_keepAnswers = true)
        : m_device(new RecordingGraphicsDevice()), m_context(vek_createObject<IGraphicsContext>())
    {
        m_fixture.m_engine->setViewport(Rect<double>(0, 0, 320, 200));
        m_fixture.m_engine->setDisplayScaling(2.0);
        m_context->setDevice(m_device);
        EXPECT_EQ(1, m_context->initialize(nullptr, GraphicsDeviceSettings()));
        m_fixture.m_engine->setGraphicsContext(m_context);
        m_engine = dynamic_cast<CompositorEngine*>(m_fixture.m_engine);
        EXPECT_NE(nullptr, m_engine);
        m_engine->m_planLayout = p_plan;
        m_engine->m_keepWalkAnswers = p_keepAnswers;
        m_engine->m_keepLayouts = p_keepAnswers;
    }
    ~PlanSide()
    {
        for (IElement2D<T>* element : m_held) {
            element->release();
        }
        m_fixture.m_engine->setGraphicsContext(nullptr);
        m_context->release();
        m_device->release();
    }
    PlanSide(const PlanSide&) = delete;
    PlanSide& operator=(const PlanSide&) = delete;

    IElement2D<T>* named(const char* p_name) { return findNamed<T>(m_fixture.root(), p_name); }

    // Every element's state as its getters answer now (p_when names the
    // moment), the held ones' too; the references only outside a pass.
    void ask(const char* p_when, bool p_inside = false)
    {
        std::vector<IElement2D<T>*> elements;
        collectElements<T>(m_fixture.root(), elements);
        elements.insert(elements.end(), m_held.begin(), m_held.end());
        for (IElement2D<T>* element : elements) {
            m_asked.push_back(layoutStateOf<T>(element, p_inside, (std::string(p_when) + " ").c_str()));
        }
    }

    // p_element taken out of the tree, held by the side.
    void removeAndHold(IElement2D<T>* p_parent, IElement2D<T>* p_element)
    {
        p_element->addRef();
        m_held.push_back(p_element);
        EXPECT_TRUE(p_parent->remove(p_element));
    }

    // The records, every element's state (inside the pass when an asking
    // element is reached, between the update and the end, after the end)
    // and the device's calls of a frame.
    std::vector<std::string> frame()
    {
        m_device->clearCalls();
        EXPECT_EQ(1, m_fixture.m_engine->beginIteration());
        for (AskingElement2D<T>* asker : m_askers) {
            asker->m_armed = true;
        }
        EXPECT_EQ(1, m_fixture.m_engine->updateTransforms());
        std::vector<std::string> result = m_fixture.records();
        ask("updated");
        m_fixture.m_engine->endIteration();
        std::vector<IElement2D<T>*> elements;
        collectElements<T>(m_fixture.root(), elements);
        for (IElement2D<T>* element : elements) {
            result.push_back(layoutStateOf<T>(element));
        }
        for (IElement2D<T>* element : m_held) {
            result.push_back(layoutStateOf<T>(element, false, "held "));
        }
        for (const std::string& call : m_device->names()) {
            result.push_back("device " + call);
        }
        result.insert(result.end(), m_asked.begin(), m_asked.end());
        m_asked.clear();
        return result;
    }

    // An asking element named p_name under p_parent, with a child; inside
    // the pass it asks every element's state, and runs m_inPass once when
    // set.
    void addAsker(IElement2D<T>* p_parent, const char* p_name)
    {
        AskingElement2D<T>* asker = new AskingElement2D<T>();
        asker->setName(String(p_name));
        ExtRect<T> boundary;
        static_cast<Rect<T>&>(boundary) = Rect<T>(3, 2, 20, 20);
        asker->setBoundary(boundary);
        asker->m_ask = [this]() {
            ask("inside", true);
            if (m_inPass) {
                m_inPass();
                m_inPass = nullptr;
                ask("inside, after", true);
            }
        };
        EXPECT_TRUE(p_parent->pushBack(asker));
        asker->release();
        m_fixture.addBox(asker, "asked", Rect<T>(1, 1, 4, 4));
        m_askers.push_back(asker);
    }

    CompositorFixture<T> m_fixture;
    RecordingGraphicsDevice* m_device;
    IGraphicsContext* m_context;
    CompositorEngine* m_engine;
    // What the getters answered at other moments, in the next frame's
    // result; the elements out of the tree the side holds; the asking
    // elements (held by the tree) and what the next pass runs inside.
    std::vector<std::string> m_asked;
    std::vector<IElement2D<T>*> m_held;
    std::vector<AskingElement2D<T>*> m_askers;
    std::function<void()> m_inPass;
};

// The elements every scene has, which the changes below name: a clipping
// panel of sibling-anchored children, a panel without its parent's
// transform, a panel with a hidden child.
template <typename T>
void addCommonElements(CompositorFixture<T>& p_fixture)
{
    IElement2D<T>* root = p_fixture.root();
    IElement2D<T>* a = p_fixture.addBox(root, "a", Rect<T>(10, 10, 100, 80));
    a->setClipContent(1);
    p_fixture.addBox(a, "a1", Rect<T>(2, 3, 20, 10));
    p_fixture.addBox(a, "a2", Rect<T>(4, 0, 25, 10), kPrevRight);
    p_fixture.addBox(a, "a3", Rect<T>(5, 20, 10, 10), kPercent, 0, kParentWidth);
    IElement2D<T>* b = p_fixture.addBox(root, "b", Rect<T>(20, 5, 60, 40), kRight);
    b->setParentTransform(0);
    b->getMutableTransform().rotation = T(0.5);
    IElement2D<T>* b1 = p_fixture.addBox(b, "b1", Rect<T>(1.5, 2.25, 10.5, 7.75));
    b1->setIntegerPixels(1);
    b1->setOffsetRect(Rect<T>(1, 2, 3, 4));
    IElement2D<T>* b2 = p_fixture.addBox(b, "b2", Rect<T>(3, 0, 10, 10), kPrevLeft);
    b2->setDisplayScalingWidth(0);
    p_fixture.addBox(b2, "b21", Rect<T>(1, 1, 5, 5));
    IElement2D<T>* c = p_fixture.addBox(root, "c", Rect<T>(0, 50, 30, 30));
    p_fixture.addBox(c, "c1", Rect<T>(1, 1, 8, 8));
    p_fixture.addBox(c, "c2", Rect<T>(2, 2, 8, 8))->setHidden(1);
    p_fixture.addBox(c, "c3", Rect<T>(3, 3, 8, 8), kPrevRight);
}

// Links to later and earlier siblings: laid out ahead, without records.
template <typename T>
void addConstraintLinks(CompositorFixture<T>& p_fixture)
{
    IElement2D<T>* panel = p_fixture.addBox(p_fixture.root(), "links", Rect<T>(0, 0, 200, 50));
    IElement2D<T>* follower = p_fixture.addBox(panel, "follower", Rect<T>(5, 0, 10, 10), kPrevRight);
    IElement2D<T>* leader = p_fixture.addBox(panel, "leader", Rect<T>(-5, 0, 30, 10), kNextLeft);
    IElement2D<T>* last = p_fixture.addBox(panel, "last", Rect<T>(40, 0, 10, 10));
    follower->setHConstraintPrev(linkTo(last));
    leader->setHConstraintNext(linkTo(follower));
}

// A shortcut to a hidden target, a scrolled client area, an instance of
// a template and a hidden panel whose children nothing shows.
template <typename T>
void addShownTrees(CompositorFixture<T>& p_fixture)
{
    addShortcutToHiddenTarget(p_fixture);
    IElement2D<T>* root = p_fixture.root();
    IElement2D<T>* folded = p_fixture.addBox(root, "folded", Rect<T>(0, 0, 10, 10));
    folded->setHidden(1);
    p_fixture.addBox(folded, "folded child", Rect<T>(1, 1, 5, 5));
    IElement2D<T>* content = p_fixture.addBox(root, "content", Rect<T>(0, 0, 1, 1));
    content->setHidden(1);
    p_fixture.addBox(content, "scrolled", Rect<T>(10, 10, 50, 20));
    p_fixture.addBox(content, "fixed", Rect<T>(100, 0, 30, 30))->setOverlayed(1);
    IClientAreaElement2D<T>* area =
        p_fixture.template addBox<IClientAreaElement2D<T>>(root, "area", Rect<T>(0, 0, 80, 40));
    area->setShortcutDeparture(String("top"), String("content"), 0);
    area->setOffsetPosition(Vector2<T>(20, 0));
    IElement2D<T>* templated = newElementOf<IElement2D<T>>("templated");
    ITemplate2D<T>* shown = p_fixture.template addTemplateOf<ITemplate2D<T>>(templated);
    templated->release();
    addInstanceOf<T>(root, "instance", shown);
}

// Content measured through the graphics context: a text and a rect.
template <typename T>
void addMeasuredContent(CompositorFixture<T>& p_fixture)
{
    IElement2D<T>* panel = p_fixture.addBox(p_fixture.root(), "measured", Rect<T>(0, 0, 100, 100));
    addMeasuredText(p_fixture, panel, "text");
    IRectElement2D<T>* sized = p_fixture.template addBox<IRectElement2D<T>>(
        panel, "sized", Rect<T>(0, 0, 0, 0), kPrevRight, 0, VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH,
        VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT);
    sized->setCropRect(Rect<T>(0, 0, 30, 12));
}

// Rects sized by their crop records: one plain, one stretched after its
// previous sibling, with a child; and a stretched line.
template <typename T>
void addCroppedRects(CompositorFixture<T>& p_fixture)
{
    IElement2D<T>* panel = p_fixture.addBox(p_fixture.root(), "rects", Rect<T>(40, 60, 90, 50));
    p_fixture.template addBox<IRectElement2D<T>>(panel, "r1", Rect<T>(2, 2, 20, 10))
        ->setCropRect(Rect<T>(0, 0, 16, 8));
    IRectElement2D<T>* stretched =
        p_fixture.template addBox<IRectElement2D<T>>(panel, "r2", Rect<T>(3, 1, 30, 12), kPrevRight);
    stretched->setCropRect(Rect<T>(1, 1, 10, 6));
    stretched->setStretchToBoundary(1);
    p_fixture.addBox(stretched, "r21", Rect<T>(1, 1, 5, 5));
    ILineElement2D<T>* line = p_fixture.template addBox<ILineElement2D<T>>(panel, "l1", Rect<T>(1, 30, 40, 8));
    line->setCropRect(Rect<T>(0, 0, 20, 4));
    line->setStretchToBoundary(1);
}

template <typename T>
struct PlanScene {
    const char* name;
    std::function<void(CompositorFixture<T>&)> build;
};

template <typename T>
struct PlanChange {
    const char* name;
    std::function<void(PlanSide<T>&)> apply;
};

template <typename T>
std::vector<PlanChange<T>> planChanges()
{
    return {
        {"unchanged", [](PlanSide<T>&) {}},
        {"moved", [](PlanSide<T>& p_side) { p_side.named("b1")->getMutableBoundary().x += T(7); }},
        {"hidden", [](PlanSide<T>& p_side) { p_side.named("a")->setHidden(1); }},
        {"shown again", [](PlanSide<T>& p_side) { p_side.named("a")->setHidden(0); }},
        {"hidden child shown", [](PlanSide<T>& p_side) { p_side.named("c2")->setHidden(0); }},
        {"removed",
         [](PlanSide<T>& p_side) { EXPECT_TRUE(p_side.named("b")->remove(p_side.named("b2"))); }},
        {"re-parented",
         [](PlanSide<T>& p_side) {
             IElement2D<T>* moved = p_side.named("c1");
             moved->addRef();
             EXPECT_TRUE(p_side.named("c")->remove(moved));
             EXPECT_TRUE(p_side.named("a")->pushBack(moved));
             moved->release();
         }},
        {"added",
         [](PlanSide<T>& p_side) {
             p_side.m_fixture.addBox(p_side.named("b"), "n1", Rect<T>(6, 6, 6, 6), kPrevRight);
         }},
        {"reordered", [](PlanSide<T>& p_side) { p_side.named("a1")->moveDrawOrderForward(); }},
        {"emptied", [](PlanSide<T>& p_side) { p_side.named("c")->clearNodes(); }},
        {"unchanged at last", [](PlanSide<T>&) {}},
    };
}

// The frames alike, entry by entry (a difference names its entries only).
void expectSameFrame(const std::vector<std::string>& p_without, const std::vector<std::string>& p_planned)
{
    EXPECT_EQ(p_without.size(), p_planned.size());
    for (size_t index = 0; index < p_without.size() && index < p_planned.size(); ++index) {
        EXPECT_EQ(p_without[index], p_planned[index]) << "entry " << index;
    }
}

template <typename T>
void expectBothWaysAlike(const PlanScene<T>& p_scene)
{
    SCOPED_TRACE(p_scene.name);
    PlanSide<T> without(false);
    PlanSide<T> planned(true);
    addCommonElements<T>(without.m_fixture);
    addCommonElements<T>(planned.m_fixture);
    p_scene.build(without.m_fixture);
    p_scene.build(planned.m_fixture);
    expectSameFrame(without.frame(), planned.frame());
    for (const PlanChange<T>& change : planChanges<T>()) {
        SCOPED_TRACE(change.name);
        change.apply(without);
        change.apply(planned);
        const uint64_t plannedBefore = planned.m_engine->m_plannedPasses;
        // Two frames: the first may find the plan out of step, the second
        // walks a plan built for the changed tree.
        expectSameFrame(without.frame(), planned.frame());
        expectSameFrame(without.frame(), planned.frame());
        EXPECT_LT(plannedBefore, planned.m_engine->m_plannedPasses);
    }
    // A tree changed every frame: the plans that do not last give way to
    // passes without one, and a plan comes back once the tree stays.
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        for (PlanSide<T>* side : {&without, &planned}) {
            IElement2D<T>* moved = side->named("b1");
            IElement2D<T>* from = frame % 2 == 0 ? side->named("b") : side->named("c");
            IElement2D<T>* to = frame % 2 == 0 ? side->named("c") : side->named("b");
            moved->addRef();
            EXPECT_TRUE(from->remove(moved));
            EXPECT_TRUE(to->pushBack(moved));
            moved->release();
        }
        expectSameFrame(without.frame(), planned.frame());
    }
    const uint64_t plannedBefore = planned.m_engine->m_plannedPasses;
    for (int frame = 0; frame < 70 && planned.m_engine->m_plannedPasses == plannedBefore; ++frame) {
        expectSameFrame(without.frame(), planned.frame());
    }
    EXPECT_LT(plannedBefore, planned.m_engine->m_plannedPasses);
    EXPECT_EQ(0u, without.m_engine->m_plannedPasses);
}

template <typename T>
void expectEveryScene()
{
    const PlanScene<T> scenes[] = {
        {"common", [](CompositorFixture<T>&) {}},
        {"constraint links", addConstraintLinks<T>},
        {"shown trees", addShownTrees<T>},
        {"measured content", addMeasuredContent<T>},
    };
    for (const PlanScene<T>& scene : scenes) {
        expectBothWaysAlike<T>(scene);
    }
}

// What the changes below keep between them: a state handed out.
struct HandedOut {
    bool_t* m_hidden = nullptr;
    bool_t* m_visible = nullptr;
    String* m_shortcutName = nullptr;
    Transform2D<float>* m_floatTransform = nullptr;
    Transform2D<double>* m_doubleTransform = nullptr;
    // Of the canvas's number type.
    void* m_solvedMatrix = nullptr;
    void* m_solvedRect = nullptr;
    void* m_boundary = nullptr;
    void* m_crop = nullptr;
    ISortedMapOfObjects<int>* m_drawOrder = nullptr;
    ObjectGUIDReference* m_link = nullptr;
};

template <typename T>
Transform2D<T>*& handedOutTransform(HandedOut& p_handedOut)
{
    if constexpr (sizeof(T) == sizeof(float)) {
        return p_handedOut.m_floatTransform;
    } else {
        return p_handedOut.m_doubleTransform;
    }
}

template <typename T>
void* handedOutMember(IElement2D<T>* p_element, const char* p_path)
{
    VariableReference* reference = p_element->getVariableReferenceByPath(String(p_path));
    EXPECT_NE(nullptr, reference);
    void* member = reference != nullptr ? reference->getValuePointer() : nullptr;
    delete reference;
    return member;
}

template <typename T>
struct KeptChange {
    const char* name;
    std::function<void(PlanSide<T>&, HandedOut&)> apply;
};

template <typename T>
std::vector<KeptChange<T>> keptChanges()
{
    const auto quiet = [](PlanSide<T>&, HandedOut&) {};
    const auto on = [](const char* p_name, auto p_change) {
        return [p_name, p_change](PlanSide<T>& p_side, HandedOut&) { p_change(p_side.named(p_name)); };
    };
    return {
        // A link's element serves from the frame after the one that found
        // it: the scene settles first.
        {"first frames", quiet},
        {"quiet", quiet},
        {"moved", on("b1", [](IElement2D<T>* p_element) { p_element->getMutableBoundary().x += T(7); })},
        {"resized", on("a3", [](IElement2D<T>* p_element) { p_element->getMutableBoundary().width += T(4); })},
        {"anchors changed",
         on("a1", [](IElement2D<T>* p_element) { p_element->getMutableBoundary().xAnchor = kRight; })},
        // The siblings a kept layout reads follow its anchors.
        {"anchored to the next sibling",
         on("a2", [](IElement2D<T>* p_element) { p_element->getMutableBoundary().xAnchor = kNextLeft; })},
        {"quiet", quiet},
        {"anchored to the previous sibling again",
         on("a2", [](IElement2D<T>* p_element) { p_element->getMutableBoundary().xAnchor = kPrevRight; })},
        {"quiet", quiet},
        {"hidden", on("a", [](IElement2D<T>* p_element) { p_element->setHidden(1); })},
        {"quiet", quiet},
        {"shown again", on("a", [](IElement2D<T>* p_element) { p_element->setHidden(0); })},
        {"invisible", on("c", [](IElement2D<T>* p_element) { p_element->setVisible(0); })},
        {"disabled", on("b", [](IElement2D<T>* p_element) { p_element->setEnabled(0); })},
        {"without collision", on("a2", [](IElement2D<T>* p_element) { p_element->setCollision(0); })},
        {"looping", on("a", [](IElement2D<T>* p_element) { p_element->setHLoop(1); p_element->setVLoop(1); })},
        {"hiding applied",
         on("c", [](IElement2D<T>* p_element) { p_element->getElementReserved()->setHiddenApplied(1); })},
        {"quiet", quiet},
        {"hiding lifted",
         on("c", [](IElement2D<T>* p_element) { p_element->getElementReserved()->setHiddenApplied(0); })},
        {"effective flag set from outside",
         on("a1", [](IElement2D<T>* p_element) { p_element->getElementReserved()->setEffectivelyEnabled(0); })},
        {"shortcut set",
         on("c1",
            [](IElement2D<T>* p_element) { p_element->setShortcutDeparture(String("top"), String("target"), 0); })},
        {"quiet", quiet},
        {"shortcut cleared",
         on("c1", [](IElement2D<T>* p_element) { p_element->setShortcutDeparture(String("top"), String(), 0); })},
        {"clipping on", on("b", [](IElement2D<T>* p_element) { p_element->setClipContent(1); })},
        {"clipping off", on("b", [](IElement2D<T>* p_element) { p_element->setClipContent(0); })},
        {"hidden flag handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_hidden = static_cast<bool_t*>(handedOutMember<T>(p_side.named("c3"), "hidden"));
         }},
        {"quiet", quiet},
        {"hidden flag written later", [](PlanSide<T>&, HandedOut& p_out) { *p_out.m_hidden = 1; }},
        {"quiet", quiet},
        {"hidden flag written back", [](PlanSide<T>&, HandedOut& p_out) { *p_out.m_hidden = 0; }},
        // The parent's flags change during the pass: its children's kept
        // flags no longer hold.
        {"parent's visible flag handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_visible = static_cast<bool_t*>(handedOutMember<T>(p_side.named("b"), "visible"));
         }},
        {"quiet", quiet},
        {"parent's visible flag written later", [](PlanSide<T>&, HandedOut& p_out) { *p_out.m_visible = 0; }},
        {"quiet", quiet},
        {"shortcut name handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_shortcutName =
                 static_cast<String*>(handedOutMember<T>(p_side.named("c1"), "shortcutDepartureTargetName"));
         }},
        {"quiet", quiet},
        {"shortcut name written later",
         [](PlanSide<T>&, HandedOut& p_out) { *p_out.m_shortcutName = String("target"); }},
        {"quiet", quiet},
        {"transform handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             handedOutTransform<T>(p_out) = &p_side.named("a2")->getMutableTransform();
         }},
        {"quiet", quiet},
        {"transform written later",
         [](PlanSide<T>&, HandedOut& p_out) { handedOutTransform<T>(p_out)->rotation = T(0.25); }},
        {"quiet", quiet},
        // What the layouts read, set and written through references later.
        {"moved by the setter",
         on("c", [](IElement2D<T>* p_element) {
             ExtRect<T> boundary = p_element->getBoundary();
             boundary.y += T(3);
             p_element->setBoundary(boundary);
         })},
        {"parent resized",
         on("rects", [](IElement2D<T>* p_element) {
             ExtRect<T> boundary = p_element->getBoundary();
             boundary.width += T(11);
             p_element->setBoundary(boundary);
         })},
        {"quiet", quiet},
        {"offsets set", on("c3", [](IElement2D<T>* p_element) { p_element->setOffsetRect(Rect<T>(2, 1, 4, 3)); })},
        {"transform set",
         on("c1", [](IElement2D<T>* p_element) {
             Transform2D<T> transform = p_element->getTransform();
             transform.position = Vector2<T>(T(3), T(-2));
             p_element->setTransform(transform);
         })},
        {"parent transform off", on("c1", [](IElement2D<T>* p_element) { p_element->setParentTransform(0); })},
        {"integer pixels off", on("a2", [](IElement2D<T>* p_element) { p_element->setIntegerPixels(0); })},
        {"display scaling of the height off",
         on("c", [](IElement2D<T>* p_element) { p_element->setDisplayScalingHeight(0); })},
        {"stretched", on("r1", [](IElement2D<T>* p_element) { p_element->setStretchToBoundary(1); })},
        {"quiet", quiet},
        {"link cleared",
         [](PlanSide<T>& p_side, HandedOut&) { p_side.named("follower")->setHConstraintPrev(ObjectGUIDReference()); }},
        {"quiet", quiet},
        {"link set", [](PlanSide<T>& p_side, HandedOut&) { p_side.named("follower")->setHConstraintPrev(linkTo(p_side.named("last"))); }},
        {"quiet", quiet},
        {"crop record set",
         [](PlanSide<T>& p_side, HandedOut&) {
             dynamic_cast<IRectElement2D<T>*>(p_side.named("r2"))->setCropRect(Rect<T>(0, 0, 12, 4));
         }},
        {"crop record handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_crop = &dynamic_cast<IRectElement2D<T>*>(p_side.named("r1"))->getMutableCropRect();
         }},
        {"quiet", quiet},
        {"crop record written later", [](PlanSide<T>&, HandedOut& p_out) { static_cast<Rect<T>*>(p_out.m_crop)->width = T(9); }},
        {"display scaling changed",
         [](PlanSide<T>& p_side, HandedOut&) { p_side.m_fixture.m_engine->setDisplayScaling(1.5); }},
        {"quiet", quiet},
        {"viewport changed",
         [](PlanSide<T>& p_side, HandedOut&) { p_side.m_fixture.m_engine->setViewport(Rect<double>(0, 0, 300, 180)); }},
        {"quiet", quiet},
        {"solved rectangle set from outside",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.named("c")->getElement2DReserved()->setSolvedRect(Rect<T>(1, 2, 3, 4));
         }},
        {"solved matrix handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_solvedMatrix = &p_side.named("r21")->getElement2DReserved()->getMutableSolvedMatrix();
         }},
        {"quiet", quiet},
        {"solved matrix written later",
         [](PlanSide<T>&, HandedOut& p_out) { static_cast<Matrix3x3<T>*>(p_out.m_solvedMatrix)->v[6] = T(5); }},
        {"solved rectangle referenced",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_solvedRect = handedOutMember<T>(p_side.named("a2"), "solvedRect");
         }},
        {"quiet", quiet},
        {"solved rectangle written later",
         [](PlanSide<T>&, HandedOut& p_out) { static_cast<Rect<T>*>(p_out.m_solvedRect)->x = T(-3); }},
        {"boundary referenced",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_boundary = handedOutMember<T>(p_side.named("leader"), "boundary");
         }},
        {"quiet", quiet},
        {"boundary written later",
         [](PlanSide<T>&, HandedOut& p_out) { static_cast<ExtRect<T>*>(p_out.m_boundary)->width = T(14); }},
        {"child added to a quiet parent",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.m_fixture.addBox(p_side.named("r2"), "r22", Rect<T>(2, 0, 4, 4), kPrevRight);
         }},
        {"quiet", quiet},
        {"clipping on again", on("rects", [](IElement2D<T>* p_element) { p_element->setClipContent(1); })},
        {"hidden parent", on("rects", [](IElement2D<T>* p_element) { p_element->setHidden(1); })},
        {"quiet", quiet},
        {"parent shown again", on("rects", [](IElement2D<T>* p_element) { p_element->setHidden(0); })},
        // Two shortcuts copy their state to the target, which now lays
        // itself out too.
        {"shortcut target shown", on("target", [](IElement2D<T>* p_element) { p_element->setHidden(0); })},
        {"shortcut target hidden again", on("target", [](IElement2D<T>* p_element) { p_element->setHidden(1); })},
        // The target's child, planned now, inherits its effective flags
        // under each shortcut in turn, which differ: they change twice a
        // frame until one shortcut is left.
        {"second shortcut cleared",
         on("c1", [](IElement2D<T>* p_element) { p_element->setShortcutDeparture(String("top"), String(), 0); })},
        // The run-time state asked and taken back at other moments.
        {"asked between frames", [](PlanSide<T>& p_side, HandedOut&) { p_side.ask("between"); }},
        {"state taken back inside the pass",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.m_inPass = [&p_side]() {
                 p_side.named("a1")->getElement2DReserved()->getMutableSolvedDisplayScaling() = T(3);
                 p_side.named("a")->getElement2DReserved()->getMutableChildrenContentRect().x = T(-8);
                 p_side.named("a3")->setGraphicsUpdateNeeded(0);
                 // The asking element's parent, its children being laid out.
                 p_side.named("b")->getElement2DReserved()->getMutableChildrenContentRect() = Rect<T>(1, 2, 30, 50);
             };
         }},
        {"quiet", quiet},
        {"state set between frames",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.named("c1")->setTransformUpdated(1);
             p_side.named("c1")->getElement2DReserved()->setPreviousElement(p_side.named("b"));
             p_side.named("c3")->setGraphicsUpdateNeeded(0);
             p_side.named("r2")->getElement2DReserved()->setChildrenContentRect(Rect<T>(1, 2, 3, 4));
             p_side.named("r1")->getElement2DReserved()->setSolvedDisplayScaling(T(7));
             p_side.ask("set");
         }},
        {"quiet", quiet},
        {"state set inside the pass",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.m_inPass = [&p_side]() {
                 p_side.named("b1")->setTransformUpdated(1);
                 p_side.named("c1")->getElement2DReserved()->setPreviousElement(nullptr);
                 p_side.named("leader")->getElement2DReserved()->setSolvedDisplayScaling(T(5));
             };
         }},
        {"quiet", quiet},
        {"plan dropped",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.m_fixture.m_engine->setCurrentScene(nullptr);
             p_side.ask("dropped");
             p_side.m_fixture.m_engine->setCurrentScene(p_side.m_fixture.m_canvas);
         }},
        {"quiet", quiet},
        {"removed and held",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.removeAndHold(p_side.named("c"), p_side.named("c1"));
             p_side.ask("removed");
         }},
        {"quiet", quiet},
        {"held element's state set",
         [](PlanSide<T>& p_side, HandedOut&) {
             IElement2D<T>* held = p_side.m_held.back();
             held->setTransformUpdated(1);
             held->getElement2DReserved()->setSolvedDisplayScaling(T(4));
         }},
        {"held element put back elsewhere",
         [](PlanSide<T>& p_side, HandedOut&) {
             IElement2D<T>* held = p_side.m_held.back();
             p_side.m_held.pop_back();
             EXPECT_TRUE(p_side.named("r2")->pushBack(held));
             held->release();
         }},
        {"quiet", quiet},
        // What the pass reads of each element besides its layout.
        {"content flag on", on("follower", [](IElement2D<T>* p_element) { p_element->setRelevantForContentRect(1); })},
        {"quiet", quiet},
        {"another content flag on",
         on("last", [](IElement2D<T>* p_element) { p_element->setRelevantForContentRect(1); })},
        {"quiet", quiet},
        {"content flag off", on("follower", [](IElement2D<T>* p_element) { p_element->setRelevantForContentRect(0); })},
        {"quiet", quiet},
        {"line's crop record set",
         [](PlanSide<T>& p_side, HandedOut&) {
             dynamic_cast<ILineElement2D<T>*>(p_side.named("l1"))->setCropRect(Rect<T>(0, 0, 10, 4));
         }},
        {"quiet", quiet},
        {"crop record set to the same",
         [](PlanSide<T>& p_side, HandedOut&) {
             IRectElement2D<T>* rect = dynamic_cast<IRectElement2D<T>*>(p_side.named("r2"));
             rect->setCropRect(Rect<T>(rect->getCropRect()));
         }},
        {"quiet", quiet},
        {"flags and crop records set inside the pass",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.m_inPass = [&p_side]() {
                 p_side.named("follower")->setClipContent(1);
                 p_side.named("b2")->setRelevantForContentRect(1);
                 dynamic_cast<IRectElement2D<T>*>(p_side.named("r2"))->setCropRect(Rect<T>(0, 0, 5, 5));
                 dynamic_cast<ILineElement2D<T>*>(p_side.named("l1"))->setCropRect(Rect<T>(0, 0, 8, 2));
             };
         }},
        {"quiet", quiet},
        {"line's crop record handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_crop = &dynamic_cast<ILineElement2D<T>*>(p_side.named("l1"))->getMutableCropRect();
         }},
        {"quiet", quiet},
        {"line's crop record written later",
         [](PlanSide<T>&, HandedOut& p_out) { static_cast<Rect<T>*>(p_out.m_crop)->height = T(1); }},
        {"reordered", on("a1", [](IElement2D<T>* p_element) { p_element->moveDrawOrderForward(); })},
        {"quiet", quiet},
        {"followed sibling moved",
         on("last",
            [](IElement2D<T>* p_element) {
                ExtRect<T> boundary = p_element->getBoundary();
                boundary.x += T(6);
                p_element->setBoundary(boundary);
            })},
        {"quiet", quiet},
        {"followed sibling hidden", on("last", [](IElement2D<T>* p_element) { p_element->setHidden(1); })},
        {"quiet", quiet},
        {"followed sibling shown", on("last", [](IElement2D<T>* p_element) { p_element->setHidden(0); })},
        {"quiet", quiet},
        {"asking element hidden", on("asker", [](IElement2D<T>* p_element) { p_element->setHidden(1); })},
        {"asking element shown", on("asker", [](IElement2D<T>* p_element) { p_element->setHidden(0); })},
        {"removed",
         [](PlanSide<T>& p_side, HandedOut&) { EXPECT_TRUE(p_side.named("b")->remove(p_side.named("b2"))); }},
        {"re-parented",
         [](PlanSide<T>& p_side, HandedOut&) {
             IElement2D<T>* moved = p_side.named("c3");
             moved->addRef();
             EXPECT_TRUE(p_side.named("c")->remove(moved));
             EXPECT_TRUE(p_side.named("a")->pushBack(moved));
             moved->release();
         }},
        {"quiet", quiet},
        // The child lists, draw orders and siblings' hidden answers the
        // quiet subtrees are walked with.
        {"previous sibling moved",
         on("a1",
            [](IElement2D<T>* p_element) {
                ExtRect<T> boundary = p_element->getBoundary();
                boundary.x += T(3);
                p_element->setBoundary(boundary);
            })},
        {"quiet", quiet},
        {"re-parented to the front",
         [](PlanSide<T>& p_side, HandedOut&) {
             IElement2D<T>* moved = p_side.named("b1");
             moved->addRef();
             EXPECT_TRUE(p_side.named("b")->remove(moved));
             EXPECT_TRUE(p_side.named("a")->pushFront(moved));
             moved->release();
         }},
        {"quiet", quiet},
        {"previous sibling hidden", on("a1", [](IElement2D<T>* p_element) { p_element->setHidden(1); })},
        {"quiet", quiet},
        {"previous sibling shown", on("a1", [](IElement2D<T>* p_element) { p_element->setHidden(0); })},
        {"quiet", quiet},
        {"previous sibling's rectangle set from outside",
         on("a1",
            [](IElement2D<T>* p_element) {
                p_element->getElement2DReserved()->setSolvedRect(Rect<T>(T(30), T(1), T(9), T(2)));
            })},
        {"quiet", quiet},
        {"moved to another rank", on("a2", [](IElement2D<T>* p_element) { p_element->setDrawOrderFront(2); })},
        {"quiet", quiet},
        {"moved back", on("a2", [](IElement2D<T>* p_element) { p_element->setDrawOrderFront(0); })},
        {"draw order handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) { p_out.m_drawOrder = p_side.named("a")->getMutableDrawOrder(0); }},
        {"quiet", quiet},
        // The layer's first child put last, the order told to unfold again.
        {"draw order written later",
         [](PlanSide<T>&, HandedOut& p_out) {
             IHashMapOfObjects<GUID_t>* layer =
                 dynamic_cast<IHashMapOfObjects<GUID_t>*>(p_out.m_drawOrder->get(0));
             ASSERT_NE(nullptr, layer);
             IHashMapOfObjects<GUID_t>::iterator first = layer->begin();
             const GUID_t guid = first->m_first;
             IObject* child = first->m_second;
             // Taken out with the layer's reference, which goes with it.
             EXPECT_TRUE(layer->popFront());
             EXPECT_TRUE(layer->pushBack(guid, child, nullptr));
             child->release();
             p_out.m_drawOrder->setChanged(1);
         }},
        {"quiet", quiet},
        {"sibling hidden and child added inside the pass",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.m_inPass = [&p_side]() {
                 p_side.named("last")->setHidden(1);
                 p_side.m_fixture.addBox(p_side.named("links"), "added inside", Rect<T>(1, 2, 6, 6), kPrevRight);
             };
         }},
        {"quiet", quiet},
        {"sibling link handed out",
         [](PlanSide<T>& p_side, HandedOut& p_out) { p_out.m_link = &p_side.named("r22")->getMutableHConstraintPrev(); }},
        {"quiet", quiet},
        // The link names a later sibling, laid out ahead.
        {"sibling link written later",
         [](PlanSide<T>& p_side, HandedOut& p_out) {
             p_out.m_link->setObject(p_side.named("c1"), p_side.named("c1")->getGUID());
             p_out.m_link->setGUIDSet(0);
         }},
        {"quiet", quiet},
        {"sibling link cleared later", [](PlanSide<T>&, HandedOut& p_out) { p_out.m_link->clear(); }},
        {"quiet", quiet},
        {"sibling shown and child removed inside the pass",
         [](PlanSide<T>& p_side, HandedOut&) {
             p_side.m_inPass = [&p_side]() {
                 p_side.named("last")->setHidden(0);
                 EXPECT_TRUE(p_side.named("links")->remove(p_side.named("added inside")));
             };
         }},
        {"quiet", quiet},
    };
}

// Three engines: without a plan, with one whose pass asks the elements,
// and with one whose pass keeps their answers. Each change is followed by
// three frames: the first asks, the second walks quiet, the third may
// keep what the second was told.
template <typename T>
void expectKeptAnswersAlike()
{
    PlanSide<T> without(false);
    PlanSide<T> asking(true, false);
    PlanSide<T> keeping(true, true);
    PlanSide<T>* sides[] = {&without, &asking, &keeping};
    HandedOut handedOut[3];
    for (PlanSide<T>* side : sides) {
        addCommonElements<T>(side->m_fixture);
        addShownTrees<T>(side->m_fixture);
        addConstraintLinks<T>(side->m_fixture);
        addCroppedRects<T>(side->m_fixture);
        side->addAsker(side->named("b"), "asker");
    }
    uint64_t keptBefore = 0;
    uint64_t layoutsBefore = 0;
    // The asking element asked inside the passes, and after what the
    // changes ran there.
    size_t insideAsked = 0;
    size_t insideAfter = 0;
    for (const KeptChange<T>& change : keptChanges<T>()) {
        SCOPED_TRACE(change.name);
        for (size_t index = 0; index < 3; ++index) {
            change.apply(*sides[index], handedOut[index]);
        }
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            const std::vector<std::string> expected = without.frame();
            expectSameFrame(expected, asking.frame());
            expectSameFrame(expected, keeping.frame());
            for (const std::string& entry : expected) {
                insideAsked += entry.rfind("inside ", 0) == 0 ? 1 : 0;
                insideAfter += entry.rfind("inside, after ", 0) == 0 ? 1 : 0;
            }
        }
        if (std::string(change.name) == "quiet") {
            EXPECT_LT(keptBefore, keeping.m_engine->m_keptAnswers);
            EXPECT_LT(layoutsBefore, keeping.m_engine->m_keptLayouts);
        }
        keptBefore = keeping.m_engine->m_keptAnswers;
        layoutsBefore = keeping.m_engine->m_keptLayouts;
    }
    EXPECT_LT(0u, insideAsked);
    EXPECT_LT(0u, insideAfter);
    EXPECT_EQ(0u, asking.m_engine->m_keptAnswers);
    EXPECT_EQ(0u, without.m_engine->m_keptAnswers);
    EXPECT_EQ(0u, asking.m_engine->m_keptLayouts);
    EXPECT_EQ(0u, without.m_engine->m_keptLayouts);
}

// A wrapper counting the calls of what the pass may keep.
template <typename T>
class CountingElement2D : public WElement2D<T> {
public:
    CountingElement2D() { this->initObjectInterface(); }
    bool_t isHidden(bool_t p_raw) override
    {
        ++m_calls;
        return WElement2D<T>::isHidden(p_raw);
    }
    bool_t isVisible(bool_t p_raw) override
    {
        ++m_calls;
        return WElement2D<T>::isVisible(p_raw);
    }
    IElement* findByShortcut() const override
    {
        ++m_calls;
        return WElement2D<T>::findByShortcut();
    }
    mutable uint64_t m_calls = 0;
};

// A wrapped element (with a child) in the tree: the wrapper sees every call
// of the asking pass in quiet frames too, while the others' answers are kept.
template <typename T>
void expectWrapperSeesEveryCall()
{
    PlanSide<T> asking(true, false);
    PlanSide<T> keeping(true, true);
    CountingElement2D<T>* wrappers[2] = {};
    PlanSide<T>* sides[] = {&asking, &keeping};
    for (size_t index = 0; index < 2; ++index) {
        addCommonElements<T>(sides[index]->m_fixture);
        wrappers[index] = new CountingElement2D<T>();
        wrappers[index]->setName(String("wrapped"));
        ExtRect<T> boundary;
        static_cast<Rect<T>&>(boundary) = Rect<T>(4, 4, 20, 20);
        wrappers[index]->setBoundary(boundary);
        EXPECT_TRUE(sides[index]->named("a")->pushBack(wrappers[index]));
        wrappers[index]->release();
        sides[index]->m_fixture.addBox(wrappers[index], "inside", Rect<T>(1, 1, 5, 5));
    }
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        expectSameFrame(asking.frame(), keeping.frame());
        EXPECT_EQ(wrappers[0]->m_calls, wrappers[1]->m_calls);
    }
    EXPECT_LT(0u, wrappers[1]->m_calls);
    EXPECT_LT(0u, keeping.m_engine->m_keptAnswers);
}

// Two engines laying out one canvas in turn (each side's both with plans
// or both without): an element lent to one plan is lent to the other when
// that one is built, and the passes of each give what they give without
// plans.
template <typename T>
void expectTwoEnginesAlike()
{
    PlanSide<T> without(false);
    PlanSide<T> planned(true);
    PlanSide<T>* sides[] = {&without, &planned};
    CompositorEngine* second[2] = {};
    for (size_t index = 0; index < 2; ++index) {
        addCommonElements<T>(sides[index]->m_fixture);
        addCroppedRects<T>(sides[index]->m_fixture);
        second[index] = dynamic_cast<CompositorEngine*>(vek_createObject<ICompositorEngine>());
        ASSERT_NE(nullptr, second[index]);
        second[index]->setResourcesHandler(sides[index]->m_fixture.m_handler);
        second[index]->setViewport(Rect<double>(0, 0, 240, 160));
        second[index]->setCurrentScene(sides[index]->m_fixture.m_canvas);
        second[index]->m_planLayout = index == 1;
    }
    // The engine of each frame (1: the second); the tree changes before
    // frame 6.
    const int engines[] = {0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0};
    for (size_t frame = 0; frame < sizeof(engines) / sizeof(engines[0]); ++frame) {
        SCOPED_TRACE(frame);
        std::vector<std::string> results[2];
        for (size_t index = 0; index < 2; ++index) {
            PlanSide<T>& side = *sides[index];
            if (frame == 6) {
                side.named("b1")->getMutableBoundary().x += T(5);
            }
            if (engines[frame] == 0) {
                results[index] = side.frame();
                continue;
            }
            EXPECT_EQ(1, second[index]->beginIteration());
            EXPECT_EQ(1, second[index]->updateTransforms());
            second[index]->endIteration();
            side.ask("second engine");
            results[index] = side.m_fixture.records();
            results[index].insert(results[index].end(), side.m_asked.begin(), side.m_asked.end());
            side.m_asked.clear();
        }
        expectSameFrame(results[0], results[1]);
    }
    EXPECT_LT(0u, second[1]->m_plannedPasses);
    EXPECT_LT(0u, planned.m_engine->m_plannedPasses);
    for (CompositorEngine* engine : second) {
        engine->release();
    }
}

}  // namespace

TEST(CompositorLayoutPlanTest, KeptAnswersLayOutAsTheElementsAnswer)
{
    EngineSetup setup;
    expectKeptAnswersAlike<float>();
    expectKeptAnswersAlike<double>();
}

TEST(CompositorLayoutPlanTest, TwoEnginesOverOneCanvasLayOutAlike)
{
    EngineSetup setup;
    expectTwoEnginesAlike<float>();
    expectTwoEnginesAlike<double>();
}

TEST(CompositorLayoutPlanTest, AWrappedElementIsAskedEveryFrame)
{
    EngineSetup setup;
    expectWrapperSeesEveryCall<float>();
    expectWrapperSeesEveryCall<double>();
}

TEST(CompositorLayoutPlanTest, FloatCanvasesLayOutAlikeWithAndWithoutThePlan)
{
    EngineSetup setup;
    expectEveryScene<float>();
}

TEST(CompositorLayoutPlanTest, DoubleCanvasesLayOutAlikeWithAndWithoutThePlan)
{
    EngineSetup setup;
    expectEveryScene<double>();
}

}  // namespace test_compositor_layout_plan
