// The loaders and savers the picture module registers under the Image class
// GUID: which format names reach which callback, in each of the four
// registries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/formats/vek_qoi_image_formats.h"
#include "vek_picture/formats/vek_qoix_image_formats.h"
#include "vek_picture/formats/vek_stb_image_formats.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_format_registrations {

using namespace vek;
using namespace vek_test;

namespace {

// The names to look up in every registry, including some that must be found in none: "PNG" and
// "JPG" because names are case-sensitive, and "", "gif" and "jpe". A name missing from this list
// is not checked at all.
const char* const kNames[] = {"bmp", "jpg", "jpeg", "png", "tga", "psd", "pnm", "ppm",  "pgm", "pic",
                              "hdr", "???", "qoi",  "qoix", "PNG", "JPG", "",    "gif", "jpe"};

// The callback registered under the name (the one used), or null.
template <typename F>
F callbackOf(const HashMap<Pair<GUID_t, String>, List<F>*>& p_registry, const char* p_name, size_t& p_count)
{
    // The key is the class GUID together with the exact format name.
    auto found = p_registry.find(Pair<GUID_t, String>(VEK_IMAGE_CLASS_GUID, String(p_name)));
    if (found == p_registry.end()) {
        p_count = 0;
        return nullptr;
    }
    // The list holds every callback registered under the name, so its size tells how often
    // registration ran.
    p_count = found->m_second->getSize();
    return found->m_second->front();
}

// Checks one registry against all of kNames. Names in p_stb must lead to the stb callback, "qoi"
// and "qoix" to their own, and the rest to nothing with a count of 0. p_times is the number of
// entries each registered name must have. F is deduced from the registry and from each callback,
// so a callback of another signature does not compile.
template <typename F>
void expectRegistry(const HashMap<Pair<GUID_t, String>, List<F>*>& p_registry, const std::vector<std::string>& p_stb,
                    F p_stbCallback, F p_qoiCallback, F p_qoixCallback, size_t p_times)
{
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        F expected = nullptr;
        for (const std::string& stbName : p_stb) {
            if (stbName == name) {
                expected = p_stbCallback;
            }
        }
        if (std::string(name) == "qoi") {
            expected = p_qoiCallback;
        } else if (std::string(name) == "qoix") {
            expected = p_qoixCallback;
        }
        size_t count = 0;
        EXPECT_EQ(expected, callbackOf(p_registry, name, count));
        EXPECT_EQ(expected != nullptr ? p_times : 0u, count);
    }
}

void expectAllRegistrations(ApplicationData* p_data, size_t p_times)
{
    const std::vector<std::string> stbLoaded = {"bmp", "jpg", "jpeg", "png", "tga", "psd",
                                                "pnm", "ppm", "pgm",  "pic", "hdr"};
    std::vector<std::string> stbLoadedFromData = stbLoaded;
    stbLoadedFromData.push_back("???");
    // Fewer names can be saved than loaded: "jpeg", "psd", "pnm", "ppm", "pgm" and "pic" have no
    // saver.
    const std::vector<std::string> stbSaved = {"bmp", "jpg", "png", "tga", "hdr"};
    expectRegistry(p_data->m_importFromDataCallbacks, stbLoadedFromData, &stbLoadImageFromData, &qoiLoadImageFromData,
                   &qoixLoadImageFromData, p_times);
    expectRegistry(p_data->m_importFromFileCallbacks, stbLoaded, &stbLoadImageFromFile, &qoiLoadImageFromFile,
                   &qoixLoadImageFromFile, p_times);
    expectRegistry(p_data->m_exportToDataCallbacks, stbSaved, &stbSaveImageToData, &qoiSaveImageToData,
                   &qoixSaveImageToData, p_times);
    expectRegistry(p_data->m_exportToFileCallbacks, stbSaved, &stbSaveImageToFile, &qoiSaveImageToFile,
                   &qoixSaveImageToFile, p_times);
}

}  // namespace

TEST(ImageFormatRegistrations, EveryNameReachesItsCallback)
{
    PictureSetup setup;
    expectAllRegistrations(setup.get(), 1);
}

TEST(ImageFormatRegistrations, ASecondDirectInitializationRegistersEveryCallbackAgain)
{
    PictureSetup setup;
    // The setup has already registered everything once, as the test above shows. Another call adds
    // a second entry to each list instead of replacing the first or being ignored.
    ASSERT_EQ(1, pictureInitialize(setup.get()));
    expectAllRegistrations(setup.get(), 2);
}

}  // namespace test_image_format_registrations
