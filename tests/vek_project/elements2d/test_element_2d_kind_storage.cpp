// The stored fields of the 2D drawing elements: round trips of every class
// in the four encodings, their text forms (checked with pugixml and
// RapidJSON), absent and foreign shape values, absent optional fields, the
// indentation by name, what the client area leaves out, separator lists
// with a missing item, and the passes and declarations a recording
// serializer sees.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/vek_test_value_serializer.h"
#include "vek_project/elements2d/vek_test_element_2d_kinds.h"

namespace test_element_2d_kind_storage {

using namespace vek;
using namespace vek_test;

namespace {

// The strings go unchanged to savedText and loadedAs, so each round trip reads with the encoding
// it wrote. The last two are text and are also parsed with pugixml and RapidJSON; the first two
// are covered by round trips and by the recording serializer in its binary mode.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// A shape value with fields unlike its defaults.
template <typename T>
void changeShape(RoundedRectangle<T>& p_value)
{
    // Which changeShape runs is picked by the type that an element's getMutable accessor returns.
    // shapeRow calls it unqualified on a dependent type, so an overload for a new shape class in
    // this namespace has to be declared above shapeRow to be found.
    p_value.width = 12;
    p_value.height = 7;
    p_value.fillet = 1;
    p_value.filletRadius = 2;
}
template <typename T>
void changeShape(Circle<T>& p_value)
{
    p_value.radius = 5;
}
template <typename T>
void changeShape(Ellipse<T>& p_value)
{
    p_value.axis = Vector2<T>(3, 4);
}
template <typename T>
void changeShape(Arc<T>& p_value)
{
    p_value.axis = Vector2<T>(2, 6);
    p_value.startAngle = 10;
    p_value.endAngle = 200;
    p_value.closed = 1;
}
template <typename T>
void changeShape(ExtSpline2D<T>& p_value)
{
    p_value.width = 8;
    p_value.height = 9;
    // One point makes the list non-empty, so the items of the list go through the encodings as
    // well as the plain fields.
    p_value.points.pushBack(ExtVector2<T>(Vector2<T>(1, 2), 1, 2));
    p_value.closed = 1;
}
template <typename T>
void changeShape(Path2D<T>& p_value)
{
    p_value.width = 30;
    p_value.height = 20;
    // Two different commands, so the stored path is neither empty nor made of a single command
    // type.
    p_value.pushBackMoveTo(ExtVector2<T>(Vector2<T>(1, 1), 0, 0));
    p_value.pushBackLineTo(ExtVector2<T>(Vector2<T>(5, 3), 0, 0));
}
template <typename T>
void changeShape(Graph2D<T>& p_value)
{
    p_value.width = 4;
    p_value.minRange = -1;
    p_value.maxRange = 2;
    // 0.5 has an exact binary form in float and in double, so the equality check after a text
    // round trip needs no tolerance. The same holds for the other numbers these fixtures use, such
    // as -2.25.
    p_value.values.pushBack(0.5);
}

// One class and instance: how to make it, change every stored field of its
// own, compare those fields, and the keys they are stored under (after the
// 2D element's), with the type name of a stored shape value.
struct StoredRow {
    // Taken from a created element, so the float and double rows of one class differ here. The
    // round trip compares it with the class name of the loaded element.
    std::string m_name;
    // Hands out a new element that the caller must release; the callers here wrap the pointer in
    // Owned at once.
    std::function<IElement*()> m_create;
    std::function<void(IElement*)> m_change;
    // Takes the expected element first and the actual one second. It may use ASSERT inside, which
    // leaves this function but not the test that called it.
    std::function<void(IElement*, IElement*)> m_expectSame;
    // In stored order, because the text form test compares the whole list with the entries found.
    // For a shape kind the shape's own key comes first, and the tests rely on that when they use
    // m_keys[0].
    std::vector<std::string> m_keys;
    // Left empty by plainRow. The tests use that to tell shape kinds from the others, and must do
    // so before calling m_releaseValue, which plainRow leaves unset: calling an empty
    // std::function throws.
    std::string m_valueTypeName;
    // A shape kind's release of its value.
    std::function<void(IElement*)> m_releaseValue;
};

template <class E>
E* as(IElement* p_element)
{
    // A wrong class records a failure and gives null. EXPECT is used because the ASSERT macros
    // return without a value and so can't stand in a function that returns a pointer.
    E* element = dynamic_cast<E*>(p_element);
    EXPECT_NE(nullptr, element);
    return element;
}

// Builds the row of a class that owns one shape value and some segment counts. The accessors come
// in as member pointers, so classes with differently named accessors share one set of lambdas.
// p_countKeys must follow the stored order, and p_counts must list the matching accessors, since
// both describe the same fields.
template <class E, class V>
StoredRow shapeRow(const char* p_key, const V* (E::*p_get)() const, V* (E::*p_mutable)(bool_t), void (E::*p_release)(),
                   const std::vector<std::pair<uint32_t (E::*)() const, void (E::*)(uint32_t)>>& p_counts,
                   const std::vector<std::string>& p_countKeys)
{
    StoredRow row;
    row.m_create = [] { return static_cast<IElement*>(new E()); };
    // An element is made just to ask for its class name. The characters are copied into m_name
    // before the temporary Owned ends with the statement.
    row.m_name = Owned<IElement>(row.m_create())->getClassName().getData();
    // The capture is by value, which copies the vector behind the p_counts reference too. The
    // lambdas live in the static rows long after this call's arguments are gone.
    row.m_change = [=](IElement* p_element) {
        E* element = as<E>(p_element);
        // A new element has no shape value yet; the mutable accessor makes one, so the result can
        // be dereferenced right away.
        changeShape(*(element->*p_mutable)(0));
        // Counts run upward from 3, so each field gets its own number and none equals the cleared
        // 1 or 16. A rectangle gets width 3, height 4 and fillet 5, and a mix-up of two fields
        // would show.
        uint32_t count = 3;
        for (const auto& [getter, setter] : p_counts) {
            (element->*setter)(count++);
        }
    };
    row.m_expectSame = [=](IElement* p_expected, IElement* p_actual) {
        E* expected = as<E>(p_expected);
        E* actual = as<E>(p_actual);
        // Either both elements have a value or neither has. The check stops the lambda on a
        // mismatch, as the comparison below dereferences both pointers.
        ASSERT_EQ((expected->*p_get)() == nullptr, (actual->*p_get)() == nullptr);
        // With no value on either side just the counts are compared, which is the path the test of
        // absent shape values takes.
        if ((expected->*p_get)() != nullptr) {
            EXPECT_TRUE(*(expected->*p_get)() == *(actual->*p_get)());
        }
        for (const auto& [getter, setter] : p_counts) {
            EXPECT_EQ((expected->*getter)(), (actual->*getter)());
        }
    };
    // The shape is stored ahead of the counts, so its key leads. For the rectangle this gives
    // roundedRectangle, widthSegments, heightSegments, filletSegments.
    row.m_keys = {p_key};
    row.m_keys.insert(row.m_keys.end(), p_countKeys.begin(), p_countKeys.end());
    // This is the name of the value class, not of the element: for a float circle it is
    // Circle{float}.
    row.m_valueTypeName = V::getClassNameStatic().getData();
    row.m_releaseValue = [=](IElement* p_element) { (as<E>(p_element)->*p_release)(); };
    return row;
}

// Covers the shape kinds with a single count named segments. p_stem names the element class, and
// p_shape names both the value class and the accessors, as the two can differ: Spline with
// ExtSpline2D gives SplineElement2D<T>::getExtSpline2D, getMutableExtSpline2D and
// releaseExtSpline2D.
#define VEK_TEST_OUTLINE_ROW(p_stem, p_shape, p_type, p_key)                                                \
    shapeRow<p_stem##Element2D<p_type>, p_shape<p_type>>(                                                   \
        p_key, &p_stem##Element2D<p_type>::get##p_shape, &p_stem##Element2D<p_type>::getMutable##p_shape,   \
        &p_stem##Element2D<p_type>::release##p_shape,                                                       \
        {{&p_stem##Element2D<p_type>::getSegments, &p_stem##Element2D<p_type>::setSegments}}, {"segments"})
// The rectangle needs its own macro because it has three counts in place of segments. The accessor
// pairs and the keys are listed in the same order.
#define VEK_TEST_RECTANGLE_ROW(p_type)                                                                                 \
    shapeRow<RectangleElement2D<p_type>, RoundedRectangle<p_type>>(                                                    \
        "roundedRectangle", &RectangleElement2D<p_type>::getRoundedRectangle,                                          \
        &RectangleElement2D<p_type>::getMutableRoundedRectangle, &RectangleElement2D<p_type>::releaseRoundedRectangle, \
        {{&RectangleElement2D<p_type>::getWidthSegments, &RectangleElement2D<p_type>::setWidthSegments},               \
         {&RectangleElement2D<p_type>::getHeightSegments, &RectangleElement2D<p_type>::setHeightSegments},             \
         {&RectangleElement2D<p_type>::getFilletSegments, &RectangleElement2D<p_type>::setFilletSegments}},            \
        {"widthSegments", "heightSegments", "filletSegments"})

// Gives a rectangle with four different members, so swapped members are noticed: a base of 9 gives
// 9, 10, 11, 12.
template <typename T>
Rect<T> rectOf(T p_base)
{
    return Rect<T>(p_base, p_base + 1, p_base + 2, p_base + 3);
}

// Builds the row of a class without a shape value. The caller writes its lambdas for the concrete
// class E, and the wrappers here do the cast from IElement. m_valueTypeName and m_releaseValue
// stay empty.
template <class E>
StoredRow plainRow(std::function<void(E*)> p_change, std::function<void(E*, E*)> p_expectSame,
                   std::vector<std::string> p_keys)
{
    StoredRow row;
    row.m_create = [] { return static_cast<IElement*>(new E()); };
    // As in shapeRow, a short-lived element supplies the name.
    row.m_name = Owned<IElement>(row.m_create())->getClassName().getData();
    row.m_change = [p_change](IElement* p_element) { p_change(as<E>(p_element)); };
    row.m_expectSame = [p_expectSame](IElement* p_expected, IElement* p_actual) {
        p_expectSame(as<E>(p_expected), as<E>(p_actual));
    };
    row.m_keys = std::move(p_keys);
    return row;
}

// One row for each class, in a fixed order that tests depend on: they take index 1 for the
// rectangle, 11 for the framed rectangle and 13 for the docking layout. Insert a class before one
// of these and those indexes must move with it.
template <typename T>
std::vector<StoredRow> rowsOf()
{
    std::vector<StoredRow> rows = {
        plainRow<ShapeElement2D<T>>([](ShapeElement2D<T>*) {}, [](ShapeElement2D<T>*, ShapeElement2D<T>*) {}, {}),
        VEK_TEST_RECTANGLE_ROW(T),
        VEK_TEST_OUTLINE_ROW(Circle, Circle, T, "circle"),
        VEK_TEST_OUTLINE_ROW(Ellipse, Ellipse, T, "ellipse"),
        VEK_TEST_OUTLINE_ROW(Arc, Arc, T, "arc"),
        VEK_TEST_OUTLINE_ROW(Spline, ExtSpline2D, T, "extSpline2D"),
        VEK_TEST_OUTLINE_ROW(Path, Path2D, T, "path2D"),
        VEK_TEST_OUTLINE_ROW(Graph, Graph2D, T, "graph2D"),
        plainRow<LineElement2D<T>>(
            [](LineElement2D<T>* p_line) {
                // A value unlike the cleared skew of 100, and negative with a fraction so that
                // sign and decimals have to survive as well.
                p_line->setSkew(-2.25);
                p_line->setBezier(1);
                p_line->setCropRect(rectOf<T>(10));
            },
            [](LineElement2D<T>* p_expected, LineElement2D<T>* p_actual) {
                EXPECT_EQ(p_expected->getSkew(), p_actual->getSkew());
                EXPECT_EQ(p_expected->isBezier(), p_actual->isBezier());
                EXPECT_TRUE(p_expected->getCropRect() == p_actual->getCropRect());
            },
            {"skew", "bezier", "cropRect"}),
        plainRow<RectElement2D<T>>([](RectElement2D<T>* p_rect) { p_rect->setCropRect(rectOf<T>(-4)); },
                                   [](RectElement2D<T>* p_expected, RectElement2D<T>* p_actual) {
                                       EXPECT_TRUE(p_expected->getCropRect() == p_actual->getCropRect());
                                   },
                                   {"cropRect"}),
        // Nothing of its own is stored: the fixture changes nothing.
        plainRow<ClientAreaElement2D<T>>([](ClientAreaElement2D<T>*) {},
                                         [](ClientAreaElement2D<T>*, ClientAreaElement2D<T>*) {}, {}),
        plainRow<FramedRectElement2D<T>>(
            [](FramedRectElement2D<T>* p_frame) {
                // The bases lie four apart, so the five rectangles hold the numbers 1 to 20
                // without a repeat, and a rectangle read into the wrong field can't pass.
                p_frame->setCropRect(rectOf<T>(1));
                p_frame->setOverRect(rectOf<T>(5));
                p_frame->setOuterRect(rectOf<T>(9));
                p_frame->setInnerRect(rectOf<T>(13));
                p_frame->setFilledRect(rectOf<T>(17));
            },
            [](FramedRectElement2D<T>* p_expected, FramedRectElement2D<T>* p_actual) {
                EXPECT_TRUE(p_expected->getCropRect() == p_actual->getCropRect());
                EXPECT_TRUE(p_expected->getOverRect() == p_actual->getOverRect());
                EXPECT_TRUE(p_expected->getOuterRect() == p_actual->getOuterRect());
                EXPECT_TRUE(p_expected->getInnerRect() == p_actual->getInnerRect());
                EXPECT_TRUE(p_expected->getFilledRect() == p_actual->getFilledRect());
            },
            {"cropRect", "overRect", "outerRect", "innerRect", "filledRect"}),
        plainRow<TextElement2D<T>>(
            [](TextElement2D<T>* p_text) {
                p_text->setText(String("Score: 12"));
                p_text->setIndentation(VEK_TEXT_INDENTATION_RIGHT);
                p_text->getMutableFont().family = String("Mono");
                p_text->getMutableFont().size = 18;
                p_text->getMutableFont().italic = 1;
                p_text->getMutablePage().pageType = VEK_TEXT_PAGE_TYPE_MULTILINE;
                p_text->getMutablePage().marginLeft = 3;
                p_text->setCropRect(rectOf<T>(2));
            },
            [](TextElement2D<T>* p_expected, TextElement2D<T>* p_actual) {
                EXPECT_STREQ(p_expected->getText().getData(), p_actual->getText().getData());
                EXPECT_EQ(p_expected->getIndentation(), p_actual->getIndentation());
                EXPECT_TRUE(p_expected->getFont() == p_actual->getFont());
                // Of the page, the two fields changed above are compared one by one, while the
                // font is compared as a whole.
                EXPECT_EQ(p_expected->getPage().pageType, p_actual->getPage().pageType);
                EXPECT_EQ(p_expected->getPage().marginLeft, p_actual->getPage().marginLeft);
                EXPECT_TRUE(p_expected->getCropRect() == p_actual->getCropRect());
            },
            {"text", "indentation", "font", "page", "cropRect"}),
        plainRow<DockingLayoutElement2D<T>>(
            [](DockingLayoutElement2D<T>* p_layout) {
                // The list lengths differ, two against one, and the two positions are not in
                // ascending order. Swapped lists or a changed item order would therefore fail the
                // comparison.
                p_layout->getMutableHSeparators().pushBack(ExtPositionY<T>(T(25), 3));
                p_layout->getMutableHSeparators().pushBack(ExtPositionY<T>(T(-8), 1));
                p_layout->getMutableVSeparators().pushBack(ExtPositionX<T>(T(50), 2));
                p_layout->setThickness(T(4));
            },
            [](DockingLayoutElement2D<T>* p_expected, DockingLayoutElement2D<T>* p_actual) {
                // The sizes are asserted first because the loops below index the actual lists by
                // the expected sizes.
                ASSERT_EQ(p_expected->getHSeparators().getSize(), p_actual->getHSeparators().getSize());
                ASSERT_EQ(p_expected->getVSeparators().getSize(), p_actual->getVSeparators().getSize());
                for (size_t index = 0; index < p_expected->getHSeparators().getSize(); ++index) {
                    EXPECT_TRUE(p_expected->getHSeparators().m_data[index] == p_actual->getHSeparators().m_data[index]);
                }
                for (size_t index = 0; index < p_expected->getVSeparators().getSize(); ++index) {
                    EXPECT_TRUE(p_expected->getVSeparators().m_data[index] == p_actual->getVSeparators().m_data[index]);
                }
                EXPECT_EQ(p_expected->getThickness(), p_actual->getThickness());
            },
            {"hSeparators", "vSeparators", "thickness"}),
    };
    return rows;
}

const std::vector<StoredRow>& storedRows()
{
    // Built on the first call, so no element is created during static initialization, and shared
    // by the tests afterwards. The rows hold functions and names but no elements, so one test
    // leaves nothing behind in them for the next.
    static const std::vector<StoredRow> s_rows = [] {
        std::vector<StoredRow> rows = rowsOf<float>();
        std::vector<StoredRow> doubles = rowsOf<double>();
        // The float rows come first, at 0 to 13, and the double rows follow at 14 to 27. An index
        // such as 11 therefore means the float class, and passing a double element to its
        // functions fails the cast in as.
        rows.insert(rows.end(), doubles.begin(), doubles.end());
        return rows;
    }();
    return s_rows;
}

// The names of the entries after the 2D element's last, "solvedRect".
std::vector<std::string> keysAfterSolvedRect(const std::vector<std::string>& p_names)
{
    std::vector<std::string> keys;
    bool after = false;
    for (const std::string& name : p_names) {
        // The name is tested before the flag is updated, so solvedRect itself is left out. From
        // solvedRect, skew, bezier the result is skew, bezier; without a solvedRect entry the
        // result is empty.
        if (after) {
            keys.push_back(name);
        }
        after = after || name == "solvedRect";
    }
    return keys;
}

std::vector<std::string> xmlKeys(pugi::xml_node p_object)
{
    std::vector<std::string> names;
    // Child nodes come in document order, which makes the stored order comparable. Attributes are
    // not children, so the type name kept in a struct attribute does not appear in the list.
    for (pugi::xml_node child : p_object.children()) {
        names.push_back(child.name());
    }
    return keysAfterSolvedRect(names);
}

std::vector<std::string> jsonKeys(const rapidjson::Value& p_object)
{
    return keysAfterSolvedRect(memberNames(p_object));
}

// The XML of p_object with p_edit applied to its top entry.
template <typename Edit>
std::string editedXml(IObject* p_object, Edit p_edit)
{
    // The object is saved, parsed, edited and printed again, so the edit works on nodes and need
    // not know how the entries are laid out as text.
    const std::string xml = savedText(p_object, "xml");
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    // The node is a light handle passed by value; changes made through it land in the document
    // that is saved next.
    p_edit(document.child("fileObject"));
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// A serializer that notes the calls of the element writers and answers
// every one of them.
class ElementRecordingSerializer : public ArrayRecordingSerializer {
public:
    // True stands for the binary encodings and false for the text ones. The element writers behave
    // differently for the two, as the recording test shows for a missing shape value.
    explicit ElementRecordingSerializer(bool p_binary) : ArrayRecordingSerializer(p_binary) {}

    // The call is recorded by name alone, and what note returns is the answer the writer gets.
    bool_t writeNullSingleObject() override { return note("writeNullSingleObject"); }

    // The calls after those of the 2D element's last field, "solvedRect".
    std::vector<std::string> ownCalls() const
    {
        size_t start = 0;
        // The search runs on to the last match, because one field can cause several calls that
        // name it. The leading space ties the match to the start of a field name, after the name
        // of the call. If nothing matches, all calls are returned.
        for (size_t index = 0; index < m_calls.size(); ++index) {
            if (m_calls[index].find(" solvedRect") != std::string::npos) {
                start = index + 1;
            }
        }
        // The call that closes solvedRect carries no field name, so the search above can't see it.
        // It still belongs to the 2D element and is skipped here.
        if (start < m_calls.size() && m_calls[start] == "endWriteSingleVariable") {
            ++start;
        }
        return std::vector<std::string>(m_calls.begin() + static_cast<long>(start), m_calls.end());
    }
};

}  // namespace

class Element2DKindStorageTest : public testing::Test {
protected:
    // gtest constructs the fixture anew for each test, so each one starts with its own setup. Its
    // log text is added to the message when a load fails.
    ElementSetup m_setup;
};

// Every stored field of each class, and the 2D element's name, comes back
// from each encoding.
TEST_F(Element2DKindStorageTest, EveryStoredFieldComesBackInEachEncoding)
{
    // Fourteen classes, each as float and double. A class added to rowsOf raises the number by
    // two.
    ASSERT_EQ(28u, storedRows().size());
    for (const StoredRow& row : storedRows()) {
        Owned<IElement> element(row.m_create());
        // The name belongs to the 2D element part, so checking it later shows that this part is
        // read along with the fields of the class itself.
        element->setName(String("stored"));
        row.m_change(element.get());
        for (const char* encoding : kEncodings) {
            SCOPED_TRACE(row.m_name + " " + encoding);
            Owned<IElement> read(loadedAs<IElement>(savedText(element.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get()) << m_setup.logText();
            // The loader picks the class from the data, so this checks that it built the same
            // class and the same instance, float or double.
            EXPECT_EQ(row.m_name, read->getClassName().getData());
            EXPECT_STREQ("stored", read->getName().getData());
            row.m_expectSame(element.get(), read.get());
        }
    }
}

// In XML and JSON the own fields follow the 2D element's in stored order;
// a shape value carries its type name, written for the class whatever the
// value.
TEST_F(Element2DKindStorageTest, TextFormsHoldTheOwnFieldsInOrder)
{
    for (const StoredRow& row : storedRows()) {
        SCOPED_TRACE(row.m_name);
        Owned<IElement> element(row.m_create());
        row.m_change(element.get());
        const std::string xml = savedText(element.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
        pugi::xml_node object = document.child("fileObject");
        // Comparing whole lists catches a missing entry, an extra one and a changed order alike.
        EXPECT_EQ(row.m_keys, xmlKeys(object)) << xml;
        rapidjson::Document parsed;
        // A fatal failure inside the helper would return from the helper alone; the wrapper ends
        // this test too, before the unparsed document is used.
        ASSERT_NO_FATAL_FAILURE(parseStoredJson(savedText(element.get(), "json"), parsed));
        ASSERT_TRUE(parsed.IsObject() && parsed.HasMember("fileObject"));
        const rapidjson::Value& top = parsed["fileObject"];
        EXPECT_EQ(row.m_keys, jsonKeys(top));
        if (!row.m_valueTypeName.empty()) {
            const char* key = row.m_keys[0].c_str();
            // XML keeps the type name as an attribute of the entry, JSON as a member of the
            // entry's object, both called struct.
            EXPECT_EQ(row.m_valueTypeName, object.child(key).attribute("struct").value());
            // RapidJSON's operator[] requires the member to exist, so presence is asserted before
            // the lookup below.
            ASSERT_TRUE(top.HasMember(key) && top[key].HasMember("struct"));
            EXPECT_EQ(row.m_valueTypeName, top[key]["struct"].GetString());
        }
    }
}

// Without a shape value XML and JSON hold no entry for it, the binary
// encodings an empty type name (see the recording test); all read back as
// no value, the counts kept.
TEST_F(Element2DKindStorageTest, AbsentShapeValuesReadBackAsNone)
{
    for (const StoredRow& row : storedRows()) {
        if (row.m_valueTypeName.empty()) {
            continue;
        }
        SCOPED_TRACE(row.m_name);
        Owned<IElement> valueless(row.m_create());
        // The element is changed first and its value released afterwards. The counts thus keep
        // their changed numbers, 3 and up, and a reader that reset them together with the value
        // would be caught.
        row.m_change(valueless.get());
        row.m_releaseValue(valueless.get());
        for (const char* encoding : kEncodings) {
            SCOPED_TRACE(encoding);
            Owned<IElement> read(loadedAs<IElement>(savedText(valueless.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get()) << m_setup.logText();
            row.m_expectSame(valueless.get(), read.get());
        }
        const std::string xml = savedText(valueless.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size()));
        // pugixml returns an empty node for a missing child, and that node tests as false.
        EXPECT_FALSE(document.child("fileObject").child(row.m_keys[0].c_str())) << xml;
        rapidjson::Document parsed;
        ASSERT_NO_FATAL_FAILURE(parseStoredJson(savedText(valueless.get(), "json"), parsed));
        EXPECT_FALSE(parsed["fileObject"].HasMember(row.m_keys[0].c_str()));
    }
}

// The stored type name selects nothing: the other instance's name gives the
// field's own class, which reads the stored fields. A name registered for
// another value class (a path command) is refused.
TEST_F(Element2DKindStorageTest, StoredTypeNamesSelectNothingAndForeignOnesAreRefused)
{
    Owned<CircleElement2D<float>> circle(new CircleElement2D<float>());
    circle->getMutableCircle(0)->radius = 5;
    const std::string xml = savedText(circle.get(), "xml");
    const std::string json = savedText(circle.get(), "json");
    // The text is taken by value, so each call edits a copy and the saved original serves both
    // replacements. The first match is replaced; a missing name is recorded as a failure and the
    // text comes back unchanged.
    auto replaced = [](std::string p_text, const std::string& p_by) {
        const std::string name = "Circle{float}";
        const size_t at = p_text.find(name);
        EXPECT_NE(std::string::npos, at);
        return at == std::string::npos ? p_text : p_text.replace(at, name.size(), p_by);
    };
    for (const auto& [text, encoding] : {std::pair<std::string, const char*>{xml, "xml"}, {json, "json"}}) {
        SCOPED_TRACE(encoding);
        // The text names the double instance, yet the load gives a CircleElement2D<float> whose
        // value has the stored radius of 5.
        Owned<CircleElement2D<float>> read(
            loadedAs<CircleElement2D<float>>(replaced(text, "Circle{double}"), encoding));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        ASSERT_NE(nullptr, read->getCircle());
        EXPECT_EQ(5.0f, read->getCircle()->radius);

        // Created after the successful load, so the message looked for below comes from the
        // refused one.
        LogCapture capture;
        // One refused field makes the whole load fail: the result is null, not an element without
        // a circle.
        IObject* refused = loadedAs<IObject>(replaced(text, "LineToPath2DCommand{float}"), encoding);
        EXPECT_EQ(nullptr, refused);
        // Reached just when the expectation above has failed; the unexpected object is then
        // released and not leaked.
        if (refused != nullptr) {
            refused->release();
        }
        EXPECT_TRUE(capture.contains("The field circle holds a LineToPath2DCommand{float}, not a Circle{float}: "
                                     "unable to read it"));
    }
}

// A field the data lacks keeps its cleared value: the text element's font,
// page and crop rectangle, the line's skew (100) and bezier flag, the
// framed rectangle's other rectangles, the counts (1 and 16), the
// thickness.
TEST_F(Element2DKindStorageTest, AbsentOptionalFieldsKeepTheirClearedValues)
{
    auto without = [](IObject* p_object, std::vector<const char*> p_keys) {
        return editedXml(p_object, [&p_keys](pugi::xml_node p_top) {
            for (const char* key : p_keys) {
                // remove_child returns false if there is no such entry. The check makes sure the
                // field really was stored, since otherwise its cleared value after loading would
                // prove nothing.
                EXPECT_TRUE(p_top.remove_child(key)) << key;
            }
        });
    };
    Owned<TextElement2D<float>> text(new TextElement2D<float>());
    // The fields to be removed are first given values unlike the cleared ones, and the text stays
    // in the data to show that the rest is still read.
    text->setText(String("kept"));
    text->getMutableFont().size = 30;
    text->getMutablePage().marginTop = 6;
    text->setCropRect(rectOf<float>(3));
    Owned<TextElement2D<float>> readText(
        loadedAs<TextElement2D<float>>(without(text.get(), {"font", "page", "cropRect"}), "xml"));
    ASSERT_NE(nullptr, readText.get()) << m_setup.logText();
    EXPECT_STREQ("kept", readText->getText().getData());
    EXPECT_TRUE(readText->getFont() == FontDescription());
    EXPECT_EQ(0.0, readText->getPage().marginTop);
    EXPECT_TRUE(readText->getCropRect() == Rect<float>());

    Owned<LineElement2D<double>> line(new LineElement2D<double>());
    line->setSkew(3);
    line->setBezier(1);
    line->setCropRect(rectOf<double>(4));
    Owned<LineElement2D<double>> readLine(
        loadedAs<LineElement2D<double>>(without(line.get(), {"skew", "bezier"}), "xml"));
    ASSERT_NE(nullptr, readLine.get());
    // The cleared skew is 100, so an absent entry must not be read as zero.
    EXPECT_EQ(100.0, readLine->getSkew());
    EXPECT_EQ(0, readLine->isBezier());
    // The crop rectangle is stored after the two removed entries and is still found.
    EXPECT_TRUE(readLine->getCropRect() == rectOf<double>(4));

    Owned<FramedRectElement2D<float>> frame(new FramedRectElement2D<float>());
    // Row 11 is the float framed rectangle; its change function fills the five rectangles from the
    // bases 1, 5, 9, 13 and 17.
    storedRows()[11].m_change(frame.get());
    Owned<FramedRectElement2D<float>> readFrame(loadedAs<FramedRectElement2D<float>>(
        without(frame.get(), {"cropRect", "overRect", "innerRect"}), "xml"));
    ASSERT_NE(nullptr, readFrame.get());
    EXPECT_TRUE(readFrame->getCropRect() == Rect<float>());
    EXPECT_TRUE(readFrame->getOverRect() == Rect<float>());
    EXPECT_TRUE(readFrame->getInnerRect() == Rect<float>());
    // The removed entries lie before and between the remaining ones. Fields filled by position
    // would put the wrong rectangle here.
    EXPECT_TRUE(readFrame->getOuterRect() == rectOf<float>(9));
    EXPECT_TRUE(readFrame->getFilledRect() == rectOf<float>(17));

    Owned<RectangleElement2D<float>> rectangle(new RectangleElement2D<float>());
    // Row 1 sets the width, height and fillet counts to 3, 4 and 5. The height entry stays in the
    // data and gives 4, while the two removed ones fall back to 1.
    storedRows()[1].m_change(rectangle.get());
    Owned<RectangleElement2D<float>> readRectangle(loadedAs<RectangleElement2D<float>>(
        without(rectangle.get(), {"widthSegments", "filletSegments"}), "xml"));
    ASSERT_NE(nullptr, readRectangle.get());
    EXPECT_EQ(1u, readRectangle->getWidthSegments());
    EXPECT_EQ(4u, readRectangle->getHeightSegments());
    EXPECT_EQ(1u, readRectangle->getFilletSegments());

    Owned<GraphElement2D<double>> graph(new GraphElement2D<double>());
    graph->setSegments(2);
    Owned<GraphElement2D<double>> readGraph(
        loadedAs<GraphElement2D<double>>(without(graph.get(), {"segments"}), "xml"));
    ASSERT_NE(nullptr, readGraph.get());
    // The outline kinds clear their count to 16, unlike the rectangle's 1.
    EXPECT_EQ(16u, readGraph->getSegments());

    Owned<DockingLayoutElement2D<float>> layout(new DockingLayoutElement2D<float>());
    // Row 13 stores two horizontal separators, one vertical one and a thickness of 4. With two
    // entries removed, the vertical list alone remains.
    storedRows()[13].m_change(layout.get());
    Owned<DockingLayoutElement2D<float>> readLayout(loadedAs<DockingLayoutElement2D<float>>(
        without(layout.get(), {"hSeparators", "thickness"}), "xml"));
    ASSERT_NE(nullptr, readLayout.get());
    EXPECT_EQ(0u, readLayout->getHSeparators().getSize());
    EXPECT_EQ(1u, readLayout->getVSeparators().getSize());
    EXPECT_EQ(0.0f, readLayout->getThickness());
}

// The indentation is one byte, by name in the text encodings; a value
// without a name is written as its number and comes back.
TEST_F(Element2DKindStorageTest, TheIndentationIsStoredByName)
{
    Owned<TextElement2D<double>> text(new TextElement2D<double>());
    text->setIndentation(VEK_TEXT_INDENTATION_JUSTIFIED);
    // The stored name is the enumerator without its VEK_TEXT_INDENTATION_ prefix. The XML form has
    // a space on either side of the value, the JSON form has none, and both are matched literally.
    EXPECT_NE(std::string::npos, savedText(text.get(), "xml").find("<indentation> JUSTIFIED </indentation>"));
    EXPECT_NE(std::string::npos, savedText(text.get(), "json").find("\"indentation\":\"JUSTIFIED\""));
    // 7 stands for a value without a name. It must stay last in the list, because the check after
    // the loop relies on the element still holding it.
    for (TextIndentationEnum value : {VEK_TEXT_INDENTATION_JUSTIFIED, static_cast<TextIndentationEnum>(7)}) {
        text->setIndentation(value);
        for (const char* encoding : kEncodings) {
            Owned<TextElement2D<double>> read(loadedAs<TextElement2D<double>>(savedText(text.get(), encoding),
                                                                              encoding));
            ASSERT_NE(nullptr, read.get()) << encoding;
            EXPECT_EQ(value, read->getIndentation()) << encoding;
        }
    }
    EXPECT_NE(std::string::npos, savedText(text.get(), "xml").find("<indentation> 7 </indentation>"));
}

// A client area stores its 2D element fields alone: the offset, the three
// sizes and the rect element's crop rectangle come back zero. Copies and
// clones keep them.
TEST_F(Element2DKindStorageTest, AClientAreaStoresOnlyItsElementPart)
{
    Owned<ClientAreaElement2D<float>> area(new ClientAreaElement2D<float>());
    area->setName(String("area"));
    // The offset, the crop rectangle and the three sizes are all set to non-zero values, so a zero
    // after loading means that the field was not stored.
    area->setOffsetPosition(Vector2<float>(5, -6));
    area->setCropRect(rectOf<float>(7));
    // The part belongs to the area and is not released here; the pointer is for use while the area
    // lives.
    ClientAreaElement2DReserved<float>* part = area->getClientAreaElement2DReserved();
    part->setContainerSizeOnScreen(RectSize<float>(100, 50));
    part->setMaxUnderContainerSize(RectSize<float>(3, 4));
    part->setMaxOverContainerSize(RectSize<float>(120, 70));
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<ClientAreaElement2D<float>> read(
            loadedAs<ClientAreaElement2D<float>>(savedText(area.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        EXPECT_STREQ("area", read->getName().getData());
        EXPECT_TRUE(read->getOffsetPosition() == Vector2<float>());
        EXPECT_TRUE(read->getCropRect() == Rect<float>());
        ClientAreaElement2DReserved<float>* readPart = read->getClientAreaElement2DReserved();
        EXPECT_TRUE(readPart->getContainerSizeOnScreen() == RectSize<float>());
        EXPECT_TRUE(readPart->getMaxUnderContainerSize() == RectSize<float>());
        EXPECT_TRUE(readPart->getMaxOverContainerSize() == RectSize<float>());
    }
    // The clone is made and checked before the original is cleared, so it has to carry these
    // fields itself although no encoding stores them.
    Owned<ClientAreaElement2D<float>> clone(dynamic_cast<ClientAreaElement2D<float>*>(area->clone()));
    ASSERT_NE(nullptr, clone.get());
    EXPECT_TRUE(clone->getOffsetPosition() == Vector2<float>(5, -6));
    EXPECT_TRUE(clone->getCropRect() == rectOf<float>(7));
    EXPECT_TRUE(clone->getClientAreaElement2DReserved()->getMaxOverContainerSize() == RectSize<float>(120, 70));
    // Clearing resets the unstored fields too, the sizes in the reserved part included.
    area->clear();
    EXPECT_TRUE(area->getOffsetPosition() == Vector2<float>());
    EXPECT_TRUE(area->getClientAreaElement2DReserved()->getContainerSizeOnScreen() == RectSize<float>());
}

// A separator item the stream lacks (here a null item) is skipped: the list
// holds the items present, in their order.
TEST_F(Element2DKindStorageTest, AMissingSeparatorItemIsSkipped)
{
    Owned<DockingLayoutElement2D<double>> layout(new DockingLayoutElement2D<double>());
    // Three items, of which the middle one is taken out, so that items on both sides of the gap
    // have to be kept.
    for (double y : {4.0, 5.0, 6.0}) {
        layout->getMutableHSeparators().pushBack(ExtPositionY<double>(y, 1));
    }
    std::string json = savedText(layout.get(), "json");
    const size_t item = json.find("{\"y\":5");
    ASSERT_NE(std::string::npos, item) << json;
    // The length runs from the opening brace to the first closing one, both included: a start at
    // 100 and a brace at 120 give 21 characters. This works because a separator item has no nested
    // object. The commas around it stay, so the array remains valid JSON with a null in second
    // place.
    json.replace(item, json.find('}', item) + 1 - item, "null");
    Owned<DockingLayoutElement2D<double>> read(loadedAs<DockingLayoutElement2D<double>>(json, "json"));
    ASSERT_NE(nullptr, read.get()) << m_setup.logText();
    ASSERT_EQ(2u, read->getHSeparators().getSize());
    // The item after the gap moves up to index 1, and no default item stands in for the missing
    // one.
    EXPECT_TRUE(read->getHSeparators().m_data[0] == ExtPositionY<double>(4.0, 1));
    EXPECT_TRUE(read->getHSeparators().m_data[1] == ExtPositionY<double>(6.0, 1));
}

// The own fields as a serializer sees them: declared in the header pass
// (a shape value's structure only when there is one; lists as arrays of
// structures, 253/254; nested values 254/0), written once in the binary
// encodings' pass and in the text encodings' second pass, and a missing
// shape value as an empty type name in the binary encodings only.
TEST_F(Element2DKindStorageTest, PassesAndDeclarationsOfTheOwnFields)
{
    // A new circle element has no shape value, so the first three recordings show how the writer
    // treats a missing one.
    Owned<CircleElement2D<float>> circle(new CircleElement2D<float>());
    bool_t flag = 0;
    ElementRecordingSerializer header(1);
    // The second argument selects the pass: 1 declares the fields, 0 writes their values.
    ASSERT_EQ(1, circle->writeSerialized(&header, 1, flag));
    // The field is declared with its type name even without a value; the structure of
    // Circle{float} is what is left out.
    EXPECT_EQ(header.ownCalls(), (std::vector<std::string>{"writeHeaderSingleVariable circle 254 0 Circle{float}",
                                                           "writeHeaderSingleUInt32Variable segments"}));
    ElementRecordingSerializer binary(1);
    ASSERT_EQ(1, circle->writeSerialized(&binary, 0, flag));
    // The type name follows the last space and is empty here, so the trailing space in the
    // expected call is part of the check.
    EXPECT_EQ(binary.ownCalls(), (std::vector<std::string>{"beginWriteUnknownSingleVariable circle ",
                                                           "endWriteSingleVariable",
                                                           "writeSingleUInt32Variable segments=16"}));
    ElementRecordingSerializer text(0);
    ASSERT_EQ(1, circle->writeSerialized(&text, 0, flag));
    EXPECT_EQ(text.ownCalls(), (std::vector<std::string>{"writeSingleUInt32Variable segments=16"}));

    // From here on the circle has a value, and the same passes are recorded again.
    circle->getMutableCircle(0)->radius = 2;
    ElementRecordingSerializer valueHeader(1);
    ASSERT_EQ(1, circle->writeSerialized(&valueHeader, 1, flag));
    const std::vector<std::string> declared = valueHeader.ownCalls();
    // At least three calls are needed for the checks below, which look at the first call and at
    // the last but one.
    ASSERT_LE(3u, declared.size());
    EXPECT_EQ("beginWriteHeaderStructure Circle{float}", declared.front());
    // The field is declared after the structure it refers to and just before segments, the last
    // own field.
    EXPECT_EQ("writeHeaderSingleVariable circle 254 0 Circle{float}", declared[declared.size() - 2]);
    ElementRecordingSerializer valueText(0);
    ASSERT_EQ(1, circle->writeSerialized(&valueText, 0, flag));
    const std::vector<std::string> written = valueText.ownCalls();
    ASSERT_LE(3u, written.size());
    EXPECT_EQ("beginWriteUnknownSingleVariable circle Circle{float}", written.front());
    EXPECT_EQ("writeSingleFloatVariable circle.radius=2 attr", written[1]);
    EXPECT_EQ("writeSingleUInt32Variable segments=16", written.back());
    size_t segments = 0;
    // This counts over all recorded calls, not just ownCalls. The text encodings take more than
    // one pass over the fields, and segments must be written in one of them alone.
    for (const std::string& call : valueText.m_calls) {
        segments += call.find("segments") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(1u, segments);

    Owned<DockingLayoutElement2D<float>> layout(new DockingLayoutElement2D<float>());
    // One list has an item and the other is left empty, so a single recording shows both cases.
    layout->getMutableHSeparators().pushBack(ExtPositionY<float>(9, 2));
    ElementRecordingSerializer layoutHeader(1);
    ASSERT_EQ(1, layout->writeSerialized(&layoutHeader, 1, flag));
    EXPECT_EQ(layoutHeader.ownCalls(),
              (std::vector<std::string>{"beginWriteHeaderStructure ExtPositionY{float}",
                                        "writeHeaderSingleFloatVariable y", "writeHeaderSingleUInt8Variable yAnchor",
                                        "endWriteHeaderStructure",
                                        "writeHeaderSingleVariable hSeparators 253 254 ExtPositionY{float}",
                                        "writeHeaderSingleVariable vSeparators 253 254 ExtPositionX{float}",
                                        "writeHeaderSingleFloatVariable thickness"}));
    ElementRecordingSerializer layoutValues(1);
    ASSERT_EQ(1, layout->writeSerialized(&layoutValues, 0, flag));
    EXPECT_EQ(layoutValues.ownCalls(),
              (std::vector<std::string>{"beginWriteMultipleVariables hSeparators 1 254",
                                        "beginWriteSingleVariableItem 0",
                                        "writeSingleFloatVariable hSeparators.0.y=9 attr",
                                        "writeSingleUInt8Variable hSeparators.0.yAnchor=2 attr",
                                        "endWriteSingleVariableItem", "endWriteMultipleVariables",
                                        "beginWriteMultipleVariables vSeparators 0 254", "endWriteMultipleVariables",
                                        "writeSingleFloatVariable thickness=0"}));

    Owned<TextElement2D<double>> textElement(new TextElement2D<double>());
    ElementRecordingSerializer textHeader(1);
    // With this off the recorder still notes that a structure was offered, but the writer goes on
    // without declaring its members or closing it. The expected list therefore holds no member
    // lines and no endWriteHeaderStructure.
    textHeader.m_declareStructures = 0;
    ASSERT_EQ(1, textElement->writeSerialized(&textHeader, 1, flag));
    EXPECT_EQ(textHeader.ownCalls(),
              (std::vector<std::string>{"writeHeaderSingleStringVariable text",
                                        "writeHeaderSingleUInt8Variable indentation",
                                        "beginWriteHeaderStructure FontDescription",
                                        "writeHeaderSingleVariable font 254 0 FontDescription",
                                        "beginWriteHeaderStructure TextPage",
                                        "writeHeaderSingleVariable page 254 0 TextPage",
                                        "beginWriteHeaderStructure Rect{double}",
                                        "writeHeaderSingleVariable cropRect 254 0 Rect{double}"}));
}

}  // namespace test_element_2d_kind_storage
