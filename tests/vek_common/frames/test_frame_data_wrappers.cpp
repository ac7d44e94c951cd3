// The frame data wrappers: every operation forwarded to a recording double
// registered under the interface's class GUID, the step members each has,
// the class names, and the assertion lines of misuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/frames/vek_w_packed_frame_data.h"
#include "vek_common/frames/vek_w_readback_context.h"
#include "vek_common/frames/vek_w_unpacked_frame_data.h"
#include "vek_common/frames/vek_test_interface_names.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

namespace vek_test {

// The parts with operations ahead of the steps: those log themselves too,
// so a step member that lands on one of them shows.
class RecordingUnpackedFrameDataPart : public RecordingStatePart<vek::UnpackedFrameDataReserved> {
public:
    // The setters drop their argument and only log a name. The "part." prefix marks the entry as
    // made by the part, and override stops the build if the signature in the part's interface
    // changes.
    void setWidth(uint32_t) override { forwardedCalls().push_back("part.setWidth"); }
    void setHeight(uint32_t) override { forwardedCalls().push_back("part.setHeight"); }
    void setVideoFrameID(uint64_t) override { forwardedCalls().push_back("part.setVideoFrameID"); }
    void setSystemMemory(vek::IImage*) override { forwardedCalls().push_back("part.setSystemMemory"); }
    void setSharedTexture(vek::ISharedTexture*) override { forwardedCalls().push_back("part.setSharedTexture"); }
    void setDiffmap(vek::IDiffmap*) override { forwardedCalls().push_back("part.setDiffmap"); }
};

// Unlike the unpacked data's part, which builds on the state steps alone, this one stacks a write
// step on a copyable part. The setters follow the packed interface, so they differ from those
// above: packed data and an uncompressed size, but no system memory or shared texture.
class RecordingPackedFrameDataPart : public RecordingWriteStep<RecordingCopyablePart<vek::PackedFrameDataReserved>> {
public:
    void setWidth(uint32_t) override { forwardedCalls().push_back("part.setWidth"); }
    void setHeight(uint32_t) override { forwardedCalls().push_back("part.setHeight"); }
    void setVideoFrameID(uint64_t) override { forwardedCalls().push_back("part.setVideoFrameID"); }
    vek::Array<unsigned char>* getMutablePackedData() override
    {
        // Logged like the setters, although this member returns something.
        forwardedCalls().push_back("part.getMutablePackedData");
        // There is no array behind this double; the log entry is its whole purpose, so a caller
        // must not use the returned pointer.
        return nullptr;
    }
    void setPackedData(const vek::Array<unsigned char>&) override { forwardedCalls().push_back("part.setPackedData"); }
    void setDiffmap(vek::IDiffmap*) override { forwardedCalls().push_back("part.setDiffmap"); }
    void setUncompressedSize(uint32_t) override { forwardedCalls().push_back("part.setUncompressedSize"); }
};

// Selects the hand-written part for this interface. The specialization has to stand in the
// template's own namespace and ahead of the first use that would instantiate it, so it must stay
// above the doubles defined below.
template <>
struct RecordingPartOf<vek::UnpackedFrameDataReserved> {
    typedef RecordingUnpackedFrameDataPart Type;
};

// The same selection for the packed data, bound by the same placement rule.
template <>
struct RecordingPartOf<vek::PackedFrameDataReserved> {
    typedef RecordingPackedFrameDataPart Type;
};

}  // namespace vek_test

namespace test_frame_data_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

// The doubles are defined from the interfaces' operation lists, the same lists whose lengths are
// counted further down. The readback context has no specialization of RecordingPartOf in this
// file, unlike the other two.
VEK_TEST_RECORDING_DOUBLE(RecordingReadbackContext, RecordingObject, IReadbackContext,
                          VEK_I_READBACK_CONTEXT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingUnpackedFrameData, RecordingObject, IUnpackedFrameData,
                          VEK_I_UNPACKED_FRAME_DATA_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPackedFrameData, RecordingObject, IPackedFrameData,
                          VEK_I_PACKED_FRAME_DATA_OPERATIONS)

}  // namespace

// Every operation reaches the implementation with the caller's arguments
// and hands its result back as it came; each step member reaches the step
// of its role, none of the setters ahead of the steps.
TEST(FrameDataWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // Declared first so that it outlives all three checks.
    LoggingApplicationData data;
    // The type arguments are the wrapper, its interface and the double standing in for the
    // implementation. The two strings name the wrapper class and the accessor of its part, so
    // renaming either in the code means changing it here too.
    checkRegisteredWrapper<WReadbackContext, IReadbackContext, RecordingReadbackContext>(
        "WReadbackContext", "getReadbackContextReserved");
    checkRegisteredWrapper<WUnpackedFrameData, IUnpackedFrameData, RecordingUnpackedFrameData>(
        "WUnpackedFrameData", "getUnpackedFrameDataReserved");
    checkRegisteredWrapper<WPackedFrameData, IPackedFrameData, RecordingPackedFrameData>(
        "WPackedFrameData", "getPackedFrameDataReserved");
}

// The expected lengths are written by hand, so adding an operation to a list or dropping one fails
// here until the number is changed on purpose.
TEST(FrameDataWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
// Ignores its five arguments and turns each list entry into "+1". A list of three entries after
// the leading 0 becomes 0 +1 +1 +1, which is 3.
#define VEK_TEST_COUNT_OPERATION(p_ret, p_name, p_params, p_args, p_qual) +1
    EXPECT_EQ(3, 0 VEK_I_READBACK_CONTEXT_OPERATIONS(VEK_TEST_COUNT_OPERATION));
    EXPECT_EQ(7, 0 VEK_I_UNPACKED_FRAME_DATA_OPERATIONS(VEK_TEST_COUNT_OPERATION));
    EXPECT_EQ(7, 0 VEK_I_PACKED_FRAME_DATA_OPERATIONS(VEK_TEST_COUNT_OPERATION));
#undef VEK_TEST_COUNT_OPERATION
}

// Names and GUIDs are spelled out as literals rather than taken from the headers' constants, so a
// change to either shows up here.
TEST(FrameDataWrapperTest, ClassNamesAndGuids)
{
    expectInterfaceNames({
        {&IReadbackContext::getClassNameStatic, &IReadbackContext::getClassGUIDStatic, "ReadbackContext",
         "182f7b5b-bc62-4059-990b-a1e6eb726c64"},
        {&IUnpackedFrameData::getClassNameStatic, &IUnpackedFrameData::getClassGUIDStatic, "UnpackedFrameData",
         "738cfecb-372c-404a-bc99-48434aeb2a03"},
        {&IPackedFrameData::getClassNameStatic, &IPackedFrameData::getClassGUIDStatic, "PackedFrameData",
         "d95984ee-40f7-4edb-b258-b98401987ab5"},
    });
}

// The misuse is initializing a wrapper for which the lambda has registered no implementation, so
// the interface pointer is still null when it is asserted.
TEST(FrameDataWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    // The second string of each row is a regular expression, hence the escaped parentheses. It
    // wants the function's signature first and the failed condition after it, with anything in
    // between, so renaming the method or the interface member breaks the match.
    expectMisusesEndTheProcess({
        {[] { WReadbackContext().initObjectInterface(); },
         "void vek::WReadbackContext::initObjectInterface\\(\\).*assert\\(interfaceReadbackContext != NULL\\)"},
        {[] { WUnpackedFrameData().initObjectInterface(); },
         "void vek::WUnpackedFrameData::initObjectInterface\\(\\).*assert\\(interfaceUnpackedFrameData != NULL\\)"},
        {[] { WPackedFrameData().initObjectInterface(); },
         "void vek::WPackedFrameData::initObjectInterface\\(\\).*assert\\(interfacePackedFrameData != NULL\\)"},
    });
}

}  // namespace test_frame_data_wrappers
