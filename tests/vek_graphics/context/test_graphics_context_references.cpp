// What the graphics context holds and gives up: the bound device, the
// selected drawable, the data of the barrier queries and the font faces of
// its cache swept at the end of each frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_graphics_context_fixture.h"

namespace vek_test {
namespace {

using vek::ColorRGBA;
using ReferencesContextTest = GraphicsContextFixture;

// Resets the context as the object model does.
void resetReferencesContext(vek::GraphicsContext& p_context)
{
    // The order matters: the first call gives up what the context holds, the second makes the same
    // object usable again, as the setDevice after the reset below shows.
    p_context.getGraphicsContextReserved()->release_This();
    p_context.getGraphicsContextReserved()->init_This();
}

// --- device and drawable ---

TEST_F(ReferencesContextTest, DeviceIsHeldOnceAndGivenUpWhenReplacedResetOrDestroyed)
{
    RecordingGraphicsDevice& first = device();
    // Counts are compared with this starting value, so the test does not depend on who else holds
    // the fixture's device.
    const uint32_t free = first.getReferenceCount();
    context().setDevice(&first);
    EXPECT_EQ(free + 1, first.getReferenceCount());
    // The bound device again: still one reference.
    context().setDevice(&first);
    EXPECT_EQ(free + 1, first.getReferenceCount());
    // getDevice(1) adds a reference for the caller, hence free + 2. The release through first
    // gives it back, as both are the same object.
    EXPECT_EQ(free + 2, context().getDevice(1)->getReferenceCount());
    first.release();
    EXPECT_EQ(free + 1, first.getReferenceCount());

    Owned<RecordingGraphicsDevice> second(new RecordingGraphicsDevice());
    context().setDevice(second.get());
    EXPECT_EQ(free, first.getReferenceCount());
    // The count leaves out the first owner: with Owned alone it reads 0, and the context's
    // reference makes it 1.
    EXPECT_EQ(1u, second->getReferenceCount());
    resetReferencesContext(context());
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(nullptr, context().getDevice(0));

    context().setDevice(second.get());
    // Destroying the context must drop the device just as the reset did. context() must not be
    // used after this.
    m_context.reset(nullptr);
    EXPECT_EQ(0u, second->getReferenceCount());
}

TEST_F(ReferencesContextTest, SelectedDrawableIsHeldOnce)
{
    context().setDevice(&device());
    const int alive = recordingDrawablesAlive();
    vek::IDeviceDrawable* drawable = context().createOffscreenDrawable(8, 8, vek::VEK_PIXEL_FORMAT_RGBA_32);
    ASSERT_NE(nullptr, drawable);
    // A new drawable reads 0 although the caller owns it; a release at 0 destroys it.
    EXPECT_EQ(0u, drawable->getReferenceCount());
    EXPECT_TRUE(context().setDrawableForRendering(drawable));
    EXPECT_TRUE(context().setDrawableForRendering(drawable));
    EXPECT_EQ(1u, drawable->getReferenceCount());
    // When the device refuses the change, the context must keep the old selection and its
    // reference, so the count stays at 1.
    device().m_setDrawableResult = 0;
    EXPECT_FALSE(context().setDrawableForRendering(nullptr));
    EXPECT_EQ(1u, drawable->getReferenceCount());
    device().m_setDrawableResult = 1;
    EXPECT_TRUE(context().setDrawableForRendering(nullptr));
    EXPECT_EQ(0u, drawable->getReferenceCount());

    // Given to the context only: gone with the reset.
    EXPECT_TRUE(context().setDrawableForRendering(drawable));
    // This gives up the creator's reference. The count falls to 0, but the drawable lives on
    // through the context until the reset.
    drawable->release();
    EXPECT_EQ(alive + 1, recordingDrawablesAlive());
    resetReferencesContext(context());
    EXPECT_EQ(alive, recordingDrawablesAlive());
}

// --- barrier queries ---

std::vector<std::string>& barrierEvents()
{
    // The callbacks are plain functions, so they and the destructors of their data share this one
    // list. It outlives each test and has to be cleared by the fixture.
    static std::vector<std::string> s_events;
    return s_events;
}

// A callback receives nothing but its data and reaches the context and the device through these
// borrowed pointers, which BarrierContextTest sets and clears.
vek::GraphicsContext* g_barrierContext = nullptr;
RecordingGraphicsDevice* g_barrierDevice = nullptr;

// Logs its deletion.
class ReferencesBarrierData : public vek::RefCountedData {
public:
    explicit ReferencesBarrierData(const std::string& p_name) : m_name(p_name) {}
    ~ReferencesBarrierData() override { barrierEvents().push_back("deleted " + m_name); }

    std::string m_name;
};

std::string barrierDataName(vek::RefCountedData* p_data)
{
    // The cast of a null pointer gives null, so a query without data is logged as "null".
    ReferencesBarrierData* data = dynamic_cast<ReferencesBarrierData*>(p_data);
    return data != nullptr ? data->m_name : std::string("null");
}

void recordBarrierQuery(vek::RefCountedData* p_data)
{
    // The device has ended the frame and the context is outside it.
    const bool after = g_barrierDevice->count("endFrameRendering") > 0 &&
                       !vek::GraphicsContextStateView::isFrameRendering(*g_barrierContext);
    barrierEvents().push_back("called " + barrierDataName(p_data) + (after ? "" : " too early"));
}

// Queues another query: it must wait for the next frame.
void queueBarrierQuery(vek::RefCountedData* p_data)
{
    // The call is logged before the new query is queued. The new data is handed over to the
    // context, which must release it.
    recordBarrierQuery(p_data);
    g_barrierContext->addRenderingBarrierQuery(recordBarrierQuery, new ReferencesBarrierData("queued later"));
}

class BarrierContextTest : public GraphicsContextFixture {
protected:
    BarrierContextTest()
    {
        barrierEvents().clear();
        g_barrierContext = &context();
        g_barrierDevice = &device();
    }
    ~BarrierContextTest() override
    {
        // This runs before the base fixture is destroyed, so the pointers never outlast the
        // context it owns.
        g_barrierContext = nullptr;
        g_barrierDevice = nullptr;
    }

    void runFrame()
    {
        ASSERT_TRUE(context().beginFrameRendering(ColorRGBA<float>(), 1.0f));
        context().endFrameRendering(1);
    }
};

TEST_F(BarrierContextTest, QueriesRunOnceAfterTheFrameInTheirOrderAndReleaseTheirData)
{
    initializeContext();
    ReferencesBarrierData* kept = new ReferencesBarrierData("kept");
    // The extra reference keeps the object readable after the query has given up its own; a count
    // of 0 afterwards means that only the test still holds it.
    kept->addRef();
    EXPECT_TRUE(context().addRenderingBarrierQuery(recordBarrierQuery, new ReferencesBarrierData("a")));
    EXPECT_TRUE(context().addRenderingBarrierQuery(nullptr, new ReferencesBarrierData("no callback")));
    EXPECT_TRUE(context().addRenderingBarrierQuery(recordBarrierQuery, nullptr));
    EXPECT_TRUE(context().addRenderingBarrierQuery(recordBarrierQuery, kept));
    EXPECT_TRUE(context().addRenderingBarrierQuery(nullptr, nullptr));
    EXPECT_TRUE(barrierEvents().empty());

    runFrame();
    // Each data object is released right after its own call, before the next query runs. Without a
    // callback the data is only deleted, a callback without data is still called, and the query
    // with neither leaves no trace.
    const std::vector<std::string> expected = {"called a", "deleted a", "deleted no callback", "called null",
                                               "called kept"};
    EXPECT_EQ(expected, barrierEvents());
    EXPECT_EQ(0u, kept->getReferenceCount());
    EXPECT_EQ(0u, vek::GraphicsContextStateView::queryCount(context()));

    // A second frame adds no event, so the queue was emptied by the first.
    runFrame();
    EXPECT_EQ(expected, barrierEvents());
    kept->release();
}

TEST_F(BarrierContextTest, QueryAddedByACallbackRunsAtTheEndOfTheNextFrame)
{
    initializeContext();
    context().addRenderingBarrierQuery(queueBarrierQuery, new ReferencesBarrierData("first"));
    runFrame();
    EXPECT_EQ((std::vector<std::string>{"called first", "deleted first"}), barrierEvents());
    // The query added during the callbacks is still waiting, so the frame's end did not run it in
    // the same pass.
    EXPECT_EQ(1u, vek::GraphicsContextStateView::queryCount(context()));
    runFrame();
    EXPECT_EQ((std::vector<std::string>{"called first", "deleted first", "called queued later", "deleted queued later"}),
              barrierEvents());
}

TEST_F(BarrierContextTest, QueriesWaitWhileNoFrameEnds)
{
    // Accepted before initialisation too.
    EXPECT_TRUE(context().addRenderingBarrierQuery(recordBarrierQuery, new ReferencesBarrierData("waiting")));
    initializeContext();
    // Neither end closes a frame: none was begun before this one, and the device refuses the begin
    // before the second. The query must stay queued through both.
    context().endFrameRendering(1);
    device().m_beginFrameResult = 0;
    context().beginFrameRendering(ColorRGBA<float>(), 1.0f);
    context().endFrameRendering(1);
    EXPECT_TRUE(barrierEvents().empty());
    EXPECT_EQ(1u, vek::GraphicsContextStateView::queryCount(context()));
}

TEST_F(BarrierContextTest, QueriesQueuedAtResetOrDestructionReleaseTheirDataUncalled)
{
    initializeContext();
    context().addRenderingBarrierQuery(recordBarrierQuery, new ReferencesBarrierData("at reset"));
    context().addRenderingBarrierQuery(nullptr, new ReferencesBarrierData("at reset, no callback"));
    // The data is released in the order of queuing, and no callback is called.
    resetReferencesContext(context());
    EXPECT_EQ((std::vector<std::string>{"deleted at reset", "deleted at reset, no callback"}), barrierEvents());
    EXPECT_EQ(0u, vek::GraphicsContextStateView::queryCount(context()));

    barrierEvents().clear();
    context().addRenderingBarrierQuery(recordBarrierQuery, new ReferencesBarrierData("at destruction"));
    // The pointer is cleared first because the context is about to be destroyed; the queued
    // callback, which would use it, must not be called.
    g_barrierContext = nullptr;
    m_context.reset(nullptr);
    EXPECT_EQ((std::vector<std::string>{"deleted at destruction"}), barrierEvents());
}

}  // namespace
}  // namespace vek_test
