// The frame codec wrappers: every operation forwarded to a recording double
// registered under the interface's class GUID, the step members each has
// (a copy step for the codecs, none for the contexts), the class names, and
// the assertion lines of misuse.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/frames/vek_w_frame_decoder.h"
#include "vek_common/frames/vek_w_frame_decoder_context.h"
#include "vek_common/frames/vek_w_frame_encoder.h"
#include "vek_common/frames/vek_w_frame_encoder_context.h"
#include "vek_common/frames/vek_test_interface_names.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

namespace test_frame_codec_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingFrameDecoder, RecordingObject, IFrameDecoder, VEK_I_FRAME_DECODER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingFrameDecoderContext, RecordingObject, IFrameDecoderContext,
                          VEK_I_FRAME_DECODER_CONTEXT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingFrameEncoder, RecordingObject, IFrameEncoder, VEK_I_FRAME_ENCODER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingFrameEncoderContext, RecordingObject, IFrameEncoderContext,
                          VEK_I_FRAME_ENCODER_CONTEXT_OPERATIONS)

// Whether W has a copy step taking a source wrapper of its own class.
template <class W>
constexpr bool hasCopyStep()
{
    return requires(W* p_wrapper, const W* p_source) { p_wrapper->copy_Backwards(p_source); };
}

}  // namespace

// Every operation reaches the implementation with the caller's arguments
// and hands its result back as it came; each step member reaches the step
// of its role through the interface's own accessor.
TEST(FrameCodecWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    checkRegisteredWrapper<WFrameDecoder, IFrameDecoder, RecordingFrameDecoder>("WFrameDecoder",
                                                                                "getFrameDecoderReserved");
    checkRegisteredWrapper<WFrameDecoderContext, IFrameDecoderContext, RecordingFrameDecoderContext>(
        "WFrameDecoderContext", "getFrameDecoderContextReserved");
    checkRegisteredWrapper<WFrameEncoder, IFrameEncoder, RecordingFrameEncoder>("WFrameEncoder",
                                                                                "getFrameEncoderReserved");
    checkRegisteredWrapper<WFrameEncoderContext, IFrameEncoderContext, RecordingFrameEncoderContext>(
        "WFrameEncoderContext", "getFrameEncoderContextReserved");
}

// The codecs' parts copy, the contexts' parts only hold state: the copy
// member is there exactly where the part offers the step.
TEST(FrameCodecWrapperForwardingTest, CopyStepOnlyWhereThePartCopies)
{
    static_assert(hasCopyStep<WFrameDecoder>());
    static_assert(hasCopyStep<WFrameEncoder>());
    static_assert(!hasCopyStep<WFrameDecoderContext>());
    static_assert(!hasCopyStep<WFrameEncoderContext>());
    static_assert(std::is_base_of_v<CopyablePartSteps, FrameDecoderReserved>);
    static_assert(std::is_base_of_v<CopyablePartSteps, FrameEncoderReserved>);
    static_assert(!std::is_base_of_v<CopyablePartSteps, FrameDecoderContextReserved>);
    static_assert(!std::is_base_of_v<CopyablePartSteps, FrameEncoderContextReserved>);
}

TEST(FrameCodecWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
#define VEK_TEST_COUNT_OPERATION(p_ret, p_name, p_params, p_args, p_qual) +1
    EXPECT_EQ(9, 0 VEK_I_FRAME_DECODER_OPERATIONS(VEK_TEST_COUNT_OPERATION));
    EXPECT_EQ(5, 0 VEK_I_FRAME_DECODER_CONTEXT_OPERATIONS(VEK_TEST_COUNT_OPERATION));
    EXPECT_EQ(11, 0 VEK_I_FRAME_ENCODER_OPERATIONS(VEK_TEST_COUNT_OPERATION));
    EXPECT_EQ(7, 0 VEK_I_FRAME_ENCODER_CONTEXT_OPERATIONS(VEK_TEST_COUNT_OPERATION));
#undef VEK_TEST_COUNT_OPERATION
}

TEST(FrameCodecWrapperTest, ClassNamesAndGuids)
{
    expectInterfaceNames({
        {&IFrameDecoder::getClassNameStatic, &IFrameDecoder::getClassGUIDStatic, "FrameDecoder",
         "8d3bfe60-d157-4077-8ff0-68af1abc390d"},
        {&IFrameDecoderContext::getClassNameStatic, &IFrameDecoderContext::getClassGUIDStatic, "FrameDecoderContext",
         "acdde0f5-4b0e-4040-b606-c32709806422"},
        {&IFrameEncoder::getClassNameStatic, &IFrameEncoder::getClassGUIDStatic, "FrameEncoder",
         "c9d35a11-b322-495c-8ff0-25fd48216ebc"},
        {&IFrameEncoderContext::getClassNameStatic, &IFrameEncoderContext::getClassGUIDStatic, "FrameEncoderContext",
         "0ca52f0f-8c1a-476d-a817-d3dd94f10e41"},
    });
}

// A null copy source stops the process before the part is reached, also
// when the wrapper holds an implementation whose part would take it.
TEST(FrameCodecWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    expectMisusesEndTheProcess({
        {[] { WFrameDecoder().initObjectInterface(); },
         "void vek::WFrameDecoder::initObjectInterface\\(\\).*assert\\(interfaceFrameDecoder != NULL\\)"},
        {[] { WFrameDecoderContext().initObjectInterface(); },
         "void vek::WFrameDecoderContext::initObjectInterface\\(\\).*assert\\(interfaceFrameDecoderContext != NULL\\)"},
        {[] { WFrameEncoder().initObjectInterface(); },
         "void vek::WFrameEncoder::initObjectInterface\\(\\).*assert\\(interfaceFrameEncoder != NULL\\)"},
        {[] { WFrameEncoderContext().initObjectInterface(); },
         "void vek::WFrameEncoderContext::initObjectInterface\\(\\).*assert\\(interfaceFrameEncoderContext != NULL\\)"},
        {[] {
             swapAllocator(IFrameDecoder::getClassGUIDStatic(), &vek_allocateObject<RecordingFrameDecoder>);
             WFrameDecoder decoder;
             decoder.initObjectInterface();
             decoder.copy_Backwards(nullptr);
         },
         "void vek::WFrameDecoder::copy_Backwards\\(const vek::WFrameDecoder ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] {
             swapAllocator(IFrameEncoder::getClassGUIDStatic(), &vek_allocateObject<RecordingFrameEncoder>);
             WFrameEncoder encoder;
             encoder.initObjectInterface();
             encoder.copy_Backwards(nullptr);
         },
         "void vek::WFrameEncoder::copy_Backwards\\(const vek::WFrameEncoder ?\\*\\).*assert\\(p_src != NULL\\)"},
    });
}

}  // namespace test_frame_codec_wrappers
