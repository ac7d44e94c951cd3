// The class names of the frame codec records and of the picture classes:
// the texts, and one String for the whole process, also when the first
// calls come from several threads at once.
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/picture/vek_i_palette.h"
#include "vek_common/picture/vek_i_shared_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test_frame_codec_class_names {

namespace {

struct ClassName {
    const vek::String& (*m_function)();
    const char* m_text;
};

const ClassName kClassNames[] = {
    {vek::FrameCodecRequest::getClassNameStatic, "FrameCodecRequest"},
    {vek::FrameCodecProposal::getClassNameStatic, "FrameCodecProposal"},
    {vek::FrameCodecInfo::getClassNameStatic, "FrameCodecInfo"},
    {vek::IDiffmap::getClassNameStatic, "Diffmap"},
    {vek::IPalette::getClassNameStatic, "Palette"},
    {vek::IJpegFormatInfo::getClassNameStatic, "JpegFormatInfo"},
    {vek::IImage::getClassNameStatic, "Image"},
    {vek::ISharedTexture::getClassNameStatic, "SharedTexture"},
};

}  // namespace

TEST(FrameCodecClassNames, OneStringEachFromEveryThread)
{
    constexpr size_t count = sizeof(kClassNames) / sizeof(kClassNames[0]);
    std::vector<std::vector<const vek::String*>> seen(4, std::vector<const vek::String*>(count, nullptr));
    std::vector<std::thread> threads;
    for (size_t thread = 0; thread < seen.size(); ++thread) {
        threads.emplace_back([thread, &seen]() {
            for (size_t index = 0; index < count; ++index) {
                seen[thread][index] = &kClassNames[index].m_function();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t index = 0; index < count; ++index) {
        SCOPED_TRACE(kClassNames[index].m_text);
        const vek::String& name = kClassNames[index].m_function();
        EXPECT_EQ(kClassNames[index].m_text, std::string(name.getData(), name.getLength()));
        for (const std::vector<const vek::String*>& fromThread : seen) {
            EXPECT_EQ(&name, fromThread[index]);
        }
    }
}

}  // namespace test_frame_codec_class_names
