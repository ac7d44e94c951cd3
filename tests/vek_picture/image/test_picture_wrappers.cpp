// The picture wrappers: every operation forwarded to a recording double,
// wrapped and bare images giving the same pixels, the assertion lines of
// misuse, and the frame update type names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/picture/vek_frame_update_type_names.h"
#include "vek_common/picture/vek_w_diffmap.h"
#include "vek_common/picture/vek_w_image.h"
#include "vek_common/picture/vek_w_jpeg_format_info.h"
#include "vek_common/picture/vek_w_palette.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_test_owned.h"

namespace test_picture_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

// The wrappers are tested in three ways. Recording doubles, defined here with the JPEG one layered
// on those of its parent interfaces, take the implementation's place to check forwarding. Real
// images then run the same operations wrapped and bare, and bytesOf() reduces each result to bytes
// that can be compared. Last, misuse runs in child processes that are judged by exit code and
// output. Wherever a wrapper is made directly, initObjectInterface() has to run before its
// operations are used.
VEK_TEST_RECORDING_DOUBLE(RecordingDiffmap, RecordingObject, IDiffmap, VEK_I_DIFFMAP_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPalette, RecordingObject, IPalette, VEK_I_PALETTE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingImage, RecordingObject, IImage, VEK_I_IMAGE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDataFormatInfo, RecordingObject, IDataFormatInfo, VEK_I_DATA_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingNativeFormatInfo, RecordingDataFormatInfo, INativeFormatInfo,
                          VEK_I_NATIVE_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingJpegFormatInfo, RecordingNativeFormatInfo, IJpegFormatInfo,
                          VEK_I_JPEG_FORMAT_INFO_OPERATIONS)

// The pixel bytes row by row, without the padding after each row (which
// nothing writes).
std::vector<unsigned char> bytesOf(const IImage* p_image)
{
    std::vector<unsigned char> bytes;
    const unsigned char* data = static_cast<const unsigned char*>(p_image->getData());
    // An image without data gives an empty vector. Two such images would compare equal, so the
    // caller checks separately that the expected bytes are not empty.
    if (data == nullptr) {
        return bytes;
    }
    // Rounds the row up to whole bytes. A 5 pixel row at 24 bits is 120 bits, and (120 + 7) / 8
    // gives 15. The cast widens the product before it is multiplied.
    const size_t rowBytes = (static_cast<size_t>(p_image->getWidth()) * p_image->getBitsPerPixel() + 7) / 8;
    for (uint32_t row = 0; row < p_image->getHeight(); ++row) {
        // Rows start one pitch apart, which may be more than rowBytes. Stepping by rowBytes would
        // read padding as pixels as soon as the two differ.
        const unsigned char* start = data + static_cast<size_t>(row) * p_image->getPitch();
        bytes.insert(bytes.end(), start, start + rowBytes);
    }
    return bytes;
}

// A 5 x 3 RGBA image with distinct bytes.
void fillSource(IImage* p_image)
{
    p_image->init(5, 3, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // getData() hands out a const pointer, so the cast is what lets the test write pixels
    // directly. It must come after init(), which sets the size and format the buffer is used with.
    unsigned char* data = static_cast<unsigned char*>(const_cast<void*>(p_image->getData()));
    for (size_t index = 0; index < p_image->getDataSize(); ++index) {
        // 37 is odd, so the values repeat only after 256 bytes, and the 60 pixel bytes of a packed
        // 5 x 3 image all differ. Index 0 gives 11, and index 7 gives 270, stored as 14.
        data[index] = static_cast<unsigned char>(index * 37 + 11);
    }
}

// Gives a bare or a wrapped image behind the same interface, so callers need not know which one
// they hold. The caller owns the result and here puts it in an Owned.
IImage* newImage(bool p_wrapped)
{
    if (!p_wrapped) {
        return vek_createObject<IImage>();
    }
    WImage* wrapper = new WImage();
    wrapper->initObjectInterface();
    return wrapper;
}

}  // namespace

// Every operation of each wrapper reaches the implementation with the
// caller's arguments and hands its result back as it came; each step member
// reaches the part through its own interface's accessor.
TEST(PictureWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    PictureSetup setup;
    // The string names the accessor through which this wrapper's calls must reach its part. Each
    // of the four wrappers has its own, so a new wrapper needs a line with its own accessor name.
    checkRegisteredWrapper<WDiffmap, IDiffmap, RecordingDiffmap>("WDiffmap", "getDiffmapReserved");
    checkRegisteredWrapper<WPalette, IPalette, RecordingPalette>("WPalette", "getPaletteReserved");
    checkRegisteredWrapper<WImage, IImage, RecordingImage>("WImage", "getImageReserved");
    checkRegisteredWrapper<WJpegFormatInfo, IJpegFormatInfo, RecordingJpegFormatInfo>("WJpegFormatInfo",
                                                                                   "getJpegFormatInfoReserved");
}

// Over the picture module's Image, a wrapped image and a bare one give the
// same bytes for the same operations, whichever of the two is the source.
TEST(PictureWrapperTest, WrappedAndBareImagesGiveTheSameResults)
{
    PictureSetup setup;
    struct Operation {
        const char* m_name;
        bool_t m_succeeds;
        // Each operation calls init() on the destination itself, because newImage() supplies one
        // without size or format. A plain function pointer is enough, as the lambdas capture
        // nothing.
        bool_t (*m_run)(const IImage* p_source, IImage* p_destination);
    };
    const Operation operations[] = {
        {"convert to BGR_24", 1,
         [](const IImage* p_source, IImage* p_destination) {
             p_destination->init(5, 3, 0, VEK_PIXEL_FORMAT_BGR_24, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
             return p_source->convert(0, 0, 0, p_destination, 0, 0);
         }},
        {"convert a 2 x 2 rectangle, premultiplied", 1,
         [](const IImage* p_source, IImage* p_destination) {
             p_destination->init(2, 2, 0, VEK_PIXEL_FORMAT_ARGB_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
             // 4 * 6 is the byte offset of pixel 6 at four bytes each. In packed rows of five
             // pixels that is column 1 of row 1, so the 2 x 2 rectangle still fits inside the 5 x
             // 3 source.
             return p_source->convert(4 * 6, 2, 2, p_destination, 0, 1);
         }},
        {"stretch linear to 9 x 4", 1,
         [](const IImage* p_source, IImage* p_destination) {
             p_destination->init(9, 4, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
             return p_source->stretch(p_destination, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE);
         }},
        {"stretch point to 2 x 2", 1,
         [](const IImage* p_source, IImage* p_destination) {
             p_destination->init(2, 2, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
             return p_source->stretch(p_destination, VEK_INTERPOLATION_POINT, VEK_SUBSAMPLING_NONE);
         }},
        {"green channel", 1,
         [](const IImage* p_source, IImage* p_destination) {
             p_destination->init(5, 3, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
             return p_source->getChannel(p_destination, 1);
         }},
        {"channel 4 refused", 0,
         [](const IImage* p_source, IImage* p_destination) {
             p_destination->init(5, 3, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
             // RGBA has channels 0 to 3, so 4 is the first index out of range. The destination is
             // set up as in the row above, which leaves the channel as the only reason to refuse.
             return p_source->getChannel(p_destination, 4);
         }},
    };
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.m_name);
        Owned<IImage> bareSource(newImage(false));
        Owned<IImage> bareDestination(newImage(false));
        ASSERT_NE(bareSource.get(), nullptr);
        fillSource(bareSource.get());
        const bool_t bareResult = operation.m_run(bareSource.get(), bareDestination.get());
        EXPECT_EQ(operation.m_succeeds, bareResult);
        const std::vector<unsigned char> expected = bytesOf(bareDestination.get());
        // Without this, an operation that left no data at all would make the comparisons below
        // pass on two empty vectors.
        EXPECT_FALSE(expected.empty());
        // Bit 0 of mix wraps the source and bit 1 the destination: 1 is source only, 2 destination
        // only, 3 both. 0 is left out because the bare pair above has already run.
        for (int mix = 1; mix < 4; ++mix) {
            Owned<IImage> source(newImage((mix & 1) != 0));
            Owned<IImage> destination(newImage((mix & 2) != 0));
            fillSource(source.get());
            EXPECT_EQ(bareResult, operation.m_run(source.get(), destination.get())) << mix;
            EXPECT_EQ(expected, bytesOf(destination.get())) << mix;
            // Equal bytes do not prove equal images, since another shape or pixel format can hold
            // the same byte sequence. Width and format are therefore compared too.
            EXPECT_EQ(bareDestination->getWidth(), destination->getWidth()) << mix;
            EXPECT_EQ(bareDestination->getFormat(), destination->getFormat()) << mix;
        }
    }

    // The wrapper is the implementation's outermost object: identity and
    // copies go through it.
    Owned<WImage> wrapped(new WImage());
    wrapped->initObjectInterface();
    fillSource(wrapped.get());
    EXPECT_EQ(wrapped->getClassGUID(), VEK_IMAGE_CLASS_GUID);
    EXPECT_EQ(wrapped->findClassGUID(VEK_IMAGE_CLASS_GUID), 1);
    Owned<WImage> copy(new WImage());
    copy->initObjectInterface();
    // The object it is called on is the one that receives: copy takes over the contents of
    // wrapped.
    copy->copy_Backwards(wrapped.get());
    EXPECT_EQ(bytesOf(wrapped.get()), bytesOf(copy.get()));
    EXPECT_EQ(copy->compare(wrapped.get()), 1);

    Owned<WJpegFormatInfo> jpeg(new WJpegFormatInfo());
    jpeg->initObjectInterface();
    jpeg->setQuality(42);
    jpeg->setProgressive(1);
    EXPECT_EQ(jpeg->getQuality(), 42);
    EXPECT_EQ(jpeg->isProgressive(), 1);
    // The wrapper reports the GUID of the JpegFormatInfo class and not one of its own.
    EXPECT_EQ(jpeg->getClassGUID(), VEK_JPEG_FORMAT_INFO_CLASS_GUID);
}

TEST(PictureWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    struct Misuse {
        void (*m_run)();
        // A regular expression, hence the escaped parentheses and star. The .* bridges whatever is
        // printed between the function's signature and the failed condition.
        const char* m_line;
    };
    // These run with the core alone. The picture classes are not registered, so the wrapper gets
    // no implementation and its null check has to fire.
    const Misuse misuses[] = {
        {[] { WDiffmap().initObjectInterface(); },
         "void vek::WDiffmap::initObjectInterface\\(\\).*assert\\(interfaceDiffmap != NULL\\)"},
        {[] { WPalette().initObjectInterface(); },
         "void vek::WPalette::initObjectInterface\\(\\).*assert\\(interfacePalette != NULL\\)"},
        {[] { WJpegFormatInfo().initObjectInterface(); },
         "void vek::WJpegFormatInfo::initObjectInterface\\(\\).*assert\\(interfaceJpegFormatInfo != NULL\\)"},
        {[] { WImage().initObjectInterface(); },
         "void vek::WImage::initObjectInterface\\(\\).*assert\\(interfaceImage != NULL\\)"},
    };
    for (const Misuse& misuse : misuses) {
        // The block runs in a child process, so the setup and the exit do not touch the test
        // itself. EXPECT_EXIT matches only standard error, so dup2(2, 1) sends standard output
        // there as well. ExitedWithCode(1) demands an ordinary exit and would not accept death by
        // a signal.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(true, false);
                misuse.m_run();
            },
            testing::ExitedWithCode(1), misuse.m_line);
    }
    // Here initObjectInterface() must succeed first, so that the assertion reached is the one on
    // the null source. The " ?" before the star accepts the printed pointer type with or without a
    // space.
    const Misuse copies[] = {
        {[] {
             WDiffmap wrapper;
             wrapper.initObjectInterface();
             wrapper.copy_Backwards(nullptr);
         },
         "void vek::WDiffmap::copy_Backwards\\(const vek::WDiffmap ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] {
             WPalette wrapper;
             wrapper.initObjectInterface();
             wrapper.copy_Backwards(nullptr);
         },
         "void vek::WPalette::copy_Backwards\\(const vek::WPalette ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] {
             WJpegFormatInfo wrapper;
             wrapper.initObjectInterface();
             wrapper.copy_Backwards(nullptr);
         },
         "void vek::WJpegFormatInfo::copy_Backwards\\(const vek::WJpegFormatInfo ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] {
             WImage wrapper;
             wrapper.initObjectInterface();
             wrapper.copy_Backwards(nullptr);
         },
         "void vek::WImage::copy_Backwards\\(const vek::WImage ?\\*\\).*assert\\(p_src != NULL\\)"},
    };
    for (const Misuse& misuse : copies) {
        // PictureSetup replaces the bare core of the loop above, because these wrappers need a
        // registered implementation to get as far as the copy.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                PictureSetup setup(false);
                misuse.m_run();
            },
            testing::ExitedWithCode(1), misuse.m_line);
    }
}

TEST(FrameUpdateTypeNames, NamesAndUnknown)
{
    // The position in the array is the type's numeric value, so the order matters: 2 must give
    // LargeDynamic.
    const char* const names[] = {"None", "SmallDynamic", "LargeDynamic", "QualityUpdate"};
    for (uint32_t type = 0; type < 4; ++type) {
        EXPECT_STREQ(names[type], vek_getFrameUpdateTypeName(type)) << type;
    }
    // 4 is the first value past the last name and 0xFFFFFFFF the largest a uint32_t can hold. Both
    // must give the fallback text and not an index beyond the names.
    const uint32_t unknown[] = {4, 5, 255, 0xFFFFFFFFu};
    for (uint32_t type : unknown) {
        EXPECT_STREQ("Unknown", vek_getFrameUpdateTypeName(type)) << type;
    }
}

}  // namespace test_picture_wrappers
