// The box geometry cache on the recording device: hits and misses, what the
// key tells apart, recency and capacity, skipped and failed requests, the
// generation on context and device changes, re-entry while clearing, and the
// references of the buffers (counted by their live instances).
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_w_device_path_buffer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace test_gui_box_buffer_cache {

using namespace vek;
using namespace vek_test;

namespace {

// Raised by each BoxCacheBuffer constructor and lowered by its destructor. The fixture's
// destructor expects it back at 0, so the exact counts in a test assume the tests before it
// released their buffers.
int g_boxCacheBuffersAlive = 0;

// A path buffer that counts its live instances and may run a hook when it
// goes.
class BoxCacheBuffer : public WDevicePathBuffer {
public:
    BoxCacheBuffer() { initObjectInterface(); ++g_boxCacheBuffersAlive; }
    ~BoxCacheBuffer() override
    {
        // The count drops before the hook runs, so a hook that reads it no longer sees this
        // buffer. The hook may call back into the cache, which is then in the middle of releasing
        // its reference.
        --g_boxCacheBuffersAlive;
        if (m_onDestroy) {
            m_onDestroy();
        }
    }

    // Runs inside the destructor, so it must not use the buffer. What it captures by reference has
    // to live until the buffer is gone.
    std::function<void()> m_onDestroy;
};

// What the context was given to make a buffer from.
struct BoxCacheShape {
    // The value of getShapeType(), compared with the VEK_SHAPE2D_KIND_ constants.
    uint32_t m_type = 0;
    // Paths: curve commands; regions: those of the region's path.
    uint32_t m_curves = 0;
    // Read from regions; a path leaves it false, so a ring given as a path shows in m_curves
    // instead.
    bool m_hasInner = false;
    float m_cellSize = 0.0f;
};

// Counts the curve commands of a path, 0 for a null one. A flattened rounded box gives 0 because
// its corners have become lines, which is how the tests tell it from an exact outline.
uint32_t boxCacheCurves(const Path2D<float>* p_path)
{
    uint32_t curves = 0;
    if (p_path != nullptr) {
        for (auto it = p_path->getCommands()->begin(); it != p_path->getCommands()->end(); ++it) {
            curves += (*it)->getCommandType() == VEK_PATH2D_COMMAND_CURVE_TO ? 1 : 0;
        }
    }
    return curves;
}

// The recording device with a settable kind, making counting buffers (on
// itself or on m_bufferDevice), or none when m_refuseBuffers.
class BoxCacheDevice : public RecordingGraphicsDevice {
public:
    // Tests change m_kind between requests and call invalidate() with it when the cache may
    // already hold entries, so that buffers made for the former kind are not found again.
    GraphicsDeviceTypeEnum getGraphicsDeviceType() override { return m_kind; }

    // The shape is recorded before the hook and the refusal, so m_shapes counts attempts while
    // m_made lists the buffers really returned. A cache hit adds to neither.
    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect) override
    {
        // The cache is expected to pass an all-zero rectangle for each shape.
        EXPECT_EQ(Rect<float>(0.0f, 0.0f, 0.0f, 0.0f), p_rect);
        BoxCacheShape shape;
        shape.m_type = p_shape->getShapeType();
        // A region is looked for first. A shape that is neither a region nor a path ends up as a
        // null path and is recorded with 0 curves.
        if (const BoxRegion2D* region = dynamic_cast<const BoxRegion2D*>(p_shape)) {
            shape.m_curves = boxCacheCurves(region->getPath());
            shape.m_hasInner = region->hasInnerRegion() != 0;
            shape.m_cellSize = region->getCheckerCellSize();
        } else {
            shape.m_curves = boxCacheCurves(dynamic_cast<const Path2D<float>*>(p_shape));
        }
        m_shapes.push_back(shape);
        // Runs while the cache is waiting for its buffer, so a hook can change the cache's
        // generation in the middle of a request.
        if (m_onCreate) {
            m_onCreate();
        }
        if (m_refuseBuffers) {
            return nullptr;
        }
        BoxCacheBuffer* buffer = new BoxCacheBuffer();
        // With m_bufferDevice set, the buffer names a device other than the one that made it,
        // which the cache has to notice.
        buffer->setGraphicsDevice(m_bufferDevice != nullptr ? m_bufferDevice : static_cast<IGraphicsDevice*>(this));
        // Plain pointers without a reference: an element dangles once its buffer is destroyed, so
        // tests follow one just while an entry or m_buffer still holds that buffer.
        m_made.push_back(buffer);
        return buffer;
    }

    GraphicsDeviceTypeEnum m_kind = VEK_GRAPHICS_DEVICE_NONE;
    bool m_refuseBuffers = false;
    IGraphicsDevice* m_bufferDevice = nullptr;
    std::function<void()> m_onCreate;
    std::vector<BoxCacheShape> m_shapes;
    std::vector<BoxCacheBuffer*> m_made;
};

// For this kind the tests expect region and checker requests to reach the device as paths, with
// curved corners kept as curves.
const GraphicsDeviceTypeEnum kDirectPathKind = static_cast<GraphicsDeviceTypeEnum>(10);

// The elements go in as m0 to m8: the scale in m0 and m4, the translation in m6 and m7, and m8 at
// 1.
Matrix3x3<float> boxCacheMatrix(float p_scale, float p_dx, float p_dy)
{
    return Matrix3x3<float>(p_scale, 0.0f, 0.0f, 0.0f, p_scale, 0.0f, p_dx, p_dy, 1.0f);
}

enum BoxCacheCall { CALL_BOX, CALL_TAB, CALL_TAB_BORDER, CALL_CHECKER };

// One request; m_value is the tab's border width or the cell size.
struct BoxCacheRequest {
    // The defaults describe a plain 40 by 20 box with radii of 4. The methods below return changed
    // copies, so calls can be chained and the shared kBox stays as it is.
    BoxCacheCall m_call = CALL_BOX;
    RectSize<float> m_size = RectSize<float>(40.0f, 20.0f);
    GuiCorners m_radii = GuiCorners{4.0f, 4.0f, 4.0f, 4.0f};
    GuiEdges m_widths = GuiEdges{0.0f, 0.0f, 0.0f, 0.0f};
    // Kept apart from the widths: zero widths with this at 0 ask for the whole box, and with it at
    // 1 for a border that has nothing to draw.
    bool_t m_border = 0;
    bool_t m_region = 0;
    Matrix3x3<float> m_transform;
    float m_value = 0.0f;

    BoxCacheRequest sized(float p_width, float p_height) const
    {
        BoxCacheRequest copy = *this;
        copy.m_size = RectSize<float>(p_width, p_height);
        return copy;
    }
    BoxCacheRequest rounded(const GuiCorners& p_radii) const
    {
        BoxCacheRequest copy = *this;
        copy.m_radii = p_radii;
        return copy;
    }
    BoxCacheRequest bordered(const GuiEdges& p_widths) const
    {
        BoxCacheRequest copy = *this;
        copy.m_widths = p_widths;
        copy.m_border = 1;
        return copy;
    }
    BoxCacheRequest asRegion() const
    {
        BoxCacheRequest copy = *this;
        copy.m_region = 1;
        return copy;
    }
    BoxCacheRequest through(const Matrix3x3<float>& p_transform) const
    {
        BoxCacheRequest copy = *this;
        copy.m_transform = p_transform;
        return copy;
    }
    BoxCacheRequest as(BoxCacheCall p_call, float p_value = 0.0f) const
    {
        BoxCacheRequest copy = *this;
        copy.m_call = p_call;
        // Box and tab requests do not pass m_value on, so the default 0 is enough for them. For a
        // tab border 0 means nothing to draw, and for a checker it is an invalid cell size.
        copy.m_value = p_value;
        return copy;
    }

    // Passes on just the fields the chosen call takes: a checker has no radii, and the widths,
    // border and region flags count for boxes alone. p_buffer is in/out: a success, skipped ones
    // included, replaces and releases what it held, a failure leaves it.
    bool_t run(GuiBoxBufferCache& p_cache, IDevicePathBuffer** p_buffer) const
    {
        switch (m_call) {
        case CALL_BOX:
            return p_cache.getBoxBuffer(m_size, m_radii, m_widths, m_border, m_region, m_transform, p_buffer);
        case CALL_TAB:
            return p_cache.getTabBuffer(m_size, m_radii, m_transform, p_buffer);
        case CALL_TAB_BORDER:
            return p_cache.getTabBorderBuffer(m_size, m_radii, m_transform, p_buffer, m_value);
        case CALL_CHECKER:
            return p_cache.getCheckerBuffer(m_size, m_transform, p_buffer, m_value);
        }
        return 0;
    }
};

const BoxCacheRequest kBox;

class GuiBoxBufferCacheTest : public ::testing::Test {
protected:
    GuiBoxBufferCacheTest() : m_setup(false), m_buffer(nullptr)
    {
        // The function has to be in place before graphicsInitialize() is called, and both come
        // before the first context is created.
        m_setup.get()->m_graphicsInitialize = &graphicsInitialize;
        EXPECT_EQ(1, m_setup.get()->graphicsInitialize());
        // Each device starts with a reference owned by the fixture, given back in the destructor.
        m_device = new BoxCacheDevice();
        m_otherDevice = new BoxCacheDevice();
        m_context = createContext(m_device);
        m_cache.reset(new GuiBoxBufferCache(16));
        m_cache->setGraphicsContext(m_context);
    }
    ~GuiBoxBufferCacheTest() override
    {
        // The order runs from user to used: our own buffer, the cache with its entries, the
        // contexts, then the devices. Both pointers may already be null when a test has released
        // the buffer or destroyed the cache.
        releaseBuffer(m_buffer);
        m_cache.reset();
        for (IGraphicsContext* context : m_contexts) {
            context->release();
        }
        m_device->release();
        m_otherDevice->release();
        // Checked last, when the cache and the fixture have given up their references. A buffer
        // still alive here has one reference too many.
        EXPECT_EQ(0, g_boxCacheBuffersAlive);
    }

    // An initialised context on p_device, owned by the fixture.
    IGraphicsContext* createContext(BoxCacheDevice* p_device)
    {
        IGraphicsContext* context = vek_createObject<IGraphicsContext>();
        EXPECT_NE(nullptr, context);
        // The device is set first, as initialize() is to bring the context up on it. EXPECT is
        // used because ASSERT cannot return from a function with a result.
        context->setDevice(p_device);
        EXPECT_TRUE(context->initialize(nullptr, GraphicsDeviceSettings()));
        m_contexts.push_back(context);
        return context;
    }

    // Takes the pointer by reference and nulls it, so a test can release m_buffer early and the
    // destructor does not release it again.
    static void releaseBuffer(IDevicePathBuffer*& p_buffer)
    {
        if (p_buffer != nullptr) {
            p_buffer->release();
            p_buffer = nullptr;
        }
    }

    // Runs the request into m_buffer; the buffer it held before is released.
    bool_t request(const BoxCacheRequest& p_request) { return p_request.run(*m_cache, &m_buffer); }

    // Runs the request into a fresh in/out buffer and gives it back.
    IDevicePathBuffer* take(const BoxCacheRequest& p_request)
    {
        // The caller owns the returned reference and must release it or store it in m_buffer.
        // m_buffer itself is not touched, so two buffers can be held at once.
        IDevicePathBuffer* buffer = nullptr;
        EXPECT_TRUE(p_request.run(*m_cache, &buffer));
        return buffer;
    }

    // Returns a copy, so a saved result keeps its numbers while further requests run.
    GuiBoxBufferCacheStatistics stats() const { return m_cache->getStatistics(); }

    // Declared first and therefore destroyed last, after the cache and the other members.
    CoreSetup m_setup;
    BoxCacheDevice* m_device;
    BoxCacheDevice* m_otherDevice;
    // Also listed in m_contexts, through which it is released; releasing it here as well would be
    // once too often.
    IGraphicsContext* m_context;
    std::vector<IGraphicsContext*> m_contexts;
    std::unique_ptr<GuiBoxBufferCache> m_cache;
    IDevicePathBuffer* m_buffer;
};

TEST_F(GuiBoxBufferCacheTest, RepeatedRequestsHitTheSameBufferAndReleaseThePreviousOne)
{
    const BoxCacheRequest a = kBox;
    const BoxCacheRequest b = kBox.sized(60.0f, 30.0f);
    ASSERT_TRUE(request(a));
    IDevicePathBuffer* first = m_buffer;
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(static_cast<IGraphicsDevice*>(m_device), first->getMutableGraphicsDevice(0));
    ASSERT_TRUE(request(b));
    // The first is held by its entry only, the second by its entry and us.
    EXPECT_EQ(2, g_boxCacheBuffersAlive);
    // In all the sequence is a, b, a, a, b: two misses that build, then three hits. Storing the
    // first buffer again drops our reference to the second, which its entry keeps alive.
    ASSERT_TRUE(request(a));
    EXPECT_EQ(first, m_buffer);
    // Here m_buffer already holds the buffer that is found. The reference count must come out
    // unchanged, which the count after invalidate() confirms: a leaked reference would leave two
    // buffers alive.
    ASSERT_TRUE(request(a));
    EXPECT_EQ(first, m_buffer);
    ASSERT_TRUE(request(b));
    EXPECT_EQ(m_device->m_made[1], m_buffer);

    const GuiBoxBufferCacheStatistics s = stats();
    EXPECT_EQ(3u, s.hits);
    EXPECT_EQ(2u, s.misses);
    EXPECT_EQ(2u, s.created);
    EXPECT_EQ(2u, s.entries);
    EXPECT_EQ(0u, s.evicted);
    EXPECT_EQ(0u, s.skipped);
    EXPECT_EQ(2u, m_device->m_shapes.size());

    m_cache->resetStatistics();
    EXPECT_EQ(0u, stats().hits);
    // The number of entries is the present size of the cache, not a counter, so a reset leaves it
    // at 2.
    EXPECT_EQ(2u, stats().entries);

    // Entries hold one reference each, the caller another.
    m_cache->invalidate();
    EXPECT_EQ(1, g_boxCacheBuffersAlive);
    releaseBuffer(m_buffer);
    EXPECT_EQ(0, g_boxCacheBuffersAlive);
}

// Translations never matter; a scale matters only to the flattened form.
TEST_F(GuiBoxBufferCacheTest, TransformsSplitOnlyTheFlattenedForm)
{
    struct Case {
        const char* m_name;
        BoxCacheRequest m_request;
        GraphicsDeviceTypeEnum m_kind;
        uint32_t m_shapeType;
        bool m_curves;
        // Whether the request at scale 2 finds the buffer made at scale 1.
        bool m_scaleHits;
    } const cases[] = {
        {"flattened", kBox, VEK_GRAPHICS_DEVICE_NONE, VEK_SHAPE2D_KIND_PATH, false, false},
        {"region", kBox.asRegion(), VEK_GRAPHICS_DEVICE_NONE, VEK_SHAPE2D_KIND_BOX_REGION, true, true},
        {"path (device kind 10)", kBox.asRegion(), kDirectPathKind, VEK_SHAPE2D_KIND_PATH, true, true},
        {"tab, flattened", kBox.as(CALL_TAB), VEK_GRAPHICS_DEVICE_NONE, VEK_SHAPE2D_KIND_PATH, false, false},
        {"checker region", kBox.as(CALL_CHECKER, 5.0f), VEK_GRAPHICS_DEVICE_NONE, VEK_SHAPE2D_KIND_BOX_REGION, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        m_device->m_kind = c.m_kind;
        m_cache->invalidate();
        m_cache->resetStatistics();
        m_device->m_shapes.clear();
        // The first request misses and the second, moved elsewhere, hits. The third has scale 2: a
        // hit there gives 2 hits and 1 buffer, a miss 1 hit and 2 buffers.
        ASSERT_TRUE(request(c.m_request.through(boxCacheMatrix(1.0f, 3.0f, 4.0f))));
        ASSERT_TRUE(request(c.m_request.through(boxCacheMatrix(1.0f, -50.0f, 7.5f))));
        ASSERT_TRUE(request(c.m_request.through(boxCacheMatrix(2.0f, 3.0f, 4.0f))));
        EXPECT_EQ(c.m_scaleHits ? 2u : 1u, stats().hits);
        EXPECT_EQ(c.m_scaleHits ? 1u : 2u, stats().created);
        ASSERT_FALSE(m_device->m_shapes.empty());
        EXPECT_EQ(c.m_shapeType, m_device->m_shapes[0].m_type);
        EXPECT_EQ(c.m_curves, m_device->m_shapes[0].m_curves > 0);
    }
}

// Pairs of requests that must, or must not, meet in one entry.
TEST_F(GuiBoxBufferCacheTest, KeysTellApartWhatShapesTheGeometry)
{
    struct Case {
        const char* m_name;
        BoxCacheRequest m_first;
        BoxCacheRequest m_second;
        // True when both requests must end in one entry. Side borders of 8 and 8 need 16 of a
        // width of 10, so nothing is left inside. Radii of 10 on a width of 12 need 20, are scaled
        // by 12 / 20 and become 6. A radius of -3 becomes 0.
        bool m_shared;
    } const cases[] = {
        // No inner box is left: the border is the whole box.
        {"(8, 0, 8, 0) on width 10", kBox.sized(10.0f, 20.0f), kBox.sized(10.0f, 20.0f).bordered({8, 0, 8, 0}), true},
        {"region border without inner box", kBox.sized(10.0f, 20.0f).asRegion(),
         kBox.sized(10.0f, 20.0f).asRegion().bordered({8, 0, 8, 0}), true},
        {"radii scaled to the same", kBox.sized(12.0f, 100.0f).rounded({10, 10, 10, 10}),
         kBox.sized(12.0f, 100.0f).rounded({6, 6, 6, 6}), true},
        {"negative radius clamped", kBox.sized(40.0f, 20.0f).rounded({-3, 4, 4, 4}), kBox.rounded({0, 4, 4, 4}), true},
        {"border with an inner box", kBox, kBox.bordered({2, 2, 2, 2}), false},
        {"other border widths", kBox.bordered({2, 2, 2, 2}), kBox.bordered({2, 3, 2, 2}), false},
        {"region and flattened", kBox, kBox.asRegion(), false},
        {"box and tab", kBox, kBox.as(CALL_TAB), false},
        {"tab and tab border", kBox.as(CALL_TAB), kBox.as(CALL_TAB_BORDER, 2.0f), false},
        {"other corner", kBox, kBox.rounded({4, 4, 4, 3}), false},
        {"checker cells", kBox.as(CALL_CHECKER, 5.0f), kBox.as(CALL_CHECKER, 4.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        m_cache->invalidate();
        m_cache->resetStatistics();
        ASSERT_TRUE(request(c.m_first));
        IDevicePathBuffer* first = m_buffer;
        // The second request releases what m_buffer held. Our own reference keeps the first buffer
        // alive, so its address cannot be used again and comparing the pointers below means
        // something.
        first->addRef();
        ASSERT_TRUE(request(c.m_second));
        EXPECT_EQ(c.m_shared ? 1u : 2u, stats().entries);
        EXPECT_EQ(c.m_shared, first == m_buffer);
        first->release();
    }
}

// -0 and +0 differ in one bit, which the bucket index sees only from 256
// buckets on: the key must fold them.
TEST_F(GuiBoxBufferCacheTest, SignedZerosMeetInOneEntryWhateverTheBucketCount)
{
    struct Case {
        const char* m_name;
        BoxCacheRequest m_negative;
        BoxCacheRequest m_positive;
    } const cases[] = {
        {"one radius", kBox.rounded({-0.0f, 4, 4, 4}), kBox.rounded({0, 4, 4, 4})},
        {"four radii", kBox.rounded({-0.0f, -0.0f, -0.0f, -0.0f}).asRegion(), kBox.rounded({0, 0, 0, 0}).asRegion()},
        {"a transform element", kBox.through(Matrix3x3<float>(1, -0.0f, 0, 0, 1, 0, 0, 0, 1)), kBox},
    };
    // Above the 401 entries of the largest round, so nothing is evicted and the entry count can be
    // exact.
    m_cache->setCapacity(1000);
    // More entries are meant to bring more buckets, so the same pairs are tried in tables of
    // different sizes.
    for (int fillers : {0, 100, 400}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.m_name << ", " << fillers << " other entries");
            m_cache->invalidate();
            for (int i = 0; i < fillers; ++i) {
                // Widths from 100 upwards stay clear of the 40 used by the cases, so a filler
                // cannot be what a case hits.
                ASSERT_TRUE(request(kBox.sized(100.0f + static_cast<float>(i), 20.0f)));
            }
            // The fillers' misses are dropped here, leaving the pair: the negative form misses,
            // the positive one hits, and together they add one entry.
            m_cache->resetStatistics();
            ASSERT_TRUE(request(c.m_negative));
            ASSERT_TRUE(request(c.m_positive));
            EXPECT_EQ(1u, stats().hits);
            EXPECT_EQ(static_cast<uint64_t>(fillers) + 1u, stats().entries);
        }
    }
}

TEST_F(GuiBoxBufferCacheTest, BorderRequestsGiveTheBandOrTheWholeBox)
{
    // This kind is given paths, where a ring shows by its curve count. The regions requested
    // afterwards carry an inner box instead, so the two forms are checked by different fields.
    m_device->m_kind = kDirectPathKind;
    ASSERT_TRUE(request(kBox.bordered({2, 2, 2, 2})));
    // 8 + 8 is more than the width of 10: the border closes over the inside and the outline is
    // that of the plain box.
    ASSERT_TRUE(request(kBox.sized(10.0f, 20.0f).bordered({8, 0, 8, 0})));
    m_device->m_kind = VEK_GRAPHICS_DEVICE_NONE;
    m_cache->invalidate();
    ASSERT_TRUE(request(kBox.asRegion().bordered({2, 2, 2, 2})));
    ASSERT_TRUE(request(kBox.asRegion().sized(10.0f, 20.0f).bordered({8, 0, 8, 0})));
    ASSERT_EQ(4u, m_device->m_shapes.size());
    // A ring has eight corner curves, the whole box four.
    EXPECT_EQ(8u, m_device->m_shapes[0].m_curves);
    EXPECT_EQ(4u, m_device->m_shapes[1].m_curves);
    EXPECT_TRUE(m_device->m_shapes[2].m_hasInner);
    EXPECT_FALSE(m_device->m_shapes[3].m_hasInner);
}

TEST_F(GuiBoxBufferCacheTest, LeastRecentEntriesGoBeyondTheCapacity)
{
    const BoxCacheRequest a = kBox;
    const BoxCacheRequest b = kBox.sized(50.0f, 20.0f);
    const BoxCacheRequest c = kBox.sized(60.0f, 20.0f);
    m_cache->setCapacity(2);
    // With room for two, a and b fill the cache, the second a makes b the oldest, and c pushes b
    // out. Evicting by age of creation would have removed a instead.
    for (const BoxCacheRequest* r : {&a, &b, &a, &c}) {
        ASSERT_TRUE(request(*r));
    }
    EXPECT_EQ(1u, stats().evicted);
    EXPECT_EQ(2u, stats().entries);
    // A and C hit, B was the one evicted.
    m_cache->resetStatistics();
    ASSERT_TRUE(request(a));
    ASSERT_TRUE(request(c));
    EXPECT_EQ(2u, stats().hits);
    // After the hits on a and then c, a is the oldest, so bringing b back evicts a and the count
    // is 1 again.
    ASSERT_TRUE(request(b));
    EXPECT_EQ(1u, stats().misses);
    EXPECT_EQ(1u, stats().evicted);

    // Capacity 0 empties the cache; requests still make buffers.
    m_cache->setCapacity(0);
    EXPECT_EQ(0u, stats().entries);
    // The one left is b's buffer, held by m_buffer; its entry went as soon as the capacity was
    // set.
    EXPECT_EQ(1, g_boxCacheBuffersAlive);
    m_cache->resetStatistics();
    ASSERT_TRUE(request(a));
    // The same request again, with the first result still held in m_buffer. Both are alive, so
    // different pointers prove that two buffers were built and neither was kept in an entry.
    IDevicePathBuffer* first = take(a);
    EXPECT_NE(first, m_buffer);
    EXPECT_EQ(2u, stats().created);
    EXPECT_EQ(0u, stats().entries);
    EXPECT_EQ(0u, stats().hits);
    EXPECT_EQ(2, g_boxCacheBuffersAlive);
    first->release();
    EXPECT_EQ(1, g_boxCacheBuffersAlive);
}

// True with a null buffer (the previous one released) and counted as skipped,
// even without a context.
TEST_F(GuiBoxBufferCacheTest, RequestsWithNothingToDrawAreSkipped)
{
    const BoxCacheRequest cases[] = {
        kBox.sized(0.0f, 20.0f),
        kBox.sized(40.0f, -3.0f),
        kBox.bordered({0, 0, 0, 0}),
        kBox.bordered({-1, -0.0f, 0, -5}),
        kBox.as(CALL_TAB_BORDER, 0.0f),
        kBox.sized(2560.0f, 2560.0f).as(CALL_CHECKER, 9.9f),
        kBox.sized(0.0f, 2560.0f).as(CALL_CHECKER, 1.0f),
    };
    // The round without a context shows that a request is recognised as empty before a context is
    // needed; otherwise it would fail. In the checker case, 2560 / 9.9 is about 258.6 cells a
    // side, more than 66000 in all and above the limit of 65536.
    for (bool withContext : {true, false}) {
        m_cache->setGraphicsContext(withContext ? m_context : nullptr);
        m_cache->resetStatistics();
        uint64_t skipped = 0;
        for (const BoxCacheRequest& c : cases) {
            SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << (withContext ? "" : ", no context"));
            // A held buffer proves that a skip releases it. Without a context none can be made, so
            // that round starts from null.
            IDevicePathBuffer* held = withContext ? take(kBox) : nullptr;
            // Overwriting loses no reference, because the skip before it left m_buffer null.
            m_buffer = held;
            ASSERT_TRUE(request(c));
            EXPECT_EQ(nullptr, m_buffer);
            EXPECT_EQ(++skipped, stats().skipped);
        }
        // With the context, the entry for kBox remains. Setting a null context then drops that
        // entry, so none is left.
        EXPECT_EQ(withContext ? 1 : 0, g_boxCacheBuffersAlive);
    }
    // kBox is built for the first case and found again for the others; the skipped requests do not
    // reach the device.
    EXPECT_TRUE(m_device->m_shapes.size() <= 1u);
}

TEST_F(GuiBoxBufferCacheTest, CheckersUpTo65536CellsAreBuiltAsRegions)
{
    // 2560 / 10 gives 256 cells a side, and 256 * 256 is 65536: exactly at the limit and still
    // built.
    ASSERT_TRUE(request(kBox.sized(2560.0f, 2560.0f).as(CALL_CHECKER, 10.0f)));
    ASSERT_NE(nullptr, m_buffer);
    ASSERT_EQ(1u, m_device->m_shapes.size());
    EXPECT_EQ(static_cast<uint32_t>(VEK_SHAPE2D_KIND_BOX_REGION), m_device->m_shapes[0].m_type);
    EXPECT_EQ(10.0f, m_device->m_shapes[0].m_cellSize);
    EXPECT_FALSE(m_device->m_shapes[0].m_hasInner);
    EXPECT_EQ(0u, stats().skipped);
    // Kind 10 takes the checker's path itself.
    m_device->m_kind = kDirectPathKind;
    // Drops the entries made for the former kind before the path form is asked for.
    m_cache->invalidate();
    ASSERT_TRUE(request(kBox.as(CALL_CHECKER, 10.0f)));
    EXPECT_EQ(static_cast<uint32_t>(VEK_SHAPE2D_KIND_PATH), m_device->m_shapes[1].m_type);
}

// False, the in/out buffer left as it was, nothing kept.
TEST_F(GuiBoxBufferCacheTest, RequestsFailWithoutTouchingTheBuffer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The last element, m8, is 0.5 instead of 1; the next matrix has 0.1 in m2.
    const Matrix3x3<float> halfM8(1, 0, 0, 0, 1, 0, 0, 0, 0.5f);
    const Matrix3x3<float> projective(1, 0, 0.1f, 0, 1, 0, 0, 0, 1);
    // A region's key ignores the translation, yet an infinite one must still fail the request.
    const Matrix3x3<float> infinite(1, 0, 0, 0, 1, 0, inf, 0, 1);
    // In the tab case each number is finite, but the sum of two of them, 6.8e38, is above the
    // largest float of about 3.4e38. The checks thus have to cover computed values and not just
    // the arguments.
    struct Case {
        const char* m_name;
        BoxCacheRequest m_request;
    } const cases[] = {
        {"box, m8 0.5", kBox.through(halfM8)},
        {"region, m8 0.5", kBox.asRegion().through(halfM8)},
        {"border, m8 0.5", kBox.bordered({1, 1, 1, 1}).through(halfM8)},
        {"tab, m8 0.5", kBox.as(CALL_TAB).through(halfM8)},
        {"tab border, m8 0.5", kBox.as(CALL_TAB_BORDER, 1.0f).through(halfM8)},
        {"checker, m8 0.5", kBox.as(CALL_CHECKER, 4.0f).through(halfM8)},
        {"m2 not 0", kBox.through(projective)},
        {"infinite translation", kBox.asRegion().through(infinite)},
        {"NaN width", kBox.sized(nan, 20.0f)},
        {"infinite radius", kBox.rounded({inf, 0, 0, 0})},
        {"NaN border", kBox.bordered({nan, 1, 1, 1})},
        {"tab beyond the float range", kBox.sized(3.4e38f, 3.4e38f).rounded({0, 0, 3.4e38f, 0}).as(CALL_TAB)},
        {"checker cell 0", kBox.as(CALL_CHECKER, 0.0f)},
        {"checker cell NaN", kBox.as(CALL_CHECKER, nan)},
        {"checker NaN height", kBox.sized(10.0f, nan).as(CALL_CHECKER, 1.0f)},
    };
    // Gives the cache one entry and m_buffer a reference, so that a failing request has something
    // it could wrongly release, replace or drop.
    m_buffer = take(kBox.sized(1.0f, 1.0f));
    IDevicePathBuffer* held = m_buffer;
    m_device->m_shapes.clear();
    m_cache->resetStatistics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_FALSE(request(c.m_request));
        EXPECT_EQ(held, m_buffer);
    }
    // The requests are turned down before a shape gets to the device, and they count as neither
    // hit, miss nor skip.
    EXPECT_EQ(0u, m_device->m_shapes.size());
    EXPECT_EQ(1u, stats().entries);
    EXPECT_EQ(0u, stats().misses + stats().hits + stats().skipped);
}

TEST_F(GuiBoxBufferCacheTest, BuffersTheContextCannotMakeAreRefused)
{
    m_buffer = take(kBox.sized(1.0f, 1.0f));
    IDevicePathBuffer* held = m_buffer;
    m_cache->resetStatistics();

    // The device returns null after recording the shape. The cache must pass this on as a failure
    // and keep no entry for it.
    m_device->m_refuseBuffers = true;
    EXPECT_FALSE(request(kBox));
    m_device->m_refuseBuffers = false;

    // Made, but reporting another device: released at once.
    m_device->m_bufferDevice = m_otherDevice;
    EXPECT_FALSE(request(kBox));
    m_device->m_bufferDevice = nullptr;
    // The one alive is the held 1 by 1 buffer; the one with the wrong device is already destroyed.
    EXPECT_EQ(1, g_boxCacheBuffersAlive);

    // The generation changes while the buffer is made.
    m_device->m_onCreate = [this]() { m_cache->invalidate(); };
    EXPECT_FALSE(request(kBox));
    m_device->m_onCreate = nullptr;
    EXPECT_EQ(held, m_buffer);
    EXPECT_EQ(1, g_boxCacheBuffersAlive);
    // A buffer that was made and then refused does not count as created.
    EXPECT_EQ(0u, stats().created);
    EXPECT_EQ(0u, stats().entries);

    // Without a context or device.
    IGraphicsContext* bare = vek_createObject<IGraphicsContext>();
    m_contexts.push_back(bare);
    // The cast gives both elements one type, without which the list's type could not be deduced
    // from nullptr and a pointer.
    for (IGraphicsContext* context : {static_cast<IGraphicsContext*>(nullptr), bare}) {
        m_cache->setGraphicsContext(context);
        EXPECT_FALSE(request(kBox));
        EXPECT_EQ(held, m_buffer);
    }
    m_cache->setGraphicsContext(m_context);
    // The failures leave nothing behind that blocks a later request.
    EXPECT_TRUE(request(kBox));
}

TEST_F(GuiBoxBufferCacheTest, ContextOrDeviceChangesDropEveryEntry)
{
    // Shares the device with m_context, so the first case changes the context and nothing else.
    IGraphicsContext* second = createContext(m_device);
    // The cases run in this order and build on each other: the first installs the second context,
    // which the next ones set again and finally move to another device.
    struct Case {
        const char* m_name;
        std::function<void()> m_change;
    } const cases[] = {
        {"another context", [&]() { m_cache->setGraphicsContext(second); }},
        {"the same context again", [&]() { m_cache->setGraphicsContext(second); }},
        {"invalidate", [&]() { m_cache->invalidate(); }},
        {"the context's device replaced",
         [&]() {
             second->deinitialize();
             second->setDevice(m_otherDevice);
             EXPECT_TRUE(second->initialize(nullptr, GraphicsDeviceSettings()));
             EXPECT_EQ(static_cast<IGraphicsDevice*>(m_otherDevice), m_cache->getGraphicsContext()->getDevice(0));
             // The cache does not learn of the new device by itself; its entries stay until
             // synchronizeDevice() compares.
             EXPECT_EQ(2u, stats().entries);
             m_cache->synchronizeDevice();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        ASSERT_TRUE(request(kBox));
        ASSERT_TRUE(request(kBox.asRegion()));
        // Returns the current generation. Asking twice with no change between must give the same
        // number, or entries would be dropped for no reason.
        const uint64_t generation = m_cache->synchronizeDevice();
        EXPECT_EQ(generation, m_cache->synchronizeDevice());
        c.m_change();
        // Greater and not merely different, so a number remembered from before cannot match again.
        EXPECT_GT(m_cache->synchronizeDevice(), generation);
        EXPECT_EQ(0u, stats().entries);
        // Only the buffer we hold is left.
        EXPECT_EQ(1, g_boxCacheBuffersAlive);
        m_cache->resetStatistics();
        ASSERT_TRUE(request(kBox));
        EXPECT_EQ(1u, stats().misses);
    }
    EXPECT_EQ(second, m_cache->getGraphicsContext());
    // The last rebuild came after the change of device and has to be made by the new one.
    EXPECT_EQ(static_cast<IGraphicsDevice*>(m_otherDevice), m_buffer->getMutableGraphicsDevice(0));
}

TEST_F(GuiBoxBufferCacheTest, ABufferReleasedWhileClearingFindsTheCacheEmptyAndBusy)
{
    ASSERT_TRUE(request(kBox));
    ASSERT_TRUE(request(kBox.sized(50.0f, 20.0f)));
    // Leaves the entries with the last references, so that invalidate() destroys both buffers and
    // runs their hooks.
    releaseBuffer(m_buffer);
    std::vector<int> answers;
    // A start value that cannot come from the cache here; reading 0 afterwards shows that a hook
    // really ran.
    uint64_t entriesSeen = 99;
    for (BoxCacheBuffer* made : m_device->m_made) {
        // Each hook makes a request, reads the statistics and invalidates again, all from inside
        // the outer invalidate(). The request must fail and the nested call must not release an
        // entry twice.
        made->m_onDestroy = [&]() {
            IDevicePathBuffer* buffer = nullptr;
            answers.push_back(kBox.run(*m_cache, &buffer));
            EXPECT_EQ(nullptr, buffer);
            entriesSeen = m_cache->getStatistics().entries;
            m_cache->invalidate();
        };
    }
    m_cache->invalidate();
    // One refusal for each of the two buffers. The hooks' captured locals are no longer needed, as
    // both buffers are gone.
    EXPECT_EQ((std::vector<int>{0, 0}), answers);
    EXPECT_EQ(0u, entriesSeen);
    EXPECT_EQ(0, g_boxCacheBuffersAlive);
    // Not busy any more.
    EXPECT_TRUE(request(kBox));
}

// An evicted buffer whose release invalidates the cache: the request that
// evicted it spanned a generation change.
TEST_F(GuiBoxBufferCacheTest, AGenerationChangeWhileEvictingFailsTheRequest)
{
    m_cache->setCapacity(1);
    ASSERT_TRUE(request(kBox));
    // Otherwise m_buffer would keep the first buffer alive through the eviction, and the hook
    // would not run at that point.
    releaseBuffer(m_buffer);
    ASSERT_EQ(1u, m_device->m_made.size());
    m_device->m_made[0]->m_onDestroy = [this]() { m_cache->invalidate(); };
    // The new buffer is made, the old one is evicted to make room, and its destructor invalidates
    // the cache. The request then belongs to a past generation, so the new buffer is released and
    // not handed out.
    EXPECT_FALSE(request(kBox.sized(50.0f, 20.0f)));
    EXPECT_EQ(nullptr, m_buffer);
    EXPECT_EQ(0u, stats().entries);
    // The eviction stays counted even though the request that caused it failed.
    EXPECT_EQ(1u, stats().evicted);
    EXPECT_EQ(0, g_boxCacheBuffersAlive);
}

TEST_F(GuiBoxBufferCacheTest, BuffersHandedOutOutliveTheCache)
{
    IDevicePathBuffer* kept = take(kBox);
    ASSERT_TRUE(request(kBox));
    // The same buffer now has three references: its entry's, ours in kept and the one in m_buffer.
    EXPECT_EQ(kept, m_buffer);
    ASSERT_TRUE(request(kBox.sized(10.0f, 10.0f)));
    releaseBuffer(m_buffer);
    // The 10 by 10 buffer is held by its entry alone, the kept one by its entry and us.
    EXPECT_EQ(2, g_boxCacheBuffersAlive);
    // Destroying the cache gives back the entries' references, which ends the 10 by 10 buffer and
    // leaves the kept one to its remaining owner.
    m_cache.reset();
    EXPECT_EQ(1, g_boxCacheBuffersAlive);
    kept->release();
    EXPECT_EQ(0, g_boxCacheBuffersAlive);
}

}  // namespace

}  // namespace test_gui_box_buffer_cache
