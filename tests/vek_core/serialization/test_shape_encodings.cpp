// Shape2D, the path commands and Path2D through the raw, vbf, XML and JSON
// encodings, with the commands recreated from their stored type names.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_path2d_commands.h"
#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/text/vek_base64.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_shape_encodings {

using namespace vek;
using vek_test::Owned;

namespace {

template <typename T>
ExtVector2<T> point(T p_x, T p_y, uint8_t p_xAnchor = 0, uint8_t p_yAnchor = 0)
{
    return ExtVector2<T>(Vector2<T>(p_x, p_y), p_xAnchor, p_yAnchor);
}

using vek_test::read;
using vek_test::write;

// Copies byte for byte, so an offset found in the string is also an offset into the bytes; the cut
// in ReadingAppendsAndAFailedReadKeepsTheList depends on that.
std::string text(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

// Reads each command's number through the base pointer, in list order, so comparing the result
// checks class, order and count at once.
template <typename T>
std::vector<uint32_t> kinds(Path2D<T>& p_path)
{
    std::vector<uint32_t> result;
    for (Path2DCommand<T>* command : *p_path.getCommands()) {
        result.push_back(command->getCommandType());
    }
    return result;
}

// A path with one command of every kind; values the text encodings write
// exactly.
template <typename T>
Path2D<T> everyKind()
{
    // The tests below depend on this sequence: nine commands of kinds 1 to 7, 255 and 0 in that
    // order, with CurveTo as the third.
    Path2D<T> path(point<T>(1, -2, 2, 3), 10, 0.25);
    path.pushBackMoveTo(point<T>(1, 1, 5, 5));
    path.pushBackLineTo(point<T>(2, -0.5));
    path.pushBackCurveTo(point<T>(1, 2), point<T>(3, 4, 1, 0), point<T>(5, 6, 0, 4));
    path.pushBackSmooth(point<T>(7, 8), point<T>(9, 10, 5, 5));
    path.pushBackQuadCurveTo(point<T>(0.125, 0), point<T>(-1, -1));
    path.pushBackQuadSmooth(point<T>(4, 4, 3, 3));
    path.pushBackArc(Vector2<T>(5, 2.5), 30, 1, 0, point<T>(8, 3, 5, 5));
    path.pushBackClose();
    // The plain base class stands for kind 0. It goes straight into the list as a raw pointer, and
    // nothing here deletes it.
    path.getCommands()->pushBack(new Path2DCommand<T>());
    return path;
}

template <typename T>
class ShapeEncodings : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so the setup is made afresh every time and lives
    // until that test ends.
    ShapeEncodings() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

typedef testing::Types<float, double> ShapeEncodingElements;
TYPED_TEST_SUITE(ShapeEncodings, ShapeEncodingElements);

// X is the static type of the argument and decides which class is written, default-constructed and
// compared, so callers must pass the concrete class.
template <typename X>
void expectRoundTrip(const X& p_value)
{
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(std::string(encoding) + " " + p_value.getTypeName().getData());
        const std::vector<uint8_t> bytes = write(encoding, p_value);
        SCOPED_TRACE(text(bytes));
        // A fresh object for each encoding matters for paths: reading appends to the command list,
        // so a reused copy would hold the commands of the earlier encodings too.
        X copy;
        // A failure here leaves only this helper, skipping the remaining encodings for this value;
        // the calling test goes on with its next value.
        ASSERT_EQ(read(encoding, bytes, copy), 1);
        EXPECT_TRUE(copy == p_value);
    }
}

}  // namespace

TYPED_TEST(ShapeEncodings, ShapesAndCommandsRoundTrip)
{
    typedef TypeParam T;
    expectRoundTrip(Shape2D<T>(point<T>(-3, 0.5, 4, 5)));
    Path2D<T> path = everyKind<T>();
    // The list hands out base pointers, so the kind number selects the cast that gives
    // expectRoundTrip the real class. Without the cast, each command would be handled as a plain
    // Path2DCommand.
    for (Path2DCommand<T>* command : *path.getCommands()) {
        switch (command->getCommandType()) {
        case 1:
            expectRoundTrip(*static_cast<MoveToPath2DCommand<T>*>(command));
            break;
        case 2:
            expectRoundTrip(*static_cast<LineToPath2DCommand<T>*>(command));
            break;
        case 3:
            expectRoundTrip(*static_cast<CurveToPath2DCommand<T>*>(command));
            break;
        case 4:
            expectRoundTrip(*static_cast<SmoothPath2DCommand<T>*>(command));
            break;
        case 5:
            expectRoundTrip(*static_cast<QuadCurveToPath2DCommand<T>*>(command));
            break;
        case 6:
            expectRoundTrip(*static_cast<QuadSmoothPath2DCommand<T>*>(command));
            break;
        case 7:
            expectRoundTrip(*static_cast<ArcPath2DCommand<T>*>(command));
            break;
        case 255:
            expectRoundTrip(*static_cast<ClosePath2DCommand<T>*>(command));
            break;
        // Kind 0 ends here with no round trip of its own; the path tests carry it as the last
        // item. A new kind needs its own case, since this branch passes over it silently.
        default:
            break;
        }
    }
}

// Every command kind comes back with its class, in order; the origin too.
TYPED_TEST(ShapeEncodings, PathsRoundTripEveryCommandKind)
{
    typedef TypeParam T;
    const Path2D<T> path = everyKind<T>();
    expectRoundTrip(path);
    // With no commands, the default-constructed copy already holds the right list, so this passes
    // whether a reader reports an empty list as present or as absent.
    expectRoundTrip(Path2D<T>());
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        Path2D<T> copy;
        ASSERT_EQ(read(encoding, write(encoding, path), copy), 1);
        EXPECT_TRUE(copy.origin == path.origin);
        EXPECT_EQ(kinds(copy), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 255, 0}));
    }
}

// Width and height are attributes of the path's element; the origin and the
// commands are children, each item naming its command class.
TYPED_TEST(ShapeEncodings, XmlWritesTheSizeFirstAndNamesEachCommand)
{
    typedef TypeParam T;
    const std::string written = text(write("xml", everyKind<T>()));
    SCOPED_TRACE(written);
    // Stored type names carry the element type in braces, as in MoveToPath2DCommand{float}.
    const std::string suffix = std::is_same_v<T, float> ? "{float}" : "{double}";
    const size_t element = written.find("<value width=\"10\" height=\"0.25\"");
    const size_t origin = written.find("<origin");
    const size_t commands = written.find("<commands");
    ASSERT_NE(element, std::string::npos);
    ASSERT_NE(origin, std::string::npos);
    ASSERT_NE(commands, std::string::npos);
    EXPECT_LT(element, origin);
    EXPECT_LT(origin, commands);
    // Each search starts where the last one matched, so the names must occur in this order. Once
    // one is missing, previous becomes npos and every later name is reported as well.
    size_t previous = commands;
    for (const char* name : {"MoveToPath2DCommand", "LineToPath2DCommand", "CurveToPath2DCommand",
                             "SmoothPath2DCommand", "QuadCurveToPath2DCommand", "QuadSmoothPath2DCommand",
                             "ArcPath2DCommand", "ClosePath2DCommand", "Path2DCommand"}) {
        // The opening quote is needed because names contain one another: without it,
        // Path2DCommand{float} would already match inside ClosePath2DCommand{float}.
        const size_t at = written.find(std::string("\"") + name + suffix + "\"", previous);
        EXPECT_NE(at, std::string::npos) << name;
        previous = at;
    }
    // The arc's plain fields are attributes, its points children.
    EXPECT_NE(written.find("rotation=\"30\" largeArc=\"TRUE\" clockwise=\"FALSE\""), std::string::npos);
}

// A path of the other element type gives commands of kind 0 only; the size
// is still read.
TYPED_TEST(ShapeEncodings, CommandsOfTheOtherElementTypeBecomeKindZero)
{
    typedef TypeParam T;
    typedef std::conditional_t<std::is_same_v<T, float>, double, float> Other;
    const Path2D<Other> other = everyKind<Other>();
    // raw is left out: it has no names to find a field by and stores values at their own size, so
    // 8-byte doubles read as 4-byte floats would put every later field out of step.
    for (const char* encoding : {"vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Path2D<T> path;
        ASSERT_EQ(read(encoding, write(encoding, other), path), 1);
        // Round brackets make nine zeros, one for each command of everyKind; braces would make the
        // two values 9 and 0. Items of the wrong element type are thus replaced, not dropped.
        EXPECT_EQ(kinds(path), std::vector<uint32_t>(9, 0));
        EXPECT_EQ(path.width, T(10));
    }
}

// Hand-written lists: an empty type name is skipped, an unknown one and one
// of the other element type give kind 0, a known one its class. The items
// carry no fields, so that the raw encoding stays in step; the fields before
// the list are written too, as the raw encoding has no names.
TYPED_TEST(ShapeEncodings, StoredNamesDecideTheCommandClass)
{
    typedef TypeParam T;
    const std::string own = std::is_same_v<T, float> ? "{float}" : "{double}";
    const std::string other = std::is_same_v<T, float> ? "{double}" : "{float}";
    // Six names give five commands: 255 for the first, nothing for the empty one, 0 for the
    // unregistered one, for the other element type and for Path2D, which is no command class, then
    // 255 again.
    const std::vector<std::string> names = {"ClosePath2DCommand" + own, "", "Unregistered" + own,
                                            "ClosePath2DCommand" + other, "Path2D" + own, "ClosePath2DCommand" + own};
    for (const char* encoding : {"raw", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<ISerializer> serializer(vek_test::makeSerializer(encoding));
        ASSERT_EQ(serializer->begin(), 1);
        ASSERT_EQ(serializer->beginWriteSingleVariable(vek_test::valueMemberName(), 0), 1);
        // Differs from the 3 and 4 the target path starts with, so the width check can tell a
        // value that was read from one that was kept.
        const T size = 6;
        if (std::string(encoding) == "raw") {
            bool_t flag = 0;
            ASSERT_EQ(serializer->beginWriteSingleVariable(String("origin"), 0), 1);
            ASSERT_EQ(point<T>(1, 1).writeSerialized(serializer.get(), 0, flag), 1);
            serializer->endWriteSingleVariable();
            ASSERT_EQ(vek_writeValueMember(serializer.get(), String("width"), size, 1), 1);
            ASSERT_EQ(vek_writeValueMember(serializer.get(), String("height"), size, 1), 1);
        }
        // The count includes the item with the empty name, which is written like the others and
        // skipped only on reading.
        ASSERT_EQ(serializer->beginWriteMultipleVariables(String("commands"), static_cast<uint32_t>(names.size()),
                                                          VEK_RAW_TYPE_STRUCTURE),
                  1);
        for (uint32_t i = 0; i < names.size(); ++i) {
            ASSERT_EQ(serializer->beginWriteUnknownSingleVariableItem(i, String(names[i].c_str())), 1);
            serializer->endWriteSingleVariableItem();
        }
        serializer->endWriteMultipleVariables();
        serializer->endWriteSingleVariable();
        // Copied out before end() is called, so the read below works on the vector and not on the
        // serializer's buffer.
        std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
        ASSERT_EQ(serializer->end(), 1);
        SCOPED_TRACE(text(bytes));

        Path2D<T> path(point<T>(0, 0), 3, 4);
        ASSERT_EQ(read(encoding, bytes, path), 1);
        EXPECT_EQ(kinds(path), (std::vector<uint32_t>{255, 0, 0, 0, 255}));
        // Only raw had a width written, so it reads 6; xml and json find none and keep the 3.
        EXPECT_EQ(path.width, std::string(encoding) == "raw" ? size : T(3));
    }
}

// Unregistered names (the registrations taken away again) give kind 0 as
// well.
TEST(ShapeEncodingsUnregistered, CommandsBecomeKindZero)
{
    vek_test::CoreSetup setup(true);
    // Must come after the setup, which fills the table, and before the read, which looks the
    // stored names up in it.
    setup->m_unknownVariableAllocators.clear();
    Path2D<float> source;
    source.pushBackLineTo(point<float>(1, 2));
    source.pushBackClose();
    Path2D<float> path;
    ASSERT_EQ(read("xml", write("xml", source), path), 1);
    EXPECT_EQ(kinds(path), (std::vector<uint32_t>{0, 0}));
}

TYPED_TEST(ShapeEncodings, ReadingAppendsAndAFailedReadKeepsTheList)
{
    typedef TypeParam T;
    const Path2D<T> source = everyKind<T>();
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = write(encoding, source);
        Path2D<T> path;
        ASSERT_EQ(read(encoding, bytes, path), 1);
        ASSERT_EQ(read(encoding, bytes, path), 1);
        // Nine commands from each of the two reads; the second does not replace the first.
        EXPECT_EQ(path.getCommands()->getSize(), 18u);
    }

    // Raw data cut inside the third item, a few bytes after its stored type
    // name: the read fails and the list is the one held before.
    const std::vector<uint8_t> bytes = write("raw", source);
    // raw holds type names in base64, so the class name is encoded the same way before it is
    // searched for.
    String third;
    vek_encodeBase64String(CurveToPath2DCommand<T>::getClassNameStatic(), third);
    const size_t at = text(bytes).find(third.getData());
    ASSERT_NE(at, std::string::npos);
    // Three bytes after the name cannot hold the item's three points, whose values take 4 or 8
    // bytes each.
    const std::vector<uint8_t> cut(bytes.begin(),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + third.getLength() + 3));
    Path2D<T> path;
    path.pushBackClose();
    EXPECT_EQ(read("raw", cut, path), 0);
    // Neither the MoveTo and LineTo that precede the cut nor a partial third command may remain
    // beside the earlier Close.
    EXPECT_EQ(kinds(path), (std::vector<uint32_t>{255}));
}

// Stored paths cut at every length or with bytes changed read safely: the
// reader answers, and a failed read leaves the list as it was.
TYPED_TEST(ShapeEncodings, DamagedDataReadsSafely)
{
    typedef TypeParam T;
    // The fixed seed repeats the same damage on each run with the same standard library. Both
    // encodings draw from this one generator, so changing the raw rounds also changes the vbf
    // ones.
    std::mt19937 random(11);
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = write(encoding, everyKind<T>());
        std::vector<std::vector<uint8_t>> damaged;
        // Covers every proper prefix, from no bytes at all to one byte short.
        for (size_t length = 0; length < bytes.size(); ++length) {
            damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        }
        std::uniform_int_distribution<size_t> position(0, bytes.size() - 1);
        // Draws int because the standard does not allow uint8_t as the distribution's type.
        std::uniform_int_distribution<int> value(0, 255);
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> changed = bytes;
            changed[position(random)] = static_cast<uint8_t>(value(random));
            damaged.push_back(changed);
        }
        for (const std::vector<uint8_t>& data : damaged) {
            Owned<IDeserializer> deserializer(vek_test::makeDeserializer(encoding));
            bool_t exists = 0;
            // Damage may already stop the reader before the path is reached; that counts as an
            // answer, so the sample is skipped. exists is tested last because the call before it
            // sets it.
            if (!deserializer->begin(data.data(), data.size()) ||
                !deserializer->beginReadSingleVariable(vek_test::valueMemberName(), exists) || !exists) {
                continue;
            }
            Path2D<T> path;
            path.pushBackClose();
            // Success is accepted without a check, as a changed byte can still form a readable
            // path, or even equal the old byte. Only a failed read has a fixed result: the single
            // Close.
            if (!path.readSerialized(deserializer.get())) {
                EXPECT_EQ(kinds(path), (std::vector<uint32_t>{255}));
            }
        }
    }
}

}  // namespace test_shape_encodings
