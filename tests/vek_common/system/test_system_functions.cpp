// The vek_system_ dispatchers: they call the system table's entries with
// their arguments, refuse (one line under "common") without application
// data or with an empty entry, and end the process without a table.
#include "vek_common/system/vek_system_functions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "vek_common/test_application_data_helpers.h"

namespace test_system_functions {

using namespace vek;
using vek_test::LoggingApplicationData;

namespace {

// One dispatcher: its entry's name and a call that reports whether the
// result was the success value.
struct Dispatcher {
    // Also the name that the refusal messages print, so the tests build the expected log text from
    // it.
    const char* m_name;
    uint32_t m_slot;
    std::function<bool()> m_call;
};

// The address of a static is non-null and the same on each call, so it can be recognised when a
// dispatcher passes it in or returns it. Nothing reads it as a font.
FontFace fakeFace()
{
    static int s_face = 0;
    return &s_face;
}

ISystemDisplay* fakeDisplay()
{
    static int s_display = 0;
    return reinterpret_cast<ISystemDisplay*>(&s_display);
}

// The arguments here and the conditions in the fake entries belong together: change one and the
// other must follow. With an empty entry the same calls yield null or 0, so each reports false.
std::vector<Dispatcher> dispatchers()
{
    return {
        {"startSystemDisplay", VEK_SYSTEM_SLOT_START_SYSTEM_DISPLAY,
         [] { return vek_system_startSystemDisplay(String("x"), 1) == fakeDisplay(); }},
        {"openFileDialogBox", VEK_SYSTEM_SLOT_OPEN_FILE_DIALOG_BOX,
         [] {
             String path, directory;
             return vek_system_openFileDialogBox(String("t"), String("f"), 3, path, directory, 1, 0) != 0;
         }},
        {"openMultiFileDialogBox", VEK_SYSTEM_SLOT_OPEN_MULTI_FILE_DIALOG_BOX,
         [] {
             List<String> paths;
             String directory;
             return vek_system_openMultiFileDialogBox(String("t"), String("f"), 3, paths, directory, 1, 0) != 0;
         }},
        {"saveFileDialogBox", VEK_SYSTEM_SLOT_SAVE_FILE_DIALOG_BOX,
         [] {
             String path, directory;
             return vek_system_saveFileDialogBox(String("t"), String("f"), 3, path, directory, 1, 0, 1) != 0;
         }},
        {"chooseColor", VEK_SYSTEM_SLOT_CHOOSE_COLOR,
         [] {
             ColorRGBA<float> initial, chosen;
             return vek_system_chooseColor(initial, chosen) != 0;
         }},
        {"chooseFont", VEK_SYSTEM_SLOT_CHOOSE_FONT,
         [] {
             FontDescription initial, chosen;
             return vek_system_chooseFont(initial, chosen) != 0;
         }},
        {"getFontDataFromDescription", VEK_SYSTEM_SLOT_GET_FONT_DATA_FROM_DESCRIPTION,
         [] {
             FontDescription description;
             Array<unsigned char> data;
             return vek_system_getFontDataFromDescription(description, data) != 0;
         }},
        {"sendSAS", VEK_SYSTEM_SLOT_SEND_SAS, [] { return vek_system_sendSAS(1) != 0; }},
        {"createFontFaceFromDescription", VEK_SYSTEM_SLOT_CREATE_FONT_FACE_FROM_DESCRIPTION,
         [] {
             FontDescription description;
             return vek_system_createFontFaceFromDescription(description) == fakeFace();
         }},
        {"deleteFontFace", VEK_SYSTEM_SLOT_DELETE_FONT_FACE, [] { return vek_system_deleteFontFace(fakeFace()) != 0; }},
        {"setFontSize", VEK_SYSTEM_SLOT_SET_FONT_SIZE, [] { return vek_system_setFontSize(fakeFace(), 16.5f) != 0; }},
        {"setCharSize", VEK_SYSTEM_SLOT_SET_CHAR_SIZE, [] { return vek_system_setCharSize(fakeFace(), 9.0f) != 0; }},
        {"getFontSizeMetrics", VEK_SYSTEM_SLOT_GET_FONT_SIZE_METRICS,
         [] {
             FontSizeMetrics metrics;
             // The entry's return value alone is not enough: 21 must also arrive in the caller's
             // metrics, which shows that the output argument reaches the entry by reference.
             return vek_system_getFontSizeMetrics(fakeFace(), metrics) != 0 && metrics.m_lineHeight == 21.0f;
         }},
        {"convertGlyphToBitmap", VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP,
         [] {
             GlyphBitmapInfo* info = vek_system_convertGlyphToBitmap(fakeFace(), 0x41, 2);
             const bool made = info != nullptr && info->m_width == 0x41 + 2;
             // The width has to be read before release gives the object up. 0x41 is 65, so 65 + 2
             // = 67 is expected; the null checks cover the refused call, which returns no object.
             if (info != nullptr) {
                 info->release();
             }
             return made;
         }},
    };
}

// Fake entries: each answers success only for the arguments the calls above pass.
ISystemDisplay* fakeStart(const String& p_name, bool_t p_shared)
{
    return p_name == "x" && p_shared == 1 ? fakeDisplay() : nullptr;
}
bool_t fakeOpen(const String& p_title, const String&, uint32_t p_index, String& p_path, String&, bool_t p_first,
                bool_t p_second)
{
    // Written before the arguments are judged, so a caller can see the output even when the result
    // is 0.
    p_path = "chosen";
    // This entry checks the title and both flags, fakeOpenMulti the filter, and fakeSave the third
    // flag that the open calls do not have.
    return p_title == "t" && p_index == 3 && p_first == 1 && p_second == 0;
}
bool_t fakeOpenMulti(const String&, const String& p_filter, uint32_t p_index, List<String>&, String&, bool_t,
                     bool_t)
{
    return p_filter == "f" && p_index == 3;
}
bool_t fakeSave(const String&, const String&, uint32_t, String&, String&, bool_t, bool_t, bool_t p_third)
{
    return p_third == 1;
}
bool_t fakeChooseColor(const ColorRGBA<float>&, ColorRGBA<float>&) { return 1; }
bool_t fakeChooseFont(const FontDescription&, FontDescription&) { return 1; }
bool_t fakeFontData(const FontDescription&, Array<unsigned char>&) { return 1; }
bool_t fakeSendSAS(bool_t p_flag) { return p_flag; }
void* fakeCreateFace(const FontDescription&) { return fakeFace(); }
bool_t fakeDeleteFace(FontFace p_face) { return p_face == fakeFace(); }
// 16.5 and 9.0 are exact in binary floating point, so == is reliable. The differing sizes also
// expose a mix-up of the two slots.
bool_t fakeSetFontSize(FontFace p_face, float p_size) { return p_face == fakeFace() && p_size == 16.5f; }
bool_t fakeSetCharSize(FontFace p_face, float p_size) { return p_face == fakeFace() && p_size == 9.0f; }
bool_t fakeMetrics(FontFace, FontSizeMetrics& p_metrics)
{
    p_metrics.m_lineHeight = 21.0f;
    return 1;
}
GlyphBitmapInfo* fakeGlyph(FontFace, uint32_t p_key, uint32_t p_margin)
{
    GlyphBitmapInfo* info = new GlyphBitmapInfo();
    info->m_width = static_cast<float>(p_key + p_margin);
    return info;
}
void fakeFamilies(bool_t p_builtIn, List<FontFamilyInfo>& p_families)
{
    FontFamilyInfo family;
    family.m_name = p_builtIn ? "built-in" : "installed";
    // Appends without clearing, so a list that ends with one element proves the dispatcher emptied
    // it beforehand.
    p_families.pushBack(family);
}

// Installs the fakes or writes null into the same slots, so an empty entry is certain whatever the
// table held before. p_data must still have its table.
void fillTable(ApplicationData* p_data, bool p_filled)
{
    SystemFactoryTable* table = p_data->m_system;
    // The whole table changes under one write lock. It is released by hand at the end, so no
    // return may be added in between.
    table->m_lock.writeLock();
    table->setEntry(VEK_SYSTEM_SLOT_START_SYSTEM_DISPLAY, p_filled ? &fakeStart : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_OPEN_FILE_DIALOG_BOX, p_filled ? &fakeOpen : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_OPEN_MULTI_FILE_DIALOG_BOX, p_filled ? &fakeOpenMulti : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_SAVE_FILE_DIALOG_BOX, p_filled ? &fakeSave : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_CHOOSE_COLOR, p_filled ? &fakeChooseColor : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_CHOOSE_FONT, p_filled ? &fakeChooseFont : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_GET_FONT_DATA_FROM_DESCRIPTION, p_filled ? &fakeFontData : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_SEND_SAS, p_filled ? &fakeSendSAS : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_CREATE_FONT_FACE_FROM_DESCRIPTION, p_filled ? &fakeCreateFace : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_DELETE_FONT_FACE, p_filled ? &fakeDeleteFace : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_SET_FONT_SIZE, p_filled ? &fakeSetFontSize : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_SET_CHAR_SIZE, p_filled ? &fakeSetCharSize : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_GET_FONT_SIZE_METRICS, p_filled ? &fakeMetrics : nullptr);
    table->setEntry(VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP, p_filled ? &fakeGlyph : nullptr);
    // Not among the dispatchers above: the font listing returns nothing to judge and has a test of
    // its own.
    table->setEntry(VEK_SYSTEM_SLOT_ENUMERATE_FONT_FAMILIES, p_filled ? &fakeFamilies : nullptr);
    table->m_lock.unlock();
}

}  // namespace

TEST(SystemFunctions, CallTheTableEntriesWithTheirArguments)
{
    LoggingApplicationData data;
    fillTable(data.get(), true);
    for (const Dispatcher& dispatcher : dispatchers()) {
        EXPECT_TRUE(dispatcher.m_call()) << dispatcher.m_name;
    }
    // The entry's result and outputs are passed on unchanged.
    String path, directory;
    // The title other makes fakeOpen answer 0, yet the path it wrote still reaches the caller.
    EXPECT_FALSE(vek_system_openFileDialogBox(String("other"), String(), 3, path, directory, 1, 0));
    EXPECT_EQ("chosen", std::string(path.getData()));
    EXPECT_FALSE(vek_system_sendSAS(0));
    EXPECT_EQ(nullptr, vek_system_startSystemDisplay(String("x"), 0));
    // An entry that answers 0 or null is a normal result and leaves no line in the log, unlike a
    // refusal by the dispatcher.
    EXPECT_EQ("", data.logText());
}

TEST(SystemFunctions, EmptyEntriesAreRefused)
{
    LoggingApplicationData data;
    fillTable(data.get(), false);
    for (const Dispatcher& dispatcher : dispatchers()) {
        EXPECT_FALSE(dispatcher.m_call()) << dispatcher.m_name;
        const std::string log = data.logText();
        // Only startSystemDisplay announces NULL; the other two that return pointers,
        // createFontFaceFromDescription and convertGlyphToBitmap, say FALSE as well.
        const std::string ending = std::string(dispatcher.m_name) == "startSystemDisplay" ? "NULL" : "FALSE";
        EXPECT_NE(std::string::npos, log.find(std::string("Function pointer ") + dispatcher.m_name +
                                              " is NULL, unable to execute. Return " + ending))
            << dispatcher.m_name << "\n" << log;
        EXPECT_NE(std::string::npos, log.find(std::string("vek_system_") + dispatcher.m_name + "("))
            << dispatcher.m_name;
    }
    EXPECT_NE(std::string::npos, data.logText().find("WARN  common"));
}

TEST(SystemFunctions, NoApplicationData)
{
    {
        // Filled and then destroyed at the end of the block, so the calls below run after
        // application data has come and gone, and the filled table must no longer be reached.
        LoggingApplicationData data;
        fillTable(data.get(), true);
    }
    for (const Dispatcher& dispatcher : dispatchers()) {
        // Without application data there is no log to read, so the message is looked for on
        // standard output. Here the text ends in FALSE for startSystemDisplay too.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(dispatcher.m_call()) << dispatcher.m_name;
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, output.find(std::string("Application data is NULL, cannot execute call ") +
                                                 dispatcher.m_name + ". Return FALSE"))
            << dispatcher.m_name << "\n" << output;
    }
}

// The font listing empties its list first and never logs or asserts.
TEST(SystemFunctions, AvailableFontsEmptyTheListFirst)
{
    List<FontFamilyInfo> families;
    FontFamilyInfo stale;
    families.pushBack(stale);
    testing::internal::CaptureStdout();
    vek_system_getAvailableFonts(1, families);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(families.isEmpty());

    LoggingApplicationData data;
    families.pushBack(stale);
    vek_system_getAvailableFonts(1, families);
    EXPECT_TRUE(families.isEmpty());
    fillTable(data.get(), true);
    families.pushBack(stale);
    // 0 selects the installed families in fakeFamilies; one element is left, so stale was removed
    // first.
    vek_system_getAvailableFonts(0, families);
    ASSERT_EQ(1u, families.getSize());
    EXPECT_EQ("installed", std::string(families.front().m_name.getData()));
    delete data->m_system;
    // The pointer must be cleared after the delete, or the listing would follow it into freed
    // memory.
    data->m_system = nullptr;
    // The list still holds the entry from the last call, so this shows it is emptied even without
    // a table, where the other dispatchers end the process.
    vek_system_getAvailableFonts(1, families);
    EXPECT_TRUE(families.isEmpty());
    EXPECT_EQ("", data.logText());
}

TEST(SystemFunctionsDeathTest, MissingTableIsAnAssertion)
{
    for (const Dispatcher& dispatcher : dispatchers()) {
        // EXPECT_EXIT runs the block in a child process, so each dispatcher can end its own
        // without stopping the test. It matches standard error only, hence dup2 sends standard
        // output there. The log directory lies below /dev/null, where no file can be created, and
        // exit code 1 is required rather than an abort signal.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                ApplicationData* data = new ApplicationData(1, 0);
                data->setLogDirectory(String("/dev/null/"));
                vek_setApplicationData(data);
                delete data->m_system;
                data->m_system = nullptr;
                dispatcher.m_call();
            },
            testing::ExitedWithCode(1), "assert\\(appData->m_system != NULL\\)")
            << dispatcher.m_name;
    }
}

}  // namespace test_system_functions
