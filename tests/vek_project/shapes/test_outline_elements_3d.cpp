// The extrusion and lathe elements: their eleven operations and the
// changes they record, the 2D shape kept as a clone, copies, hulls equal
// to the generator's own for the outline's polygons or none, and the
// references they give back (values, shapes, the generation's splines and
// polygons).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/shapes/vek_w_lathe_element_3d.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_project/shapes/vek_test_outline_elements_3d.h"

namespace test_outline_elements_3d {

using namespace vek;
using namespace vek_test;

namespace {

// Notes the generation's calls and keeps a reference on every spline and
// polygon it makes, to see that the element gives its own back.
template <typename T>
class NotingOutlineGenerator : public ShapeGenerator<T> {
public:
    bool_t convertPath2DToSplines2D(const Path2D<T>& p_path, List<Spline2D<T>*>& p_splines, bool_t p_subdivide,
                                    uint32_t p_segments) override
    {
        // Recorded as "splines", the subdivide flag and the segment count, before the real
        // conversion runs.
        s_calls.push_back("splines " + std::to_string(p_subdivide) + " " + std::to_string(p_segments));
        // The base class fills the list, so it must run before the loop that takes references. The
        // loop goes over the whole list and so counts on its being empty at the start.
        const bool_t converted = ShapeGenerator<T>::convertPath2DToSplines2D(p_path, p_splines, p_subdivide, p_segments);
        for (typename List<Spline2D<T>*>::iterator it = p_splines.begin(); it != p_splines.end(); ++it) {
            // The extra reference keeps the spline alive after the element has released it, so its
            // count can still be read. The test must release whatever is kept here.
            s_kept.push_back((*it)->addRef());
        }
        return converted;
    }
    Polygon2D<T>* convertSpline2DToPolygon2D(Polygon2D<T>* p_polygon, const Spline2D<T>& p_spline,
                                             uint32_t p_segments) override
    {
        // The first number is 0 when the caller passes no polygon to fill and wants a new one.
        s_calls.push_back("polygon " + std::to_string(p_polygon != nullptr) + " " + std::to_string(p_segments));
        Polygon2D<T>* polygon = ShapeGenerator<T>::convertSpline2DToPolygon2D(p_polygon, p_spline, p_segments);
        s_kept.push_back(polygon->addRef());
        return polygon;
    }
    PolygonHull3D<T>* generateExtrusionAsPolygonHull3D(PolygonHull3D<T>* p_hull, const Extrusion<T>& p_extrusion,
                                                       const List<Polygon2D<T>*>& p_polygons, bool_t p_disableJitter,
                                                       uint32_t p_segments, uint32_t p_secondCount) override
    {
        // Noted before the work is done, so a sweep that the generator turned down would still
        // appear in the list.
        noteSweep("extrusion", p_polygons, p_disableJitter, p_segments, p_secondCount);
        return ShapeGenerator<T>::generateExtrusionAsPolygonHull3D(p_hull, p_extrusion, p_polygons, p_disableJitter,
                                                                   p_segments, p_secondCount);
    }
    PolygonHull3D<T>* generateLatheAsPolygonHull3D(PolygonHull3D<T>* p_hull, const Lathe<T>& p_lathe,
                                                   const List<Polygon2D<T>*>& p_polygons, bool_t p_disableJitter,
                                                   uint32_t p_segments, uint32_t p_secondCount) override
    {
        noteSweep("lathe", p_polygons, p_disableJitter, p_segments, p_secondCount);
        return ShapeGenerator<T>::generateLatheAsPolygonHull3D(p_hull, p_lathe, p_polygons, p_disableJitter,
                                                               p_segments, p_secondCount);
    }

    // Static because the generator is made through an allocator function and the tests never hold
    // the instance. There is one pair of lists for each number type, and they outlive a test, so a
    // test clears what it is about to read.
    static inline std::vector<std::string> s_calls;
    // Holds one reference for each entry. Entries must be released before the list is cleared.
    static inline std::vector<RefCountedData*> s_kept;

private:
    static void noteSweep(const char* p_kind, const List<Polygon2D<T>*>& p_polygons, bool_t p_disableJitter,
                          uint32_t p_segments, uint32_t p_secondCount)
    {
        // Kind, number of polygons, jitter flag, the element's count and the fillet count:
        // "extrusion 2 1 2 1" is two polygons, jitter off, two segments and fillet 1.
        s_calls.push_back(std::string(p_kind) + " " + std::to_string(p_polygons.getSize()) + " " +
                          std::to_string(p_disableJitter) + " " + std::to_string(p_segments) + " " +
                          std::to_string(p_secondCount));
    }
};

// Asks for the hull through the reserved interface. The pointer stays the element's and is not
// released by the tests.
template <class E>
PolygonHull3D<typename OutlineKind<E>::Number>* hullOf(E* p_element)
{
    return p_element->getShapeElement3DReserved()->getPolygonHull3D();
}

}  // namespace

// Typed on the element class; OutlineKind supplies the number type, the value type and the count
// functions, so one test body serves both extrusions and lathes.
template <class E>
class OutlineElement3DTest : public testing::Test {
protected:
    typedef OutlineKind<E> Kind;
    typedef typename Kind::Number T;
    ElementSetup m_setup;
};

TYPED_TEST_SUITE(OutlineElement3DTest, OutlineElementTypes);

// The eleven operations in turn: what each returns and how far the change
// counter moves (a mutable getter only when flagged, a release only with a
// value, the 2D shape's setter and every count setter always).
TYPED_TEST(OutlineElement3DTest, TheElevenOperationsAndTheChangesTheyRecord)
{
    typedef typename TestFixture::Kind Kind;
    typedef typename TestFixture::T T;
    Owned<TypeParam> element(new TypeParam());
    Owned<PathElement2D<T>> path(newOutlinePath<T>(kSquareWithHole));
    struct Step {
        const char* m_name;
        std::function<void(TypeParam*)> m_run;
        // The exact rise expected of the change counter, so one change too many fails as well as
        // one too few.
        uint64_t m_moves;
    };
    // The steps run in this order on one element and build on each other: the value made in the
    // second step is the one flagged in the third and released in the fourth. Moving a step
    // changes what the later ones find.
    const std::vector<Step> steps = {
        {"value getter", [](TypeParam* p_e) { EXPECT_EQ(nullptr, Kind::value(p_e)); }, 0},
        {"mutable value, unflagged", [](TypeParam* p_e) {
             // The getter makes the value when there is none. A count of 0 means the element's
             // reference alone, so nothing has to be released here.
             EXPECT_EQ(0u, Kind::mutableValue(p_e, 0, 0)->getReferenceCount());
             EXPECT_NE(nullptr, Kind::value(p_e));
         }, 0},
        {"mutable value, flagged, with a reference", [](TypeParam* p_e) {
             // The first flag adds a reference for the caller, which makes the count 1; the second
             // records a change. The step gives its reference back and the element keeps the
             // value.
             typename Kind::Value* value = Kind::mutableValue(p_e, 1, 1);
             EXPECT_EQ(value, Kind::value(p_e));
             EXPECT_EQ(1u, value->getReferenceCount());
             value->release();
         }, 1},
        {"release with a value", [](TypeParam* p_e) { Kind::releaseValue(p_e); }, 1},
        {"release without a value", [](TypeParam* p_e) {
             // With nothing to release the call must be harmless and must not count as a change.
             Kind::releaseValue(p_e);
             EXPECT_EQ(nullptr, Kind::value(p_e));
         }, 0},
        {"2D shape getter", [](TypeParam* p_e) { EXPECT_EQ(nullptr, p_e->getShape2D()); }, 0},
        {"mutable 2D shape, unflagged", [](TypeParam* p_e) {
             // Without an outline the getter makes a plain 2D shape, as the class GUID below
             // shows, and not a path.
             IShapeElement2D<T>* shape = p_e->getMutableShape2D(0, 0);
             ASSERT_NE(nullptr, shape);
             EXPECT_EQ(shape, p_e->getShape2D());
             EXPECT_EQ(0u, shape->getReferenceCount());
             EXPECT_TRUE(shape->getClassGUID() == VEK_SHAPE_ELEMENT_2D_CLASS_GUID);
         }, 0},
        {"mutable 2D shape, flagged, with a reference", [](TypeParam* p_e) {
             IShapeElement2D<T>* shape = p_e->getMutableShape2D(1, 1);
             EXPECT_EQ(1u, shape->getReferenceCount());
             shape->release();
         }, 1},
        {"2D shape set", [&path](TypeParam* p_e) {
             // Replaces the plain shape of the steps before. The outline kept must be a path
             // again, so the clone has the class of the shape given.
             p_e->setShape2D(path.get());
             EXPECT_NE(nullptr, outlinePathOf<T>(p_e->getShape2D()));
         }, 1},
        {"2D shape set to null", [](TypeParam* p_e) {
             p_e->setShape2D(nullptr);
             EXPECT_EQ(nullptr, p_e->getShape2D());
         }, 1},
        {"first count set to 0", [](TypeParam* p_e) {
             // 0 is stored as it is, not raised or refused; the count is judged later, when a hull
             // is made.
             Kind::setCount(p_e, 0);
             EXPECT_EQ(0u, Kind::count(p_e));
         }, 1},
        {"fillet count set to 0", [](TypeParam* p_e) {
             // The getter answers 0 too, although the generator is then asked for 1, as
             // TheGeneratorsCalls shows.
             p_e->setFilletSegments(0);
             EXPECT_EQ(0u, p_e->getFilletSegments());
         }, 1},
        {"private part", [](TypeParam* p_e) {
             ASSERT_NE(nullptr, Kind::reserved(p_e));
             EXPECT_EQ(p_e, Kind::reserved(p_e)->m_object);
         }, 0},
    };
    EXPECT_EQ(Kind::kDefault, Kind::count(element.get()));
    EXPECT_EQ(8u, element->getFilletSegments());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.m_name);
        // Read again before each step, so a wrong move in one step does not spoil the checks of
        // the next.
        const uint64_t before = element->getShapeElement3DReserved()->getChangeCounter();
        step.m_run(element.get());
        EXPECT_EQ(before + step.m_moves, element->getShapeElement3DReserved()->getChangeCounter());
    }
    // The path was set and then replaced by null; the test's reference is the one left.
    EXPECT_EQ(0u, path->getReferenceCount());
}

// The element keeps a clone: changing the given path afterwards changes
// neither the element's outline nor its hull. A copy or clone owns an equal
// value and a clone of the outline.
TYPED_TEST(OutlineElement3DTest, TheOutlineIsAClone)
{
    typedef typename TestFixture::Kind Kind;
    typedef typename TestFixture::T T;
    Owned<TypeParam> element(newOutlineElement<TypeParam>(kSquareWithHole, 4, Kind::kLeast + 2, 2));
    Owned<PathElement2D<T>> given(newOutlinePath<T>(kSquareWithHole, 4));
    element->setShape2D(given.get());
    EXPECT_NE(static_cast<const IShapeElement2D<T>*>(given.get()), element->getShape2D());
    EXPECT_EQ(0u, given->getReferenceCount());
    PolygonHull3D<T>* hull = hullOf(element.get());
    ASSERT_NE(nullptr, hull);
    // A copy by value, because the hull is later remade in the same object and the pointer alone
    // could not show a difference.
    const PolygonHull3D<T> before(*hull);
    // Adds a triangle and changes the segment count on the given path, either of which would show
    // in an outline shared with the element.
    given->getMutablePath2D(0)->pushBackSVGPath(String("M-9 -9 L-8 -9 L-8 -8 Z"));
    given->setSegments(9);
    // Records a change on the element without altering its outline, so the hull asked for next is
    // not simply that of an element nobody touched.
    element->getMutableShape2D(0, 1);
    ASSERT_EQ(hull, hullOf(element.get()));
    EXPECT_TRUE(*hull == before);
    // Built afresh with the first arguments, since the given path no longer has its old content.
    Owned<PathElement2D<T>> original(newOutlinePath<T>(kSquareWithHole, 4));
    expectSameOutline<T>(original.get(), element->getShape2D());

    // Moves the value away from its defaults; otherwise a copy that ignored the value and made a
    // default one would still compare equal.
    changeShape(*Kind::mutableValue(element.get(), 0, 1));
    Owned<TypeParam> copy(new TypeParam());
    copy->copyFromSameClass(element.get());
    Owned<TypeParam> clone(dynamic_cast<TypeParam*>(element->clone()));
    ASSERT_NE(nullptr, clone.get());
    for (TypeParam* made : {copy.get(), clone.get()}) {
        ASSERT_NE(nullptr, Kind::value(made));
        // Different objects with equal content: the pointers must differ while the values match.
        EXPECT_NE(Kind::value(element.get()), Kind::value(made));
        EXPECT_TRUE(*Kind::value(element.get()) == *Kind::value(made));
        expectSameOutline(element->getShape2D(), made->getShape2D());
        EXPECT_EQ(Kind::count(element.get()), Kind::count(made));
        EXPECT_EQ(2u, made->getFilletSegments());
        PolygonHull3D<T>* madeHull = hullOf(made);
        ASSERT_NE(nullptr, madeHull);
        EXPECT_TRUE(*madeHull == *hullOf(element.get()));
    }
    // A source without an outline gives a copy without one.
    element->setShape2D(nullptr);
    // The copy still has the outline from the first copying, so this also shows that copying
    // removes what the source lacks.
    copy->copyFromSameClass(element.get());
    EXPECT_EQ(nullptr, copy->getShape2D());
}

// A reference kept on the value and the outline shows when the element gives
// its own up; the generation's splines and polygons are given back whether
// it succeeds or fails.
TYPED_TEST(OutlineElement3DTest, ValuesShapesSplinesAndPolygonsAreGivenBack)
{
    typedef typename TestFixture::Kind Kind;
    typedef typename TestFixture::T T;
    enum Operation { CLEAR, COPY, READ, SET_NULL, RELEASE };
    for (Operation operation : {CLEAR, COPY, READ, SET_NULL, RELEASE}) {
        SCOPED_TRACE(operation);
        Owned<TypeParam> element(newOutlineElement<TypeParam>(kSquareWithHole, 16, Kind::kLeast, 8));
        // A reference without a recorded change. It keeps the value alive whatever the operation
        // does, so the count can be read afterwards; the shape is held in the same way.
        typename Kind::Value* value = Kind::mutableValue(element.get(), 1, 0);
        IShapeElement2D<T>* shape = element->getMutableShape2D(1, 0);
        // Has neither value nor outline, so copying from it or reading its saved form must make
        // the element drop both.
        Owned<TypeParam> empty(new TypeParam());
        switch (operation) {
        case CLEAR:
            element->clear();
            break;
        case COPY:
            element->copyFromSameClass(empty.get());
            break;
        case READ:
            ASSERT_EQ(1, readInPlace(element.get(), savedText(empty.get(), "xml"), "xml"));
            break;
        case SET_NULL:
            element->setShape2D(nullptr);
            break;
        case RELEASE:
            element.reset(nullptr);
            break;
        }
        // Setting the outline to null leaves the value alone, so the element's reference and the
        // test's are both there and the count is 1. After the other operations the test's is the
        // last, which counts as 0.
        EXPECT_EQ(operation == SET_NULL ? 1u : 0u, value->getReferenceCount());
        EXPECT_EQ(0u, shape->getReferenceCount());
        value->release();
        shape->release();
    }

    // Must come before the elements of the loop are made and asked for hulls, so that their
    // generation goes through the noting class.
    replaceShapeGenerator<T>(&vek_allocateObject<NotingOutlineGenerator<T>>);
    // The least count that gives a hull and the one below it, which gives none. The outline is
    // converted in both cases, so four objects are kept either way.
    for (uint32_t count : {Kind::kLeast, Kind::kLeast - 1}) {
        SCOPED_TRACE(count);
        NotingOutlineGenerator<T>::s_kept.clear();
        Owned<TypeParam> element(newOutlineElement<TypeParam>(kSquareWithHole, 16, count, 8));
        EXPECT_EQ(count == Kind::kLeast, hullOf(element.get()) != nullptr);
        // Two splines, two polygons, each with the test's reference alone.
        ASSERT_EQ(4u, NotingOutlineGenerator<T>::s_kept.size());
        for (RefCountedData* kept : NotingOutlineGenerator<T>::s_kept) {
            // The element is still alive here, so a count of 0 shows that it gave its references
            // up after the generation and not at its end.
            EXPECT_EQ(0u, kept->getReferenceCount());
            kept->release();
        }
        // The entries were just released and may no longer exist, so the pointers are dropped
        // before the next round.
        NotingOutlineGenerator<T>::s_kept.clear();
    }
}

namespace {

// One case: the element, and the generator call that must give the same
// hull for the polygons of the same outline converted with p_segments
// (none: no hull).
template <typename T>
struct OutlineHullCase {
    std::string m_name;
    // Answers a new element whose reference the test takes over.
    std::function<IShapeElement3D<T>*()> m_make;
    const char* m_outline;
    // The count the conversion is expected to use, not the one set on the path: a path with 0
    // segments is listed with 1.
    uint32_t m_segments;
    // Left empty when no hull is expected; the test reads that from comparing it with null.
    std::function<PolygonHull3D<T>*(IShapeGenerator<T>&, const List<Polygon2D<T>*>&)> m_direct;
};

template <typename T>
Lathe<T> slicedLathe()
{
    Lathe<T> lathe;
    lathe.slice = 1;
    lathe.sliceFrom = 0;
    lathe.sliceTo = 90;
    return lathe;
}

// Releases the value and answers the same element, so that a case can be written as one
// expression.
template <class E>
E* withoutValue(E* p_element)
{
    OutlineKind<E>::releaseValue(p_element);
    return p_element;
}

// p_element given the outline p_shape (count 0, a clone kept; none for
// null).
template <class E>
E* withOutline(E* p_element, IShapeElement2D<typename OutlineKind<E>::Number>* p_shape)
{
    // Takes over the caller's reference and releases it on return, which is possible because the
    // element keeps a clone. Null passes through and clears the outline.
    Owned<IShapeElement2D<typename OutlineKind<E>::Number>> given(p_shape);
    p_element->setShape2D(given.get());
    return p_element;
}

template <typename T>
std::vector<OutlineHullCase<T>> outlineHullCases()
{
    typedef ExtrusionElement3D<T> ExtrusionE;
    typedef LatheElement3D<T> LatheE;
    // Captured by value in the lambdas below, because the cases are used after this function has
    // returned.
    const Extrusion<T> extrusion;
    const Lathe<T> lathe;
    const Lathe<T> sliced = slicedLathe<T>();
    return {
        {"extruded once", [] { return newOutlineElement<ExtrusionE>(kSquareWithHole, 16, 1, 8); }, kSquareWithHole,
         16, [extrusion](IShapeGenerator<T>& p_g, const List<Polygon2D<T>*>& p_p) {
             // The last three arguments are the jitter flag, the depth count and the fillet count;
             // 1 and 8 are those given to the element above.
             return p_g.generateExtrusionAsPolygonHull3D(nullptr, extrusion, p_p, 1, 1, 8);
         }},
        {"extruded in 3, fillet 0", [] { return newOutlineElement<ExtrusionE>(kSquareWithHole, 16, 3, 0); },
         kSquareWithHole, 16, [extrusion](IShapeGenerator<T>& p_g, const List<Polygon2D<T>*>& p_p) {
             // The element has fillet 0, and the matching direct call uses 1.
             return p_g.generateExtrusionAsPolygonHull3D(nullptr, extrusion, p_p, 1, 3, 1);
         }},
        {"curve with path segments 0", [] { return newOutlineElement<ExtrusionE>(kCurvedOutline, 0, 2, 8); },
         kCurvedOutline, 1, [extrusion](IShapeGenerator<T>& p_g, const List<Polygon2D<T>*>& p_p) {
             return p_g.generateExtrusionAsPolygonHull3D(nullptr, extrusion, p_p, 1, 2, 8);
         }},
        {"curve with path segments 6", [] { return newOutlineElement<ExtrusionE>(kCurvedOutline, 6, 2, 8); },
         kCurvedOutline, 6, [extrusion](IShapeGenerator<T>& p_g, const List<Polygon2D<T>*>& p_p) {
             return p_g.generateExtrusionAsPolygonHull3D(nullptr, extrusion, p_p, 1, 2, 8);
         }},
        {"turned in 8", [] { return newOutlineElement<LatheE>(kSquareWithHole, 16, 8, 8); }, kSquareWithHole, 16,
         [lathe](IShapeGenerator<T>& p_g, const List<Polygon2D<T>*>& p_p) {
             return p_g.generateLatheAsPolygonHull3D(nullptr, lathe, p_p, 1, 8, 8);
         }},
        {"turned in 8, sliced",
         [sliced] {
             // Fillet 0 again, matched by 1 in the direct call. The slice is written through the
             // mutable getter before any hull is asked for, and with a recorded change.
             LatheE* element = newOutlineElement<LatheE>(kSquareWithHole, 16, 8, 0);
             *element->getMutableLathe(0, 1) = sliced;
             return element;
         },
         kSquareWithHole, 16, [sliced](IShapeGenerator<T>& p_g, const List<Polygon2D<T>*>& p_p) {
             return p_g.generateLatheAsPolygonHull3D(nullptr, sliced, p_p, 1, 8, 1);
         }},
        {"extrusion depth 0", [] { return newOutlineElement<ExtrusionE>(kSquareWithHole, 16, 0, 8); }, nullptr, 0,
         nullptr},
        {"lathe rotation 2", [] { return newOutlineElement<LatheE>(kSquareWithHole, 16, 2, 8); }, nullptr, 0, nullptr},
        {"extrusion without value",
         [] { return withoutValue(newOutlineElement<ExtrusionE>(kSquareWithHole, 16, 1, 8)); }, nullptr, 0, nullptr},
        {"lathe without value", [] { return withoutValue(newOutlineElement<LatheE>(kSquareWithHole, 16, 8, 8)); },
         nullptr, 0, nullptr},
        {"extrusion without outline",
         [] { return withOutline<ExtrusionE>(newOutlineElement<ExtrusionE>(kSquareWithHole, 16, 1, 8), nullptr); },
         nullptr, 0, nullptr},
        {"outline not a path element",
         [] {
             // A valid 2D shape with an area, but with no path to convert, so the lathe must
             // answer no hull. It replaces the square outline the element was made with.
             CircleElement2D<T>* circle = new CircleElement2D<T>();
             circle->getMutableCircle(0)->radius = 3;
             return withOutline<LatheE>(newOutlineElement<LatheE>(kSquareWithHole, 16, 8, 8), circle);
         },
         nullptr, 0, nullptr},
        {"path element without path", [] { return newOutlineElement<ExtrusionE>(nullptr, 16, 1, 8); }, nullptr, 0,
         nullptr},
        {"path without commands", [] { return newOutlineElement<LatheE>("", 16, 8, 8); }, nullptr, 0, nullptr},
    };
}

}  // namespace

// Typed on the number type alone, since the cases themselves cover both the extrusion and the
// lathe.
template <typename T>
class OutlineElement3DHullTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

typedef testing::Types<float, double> OutlineNumberTypes;
TYPED_TEST_SUITE(OutlineElement3DHullTest, OutlineNumberTypes);

// Each case gives the generator's own hull for the same value, counts and
// outline, or none with a zero box and no corners.
TYPED_TEST(OutlineElement3DHullTest, HullsOfTheOutlinesPolygons)
{
    typedef TypeParam T;
    // A generator of the test's own, so the expected hulls are built without going through the
    // element.
    Owned<IShapeGenerator<T>> generator(newShapeGenerator<T>());
    ASSERT_NE(nullptr, generator.get());
    for (const OutlineHullCase<T>& test : outlineHullCases<T>()) {
        SCOPED_TRACE(test.m_name);
        Owned<IShapeElement3D<T>> element(test.m_make());
        PolygonHull3D<T>* hull = element->getShapeElement3DReserved()->getPolygonHull3D();
        element->updateBoundingBox();
        // The two sides must agree on whether there is a hull before any content is compared.
        EXPECT_EQ(test.m_direct != nullptr, hull != nullptr);
        if (hull == nullptr) {
            EXPECT_TRUE(element->getBoundingBox() == Box<T>());
            EXPECT_EQ(0u, element->getBoundingBoxCorners().getSize());
            continue;
        }
        EXPECT_EQ(8u, element->getBoundingBoxCorners().getSize());
        Owned<PathElement2D<T>> path(newOutlinePath<T>(test.m_outline));
        List<Spline2D<T>*> splines;
        // Repeats the steps the element takes: path to splines, each spline to a polygon, then the
        // sweep with all polygons.
        ASSERT_EQ(1, generator->convertPath2DToSplines2D(*path->getPath2D(), splines, 1, test.m_segments));
        List<Polygon2D<T>*> polygons;
        for (auto it = splines.begin(); it != splines.end(); ++it) {
            // The lists hold plain pointers, so the test releases each spline once its polygon is
            // made, and each polygon after the sweep.
            polygons.pushBack(generator->convertSpline2DToPolygon2D(nullptr, **it, test.m_segments));
            (*it)->release();
        }
        // The sweep reads the polygons, so it must be done before they are released.
        Owned<PolygonHull3D<T>> direct(test.m_direct(*generator.get(), polygons));
        for (auto it = polygons.begin(); it != polygons.end(); ++it) {
            (*it)->release();
        }
        ASSERT_NE(nullptr, direct.get());
        // No tolerance: both hulls come from the same calculation with the same input and must be
        // equal throughout.
        EXPECT_TRUE(*hull == *direct.get());
        Box<T> box;
        ASSERT_TRUE(direct->getBoundingBox(box));
        // The element's box must be that of the directly generated hull, with nothing added.
        EXPECT_TRUE(box == element->getBoundingBox());
    }
}

// What the generator is asked: the path's splines subdivided into its
// segment count (1 for 0), one polygon each made anew, and the sweep with
// all of them, true, the element's count and fillet or 1.
TYPED_TEST(OutlineElement3DHullTest, TheGeneratorsCalls)
{
    typedef TypeParam T;
    replaceShapeGenerator<T>(&vek_allocateObject<NotingOutlineGenerator<T>>);
    // A reference to the static list itself, so clearing it here empties what the generator writes
    // to.
    std::vector<std::string>& calls = NotingOutlineGenerator<T>::s_calls;
    calls.clear();
    NotingOutlineGenerator<T>::s_kept.clear();
    Owned<ExtrusionElement3D<T>> extrusion(newOutlineElement<ExtrusionElement3D<T>>(kSquareWithHole, 0, 2, 0));
    EXPECT_NE(nullptr, hullOf(extrusion.get()));
    // Path segments 0 reach the generator as 1. The square and its hole give two splines and two
    // new polygons, and the sweep gets depth 2 and fillet 1 in place of 0.
    EXPECT_EQ((std::vector<std::string>{"splines 1 1", "polygon 0 1", "polygon 0 1", "extrusion 2 1 2 1"}), calls);
    calls.clear();
    Owned<LatheElement3D<T>> lathe(newOutlineElement<LatheElement3D<T>>(kCurvedOutline, 5, 7, 3));
    EXPECT_NE(nullptr, hullOf(lathe.get()));
    // The curve is one outline, so there is one polygon, and the counts 5, 7 and 3 arrive
    // unchanged.
    EXPECT_EQ((std::vector<std::string>{"splines 1 5", "polygon 0 5", "lathe 1 1 7 3"}), calls);
    // Refused counts: the outline is converted first all the same.
    calls.clear();
    // Two segments are too few for a lathe. The expected calls have no "lathe" entry, so the
    // element turns the count down itself and does not leave that to the generator.
    lathe->setRotationSegments(2);
    EXPECT_EQ(nullptr, hullOf(lathe.get()));
    EXPECT_EQ((std::vector<std::string>{"splines 1 5", "polygon 0 5"}), calls);
    // Gives back what the three generations left: four objects of the extrusion and two of each
    // lathe round, eight in all.
    for (RefCountedData* kept : NotingOutlineGenerator<T>::s_kept) {
        kept->release();
    }
    NotingOutlineGenerator<T>::s_kept.clear();
}

namespace {

// A lathe wrapper that answers its own outline and count.
class OwnOutlineLathe : public WLatheElement3D<float> {
public:
    // The outline is made before initObjectInterface runs, so getShape2D has an answer from then
    // on.
    OwnOutlineLathe() : m_outline(newOutlinePath<float>(kSquareWithHole)) { initObjectInterface(); }
    const IShapeElement2D<float>* getShape2D() const override { return m_outline.get(); }
    // Never set on the implementation, so a hull turned in 5 steps can only have taken its count
    // from this override.
    uint32_t getRotationSegments() const override { return 5; }

    Owned<PathElement2D<float>> m_outline;
};

}  // namespace

// The outline and counts are read through the top-level interface: the
// wrapper's answers, not the implementation's (which holds no outline).
TEST(OutlineElement3DTopLevelTest, AWrapperAnswersTheOutline)
{
    ElementSetup setup;
    Owned<OwnOutlineLathe> lathe(new OwnOutlineLathe());
    // Makes the lathe value, without which there would be no hull whatever the outline.
    lathe->getMutableLathe(0, 1);
    // Confirms that the wrapped implementation has no outline, so the hull below must come from
    // the wrapper's answer.
    EXPECT_EQ(nullptr, lathe->m_interfaceLatheElement3D->getShape2D());
    PolygonHull3D<float>* hull = lathe->getShapeElement3DReserved()->getPolygonHull3D();
    ASSERT_NE(nullptr, hull);
    // An ordinary lathe with the wrapper's outline and count. The wrapper sets no fillet count; 8
    // is the default checked in the test of the eleven operations.
    Owned<LatheElement3D<float>> plain(newOutlineElement<LatheElement3D<float>>(kSquareWithHole, 16, 5, 8));
    EXPECT_TRUE(*hull == *hullOf(plain.get()));
}

}  // namespace test_outline_elements_3d
