// VariableDescriptor: declarations with parsed propagation paths, copies
// that share the paths, serialization, and the descriptor creation functions.
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace test_variable_descriptor {

namespace {

using namespace vek;

// Copies by length, so a NUL inside a text would not cut the comparison short.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// Turns the list into a standard vector, so that one comparison covers content, order, repeats and
// empty entries.
std::vector<std::string> texts(const List<String>& p_list)
{
    std::vector<std::string> result;
    for (const String& item : p_list) {
        result.push_back(text(item));
    }
    return result;
}

// Collects bare pointers without taking a reference. They may be used only while some descriptor
// still holds the paths, and comparing them tests for the same object and not for equal paths.
std::vector<VariablePath*> paths(const VariableDescriptor& p_descriptor)
{
    std::vector<VariablePath*> result;
    for (VariablePath* path : p_descriptor.getVariablePaths()) {
        result.push_back(path);
    }
    return result;
}

// The recording doubles with string arrays, kept as one text of lines.
class Recorder : public vek_test::RecordingValueSerializer {
public:
    // The flag selects the encoding that the descriptor sees, which changes both the order of its
    // calls and the form of its enum values.
    explicit Recorder(bool p_binary) : RecordingValueSerializer(p_binary) {}

    // A header call logs the name and count only; the values are left unnamed because none are
    // recorded.
    bool_t writeHeaderMultipleStringVariables(const String& p_name, uint32_t p_count, const String*,
                                              bool_t&) override
    {
        m_calls.push_back("writeHeaderMultipleStringVariables " + text(p_name) + " " + std::to_string(p_count));
        return 1;
    }
    // Ends every item with a newline instead of putting newlines between items. An empty array is
    // then "" while an array of one empty string is "\n", and the Replayer can tell them apart. An
    // item that itself held a newline would come back as two.
    bool_t writeMultipleStringVariables(const String& p_name, uint32_t p_count, const String* p_values,
                                        uint32_t p_itemsPerLine, ValueTextConverter<String>) override
    {
        std::string joined;
        for (uint32_t i = 0; i < p_count; ++i) {
            joined += text(p_values[i]) + "\n";
        }
        m_values[text(p_name)] = joined;
        // The log entry ends in count/items per line, so one path written one per line reads
        // "propagationPaths 1/1".
        m_calls.push_back("writeMultipleStringVariables " + text(p_name) + " " + std::to_string(p_count) + "/" +
                          std::to_string(p_itemsPerLine));
        return 1;
    }
};

// Serves stored values back by name, adding string arrays in the line format that Recorder writes,
// so the values of a Recorder can be handed straight to it.
class Replayer : public vek_test::ReplayDeserializer {
public:
    explicit Replayer(vek_test::ValueMap p_values) : ReplayDeserializer(std::move(p_values)) {}

    // Has three outcomes: 0 for the name chosen to fail, 1 with p_exists at 0 for a name that is
    // not stored, and 1 with p_exists at 1 when items were delivered. An absent value is thus not
    // an error.
    bool_t readMultipleStringVariables(const String& p_name, bool_t& p_exists, Array<String>& p_values,
                                       ValueTextConverter<String>) override
    {
        m_reads.push_back(text(p_name));
        // Cleared before the early returns, so both the failing and the absent case report that
        // nothing exists.
        p_exists = 0;
        if (text(p_name) == m_failOn) {
            return 0;
        }
        auto found = m_values.find(text(p_name));
        if (found == m_values.end()) {
            return 1;
        }
        p_exists = 1;
        std::string rest = found->second;
        // Each round takes the text up to the next newline and erases it together with the
        // newline. "x\nnodes[a].y\n" gives "x", then "nodes[a].y", and then nothing is left to
        // find. Text after the last newline would be dropped.
        for (size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1)) {
            // Appends without emptying the array, so items that the caller already has in it stay
            // in front.
            p_values.pushBack(String(rest.substr(0, end).c_str()));
        }
        return 1;
    }
};

TEST(VariableDescriptor, DefaultAndTypedConstruction)
{
    VariableDescriptor none;
    EXPECT_EQ(none.getType(), VEK_VARIABLE_NONE);
    EXPECT_EQ(none.getCategory(), VEK_VARIABLE_CATEGORY_UNKNOWN);
    EXPECT_EQ(none.isTemporary(), 0);
    EXPECT_TRUE(none.getName().isEmpty());
    // NONE has size 0, but so does STRING in the cases below, so a size of 0 does not identify an
    // empty descriptor.
    EXPECT_EQ(none.getTypeSize(), 0u);
    EXPECT_TRUE(none.getPropagationPaths().isEmpty());
    EXPECT_TRUE(none.getVariablePaths().isEmpty());

    struct Case {
        VariableTypeEnum type;
        uint64_t size;
    };
    // The last constructor argument is the temporary flag, set here to differ from the default of
    // 0 checked above.
    for (const Case& c : {Case{VEK_VARIABLE_FLOAT, 4}, Case{VEK_VARIABLE_EXT_BOX_DOUBLE, 129},
                          Case{VEK_VARIABLE_STRING, 0}, Case{VEK_VARIABLE_GUI_COLOR, 20}}) {
        VariableDescriptor descriptor(c.type, VEK_VARIABLE_CATEGORY_SCALAR, 1);
        EXPECT_EQ(descriptor.getType(), c.type);
        EXPECT_EQ(descriptor.getTypeSize(), c.size);
        EXPECT_EQ(descriptor.getCategory(), VEK_VARIABLE_CATEGORY_SCALAR);
        EXPECT_EQ(descriptor.isTemporary(), 1);
    }
    EXPECT_EQ(text(VariableDescriptor::getClassNameStatic()), "VariableDescriptor");
}

TEST(VariableDescriptorDeathTest, TypedConstructorRefusesNone)
{
    // The statement runs in a child process, and EXPECT_EXIT matches its pattern against stderr
    // only. dup2 sends stdout there too, so the assert message is found whichever stream it is
    // printed to. The exit must be a normal one with code 1; ending by a signal would not match.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            VariableDescriptor descriptor(VEK_VARIABLE_NONE, VEK_VARIABLE_CATEGORY_SCALAR, 0);
        },
        testing::ExitedWithCode(1), "assert\\(p_type != VEK_VARIABLE_NONE\\)");
}

TEST(VariableDescriptor, PathsAreKeptAsTextAndParsed)
{
    VariableDescriptor descriptor(VEK_VARIABLE_FLOAT, VEK_VARIABLE_CATEGORY_SCALAR, 0);
    descriptor.addPropagationPath(String("nodes[a].position"));
    // Adding the same path again is not merged: it appears twice in the text list and gets a
    // second parsed object of its own.
    descriptor.addPropagationPath(String("nodes[a].position"));
    // An empty path is kept too and parses to zero steps, so text list and parsed list stay the
    // same length and match by position.
    descriptor.addPropagationPath(String());
    EXPECT_EQ(texts(descriptor.getPropagationPaths()),
              (std::vector<std::string>{"nodes[a].position", "nodes[a].position", ""}));
    std::vector<VariablePath*> parsed = paths(descriptor);
    // Must stop the test on failure, as the lines below index all three entries.
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_NE(parsed[0], parsed[1]);
    // Two dotted parts give two steps; the subscript in nodes[a] does not add a third.
    EXPECT_EQ(parsed[0]->getSteps().getSize(), 2u);
    EXPECT_EQ(parsed[2]->getSteps().getSize(), 0u);

    // Texts and parsed paths have to go together, or the two lists would no longer match by
    // position.
    descriptor.clearPropagationPaths();
    EXPECT_TRUE(descriptor.getPropagationPaths().isEmpty());
    EXPECT_TRUE(descriptor.getVariablePaths().isEmpty());
}

TEST(VariableDescriptor, ClonesShareTheParsedPaths)
{
    // Created on the heap because it is given up through release() below, before its clone.
    VariableDescriptor* descriptor = new VariableDescriptor(VEK_VARIABLE_VECTOR4_FLOAT, VEK_VARIABLE_CATEGORY_VECTOR, 1);
    descriptor->setName(String("shadowParams0"));
    descriptor->addPropagationPath(String("a"));
    descriptor->addPropagationPath(String("nodes[b].c"));
    // Taken before cloning, so the comparison below can show that the clone points to the very
    // same path objects.
    std::vector<VariablePath*> parsed = paths(*descriptor);

    VariableDescriptor* copy = descriptor->clone();
    EXPECT_EQ(text(copy->getName()), "shadowParams0");
    EXPECT_EQ(copy->getType(), VEK_VARIABLE_VECTOR4_FLOAT);
    EXPECT_EQ(copy->getCategory(), VEK_VARIABLE_CATEGORY_VECTOR);
    EXPECT_EQ(copy->isTemporary(), 1);
    EXPECT_EQ(texts(copy->getPropagationPaths()), (std::vector<std::string>{"a", "nodes[b].c"}));
    EXPECT_EQ(paths(*copy), parsed);
    // The count leaves out the first holder: two descriptors share the path and the count is 1.
    EXPECT_EQ(parsed[0]->getReferenceCount(), 1u);

    // Gives up the original while the clone lives on. The count of a shared path drops from 1 to
    // 0, which means one holder is left and not that the path is gone; reading its steps
    // afterwards confirms this.
    descriptor->release();
    EXPECT_EQ(parsed[1]->getReferenceCount(), 0u);
    EXPECT_EQ(parsed[1]->getSteps().getSize(), 2u);
    // Clearing returns the clone to the state of a default descriptor and drops its paths, so the
    // pointers in parsed must not be used from here on.
    copy->clear();
    EXPECT_EQ(copy->getType(), VEK_VARIABLE_NONE);
    EXPECT_TRUE(copy->getName().isEmpty());
    EXPECT_TRUE(copy->getVariablePaths().isEmpty());
    // clone() hands its result to the caller, so the copy needs a release of its own besides that
    // of the original.
    copy->release();
}

TEST(VariableDescriptorSerialization, WritesAttributesThenElements)
{
    VariableDescriptor descriptor(VEK_VARIABLE_COLOR_RGBA_FLOAT, VEK_VARIABLE_CATEGORY_COLOR, 0);
    descriptor.setName(String("tint"));
    descriptor.addPropagationPath(String("p1"));
    bool_t flag = 0;

    Recorder textual(false);
    // The second argument chooses between values (0) and header (1).
    EXPECT_EQ(descriptor.writeSerialized(&textual, 0, flag), 1);
    // In text form the attributes come first and the category follows as an element, with enum
    // values written by name.
    EXPECT_EQ(textual.m_calls, (std::vector<std::string>{"writeSingleStringVariable name=tint attr",
                                                       "writeSingleUInt8Variable type=COLOR_RGBA_FLOAT attr",
                                                       "writeSingleBooleanVariable temporary=0 attr",
                                                       "writeSingleUInt8Variable category=COLOR",
                                                       "writeMultipleStringVariables propagationPaths 1/1"}));

    Recorder binary(true);
    EXPECT_EQ(descriptor.writeSerialized(&binary, 0, flag), 1);
    // The binary form writes enum values as numbers and puts the category before the temporary
    // flag, the reverse of the text order. A change to one order therefore does not carry over to
    // the other.
    EXPECT_EQ(binary.m_calls, (std::vector<std::string>{"writeSingleStringVariable name=tint attr",
                                                         "writeSingleUInt8Variable type=73 attr",
                                                         "writeSingleUInt8Variable category=10",
                                                         "writeSingleBooleanVariable temporary=0 attr",
                                                         "writeMultipleStringVariables propagationPaths 1/1"}));

    Recorder header(true);
    EXPECT_EQ(descriptor.writeSerialized(&header, 1, flag), 1);
    // The header names the fields in the order of the binary record above, with the category
    // before the temporary flag, and gives the number of paths but not their text.
    EXPECT_EQ(header.m_calls, (std::vector<std::string>{"writeHeaderSingleStringVariable name",
                                                         "writeHeaderSingleUInt8Variable type",
                                                         "writeHeaderSingleUInt8Variable category",
                                                         "writeHeaderSingleBooleanVariable temporary",
                                                         "writeHeaderMultipleStringVariables propagationPaths 1"}));
}

TEST(VariableDescriptorSerialization, RoundTripsInBothEncodings)
{
    for (bool binary : {true, false}) {
        // Zero paths are tried as well, to show that an empty list survives the trip without
        // gaining an entry.
        for (int pathCount : {0, 2}) {
            SCOPED_TRACE(std::to_string(binary) + " " + std::to_string(pathCount));
            VariableDescriptor descriptor(VEK_VARIABLE_MATRIX3x3_DOUBLE, VEK_VARIABLE_CATEGORY_MATRIX, 1);
            descriptor.setName(String("transform"));
            for (int i = 0; i < pathCount; ++i) {
                // The first path has a list and a range inside its brackets, so the dots of 1..2
                // must not be taken for step separators.
                descriptor.addPropagationPath(String(i == 0 ? "nodes[a,1..2].m" : "m"));
            }
            Recorder serializer(binary);
            bool_t flag = 0;
            ASSERT_EQ(descriptor.writeSerialized(&serializer, 0, flag), 1);
            EXPECT_TRUE(serializer.m_unexpected.empty());

            // Gets the recorded values but not the encoding, so the same reading code has to cope
            // with enum values stored as numbers and as names.
            Replayer deserializer(serializer.m_values);
            VariableDescriptor read;
            ASSERT_EQ(read.readSerialized(&deserializer), 1);
            EXPECT_TRUE(deserializer.m_unexpected.empty());
            EXPECT_EQ(text(read.getName()), "transform");
            EXPECT_EQ(read.getType(), VEK_VARIABLE_MATRIX3x3_DOUBLE);
            EXPECT_EQ(read.getCategory(), VEK_VARIABLE_CATEGORY_MATRIX);
            EXPECT_EQ(read.isTemporary(), 1);
            EXPECT_EQ(texts(read.getPropagationPaths()), texts(descriptor.getPropagationPaths()));
            std::vector<VariablePath*> parsed = paths(read);
            // Guards the access to parsed[0] below.
            ASSERT_EQ(parsed.size(), static_cast<size_t>(pathCount));
            if (pathCount != 0) {
                // The upper end of the range 1..2 is found in the first step, which proves that
                // reading parses the paths again and does not merely keep their text.
                EXPECT_EQ(parsed[0]->getSteps().m_data[0].m_lastIndex, 2);
            }
        }
    }
}

TEST(VariableDescriptorSerialization, ReadingAppendsAndStopsAtTheFirstFailure)
{
    // "type" is left out on purpose, to show what reading does with an absent value.
    vek_test::ValueMap stored{{"name", "n"},
                              {"category", "SCALAR"},
                              {"temporary", "1"},
                              {"propagationPaths", "x\nnodes[a].y\n"}};
    // Starts with a type and a category that differ from the expected results, so values merely
    // left in place would be noticed.
    VariableDescriptor descriptor(VEK_VARIABLE_FLOAT, VEK_VARIABLE_CATEGORY_VECTOR, 0);
    descriptor.addPropagationPath(String("held"));
    Replayer deserializer(stored);
    // The absent type does not make reading fail, but it does replace the FLOAT set above with
    // NONE.
    ASSERT_EQ(descriptor.readSerialized(&deserializer), 1);
    // No "type": NONE.
    EXPECT_EQ(descriptor.getType(), VEK_VARIABLE_NONE);
    EXPECT_EQ(descriptor.getCategory(), VEK_VARIABLE_CATEGORY_SCALAR);
    // Paths read are added behind those already present, so a descriptor to be reused has to be
    // cleared first if only the stored paths are wanted.
    EXPECT_EQ(texts(descriptor.getPropagationPaths()), (std::vector<std::string>{"held", "x", "nodes[a].y"}));
    EXPECT_EQ(paths(descriptor).size(), 3u);

    Replayer failing(stored);
    // Fails in the middle of the record. Name and category were read before it and stay changed,
    // while the paths come after it and are not read. A failed read is not rolled back, so the
    // descriptor is left partly filled.
    failing.m_failOn = "temporary";
    VariableDescriptor other(VEK_VARIABLE_FLOAT, VEK_VARIABLE_CATEGORY_VECTOR, 0);
    EXPECT_EQ(other.readSerialized(&failing), 0);
    EXPECT_EQ(text(other.getName()), "n");
    EXPECT_EQ(other.getCategory(), VEK_VARIABLE_CATEGORY_SCALAR);
    EXPECT_TRUE(other.getPropagationPaths().isEmpty());
}

TEST(TypedValueCreation, DescriptorsCarryTheirKindsCode)
{
    VariableDescriptor* time = vek_createVariableDescriptorFloat(String("time"), VEK_VARIABLE_CATEGORY_SCALAR, 0);
    EXPECT_EQ(time->getType(), VEK_VARIABLE_FLOAT);
    EXPECT_EQ(time->getCategory(), VEK_VARIABLE_CATEGORY_SCALAR);
    EXPECT_EQ(time->isTemporary(), 0);
    EXPECT_EQ(text(time->getName()), "time");
    EXPECT_TRUE(time->getPropagationPaths().isEmpty());
    // A new descriptor starts with a count of 0, which stands for its one owner, so the single
    // release below is enough.
    EXPECT_EQ(time->getReferenceCount(), 0u);
    time->release();

    struct Case {
        VariableDescriptor* descriptor;
        VariableTypeEnum type;
    };
    // The same category is used for every type, which shows that the creation functions store it
    // as given without matching it to the type.
    const VariableCategoryEnum any = VEK_VARIABLE_CATEGORY_TEXTURE_GUID;
    // Every descriptor is created while this table is being built and belongs to the test, so each
    // row needs its release in the loop below.
    const Case cases[] = {
        {vek_createVariableDescriptorBool(String("k"), any, 1), VEK_VARIABLE_BOOL},
        {vek_createVariableDescriptorUInt8(String("k"), any, 1), VEK_VARIABLE_UINT8},
        {vek_createVariableDescriptorVector2Int64(String("k"), any, 1), VEK_VARIABLE_VECTOR2_INT64},
        {vek_createVariableDescriptorVector4Float(String("k"), any, 1), VEK_VARIABLE_VECTOR4_FLOAT},
        {vek_createVariableDescriptorMatrix4x4Double(String("k"), any, 1), VEK_VARIABLE_MATRIX4x4_DOUBLE},
        {vek_createVariableDescriptorRectSizeInt64(String("k"), any, 1), VEK_VARIABLE_RECT_SIZE_INT64},
        {vek_createVariableDescriptorRectDouble(String("k"), any, 1), VEK_VARIABLE_RECT_DOUBLE},
        {vek_createVariableDescriptorBoxSizeDouble(String("k"), any, 1), VEK_VARIABLE_BOX_SIZE_DOUBLE},
        {vek_createVariableDescriptorExtPositionYDouble(String("k"), any, 1), VEK_VARIABLE_EXT_POSITION_Y_DOUBLE},
        {vek_createVariableDescriptorExtDimensionDepthFloat(String("k"), any, 1),
         VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT},
        {vek_createVariableDescriptorExtVector3Float(String("k"), any, 1), VEK_VARIABLE_EXT_VECTOR3_FLOAT},
        {vek_createVariableDescriptorExtVector2Double(String("k"), any, 1), VEK_VARIABLE_EXT_VECTOR2_DOUBLE},
        {vek_createVariableDescriptorExtRectInt32(String("k"), any, 1), VEK_VARIABLE_EXT_RECT_INT32},
        {vek_createVariableDescriptorExtBoxDouble(String("k"), any, 1), VEK_VARIABLE_EXT_BOX_DOUBLE},
        {vek_createVariableDescriptorGuiColor(String("k"), any, 1), VEK_VARIABLE_GUI_COLOR},
        {vek_createVariableDescriptorColorRGBADouble(String("k"), any, 1), VEK_VARIABLE_COLOR_RGBA_DOUBLE},
        {vek_createVariableDescriptorObjectGUIDReference(String("k"), any, 1), VEK_VARIABLE_GUID_OBJECT_REFERENCE},
        {vek_createVariableDescriptorStringRef(String("k"), any, 1), VEK_VARIABLE_STRING_REFERENCE},
        {vek_createVariableDescriptorObjectRef(String("k"), any, 1), VEK_VARIABLE_OBJECT_REFERENCE},
    };
    for (const Case& c : cases) {
        // These checks must not end the test early, or the remaining descriptors would not reach
        // their release.
        EXPECT_EQ(c.descriptor->getType(), c.type);
        EXPECT_EQ(c.descriptor->getCategory(), any);
        EXPECT_EQ(c.descriptor->isTemporary(), 1);
        c.descriptor->release();
    }
}

}  // namespace

}  // namespace test_variable_descriptor
