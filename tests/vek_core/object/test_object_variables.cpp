// Members of an object written by name and by path through setVariableValue,
// and VariableValue records through the binary encodings.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_test_null_objects.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_geometry_variable_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_value_kinds.h"
#include "vek_test_owned.h"
#include "vek_test_stdout.h"

namespace test_object_variables {

namespace {

using namespace vek;
using vek_test::Owned;

using vek_test::captureStdout;

// Takes the length from the string itself, so the copy does not depend on a terminating zero and
// would keep zero bytes inside the text.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// A child object that counts its references and clones.
class Child : public vek_test::NullObject {
public:
    IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    // The count starts at 0 while the creator already holds one reference, so the object goes away
    // on the release that takes it below zero. After one addRef it stands at 1: the first release
    // gives 0 and keeps it, the second gives -1 and deletes it.
    void release() override
    {
        if (--m_count < 0) {
            delete this;
        }
    }
    // The copy starts with a count of 0, which leaves one reference to whoever asked for it. Only
    // the mark set here tells it apart from a plain new Child.
    IObject* clone() override
    {
        Child* copy = new Child();
        copy->m_isClone = true;
        return copy;
    }
    // References beyond the creator's own, so 0 means one holder, not none.
    int m_count = 0;
    bool m_isClone = false;
};

// An object with members reachable by name: "count", "ratio", "visible",
// "label", "position" (and its "x", "y", "z"), "frame" (and its "x", "y",
// "width", "height"), the anchored "area" (and its members) and the object
// slot "child".
class Holder : public Object {
public:
    // The slot owns one reference to whatever object it holds at the end, shared or cloned, and
    // gives it back here.
    ~Holder() override
    {
        if (m_child != nullptr) {
            m_child->release();
        }
    }

    // Binds a new reference to the address of a member, so a write through it lands in the holder
    // itself and is valid only while the holder lives. An unknown name gives null. The path is cut
    // at its first dot and the remainder is left to the member: "position.x.y" becomes "position"
    // and "x.y", and the vector decides about "x.y".
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String head;
        String rest;
        p_path.splitAtFirstDot(head, rest);
        if (head == "position") {
            return rest.isEmpty() ? new VariableReference(VEK_VARIABLE_VECTOR3_FLOAT, &m_position)
                                  : m_position.getVariableReferenceByPath(rest);
        }
        if (head == "frame") {
            return rest.isEmpty() ? new VariableReference(vek_getVariableType(&m_frame), &m_frame)
                                  : m_frame.getVariableReferenceByPath(rest);
        }
        if (head == "area") {
            return rest.isEmpty() ? new VariableReference(vek_getVariableType(&m_packed.area), &m_packed.area)
                                  : m_packed.area.getVariableReferenceByPath(rest);
        }
        // The members below have no parts, so a leftover path such as the "x" of "count.x" must
        // fail here. Without this check it would resolve to the whole of count. Members with parts
        // have to be handled above this point.
        if (!rest.isEmpty()) {
            return nullptr;
        }
        if (head == "count") {
            return new VariableReference(vek_getVariableType(&m_count), &m_count);
        }
        if (head == "ratio") {
            return new VariableReference(vek_getVariableType(&m_ratio), &m_ratio);
        }
        if (head == "visible") {
            return new VariableReference(VEK_VARIABLE_BOOL, &m_visible);
        }
        if (head == "label") {
            return new VariableReference(vek_getVariableType(&m_label), &m_label);
        }
        // Refers to the pointer slot and not to the object in it, which lets a write replace the
        // object even when the slot is still null.
        if (head == "child") {
            return new VariableReference(vek_getVariableType(&m_child), &m_child);
        }
        return nullptr;
    }

    // What the members hold, for comparing before and after.
    std::string state() const
    {
        return std::to_string(m_count) + "|" + std::to_string(m_ratio) + "|" + std::to_string(m_visible) + "|" +
               text(m_label) + "|" + std::to_string(m_position.x) + "," + std::to_string(m_position.y) + "," +
               std::to_string(m_position.z) + "|" + std::to_string(m_frame.x) + "," + std::to_string(m_frame.y) +
               "," + std::to_string(m_frame.width) + "," + std::to_string(m_frame.height) + "|" +
               (m_child != nullptr ? "child" : "none");
    }

    int32_t m_count = 1;
    double m_ratio = 0.5;
    bool_t m_visible = 0;
    String m_label{"label"};
    Vector3<float> m_position{1, 2, 3};
    Rect<float> m_frame{1, 2, 3, 4};
    // A packed record puts the anchored rectangle at an odd address.
    struct __attribute__((packed)) PackedArea {
        uint8_t flags;
        ExtRect<float> area;
    };
    // The alignment to 8 puts flags on an even address, and packing leaves no gap after that one
    // byte, so area starts at an address of the form 8n + 1. Writes to it cannot rely on the
    // natural alignment of float.
    alignas(8) PackedArea m_packed{};
    IObject* m_child = nullptr;
};

TEST(ObjectVariables, MembersTakeValuesByNameAndPath)
{
    Owned<Holder> holder(new Holder());
    Owned<VariableValue> count(vek_createVariableValueInt32(String("v"), 42));
    EXPECT_EQ(holder->setVariableValue(String("count"), count.get()), 1);
    EXPECT_EQ(holder->m_count, 42);
    // The write copied the number out and kept no hold on the value, whose count stays at zero
    // with the test as its sole owner. That is why the same value can be written again further
    // down.
    EXPECT_EQ(count->getReferenceCount(), 0u);

    Owned<VariableValue> label(vek_createVariableValueString(String("v"), String("new label")));
    EXPECT_EQ(holder->setVariableValue(String("label"), label.get()), 1);
    EXPECT_EQ(text(holder->m_label), "new label");

    Owned<VariableValue> position(vek_createVariableValueVector3Float(String("v"), Vector3<float>(4, 5, 6)));
    EXPECT_EQ(holder->setVariableValue(String("position"), position.get()), 1);
    EXPECT_TRUE(holder->m_position == Vector3<float>(4, 5, 6));

    // With the conversions of the member's type.
    Owned<VariableValue> fraction(vek_createVariableValueFloat(String("v"), 3.7f));
    EXPECT_EQ(holder->setVariableValue(String("count"), fraction.get()), 1);
    EXPECT_EQ(holder->m_count, 3);
    EXPECT_EQ(holder->setVariableValue(String("ratio"), count.get()), 1);
    EXPECT_EQ(holder->m_ratio, 42.0);
    EXPECT_EQ(holder->setVariableValue(String("visible"), fraction.get()), 1);
    EXPECT_EQ(holder->m_visible, 1);
    // Count still carries 42 although the member it was first written to has since become 3. Only
    // y changes; x and z keep the 4 and 6 of the earlier whole write.
    EXPECT_EQ(holder->setVariableValue(String("position.y"), count.get()), 1);
    EXPECT_TRUE(holder->m_position == Vector3<float>(4, 42, 6));
}

// A rectangle member takes a rectangle of its own element type whole, and a
// number into one of its fields by path.
TEST(ObjectVariables, RectMemberTakesItsOwnTypeByPath)
{
    Owned<Holder> holder(new Holder());
    Owned<VariableValue> frame(vek_createVariableValueRectFloat(String("v"), Rect<float>(-1, 0.5f, 10, 20)));
    EXPECT_EQ(holder->setVariableValue(String("frame"), frame.get()), 1);
    EXPECT_TRUE(holder->m_frame == Rect<float>(-1, 0.5f, 10, 20));

    Owned<VariableValue> width(vek_createVariableValueInt32(String("v"), 7));
    EXPECT_EQ(holder->setVariableValue(String("frame.width"), width.get()), 1);
    EXPECT_TRUE(holder->m_frame == Rect<float>(-1, 0.5f, 7, 20));

    // Taken after the two successful writes, so the refused ones must leave the frame at -1, 0.5,
    // 7, 20 and not at its initial numbers.
    const std::string before = holder->state();
    Owned<VariableValue> wide(vek_createVariableValueRectDouble(String("v"), Rect<double>(1, 1, 1, 1)));
    Owned<VariableValue> size(vek_createVariableValueRectSizeFloat(String("v"), RectSize<float>(1, 1)));
    Owned<VariableValue> box(vek_createVariableValueBoxFloat(String("v"), Box<float>(1, 1, 1, 1, 1, 1)));
    // Each refused write returns 0 and prints one warning naming the value's type and the type of
    // the target. The captured text is compared as a whole, so the order of the calls matters.
    std::string log = captureStdout([&]() {
        EXPECT_EQ(holder->setVariableValue(String("frame"), wide.get()), 0);
        EXPECT_EQ(holder->setVariableValue(String("frame"), size.get()), 0);
        EXPECT_EQ(holder->setVariableValue(String("frame.x"), box.get()), 0);
    });
    EXPECT_EQ(log, "WARN : Unable to convert Rect<double> to type:Rect<float>\n"
                   "WARN : Unable to convert RectSize<float> to type:Rect<float>\n"
                   "WARN : Unable to convert Box<float> to type:float\n");
    EXPECT_EQ(holder->state(), before);
}

// An anchored rectangle member at an odd address takes its own type whole,
// and by path an anchored origin, numbers into its anchors, limits and
// fields; nothing else goes in.
TEST(ObjectVariables, AnchoredRectMemberTakesItsOwnTypeByPath)
{
    Owned<Holder> holder(new Holder());
    // Guards the premise of the test: a change in the layout of the holder that made this address
    // even would leave the unaligned case untested.
    ASSERT_EQ(reinterpret_cast<uintptr_t>(&holder->m_packed.area) % 2, 1u);
    // The eight numbers after the inner rectangle run from 1 to 8 without repeats, so two of them
    // swapped in a whole write would show in the comparison.
    const ExtRect<float> area(Rect<float>(-1, 0.5f, 10, 20), 1, 2, 3, 4, 5, 6, 7, 8,
                              ExtVector2<float>(Vector2<float>(0.25f, 0.75f), 2, 2));
    Owned<VariableValue> whole(vek_createVariableValueExtRectFloat(String("v"), area));
    EXPECT_EQ(holder->setVariableValue(String("area"), whole.get()), 1);
    EXPECT_TRUE(holder->m_packed.area == area);

    // Changed step by step alongside the member, so the one comparison at the end also catches a
    // write that spilled into a neighbouring field.
    ExtRect<float> expected = area;
    Owned<VariableValue> origin(
        vek_createVariableValueExtVector2Float(String("v"), ExtVector2<float>(Vector2<float>(-3, 4), 13, 128)));
    EXPECT_EQ(holder->setVariableValue(String("area.origin"), origin.get()), 1);
    expected.origin = ExtVector2<float>(Vector2<float>(-3, 4), 13, 128);
    // One number serves targets of different types. The anchor drops the fraction and holds 130,
    // while the float fields keep 130.5 exactly, since a half has an exact binary form.
    Owned<VariableValue> number(vek_createVariableValueDouble(String("v"), 130.5));
    EXPECT_EQ(holder->setVariableValue(String("area.xAnchor"), number.get()), 1);
    expected.xAnchor = 130;
    EXPECT_EQ(holder->setVariableValue(String("area.maxHeight"), number.get()), 1);
    expected.maxHeight = 130.5f;
    EXPECT_EQ(holder->setVariableValue(String("area.width"), number.get()), 1);
    expected.width = 130.5f;
    EXPECT_EQ(holder->setVariableValue(String("area.origin.y"), number.get()), 1);
    expected.origin.y = 130.5f;
    EXPECT_TRUE(holder->m_packed.area == expected);

    Owned<VariableValue> plain(vek_createVariableValueRectFloat(String("v"), Rect<float>(1, 1, 1, 1)));
    // The contents do not matter here: the element type alone, double against float, is enough for
    // a refusal.
    Owned<VariableValue> wide(vek_createVariableValueExtRectDouble(String("v"), ExtRect<double>()));
    Owned<VariableValue> position(vek_createVariableValueExtPositionXFloat(String("v"), ExtPositionX<float>(1, 1)));
    Owned<VariableValue> wideOrigin(vek_createVariableValueExtVector2Double(String("v"), ExtVector2<double>()));
    std::string log = captureStdout([&]() {
        EXPECT_EQ(holder->setVariableValue(String("area"), plain.get()), 0);
        EXPECT_EQ(holder->setVariableValue(String("area"), wide.get()), 0);
        EXPECT_EQ(holder->setVariableValue(String("area.x"), position.get()), 0);
        EXPECT_EQ(holder->setVariableValue(String("area.origin"), wideOrigin.get()), 0);
    });
    // The two spaces after ExtPositionX<float> belong to the expected text, as the comparison is
    // exact.
    EXPECT_EQ(log, "WARN : Unable to convert Rect<float> to type:ExtRect<float>\n"
                   "WARN : Unable to convert ExtRect<double> to type:ExtRect<float>\n"
                   "WARN : Unable to convert ExtPositionX<float>  to type:float\n"
                   "WARN : Unable to convert ExtVector2<double> to type:ExtVector2<float>\n");
    EXPECT_TRUE(holder->m_packed.area == expected);
    // The byte right before the area still has its initial 0, so none of the writes began too
    // early.
    EXPECT_EQ(holder->m_packed.flags, 0);
}

TEST(ObjectVariables, ObjectMembersShareOrCloneByTheValuesFlag)
{
    Owned<Holder> holder(new Holder());
    Child* child = new Child();
    Owned<VariableValue> value(vek_createVariableValueObjectRef(String("v"), child));
    EXPECT_EQ(holder->setVariableValue(String("child"), value.get()), 1);
    EXPECT_EQ(holder->m_child, child);
    // Value and slot hold one reference each on top of the test's own, which makes 2.
    EXPECT_EQ(child->m_count, 2);

    // With sharing off, the same value puts a clone into the slot. Replacing the old object also
    // gives back the slot's reference to it, which takes the child's count from 2 to 1.
    value->setObjectShared(0);
    EXPECT_EQ(holder->setVariableValue(String("child"), value.get()), 1);
    ASSERT_NE(holder->m_child, child);
    EXPECT_TRUE(dynamic_cast<Child*>(holder->m_child)->m_isClone);
    EXPECT_EQ(child->m_count, 1);
    // Gives up the test's own reference and leaves the count at 0. The value holds the last one,
    // and its release at the end of the scope deletes the child.
    child->release();
}

TEST(ObjectVariables, BadNamesAndTypeMismatchesChangeNothing)
{
    Owned<Holder> holder(new Holder());
    const std::string before = holder->state();
    Owned<VariableValue> number(vek_createVariableValueInt32(String("v"), 9));
    Owned<VariableValue> label(vek_createVariableValueString(String("v"), String("9")));
    Owned<VariableValue> wide(vek_createVariableValueVector3Double(String("v"), Vector3<double>(7, 8, 9)));

    // One refused write. An empty warning means that nothing may be printed at all.
    struct Case {
        const char* name;
        VariableValue* value;
        const char* warning;
    };
    // A path that resolves to nothing, or a null value, fails silently; a resolved member with a
    // value of the wrong type fails with a warning. Names are case-sensitive, so "Count" is not
    // "count". The slot for an object appears as "Unknown" in its message. The rows borrow their
    // values from the owners above, which outlive the loop.
    const Case cases[] = {
        {"missing", number.get(), ""},
        {"", number.get(), ""},
        {"Count", number.get(), ""},
        {"count.x", number.get(), ""},
        {"position.w", number.get(), ""},
        {"position.x.y", number.get(), ""},
        {"count", nullptr, ""},
        {"count", label.get(), "WARN : Unable to convert String to type:int32_t\n"},
        {"label", number.get(), "WARN : Unable to convert int32_t to type:String\n"},
        {"position", wide.get(), "WARN : Unable to convert Vector3<double> to type:Vector3<float>\n"},
        {"position.x", label.get(), "WARN : Unable to convert String to type:float\n"},
        {"child", number.get(), "WARN : Unable to convert int32_t to type:Unknown\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 1 so that the 0 checked below must come from the call.
        bool_t result = 1;
        std::string log = captureStdout([&]() { result = holder->setVariableValue(String(c.name), c.value); });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(log, c.warning);
        EXPECT_EQ(holder->state(), before);
    }
}

// Written through the top-level interface: an object aggregated by the
// holder writes the holder's members.
TEST(ObjectVariables, NamesResolveOnTheTopLevelInterface)
{
    Owned<Holder> holder(new Holder());
    Owned<Object> inner(new Object());
    // The inner object is a plain Object with no member called "ratio", so the write can succeed
    // only by asking the holder. The holder is declared first and therefore destroyed last, after
    // the inner object that points at it.
    inner->setTopLevelInterface(holder.get());
    Owned<VariableValue> ratio(vek_createVariableValueDouble(String("v"), 0.25));
    EXPECT_EQ(inner->setVariableValue(String("ratio"), ratio.get()), 1);
    EXPECT_EQ(holder->m_ratio, 0.25);
    EXPECT_EQ(inner->setVariableValue(String("nothing"), ratio.get()), 0);
}

// --- VariableValue records through the binary encodings ------------------------------------------

class VariableValueEncodingTest : public testing::Test {
protected:
    VariableValueEncodingTest() : m_setup(true) {}

    // Built anew for each test before its body runs and torn down after the body's locals are
    // gone, so the values and serializers of a test live entirely within it.
    vek_test::CoreSetup m_setup;
};

// One value of every kind, through raw and vbf.
TEST_F(VariableValueEncodingTest, EveryKindRoundTrips)
{
    const vek_test::ValueKinds kinds;
    for (const char* encoding : {"raw", "vbf"}) {
        for (VariableValue* value : kinds.m_values) {
            // Names the encoding and the value in any failure, since all combinations share the
            // same checks.
            SCOPED_TRACE(std::string(encoding) + " " + text(value->getName()));
            // The cast gives both branches of the conditional the interface as their common type.
            // A new pair is made on every pass, so no state carries over from one value to the
            // next.
            ISerializer* serializer = std::string(encoding) == "raw" ? static_cast<ISerializer*>(new RawSerializer())
                                                                     : new VbfSerializer();
            IDeserializer* deserializer = std::string(encoding) == "raw"
                                              ? static_cast<IDeserializer*>(new RawDeserializer())
                                              : new VbfDeserializer();
            VariableValue* read = vek_test::roundTripValue(*value, serializer, deserializer);
            // Both are released before the comparison, so the value read back has to stand on its
            // own without them.
            serializer->release();
            deserializer->release();
            vek_test::expectSameValue(*value, *read);
            // The loop owns the value it read back and must release it on each pass; the original
            // stays with the collection of kinds.
            read->release();
        }
    }
}

}  // namespace

}  // namespace test_object_variables
