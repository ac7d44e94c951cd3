// The tester engine and the 2D physics engine outside a real scene: the
// objects they hold, their refusals, the containment test, the finer event
// strings of view items and the asserted preconditions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_2d.h"
#include "vek_common/physics/vek_i_tester_engine.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_physics/engines/vek_hit_test_element.h"
#include "vek_physics/engines/vek_physics_engine_2d.h"
#include "vek_physics/engines/vek_tester_engine.h"
#include "vek_project/elements2d/vek_gui_item_state_flags.h"
#include "vek_test_owned.h"

namespace test_hit_test_engines_protocol {

using namespace vek;
using namespace vek_test;

namespace {

// What tells the two engines apart here: the scene kind each tests and the
// line refusing any other.
struct TesterTraits {
    typedef ITesterEngine Interface;
    typedef TesterEngine Engine;
    // The scene is handed out as a plain IObject, which is what the tests pass to setCurrentScene,
    // so one test body serves both engines. The caller owns the new object and has to release it.
    template <typename T>
    static IObject* newOwnScene()
    {
        return vek_createObject<ICanvas<T>>();
    }
    // A 2D scene is the other engine's own kind, so the tester is refused a real scene and not a
    // made-up object. It comes in the number type T, which lets a test match the point's type and
    // leave the kind as the one thing wrong.
    template <typename T>
    static IObject* newForeignScene()
    {
        return vek_createObject<IScene2D<T>>();
    }
    static constexpr const char* kClassName = "TesterEngine";
    // Compared for equality with the logged message, so a changed word or full stop in the
    // engine's text fails the refusal test.
    static constexpr const char* kForeignSceneLine = "Current scene is not a canvas. Cannot do anything.";
};

// The same members as TesterTraits, under the same names, because the typed tests reach them
// through TypeParam. Here the foreign scene is a 3D one, while the 2D scene that the tester
// refuses is the right kind.
struct PhysicsEngine2DTraits {
    typedef IPhysicsEngine2D Interface;
    typedef PhysicsEngine2D Engine;
    template <typename T>
    static IObject* newOwnScene()
    {
        return vek_createObject<IScene2D<T>>();
    }
    template <typename T>
    static IObject* newForeignScene()
    {
        return vek_createObject<IScene3D<T>>();
    }
    static constexpr const char* kClassName = "PhysicsEngine2D";
    static constexpr const char* kForeignSceneLine = "Current scene is not a 2D scene. Cannot do anything.";
};

template <class Traits>
class HitTestEngineProtocolTest : public testing::Test {
protected:
    typedef typename Traits::Interface Interface;

    Interface* newEngine()
    {
        // EXPECT and not ASSERT, since a fatal gtest assertion returns without a value and does
        // not compile in a function that returns one. A null engine therefore still reaches the
        // caller, which has to check it before use.
        Interface* engine = vek_createObject<Interface>();
        EXPECT_NE(nullptr, engine);
        return engine;
    }

    // A fixture member is built before the test body and destroyed after it, so the modules are
    // started before the first vek_createObject and outlive the Owned locals of the body.
    PhysicsSetup m_setup;
};

typedef testing::Types<TesterTraits, PhysicsEngine2DTraits> HitTestEngineTypes;
// Instantiates each typed test of this fixture once per traits struct, with the struct as
// TypeParam. A new engine needs its own traits struct and an entry in the list above.
TYPED_TEST_SUITE(HitTestEngineProtocolTest, HitTestEngineTypes);

std::string pointerText(const void* p_pointer)
{
    char text[64];
    // With glibc %p writes its own leading 0x, so an expected line that puts 0x in front of this
    // text carries the prefix twice. The 64 bytes leave ample room for a 64-bit address, and
    // snprintf ends the text with a null in either case.
    std::snprintf(text, sizeof text, "%p", p_pointer);
    return text;
}

}  // namespace

// One reference held on the scene and on the handler: setting
// the held one again keeps it alive, a new one replaces it, the engine's end
// gives both back.
TYPED_TEST(HitTestEngineProtocolTest, HoldsOneReferenceToItsSceneAndHandler)
{
    Owned<typename TypeParam::Interface> engine(this->newEngine());
    ASSERT_NE(nullptr, engine.get());
    // Asking for an added reference while no scene is set has to answer null and not touch a
    // missing object.
    EXPECT_EQ(nullptr, engine->getCurrentScene(1));

    IObject* scene = TypeParam::template newOwnScene<float>();
    IResourcesHandler* handler = vek_createObject<IResourcesHandler>();
    ASSERT_NE(nullptr, scene);
    ASSERT_NE(nullptr, handler);
    // The second round sets the objects that are already held. A setter that added a reference
    // without giving the old one back would show a count of 2 there.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(1, engine->setResourcesHandler(handler));
        engine->setCurrentScene(scene);
        // The count leaves out the creator's own reference: a new object stands at 0, and the
        // engine's hold makes it 1. That is why objects at 0 can still be read further down and
        // need one last release.
        EXPECT_EQ(1u, scene->getReferenceCount());
        EXPECT_EQ(1u, handler->getReferenceCount());
    }
    EXPECT_EQ(scene, engine->getCurrentScene(0));
    EXPECT_EQ(1u, scene->getReferenceCount());
    // The argument decides who owns the answer. With 0 the count stays at 1 and the pointer is
    // borrowed; with 1 it rises to 2 and the caller owes the release that follows.
    EXPECT_EQ(scene, engine->getCurrentScene(1));
    EXPECT_EQ(2u, scene->getReferenceCount());
    scene->release();

    // The replacement has the other number type. The engine takes it without complaint, as the
    // number type is checked by the hit test and not by the setter.
    Owned<IObject> other(TypeParam::template newOwnScene<double>());
    engine->setCurrentScene(other.get());
    EXPECT_EQ(0u, scene->getReferenceCount());
    EXPECT_EQ(1u, other->getReferenceCount());
    // Null is a valid argument: the call still answers 1 and drops the held handler, whose count
    // goes from 1 to 0.
    EXPECT_EQ(1, engine->setResourcesHandler(nullptr));
    EXPECT_EQ(0u, handler->getReferenceCount());
    // The handler goes back in so that the engine holds both objects when it ends; otherwise the
    // last handler count would be 0 already and prove nothing.
    engine->setResourcesHandler(handler);
    engine.reset(nullptr);
    EXPECT_EQ(0u, other->getReferenceCount());
    EXPECT_EQ(0u, handler->getReferenceCount());
    // These two are raw pointers, so the creator's reference is given back by hand. It comes last
    // because the counts above are read from the objects themselves.
    scene->release();
    handler->release();
}

// Each refusal answers null with one WARN line under the operation's
// signature: the handler first, then the scene, its number type, its kind.
TYPED_TEST(HitTestEngineProtocolTest, RefusalsLogTheirLines)
{
    typedef typename TypeParam::Interface Interface;
    Owned<IResourcesHandler> handler(vek_createObject<IResourcesHandler>());
    Owned<IObject> floatScene(TypeParam::template newOwnScene<float>());
    Owned<IObject> doubleScene(TypeParam::template newOwnScene<double>());
    Owned<IObject> foreignFloat(TypeParam::template newForeignScene<float>());
    Owned<IObject> foreignDouble(TypeParam::template newForeignScene<double>());
    const std::string handlerLine = "Physics engine doesn't have a resources handler. Cannot do anything.";
    // m_scene borrows from the Owned locals above, and m_double picks the operation, which need
    // not match the scene's number type. That mismatch is what two of the cases are about.
    struct Case {
        const char* m_name;
        bool m_handler;
        IObject* m_scene;
        bool m_double;
        std::string m_line;
    };
    // The row with neither handler nor scene expects the handler line, which fixes that check as
    // the first. The foreign scenes share the point's number type, so their kind is the one thing
    // left to refuse. A missing scene is worded differently by the float and the double operation,
    // and both texts are pinned.
    const Case cases[] = {
        {"no handler, float", false, floatScene.get(), false, handlerLine},
        {"no handler, double", false, doubleScene.get(), true, handlerLine},
        {"no handler, no scene", false, nullptr, false, handlerLine},
        {"no scene, float", true, nullptr, false, "Current scene is NULL. Cannot do anything."},
        {"no scene, double", true, nullptr, true, "Scene is NULL. Cannot do anything."},
        {"float point, double scene", true, doubleScene.get(), false,
         "Current scene:0x" + pointerText(doubleScene.get()) +
             " class variable type:0xB is not compatible with point float type"},
        {"double point, float scene", true, floatScene.get(), true,
         "Current scene:0x" + pointerText(floatScene.get()) +
             " class variable type:0xA is not compatible with point double type"},
        {"another scene kind, float", true, foreignFloat.get(), false, TypeParam::kForeignSceneLine},
        {"another scene kind, double", true, foreignDouble.get(), true, TypeParam::kForeignSceneLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A new engine for each case, so no scene or handler is left over from the row before.
        Owned<Interface> engine(this->newEngine());
        ASSERT_NE(nullptr, engine.get());
        engine->setResourcesHandler(c.m_handler ? handler.get() : nullptr);
        engine->setCurrentScene(c.m_scene);
        // Started after the setters and anew for each case, so the single line expected below
        // belongs to the hit test.
        LogCapture capture;
        HitTestEvent* event = c.m_double ? engine->performHitTestToSceneDouble(Vector2<double>(1.0, 1.0))
                                         : engine->performHitTestToSceneFloat(Vector2<float>(1.0f, 1.0f));
        EXPECT_EQ(nullptr, event);
        // Fatal, because the next statement reads element 0 of the list.
        ASSERT_EQ(1u, loggedLines().size());
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ("physics", line.m_module);
        EXPECT_EQ(2, line.m_level);
        EXPECT_EQ(0, line.m_echo);
        EXPECT_EQ(c.m_line, line.m_message);
        // The logged function is a whole signature, so the test searches for the part from the
        // namespace to the opening parenthesis and leaves the return type and parameters open. The
        // parenthesis makes the operation's name match to its end.
        const std::string function = std::string("vek::") + TypeParam::kClassName +
                                     (c.m_double ? "::performHitTestToSceneDouble(" : "::performHitTestToSceneFloat(");
        EXPECT_NE(std::string::npos, line.m_function.find(function)) << line.m_function;
    }
}

// An empty list of the right kind is no hit and logs nothing.
TYPED_TEST(HitTestEngineProtocolTest, AnEmptySceneIsNoHit)
{
    Owned<typename TypeParam::Interface> engine(this->newEngine());
    Owned<IResourcesHandler> handler(vek_createObject<IResourcesHandler>());
    Owned<IObject> floatScene(TypeParam::template newOwnScene<float>());
    Owned<IObject> doubleScene(TypeParam::template newOwnScene<double>());
    engine->setResourcesHandler(handler.get());
    LogCapture capture;
    engine->setCurrentScene(floatScene.get());
    EXPECT_EQ(nullptr, engine->performHitTestToSceneFloat(Vector2<float>(0.0f, 0.0f)));
    // The same engine moves from a float scene to a double one, which shows that it keeps no
    // number type from the first hit test.
    engine->setCurrentScene(doubleScene.get());
    EXPECT_EQ(nullptr, engine->performHitTestToSceneDouble(Vector2<double>(0.0, 0.0)));
    // Null is also the answer of a refusal, so the null results alone would not show that the list
    // was really searched. The absence of physics lines tells the two apart.
    EXPECT_EQ(0u, physicsMessages().size());
}

namespace {

// A hit box of the hand-made lists below: a rect element over (0, 0) to
// (100, 100), or (0, 0) to (10, 10) when small, with a hit-test attribute.
struct ListBox {
    // Serves twice: as the event string of the box's attribute and as the text that answer() gives
    // for a hit on it.
    const char* m_name;
    bool m_small;
    bool m_collision;
    bool m_enabled;
    bool m_hiddenApplied;
};

// The order is a contract: ListBoxes creates its elements in this order, answer() maps an
// element's index back to a name here, and the kBox constants are positions in this table.
const ListBox kListBoxes[] = {
    {"A", false, true, true, false},      {"B", false, true, true, false},
    {"clip", true, true, true, false},    {"clip without collision", true, false, true, false},
    {"disabled", false, true, false, false}, {"disabled, hidden applied", false, true, false, true},
};

// A record of a hand-made list: its kind and the index of its box.
struct ListRecord {
    uint32_t m_kind;
    size_t m_box;
};

// The boxes of kListBoxes, laid out by hand (flags, rectangle, identity
// matrix), and the name of an event's element.
class ListBoxes {
public:
    ListBoxes()
    {
        for (const ListBox& box : kListBoxes) {
            IRectElement2D<float>* element = vek_createObject<IRectElement2D<float>>();
            EXPECT_NE(nullptr, element);
            IHitTestAttribute* attribute = vek_createObject<IHitTestAttribute>();
            attribute->setEventString(String(box.m_name));
            // The element takes its own reference to the attribute, so the creator's is released
            // right after and the attribute lives as long as the element keeps it.
            element->setPhysicsAttribute(0, attribute);
            attribute->release();
            ElementReserved* flags = element->getElementReserved();
            // These effective flags are written directly, in place of a pass over a real scene,
            // which lets a case combine them freely, such as disabled with and without the hidden
            // state applied.
            flags->setEffectiveCollision(box.m_collision);
            flags->setEffectivelyEnabled(box.m_enabled);
            flags->setEffectiveHiddenApplied(box.m_hiddenApplied);
            const float side = box.m_small ? 10.0f : 100.0f;
            // The rectangle of both kinds of scene: the solved one in a 2D scene,
            // the size record on a canvas.
            element->getElement2DReserved()->setSolvedRect(Rect<float>(0, 0, side, side));
            element->getElement2DReserved()->setResourceRect(Rect<float>(0, 0, side, side));
            element->getElement2DReserved()->setSolvedDisplayScaling(1.0f);
            m_elements.push_back(element);
        }
    }
    ~ListBoxes()
    {
        for (IRectElement2D<float>* element : m_elements) {
            // Count 0 means that nobody but this class still holds the element. It fails if a list
            // or an event kept a reference, so scenes and events must be gone before the boxes are
            // destroyed.
            EXPECT_EQ(0u, element->getReferenceCount());
            element->release();
        }
    }
    // The class owns raw pointers, and a copy would release the same elements a second time.
    ListBoxes(const ListBoxes&) = delete;
    ListBoxes& operator=(const ListBoxes&) = delete;

    // The records, bottom first, as the list holds them (one reference on
    // each element).
    template <class Record>
    void fill(Array<Record>& p_list, const std::vector<ListRecord>& p_records)
    {
        for (const ListRecord& record : p_records) {
            // The list gives back a reference for each record when its scene ends, so one is added
            // per record and not per box. The clip box that appears in an opening and a closing
            // record gets two.
            m_elements[record.m_box]->addRef();
            p_list.pushBack(Record{record.m_kind, m_elements[record.m_box], nullptr});
        }
    }
    // "-" for no event, else the element's name and its inactive flag; the
    // event destroyed.
    std::string answer(HitTestEvent* p_event)
    {
        // Takes ownership of the event: it reads the element and the flag first and destroys the
        // event last. A result of "?" means that the event names an element outside m_elements.
        if (p_event == nullptr) {
            return "-";
        }
        std::string name = "?";
        for (size_t i = 0; i < m_elements.size(); ++i) {
            if (p_event->getElement() == static_cast<IElement*>(m_elements[i])) {
                name = kListBoxes[i].m_name;
            }
        }
        const std::string result = name + (p_event->isInactive() ? " inactive" : "");
        p_event->destroy();
        return result;
    }

private:
    std::vector<IRectElement2D<float>*> m_elements;
};

// Positions in kListBoxes, in the same order. A box inserted there needs its constant at the same
// place here, or the cases would silently use the wrong box.
enum : size_t { kBoxA, kBoxB, kBoxClip, kBoxClipOff, kBoxDisabled, kBoxDisabledHidden };

}  // namespace

// Hand-made lists, bottom record first: clip ranges of the tester (kinds 1
// and 2 open, 3 closes; read from the top, the closing record narrows),
// kinds 0 and 1 of the 2D engine tested alike, an inactive hit hiding what
// lies below. Every event gives its reference back.
TEST(HitTestEngineLists, RecordKindsAndClipRanges)
{
    PhysicsSetup setup;
    struct Case {
        const char* m_name;
        bool m_tester;
        std::vector<ListRecord> m_records;
        float m_x;
        float m_y;
        const char* m_expected;
    };
    // The clip box spans 0 to 10. At (50, 50) the tester meets the closing record first, finds the
    // point outside, passes over B until the opening record ends the range, and hits A. At (5, 5)
    // the point is within the clip and B wins. The 2D engine skips kinds 2 and 3, so the same list
    // gives B at (50, 50). A disabled box on top yields no event at all, hence "-" and not A.
    const Case cases[] = {
        {"tester: the top one wins", true, {{0, kBoxA}, {0, kBoxB}}, 50, 50, "B"},
        {"tester: outside the clip", true, {{0, kBoxA}, {2, kBoxClip}, {0, kBoxB}, {3, kBoxClip}}, 50, 50, "A"},
        {"tester: inside the clip", true, {{0, kBoxA}, {2, kBoxClip}, {0, kBoxB}, {3, kBoxClip}}, 5, 5, "B"},
        {"tester: kind 1 opens like 2", true, {{0, kBoxA}, {1, kBoxClip}, {0, kBoxB}, {3, kBoxClip}}, 50, 50,
         "A"},
        {"tester: the clip's own records are not hits", true, {{2, kBoxClip}, {3, kBoxClip}}, 5, 5, "-"},
        {"tester: clip records without collision ignored", true,
         {{0, kBoxA}, {2, kBoxClipOff}, {0, kBoxB}, {3, kBoxClipOff}}, 50, 50, "B"},
        {"tester: an opening record with nothing saved", true, {{0, kBoxA}, {2, kBoxClip}}, 50, 50, "A"},
        {"tester: disabled on top hides the rest", true, {{0, kBoxA}, {0, kBoxDisabled}}, 50, 50, "-"},
        {"tester: hidden applied is not inactive", true, {{0, kBoxA}, {0, kBoxDisabledHidden}}, 50, 50,
         "disabled, hidden applied"},
        {"2D: kind 1 tested", false, {{0, kBoxA}, {1, kBoxB}}, 50, 50, "B"},
        {"2D: kinds above 1 skipped", false, {{0, kBoxA}, {2, kBoxB}, {3, kBoxB}}, 50, 50, "A"},
        {"2D: no clipping", false, {{0, kBoxA}, {2, kBoxClip}, {0, kBoxB}, {3, kBoxClip}}, 50, 50, "B"},
        {"2D: disabled on top hides the rest", false, {{0, kBoxA}, {0, kBoxDisabled}}, 50, 50, "-"},
    };
    Owned<IResourcesHandler> handler(vek_createObject<IResourcesHandler>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Declared outside the branches below, so the scene and the engine, which are local to a
        // branch, are destroyed first and have returned their references when the boxes check
        // their counts.
        ListBoxes boxes;
        std::string answer;
        if (c.m_tester) {
            Owned<ICanvas<float>> canvas(vek_createObject<ICanvas<float>>());
            Owned<ITesterEngine> engine(vek_createObject<ITesterEngine>());
            // The records go straight into the canvas's unfolded list, the one the engine reads,
            // so kinds and order are exactly those of the case.
            boxes.fill(canvas->getCanvasReserved()->getMutableUnfoldedData().m_elements, c.m_records);
            engine->setResourcesHandler(handler.get());
            engine->setCurrentScene(canvas.get());
            answer = boxes.answer(engine->performHitTestToSceneFloat(Vector2<float>(c.m_x, c.m_y)));
        } else {
            Owned<IScene2D<float>> scene(vek_createObject<IScene2D<float>>());
            Owned<IPhysicsEngine2D> engine(vek_createObject<IPhysicsEngine2D>());
            // The 2D scene has a record type of its own. fill() is a template for that reason and
            // needs just the same first three members: kind, element and a pointer left null.
            boxes.fill(scene->getScene2DReserved()->getMutableUnfoldedData().m_elements, c.m_records);
            engine->setResourcesHandler(handler.get());
            engine->setCurrentScene(scene.get());
            answer = boxes.answer(engine->performHitTestToSceneFloat(Vector2<float>(c.m_x, c.m_y)));
        }
        EXPECT_EQ(c.m_expected, answer);
    }
}

namespace {

template <typename T>
class HitTestContainmentTest : public testing::Test {};

// Shared by the containment and the refinement tests, so both run for float and double.
typedef testing::Types<float, double> HitTestNumberTypes;
TYPED_TEST_SUITE(HitTestContainmentTest, HitTestNumberTypes);

}  // namespace

// The point mapped into element space by the inverse matrix and divided by
// its third component; all four bounds inclusive, NaN outside, and a
// singular matrix (an element without area) contains nothing.
TYPED_TEST(HitTestContainmentTest, PointInsideElementRect)
{
    typedef TypeParam T;
    // Comparisons with NaN are false, so a check written as "not left of, not right of" would let
    // it through. The two NaN cases demand that it counts as outside.
    const T nan = std::numeric_limits<T>::quiet_NaN();
    // Position and size, not two corners: the right edge is 10 + 30 = 40 and the bottom edge 20 +
    // 40 = 60, the limits used by the cases.
    const Rect<T> rect(10, 20, 30, 40);
    // The default matrix is the identity. Matrices here act on row vectors, with the translation
    // in the third row: (x, y, 1) times the turned one gives (-2y + 100, 2x, 1).
    const Matrix3x3<T> identity;
    // Scaled by 2, turned a quarter, moved by (100, 0): (x, y) -> (100 - 2y, 2x).
    const Matrix3x3<T> turned(0, 2, 0, -2, 0, 0, 100, 0, 1);
    // The third component 2: (x, y) -> (x, y) / 2.
    const Matrix3x3<T> projective(1, 0, 0, 0, 1, 0, 0, 0, 2);
    // Every point onto the line y = 30, no inverse.
    const Matrix3x3<T> flattened(1, 0, 0, 0, 0, 0, 0, 30, 1);
    struct Case {
        const char* m_name;
        const Matrix3x3<T>& m_matrix;
        T m_x;
        T m_y;
        bool m_inside;
    };
    // Turned, (-10, 70) goes back to x = 70 / 2 = 35, y = (100 + 10) / 2 = 55, inside. (70, 50)
    // goes back to (25, 15), above the top edge at 20, and (-20, 80) to the corner (40, 60).
    // Projective, (10, 15) goes back to (20, 30), inside, while (25, 35) becomes (50, 70),
    // outside, though undivided it would pass.
    const Case cases[] = {
        {"top left corner", identity, 10, 20, true},
        {"bottom right corner", identity, 40, 60, true},
        {"right edge", identity, 40, 30, true},
        {"bottom edge", identity, 25, 60, true},
        {"left of it", identity, T(9.5), 30, false},
        {"right of it", identity, T(40.5), 30, false},
        {"above it", identity, 25, T(19.5), false},
        {"below it", identity, 25, T(60.5), false},
        {"NaN x", identity, nan, 30, false},
        {"NaN y", identity, 25, nan, false},
        {"turned: inside", turned, -10, 70, true},
        {"turned: inside the untransformed rect only", turned, 70, 50, false},
        {"turned: far corner", turned, -20, 80, true},
        {"divided by w: inside", projective, 10, 15, true},
        {"divided by w: inside without the division only", projective, 25, 35, false},
        {"singular matrix", flattened, 20, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_inside ? 1 : 0, isPointInsideElementRect(Vector2<T>(c.m_x, c.m_y), rect, c.m_matrix));
    }
}

namespace {

// Where a case's point lies: at (m_x, m_y) in item units, or relative to the
// item's expander rectangle.
enum ItemPoint { kAtPoint, kExpanderOrigin, kExpanderCentre, kExpanderRightEdge, kExpanderBottomEdge };

// Builds one cell; the defaults describe a fixed column without expander or indent. x and width
// are in item units, before the display scale is applied.
GuiItemCellData itemCell(uint32_t p_kind, float p_x, float p_width, bool_t p_resizable = 0,
                         uint32_t p_disclosure = 0, float p_indent = 0.0f)
{
    GuiItemCellData cell;
    cell.kind = p_kind;
    cell.x = p_x;
    cell.width = p_width;
    cell.resizable = p_resizable;
    cell.disclosure = p_disclosure;
    cell.indent = p_indent;
    return cell;
}

// A row of a tree view without cells: its expander shown.
void treeRow(GuiItemStyleSet& p_style)
{
    p_style.kind = VEK_GUI_ITEM_ROW;
    p_style.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED;
    p_style.disclosureSize = 10.0f;
}

void plainRow(GuiItemStyleSet& p_style)
{
    // Differs from treeRow in the expander alone, so a different answer can come from nothing
    // else.
    treeRow(p_style);
    p_style.disclosure = VEK_GUI_DISCLOSURE_NONE;
}

// A header with a resizable column (0 to 100) and a fixed one (100 to 150).
void columnsHeader(GuiItemStyleSet& p_style)
{
    // The edge that can be dragged lies at 0 + 100 = 100 and the fixed one at 100 + 50 = 150. The
    // fixed column starts right at the first edge, so a point just right of 100 is already over
    // the fixed column.
    p_style.kind = VEK_GUI_ITEM_COLUMN_HEADER;
    p_style.cellsVisible = 1;
    p_style.cells.pushBack(itemCell(kGuiCellKindText, 0.0f, 100.0f, 1));
    p_style.cells.pushBack(itemCell(kGuiCellKindText, 100.0f, 50.0f, 0));
}

// A row drawn as cells: a check box (0 to 40), an icon button with an
// expander (40 to 100, its control from 40 + 4 + 10 + 6 = 60) and a text.
void cellsRow(GuiItemStyleSet& p_style)
{
    // The row itself gets no expander; the one shown belongs to the icon button's cell. This way a
    // case can tell the expander, the control and the rest of one cell apart.
    p_style.kind = VEK_GUI_ITEM_ROW;
    p_style.disclosureSize = 10.0f;
    p_style.cellsVisible = 1;
    p_style.cells.pushBack(itemCell(kGuiCellKindCheckbox, 0.0f, 40.0f));
    p_style.cells.pushBack(itemCell(kGuiCellKindIconButton, 40.0f, 60.0f, 0, VEK_GUI_DISCLOSURE_COLLAPSED, 4.0f));
    p_style.cells.pushBack(itemCell(kGuiCellKindText, 100.0f, 100.0f));
}

template <typename T>
class ItemRefinementTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

TYPED_TEST_SUITE(ItemRefinementTest, HitTestNumberTypes);

}  // namespace

// The finer strings of a 200 x 24 item, laid out at (5, 7) with the display
// scale of the case (the item's size and the point scaled by it).
TYPED_TEST(ItemRefinementTest, ViewItemsAnswerFinerEvents)
{
    typedef TypeParam T;
    struct Case {
        const char* m_name;
        void (*m_style)(GuiItemStyleSet&);
        const char* m_eventString;
        T m_scale;
        ItemPoint m_where;
        double m_x;
        double m_y;
        const char* m_expected;
    };
    // The expander keeps its origin but not its right and bottom edges. A resizable edge reaches 4
    // units to both sides, ends included: 96 and 104 resize, 95.99 and 104.01 do not. At scale 2
    // the point 103 lands 6 units from the edge on screen and still resizes, so the reach counts
    // in item units. The icon button's control runs from 60 up to, but not including, 100. "Other"
    // stays as it is even on the expander.
    const Case cases[] = {
        {"row: expander origin", treeRow, "ClientContainer", 1, kExpanderOrigin, 0, 0, "TreeItemOpenOrClose"},
        {"row: expander centre", treeRow, "ClientContainer", 1, kExpanderCentre, 0, 0, "TreeItemOpenOrClose"},
        {"row: scale 2", treeRow, "ClientContainer", 2, kExpanderCentre, 0, 0, "TreeItemOpenOrClose"},
        {"row: expander right edge", treeRow, "ClientContainer", 1, kExpanderRightEdge, 0, 0, "ClientContainer"},
        {"row: expander bottom edge", treeRow, "ClientContainer", 1, kExpanderBottomEdge, 0, 0, "ClientContainer"},
        {"row: away from the expander", treeRow, "ClientContainer", 1, kAtPoint, 150, 12, "ClientContainer"},
        {"row: another event string", treeRow, "Other", 1, kExpanderCentre, 0, 0, "Other"},
        {"row: scale 0", treeRow, "ClientContainer", 0, kExpanderCentre, 0, 0, "ClientContainer"},
        {"row without expander", plainRow, "ClientContainer", 1, kAtPoint, 12, 12, "ClientContainer"},
        {"header: 4 left of a resizable edge", columnsHeader, "ColumnsHeader", 1, kAtPoint, 96, 12, "ColumnResize"},
        {"header: 4 right of it", columnsHeader, "ColumnsHeader", 1, kAtPoint, 104, 12, "ColumnResize"},
        {"header: scale 2", columnsHeader, "ColumnsHeader", 2, kAtPoint, 103, 12, "ColumnResize"},
        {"header: 4.01 left", columnsHeader, "ColumnsHeader", 1, kAtPoint, 95.99, 12, "ColumnsHeader"},
        {"header: 4.01 right", columnsHeader, "ColumnsHeader", 1, kAtPoint, 104.01, 12, "ColumnsHeader"},
        {"header: a fixed column's edge", columnsHeader, "ColumnsHeader", 1, kAtPoint, 150, 12, "ColumnsHeader"},
        {"header: as a client container", columnsHeader, "ClientContainer", 1, kAtPoint, 100, 12, "ColumnResize"},
        {"cells: check box", cellsRow, "ClientContainer", 1, kAtPoint, 5, 2, "CellControl"},
        {"cells: icon button before its control", cellsRow, "ClientContainer", 1, kAtPoint, 59, 2,
         "ClientContainer"},
        {"cells: icon button from its control", cellsRow, "ClientContainer", 1, kAtPoint, 60, 2, "CellControl"},
        {"cells: icon button's end", cellsRow, "ClientContainer", 1, kAtPoint, 100, 2, "ClientContainer"},
        {"cells: text", cellsRow, "ClientContainer", 1, kAtPoint, 150, 2, "ClientContainer"},
        {"cells: the cell's expander", cellsRow, "ClientContainer", 1, kExpanderCentre, 0, 0,
         "TreeItemOpenOrClose"},
    };
    const T width = 200;
    const T height = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A new item for each case, because the style functions append cells and would pile them
        // up on a reused one.
        Owned<IItemElement2D<T>> item(vek_createObject<IItemElement2D<T>>());
        ASSERT_NE(nullptr, item.get());
        c.m_style(*item->getMutableItemStyle());
        Element2DReserved<T>* solved = item->getElement2DReserved();
        // The stored size is already scaled, so at scale 2 the item is 400 x 48, while the style
        // and its cells stay in item units.
        solved->setResourceRect(Rect<T>(0, 0, width * c.m_scale, height * c.m_scale));
        solved->setSolvedDisplayScaling(c.m_scale);
        Matrix3x3<T> matrix;
        matrix.setTranslation(Vector2<T>(5, 7));
        solved->setSolvedMatrix(matrix);
        double x = c.m_x;
        double y = c.m_y;
        if (c.m_where != kAtPoint) {
            const GuiItemStyleSet& style = *item->getItemStyle();
            // The expander's place is asked from the layout function, not written down here, so
            // the cases follow a change of layout. It takes the unscaled size, and the result is
            // in item units like the points of the other cases.
            const Rect<float> b = vek_getGuiItemDisclosureRect(
                style, RectSize<float>(float(width), float(height)),
                vek_computeGuiItemStateFlags<T>(item.get(), nullptr, style.state));
            // An empty rectangle would put origin, centre and edges on one spot, and the edge
            // cases would pass without testing anything.
            ASSERT_GT(b.width, 0.0f);
            ASSERT_GT(b.height, 0.0f);
            // The right-edge point takes half the height and the bottom-edge point the left side,
            // so each of them leaves the rectangle in one direction only.
            x = b.x + (c.m_where == kExpanderCentre ? b.width / 2 : c.m_where == kExpanderRightEdge ? b.width : 0);
            y = b.y + (c.m_where == kExpanderCentre || c.m_where == kExpanderRightEdge ? b.height / 2
                       : c.m_where == kExpanderBottomEdge                              ? b.height
                                                                                       : 0);
        }
        // Scale 0 would collapse the points onto the item's corner. Using 1 keeps the point where
        // the expander would be at normal size, so the unchanged string comes from the item's
        // scale and not from a misplaced point.
        const T scale = c.m_scale > 0 ? c.m_scale : T(1);
        // Item units to scene units: scale first, then the item's position. For 103, 12 at scale 2
        // that is (103 * 2 + 5, 12 * 2 + 7) = (211, 31).
        const Vector2<T> point(T(x * double(scale) + 5), T(y * double(scale) + 7));
        // A named local and not a temporary, since the function may return a reference to this
        // very argument, which is read and compared by address below.
        const String eventString(c.m_eventString);
        const String& result = vek_refineItemHitTestEventString<T>(item.get(), nullptr, point, eventString);
        EXPECT_STREQ(c.m_expected, result.getData());
        if (std::string(c.m_expected) != c.m_eventString) {
            // One program-wide string for each finer event.
            EXPECT_EQ(&result, &vek_refineItemHitTestEventString<T>(item.get(), nullptr, point, eventString));
        } else {
            EXPECT_EQ(&eventString, &result);
        }
    }
}

// Only an exact item element with a mapping third component is refined.
TYPED_TEST(ItemRefinementTest, OtherElementsAndFlatMatricesKeepTheString)
{
    typedef TypeParam T;
    const String clientContainer("ClientContainer");
    Owned<IElement2D<T>> plain(vek_createObject<IElement2D<T>>());
    ASSERT_NE(nullptr, plain.get());
    plain->getElement2DReserved()->setResourceRect(Rect<T>(0, 0, 200, 24));
    plain->getElement2DReserved()->setSolvedDisplayScaling(1);
    // Compared by address: an element that is not refined gets the caller's own string back, not
    // an equal copy.
    EXPECT_EQ(&clientContainer,
              &vek_refineItemHitTestEventString<T>(plain.get(), nullptr, Vector2<T>(5, 5), clientContainer));

    Owned<IItemElement2D<T>> item(vek_createObject<IItemElement2D<T>>());
    columnsHeader(*item->getMutableItemStyle());
    Element2DReserved<T>* solved = item->getElement2DReserved();
    solved->setResourceRect(Rect<T>(0, 0, 200, 24));
    solved->setSolvedDisplayScaling(1);
    // The control for the check that follows: with its first matrix this item is refined at this
    // point, so the unchanged string afterwards is due to the new matrix alone.
    EXPECT_STREQ("ColumnResize", vek_refineItemHitTestEventString<T>(item.get(), nullptr, Vector2<T>(100, 5),
                                                                     clientContainer)
                                     .getData());
    // The third row zero: every point maps to w = 0.
    solved->setSolvedMatrix(Matrix3x3<T>(1, 0, 0, 0, 1, 0, 0, 0, 0));
    // Dividing by w = 0 gives no usable point, so the string passed in has to come back, again the
    // same object.
    EXPECT_EQ(&clientContainer,
              &vek_refineItemHitTestEventString<T>(item.get(), nullptr, Vector2<T>(100, 5), clientContainer));
}

namespace {

// With the engine module, for the resources handler.
void startPhysicsOnTheConsole()
{
    // For the child processes of the death tests, where the assertion line has to reach the
    // console. The module functions are stored in the application data before the calls that run
    // them.
    useConsoleApplicationData();
    vek_getApplicationData()->m_engineInitialize = &engineInitialize;
    vek_getApplicationData()->engineInitialize();
    vek_getApplicationData()->m_physicsInitialize = &physicsInitialize;
    vek_getApplicationData()->physicsInitialize();
}

// p_engine with a handler and a scene of its kind whose list holds one
// record without an element, hit-tested.
template <class Traits, class Data>
void hitTestARecordWithoutElement(Data& (*p_data)(IObject*))
{
    startPhysicsOnTheConsole();
    // Nothing here is released, because the hit test at the end is expected to end the process.
    typename Traits::Interface* engine = vek_createObject<typename Traits::Interface>();
    IObject* scene = Traits::template newOwnScene<float>();
    // Both the handler and a scene of the right kind and number type are needed; without them the
    // engine would refuse and return before it looked at a record.
    engine->setResourcesHandler(vek_createObject<IResourcesHandler>());
    engine->setCurrentScene(scene);
    // Takes the record type from the list itself, so one helper serves both engines. The
    // expression inside decltype is not evaluated, so p_data does not run on this line.
    typedef std::remove_reference_t<decltype(*p_data(scene).m_elements.getData())> Record;
    p_data(scene).m_elements.pushBack(Record{});
    engine->performHitTestToSceneFloat(Vector2<float>(0.0f, 0.0f));
}

UnfoldedCanvasData<float>& canvasData(IObject* p_scene)
{
    // The cast is used without a check, so p_scene must be a float canvas, as
    // TesterTraits::newOwnScene<float> makes it.
    return dynamic_cast<ICanvas<float>*>(p_scene)->getCanvasReserved()->getMutableUnfoldedData();
}

UnfoldedScene2DData<float>& scene2DData(IObject* p_scene)
{
    // The counterpart for the 2D engine, bound to a float 2D scene in the same way.
    return dynamic_cast<IScene2D<float>*>(p_scene)->getScene2DReserved()->getMutableUnfoldedData();
}

}  // namespace

// A record without an element and a null element end the process (status 1)
// with the assertion line under the engine's operation.
TEST(HitTestEnginesDeathTest, BrokenPreconditionsEndTheProcess)
{
    // EXPECT_EXIT runs the block in a child process and matches the pattern against its standard
    // error alone. dup2(2, 1) sends standard output there too, and has to come first so that the
    // console's log lines are caught.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            hitTestARecordWithoutElement<TesterTraits>(&canvasData);
        },
        testing::ExitedWithCode(1),
        "TesterEngine::performHitTestToSceneFloat.* - assert\\(unfoldedElement.m_element != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            hitTestARecordWithoutElement<PhysicsEngine2DTraits>(&scene2DData);
        },
        testing::ExitedWithCode(1),
        "PhysicsEngine2D::performHitTestToSceneFloat.* - assert\\(unfoldedElement.m_element != NULL\\)");
    // Calls the element test directly, without scene or handler, to reach its own check. It is a
    // member template of the class, and its number type shows in the logged signature, which is
    // why the pattern asks for double here and for float in the next case.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            startPhysicsOnTheConsole();
            TesterEngine engine;
            engine.performHitTestToElement<double>(Vector2<double>(0.0, 0.0), nullptr, nullptr);
        },
        testing::ExitedWithCode(1),
        "TesterEngine::performHitTestToElement.*double.* - assert\\(p_sceneElement != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            startPhysicsOnTheConsole();
            PhysicsEngine2D engine;
            engine.performHitTestToElement<float>(Vector2<float>(0.0f, 0.0f), nullptr, nullptr);
        },
        testing::ExitedWithCode(1),
        "PhysicsEngine2D::performHitTestToElement.*float.* - assert\\(p_sceneElement != NULL\\)");
}

}  // namespace test_hit_test_engines_protocol
