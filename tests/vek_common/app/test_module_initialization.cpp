// The module initialisation chain: prepared initialisers run once, failures
// stick, deinitialisers run newest first, deinitialize resets the chain.
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/vek_common_initialize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace test_module_initialization {

using vek::ApplicationData;
using vek_test::LoggingApplicationData;

namespace {

// Counts the runs of succeed and fail together. It is global because initialisers are plain
// function pointers without room for a counter, so a test must reset it before counting.
int g_calls = 0;
// Records the order in which the sample modules start and stop. It outlives a test, so it is
// cleared before each sequence that is compared.
std::vector<std::string> g_events;

// Stands in for a module initialiser that works. It pushes no deinitialiser, so tests that use it
// leave that list unchanged.
bool_t succeed(ApplicationData*)
{
    ++g_calls;
    return 1;
}

// Returns 0, which the calling entry turns into state 2.
bool_t fail(ApplicationData*)
{
    ++g_calls;
    return 0;
}

// One row ties a module's entry method, state and stored initialiser together through member
// pointers, so the same test body can run for each module.
struct Entry {
    bool_t (ApplicationData::*m_entry)();
    // 0 means not started, 1 initialised and 2 failed.
    int32_t ApplicationData::*m_state;
    // The prepare step is an assignment to this member. While it is null, entries other than
    // common's refuse to run.
    vek::ModuleInitializeFunction ApplicationData::*m_initialize;
    // The method's name as it appears in the function part of the warning line.
    const char* m_name;
    // The warning text. The rows for external libraries say "lib module:" where the others say
    // "module:".
    const char* m_message;
};

const std::vector<Entry>& entries()
{
    // Built on the first call and shared afterwards. A new module needs a row here, otherwise the
    // loops below do not cover it.
    static const std::vector<Entry> table = {
        {&ApplicationData::commonInitialize, &ApplicationData::m_commonState, &ApplicationData::m_commonInitialize,
         "commonInitialize", "Cannot initialize module:common before prepare call"},
        {&ApplicationData::coreInitialize, &ApplicationData::m_coreState, &ApplicationData::m_coreInitialize,
         "coreInitialize", "Cannot initialize module:core before prepare call"},
        {&ApplicationData::geometryInitialize, &ApplicationData::m_geometryState, &ApplicationData::m_geometryInitialize,
         "geometryInitialize", "Cannot initialize module:geometry before prepare call"},
        {&ApplicationData::pictureInitialize, &ApplicationData::m_pictureState, &ApplicationData::m_pictureInitialize,
         "pictureInitialize", "Cannot initialize module:picture before prepare call"},
        {&ApplicationData::sampleInitialize, &ApplicationData::m_sampleState, &ApplicationData::m_sampleInitialize,
         "sampleInitialize", "Cannot initialize module:sample before prepare call"},
        {&ApplicationData::systemInitialize, &ApplicationData::m_systemState, &ApplicationData::m_systemInitialize,
         "systemInitialize", "Cannot initialize module:system before prepare call"},
        {&ApplicationData::projectInitialize, &ApplicationData::m_projectState, &ApplicationData::m_projectInitialize,
         "projectInitialize", "Cannot initialize module:project before prepare call"},
        {&ApplicationData::engineInitialize, &ApplicationData::m_engineState, &ApplicationData::m_engineInitialize,
         "engineInitialize", "Cannot initialize module:engine before prepare call"},
        {&ApplicationData::audioInitialize, &ApplicationData::m_audioState, &ApplicationData::m_audioInitialize,
         "audioInitialize", "Cannot initialize module:audio before prepare call"},
        {&ApplicationData::graphicsInitialize, &ApplicationData::m_graphicsState, &ApplicationData::m_graphicsInitialize,
         "graphicsInitialize", "Cannot initialize module:graphics before prepare call"},
        {&ApplicationData::physicsInitialize, &ApplicationData::m_physicsState, &ApplicationData::m_physicsInitialize,
         "physicsInitialize", "Cannot initialize module:physics before prepare call"},
        {&ApplicationData::libVulkanInitialize, &ApplicationData::m_libVulkanState,
         &ApplicationData::m_libVulkanInitialize, "libVulkanInitialize",
         "Cannot initialize lib module:vulkan before prepare call"},
        {&ApplicationData::libOpenGLInitialize, &ApplicationData::m_libOpenGLState,
         &ApplicationData::m_libOpenGLInitialize, "libOpenGLInitialize",
         "Cannot initialize lib module:OpenGL before prepare call"},
        {&ApplicationData::libShadercInitialize, &ApplicationData::m_libShadercState,
         &ApplicationData::m_libShadercInitialize, "libShadercInitialize",
         "Cannot initialize lib module:Shaderc before prepare call"},
        {&ApplicationData::libOpenALInitialize, &ApplicationData::m_libOpenALState,
         &ApplicationData::m_libOpenALInitialize, "libOpenALInitialize",
         "Cannot initialize lib module:OpenAL before prepare call"},
        {&ApplicationData::libOggVorbisInitialize, &ApplicationData::m_libOggVorbisState,
         &ApplicationData::m_libOggVorbisInitialize, "libOggVorbisInitialize",
         "Cannot initialize lib module:OggVorbis before prepare call"},
        {&ApplicationData::languageInitialize, &ApplicationData::m_languageState,
         &ApplicationData::m_languageInitialize, "languageInitialize",
         "Cannot initialize module:language before prepare call"},
    };
    return table;
}

// Every module state, common first.
std::vector<int32_t> states(ApplicationData* p_data)
{
    std::vector<int32_t> result;
    for (const Entry& entry : entries()) {
        // The order is that of the table; callers add the values up or compare each with 0, so
        // they do not depend on it.
        result.push_back(p_data->*entry.m_state);
    }
    return result;
}

// Two modules: geometry depends on core. Each initialiser prepares and
// requests its dependencies, then pushes its deinitialiser at the front.
void coreDeinitialize()
{
    g_events.push_back("core down");
}

void geometryDeinitialize()
{
    g_events.push_back("geometry down");
}

bool_t coreInitialize(ApplicationData* p_data)
{
    // Recorded on entry, before the dependencies are asked for. The events therefore show the
    // order of calls: geometry comes before core although core finishes first.
    g_events.push_back("core up");
    // A module may ask for common however often it likes: once started, the entry answers from its
    // state.
    if (!p_data->commonInitialize()) {
        return 0;
    }
    // Pushed only after the dependencies have succeeded. Their deinitialisers are in the list by
    // then, so this one goes in front of them and runs earlier.
    p_data->m_deinitializeFunctions.pushFront(coreDeinitialize);
    return 1;
}

bool_t geometryInitialize(ApplicationData* p_data)
{
    g_events.push_back("geometry up");
    if (!p_data->commonInitialize()) {
        return 0;
    }
    // The null check leaves an initialiser prepared by somebody else in place.
    if (p_data->m_coreInitialize == nullptr) {
        p_data->m_coreInitialize = coreInitialize;
    }
    // A failed dependency makes this module fail too, before its deinitialiser is in the list, so
    // nothing is stopped that was not started.
    if (!p_data->coreInitialize()) {
        return 0;
    }
    p_data->m_deinitializeFunctions.pushFront(geometryDeinitialize);
    return 1;
}

size_t countDeinitializers(ApplicationData* p_data)
{
    // Counts common's own deinitialiser as well, once that module has started.
    return p_data->m_deinitializeFunctions.getSize();
}

}  // namespace

// Every entry but common's, which needs no prepare step.
TEST(ModuleInitialization, EntryWithoutPreparedInitializerWarnsAndLeavesTheState)
{
    for (const Entry& entry : entries()) {
        if (entry.m_entry == &ApplicationData::commonInitialize) {
            continue;
        }
        // A new object for each entry gives an empty log, so exactly one line can be expected.
        LoggingApplicationData data;
        EXPECT_EQ((data.get()->*entry.m_entry)(), 0) << entry.m_name;
        // The refusal is not recorded as a failure: the state stays 0, so the module can still be
        // prepared and started later.
        EXPECT_EQ(data.get()->*entry.m_state, 0) << entry.m_name;
        std::vector<std::string> lines = vek_test::splitLines(data.logText());
        ASSERT_EQ(lines.size(), 1u) << entry.m_name;
        std::string expected =
            std::string("WARN  common bool_t vek::ApplicationData::") + entry.m_name + "() - " + entry.m_message;
        // The "] " in front ties the match to the end of the id field, so the level directly
        // follows it.
        EXPECT_NE(lines[0].find("] " + expected), std::string::npos) << lines[0];
        // A failed state is not looked at either: the message comes first.
        data.get()->*entry.m_state = 2;
        EXPECT_EQ((data.get()->*entry.m_entry)(), 0);
        // The second warning equals the first and is folded rather than written, so the repeat
        // counter is where it shows. A count of 1 proves that the warning was issued again despite
        // state 2.
        EXPECT_EQ(data->m_logRepeatCount, 1u) << "the same line again";
    }
}

TEST(ModuleInitialization, PreparedInitializerRunsOnceAndFailureSticks)
{
    for (const Entry& entry : entries()) {
        LoggingApplicationData data;
        g_calls = 0;
        // This goes for common too: its entry keeps an initialiser that is already stored and does
        // not put its own in its place.
        data.get()->*entry.m_initialize = succeed;
        EXPECT_EQ((data.get()->*entry.m_entry)(), 1) << entry.m_name;
        EXPECT_EQ((data.get()->*entry.m_entry)(), 1) << entry.m_name;
        // Two requests and one run: the second answer came from the state.
        EXPECT_EQ(g_calls, 1) << entry.m_name;
        EXPECT_EQ(data.get()->*entry.m_state, 1) << entry.m_name;
        // Only this module's state moved.
        int32_t sum = 0;
        for (int32_t state : states(data.get())) {
            sum += state;
        }
        // The states start at 0, and this module's is 1, as checked above. A sum of 1 therefore
        // leaves nothing for the others.
        EXPECT_EQ(sum, 1) << entry.m_name;

        ApplicationData failing(1, 0);
        g_calls = 0;
        failing.*entry.m_initialize = fail;
        // The first request runs fail and stores state 2, which the checks below rely on.
        EXPECT_EQ((failing.*entry.m_entry)(), 0) << entry.m_name;
        EXPECT_EQ(failing.*entry.m_state, 2) << entry.m_name;
        // Later calls answer from the state without running the initialiser.
        failing.*entry.m_initialize = succeed;
        EXPECT_EQ((failing.*entry.m_entry)(), 0) << entry.m_name;
        // The one call counted is that of fail. Had the working initialiser been tried after the
        // failure, the count would be 2.
        EXPECT_EQ(g_calls, 1) << entry.m_name;
        // The entries log nothing of the initialiser's failure.
        EXPECT_EQ(data.logText().find(entry.m_message), std::string::npos);
    }
}

// A program that uses the common module alone starts it without a prepare
// step: the entry stores the common initialiser itself.
TEST(ModuleInitialization, CommonEntryRunsTheCommonInitializerOnce)
{
    LoggingApplicationData data;
    // Nothing was prepared, yet this succeeds, unlike the other entries.
    EXPECT_EQ(data->commonInitialize(), 1);
    EXPECT_EQ(data->commonInitialize(), 1);
    EXPECT_EQ(data->m_commonState, 1);
    EXPECT_EQ(data->m_commonInitialize, vek::commonInitialize);
    // The second request added no second deinitialiser, which would otherwise run twice at the
    // end.
    EXPECT_EQ(countDeinitializers(data.get()), 1u);
    EXPECT_EQ(data->m_deinitializeFunctions.front(), vek::commonDeinitialize);
    // The common initialiser itself registers these two callbacks.
    EXPECT_EQ(data->m_compressDataCallbacks.getSize(), 2u);
    EXPECT_EQ(data.logText(), "");

    ApplicationData failed(1, 0);
    // The state is set by hand because the real common initialiser succeeds here. The entry must
    // return 0 from it, and the empty deinitialiser list shows that the initialiser did not run.
    failed.m_commonState = 2;
    EXPECT_EQ(failed.commonInitialize(), 0);
    EXPECT_EQ(countDeinitializers(&failed), 0u);
}

TEST(ModuleInitialization, DependenciesInitializeOnceAndStopInReverseOrder)
{
    LoggingApplicationData data;
    g_events.clear();
    // Common starts first, so its deinitialiser ends up at the back of the list and runs last.
    ASSERT_EQ(data->commonInitialize(), 1);
    if (data->m_geometryInitialize == nullptr) {
        data->m_geometryInitialize = geometryInitialize;
    }
    // The call records "geometry up", gets common from its state, prepares core and requests it,
    // which records "core up" and pushes core's deinitialiser. Geometry's own then goes in front.
    ASSERT_EQ(data->geometryInitialize(), 1);
    // Asked for later, core answers from its state.
    if (data->m_coreInitialize == nullptr) {
        // Not reached when geometry has prepared core already. If it were, the check on the stored
        // pointer below would fail.
        data->m_coreInitialize = fail;
    }
    EXPECT_EQ(data->m_coreInitialize, coreInitialize) << "the first prepared initialiser stays";
    EXPECT_EQ(data->coreInitialize(), 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"geometry up", "core up"}));
    // Three entries from front to back: geometry, core, common.
    EXPECT_EQ(countDeinitializers(data.get()), 3u);

    g_events.clear();
    data->deinitialize();
    // Geometry stops while core is still up, which a dependent module relies on. Common's
    // deinitialiser runs as well but records nothing in this list.
    EXPECT_EQ(g_events, (std::vector<std::string>{"geometry down", "core down"}));
}

TEST(ModuleInitialization, DeinitializeResetsTheChainAndEmptiesTheRegistries)
{
    LoggingApplicationData data;
    ASSERT_EQ(data->commonInitialize(), 1);
    for (const Entry& entry : entries()) {
        // Common's state is already 1, so its replaced pointer is never called here; it only has
        // to be cleared later like the rest.
        data.get()->*entry.m_initialize = succeed;
        ASSERT_EQ((data.get()->*entry.m_entry)(), 1);
    }
    // From here on the registries get entries, so that the empty checks after deinitialize mean
    // something. The functions registered are placeholders and are not called.
    vek_associateSerializerToFileExtension(vek::String("raw"), vek::String("raw"));
    vek_addExportToFileCallback(vek_test::makeGUID(1, 2), vek::String("png, bmp"),
                                [](vek::IObject*, const vek::String&, const vek::String&,
                                   const vek::IDataFormatInfo*) -> bool_t { return 1; });
    data->m_unknownVariableAllocators.insert(vek::String("Thing"), []() -> void* { return nullptr; });
    data->m_objectAllocatorsByName.insert(vek::String("Thing"), []() -> vek::IObject* { return nullptr; });
    data->m_core->setEntry(3, succeed);

    // One call has to reset three things: states to 0, initialisers to null, and the callback and
    // allocator lists to empty.
    data->deinitialize();
    for (int32_t state : states(data.get())) {
        EXPECT_EQ(state, 0);
    }
    for (const Entry& entry : entries()) {
        // Clearing the pointer matters as much as clearing the state: a leftover initialiser would
        // let a module start without a new prepare step.
        EXPECT_EQ(data.get()->*entry.m_initialize, nullptr) << entry.m_name;
    }
    EXPECT_TRUE(data->m_deinitializeFunctions.isEmpty());
    EXPECT_TRUE(data->m_compressDataCallbacks.isEmpty());
    EXPECT_TRUE(data->m_decompressDataCallbacks.isEmpty());
    EXPECT_TRUE(data->m_exportToFileCallbacks.isEmpty());
    EXPECT_TRUE(data->m_unknownVariableAllocators.isEmpty());
    EXPECT_TRUE(data->m_objectAllocatorsByName.isEmpty());
    // The serializer association outlives deinitialize, unlike the callbacks and allocators above.
    EXPECT_EQ(data->m_fileExtensionSerializers.getSize(), 1u);
    // The entry in slot 3 of m_core survives as well and is returned with the type it was stored
    // with.
    EXPECT_EQ(data->m_core->getEntry<vek::ModuleInitializeFunction>(3), succeed);

    // The chain starts again from the beginning: core needs its prepare
    // step again, common runs its own initialiser again.
    EXPECT_EQ(data->coreInitialize(), 0);
    EXPECT_EQ(data->commonInitialize(), 1);
    EXPECT_EQ(data->m_commonInitialize, vek::commonInitialize);
    // A single deinitialiser shows that the old list was emptied before common pushed its own
    // again.
    EXPECT_EQ(countDeinitializers(data.get()), 1u);
}

TEST(ModuleInitializationDeathTest, NullDeinitializerIsAnAssertion)
{
    // The block runs in a child process, so the exit does not end the test program. The pattern is
    // matched against the child's standard error, while the assertion text goes to standard
    // output; dup2(2, 1) sends it where the match looks. The exit code must be 1.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoggingApplicationData data;
            data->m_deinitializeFunctions.pushFront(nullptr);
            data->deinitialize();
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(\\*it != NULL\\)");
}

TEST(ModuleInitializationDeathTest, NullCallbackListIsAnAssertion)
{
    // The lists own a value for each key, and null is not a permitted one. The decompress list is
    // keyed by a name alone.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoggingApplicationData data;
            data->m_decompressDataCallbacks.insert(vek::String("lz4"), nullptr);
            data->deinitialize();
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(it->m_second != NULL\\)");
    // The import list is keyed by a GUID and a string together. Its assertion names it1 instead of
    // it, so the text tells which of the two checks stopped the child.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoggingApplicationData data;
            data->m_importFromFileCallbacks.insert(vek::Pair<GUID_t, vek::String>(GUID_t{}, vek::String("x")),
                                                   nullptr);
            data->deinitialize();
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(it1->m_second != NULL\\)");
}

}  // namespace test_module_initialization
