// Recording layers through the graphics context on the tests' recording
// device (one record per command in the buffer's list, as the devices do;
// calls not logged), next to a plain array fill of as many records:
// - one 2D frame: 10,000 filled rectangles and 1,000 text runs of 20
//   characters in 4 words with one font, begin to end (the text laid out);
// - the 10,000 rectangles alone;
// - one 3D layer: 10,000 opaque and 1,000 blended draws, the blended ones
//   sorted and recorded at the end;
// - the same rectangles and 3D draws given straight to the device, to tell
//   the context's share from the device's records;
// - a plain array of 11,000 records, each written in place.
// "per_command" is the time of one iteration divided by its commands;
// "records" counts what the device's buffer holds after the iteration.
#include "vek_bench_graphics_setup.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_graphics/context/vek_graphics_context.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/vek_graphics_initialize.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace vek;

// The benchmark names at the end of the file spell these counts out as text, so a change here has
// to be made there too. kBlendedDraws must stay at or below kOpaqueDraws, because the blended
// draws index a transform array sized by kOpaqueDraws.
const int kRects = 10000;
const int kTexts = 1000;
const int kOpaqueDraws = 10000;
const int kBlendedDraws = 1000;

// 20 characters, 4 words.
const char* const kRunText = "alpha bravo charl de";

// An initialised context on a recording device that reuses its command
// buffers and logs no calls.
class BenchContext {
public:
    // The device is given its logging and buffer modes before the context sees it, so everything
    // the context records runs under those settings. A failed initialisation does not stop the
    // benchmark, it only prints a note.
    BenchContext()
    {
        vek_bench::setUpGraphics();
        m_device = new vek_test::RecordingGraphicsDevice();
        m_device->m_logCalls = false;
        m_device->m_buffer2DMode = vek_test::RecordingGraphicsDevice::BUFFER_REUSE;
        m_device->m_buffer3DMode = vek_test::RecordingGraphicsDevice::BUFFER_REUSE;
        m_context = new GraphicsContext();
        m_context->setDevice(m_device);
        // Shared by every BenchContext, so the note is printed at most once per process.
        // initialize() stands on the left of the && because it has to run for each new context,
        // even after the note was printed.
        static bool s_told = false;
        if (!m_context->initialize(nullptr, GraphicsDeviceSettings()) && !s_told) {
            s_told = true;
            std::fprintf(stderr, "the context did not initialise: its operations only warn\n");
        }
    }
    // The context goes first, while the device it was given still has the reference taken in the
    // constructor. Objects made from this bench are released by the benchmark functions before
    // their local BenchContext is destroyed.
    ~BenchContext()
    {
        m_context->release();
        m_device->release();
    }
    // A copy would hold the same two raw pointers, and both destructors would then release them.
    BenchContext(const BenchContext&) = delete;
    BenchContext& operator=(const BenchContext&) = delete;

    // A material attribute whose material has p_mode; the caller releases it.
    template <class Attribute>
    Attribute* newAttribute(AlphaModeEnum p_mode)
    {
        IMaterial* material = vek_createObject<IMaterial>();
        material->setAlphaMode(p_mode);
        IDeviceMaterial* deviceMaterial = m_device->createDeviceMaterial(material, nullptr);
        // The local reference is dropped once the device material has been made from the material.
        // The device material below is handled the same way, which leaves the attribute as the one
        // object the caller has to release.
        material->release();
        Attribute* attribute = vek_createObject<Attribute>();
        attribute->setDeviceMaterial(deviceMaterial);
        deviceMaterial->release();
        return attribute;
    }

    vek_test::RecordingGraphicsDevice* m_device;
    GraphicsContext* m_context;
};

// Call this after the timing loop, when iterations() holds the final count. p_commands is the
// number of calls made per iteration, while p_records is what was found in the buffer, so the two
// may differ.
void setCommandCounters(benchmark::State& p_state, int p_commands, size_t p_records)
{
    p_state.SetItemsProcessed(p_state.iterations() * p_commands);
    // The rate flag multiplies the value by the iterations and divides by the time; kInvert turns
    // that into time per command. With 11,000 commands and 1.1 ms per iteration the result is 100
    // ns, held in seconds as 1e-7.
    p_state.counters["per_command"] = benchmark::Counter(
        static_cast<double>(p_commands), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    p_state.counters["records"] = static_cast<double>(p_records);
}

// Both 2D benchmarks run through here, so the difference between their times is the cost of the
// text calls. The font, page, text and environment are built before the loop and stay out of the
// timing.
void recordFrame2D(benchmark::State& p_state, int p_texts)
{
    BenchContext bench;
    IDrawingAttribute* fill = bench.newAttribute<IDrawingAttribute>(VEK_ALPHA_MODE_OPAQUE);
    fill->setEnabled(1);
    const FontDescription font(String("Sans"), 0, 0, 0, 0, 12.0f);
    const TextPage page;
    const String text(kRunText);
    const Draw2DEnvironment environment;
    IDraw2DRenderingLayer* layer = nullptr;
    size_t records = 0;
    for (auto _ : p_state) {
        // A kept layer keeps its text commands from the previous recording: a frame drops them first.
        if (layer != nullptr) {
            layer->deleteComposedDrawCommands();
        }
        // The result goes into its own variable so that a null does not overwrite the kept layer,
        // which still has to be released after the loop. The first pass hands in null, later
        // passes hand back the same variable's last layer.
        IDraw2DRenderingLayer* current = bench.m_context->beginDraw2DRenderingLayer(layer, environment);
        if (current == nullptr) {
            p_state.SkipWithError("the 2D layer did not begin (the previous one did not end)");
            // SkipWithError does not leave the loop by itself. After the break the code below
            // still runs, so the layer and the attribute are released on this path too.
            break;
        }
        layer = current;
        for (int index = 0; index < kRects; ++index) {
            // A grid of 100 columns with a pitch of 10: index 1234 lands at x = 340, y = 120. The
            // row is divided as an integer before the cast, so it stays whole, and the 8 by 8
            // squares never overlap.
            const float x = static_cast<float>(index % 100) * 10.0f;
            const float y = static_cast<float>(index / 100) * 10.0f;
            const Rect<float> rect(x, y, 8.0f, 8.0f);
            bench.m_context->cmdDraw2DRect(rect, rect, nullptr, nullptr, fill, nullptr);
        }
        for (int index = 0; index < p_texts; ++index) {
            // Five columns of 200 by 20 cells: index 7 gives x = 400, y = 20.
            const Rect<float> rect(static_cast<float>(index % 5) * 200.0f, static_cast<float>(index / 5) * 20.0f,
                                   200.0f, 20.0f);
            bench.m_context->cmdDraw2DText(text, VEK_TEXT_INDENTATION_LEFT, font, page, rect, 1.0f, nullptr, nullptr,
                                           fill, nullptr, nullptr, nullptr, nullptr, nullptr, String(), nullptr);
        }
        bench.m_context->endDraw2DRenderingLayer();
        benchmark::ClobberMemory();
    }
    // The layer is null if no pass ever began, and records then stays 0. The buffer is read
    // through the layer and not released here, so its size has to be taken before the layer's
    // release.
    if (layer != nullptr) {
        IDeviceCommandBuffer2D* buffer = layer->getCommandBuffer(0);
        records = buffer != nullptr ? buffer->getDrawCommands().getSize() : 0;
        layer->release();
    }
    fill->release();
    setCommandCounters(p_state, kRects + p_texts, records);
}

void frame2D(benchmark::State& p_state)
{
    recordFrame2D(p_state, kTexts);
}

void rects2D(benchmark::State& p_state)
{
    recordFrame2D(p_state, 0);
}

// All draws share one vertex buffer, one index buffer and one bounding box; they differ in
// transform and in the opaque or blended attribute.
void layer3D(benchmark::State& p_state)
{
    BenchContext bench;
    IMaterialGraphicsAttribute* opaque = bench.newAttribute<IMaterialGraphicsAttribute>(VEK_ALPHA_MODE_OPAQUE);
    IMaterialGraphicsAttribute* blended = bench.newAttribute<IMaterialGraphicsAttribute>(VEK_ALPHA_MODE_BLEND);
    IDeviceVertexBuffer* vertices = bench.m_device->createDeviceVertexBuffer(VertexAttributesMap(), 0, nullptr);
    IDeviceIndexBuffer* indices = bench.m_device->createDeviceIndexBuffer(VEK_VARIABLE_UINT32, 0, nullptr);
    // Sized once and never grown, so the addresses passed to the draw calls stay valid until the
    // layer ends, when the blended draws are recorded.
    std::vector<Matrix4x4<float>> transforms(kOpaqueDraws);
    for (int index = 0; index < kOpaqueDraws; ++index) {
        // 7919 shares no factor with 1000, so any 1,000 consecutive indices get 1,000 different z
        // values, out of order: indices 1, 2 and 3 give -919, -838 and -757. The largest product,
        // 9999 * 7919, is about 79 million and fits in an int.
        transforms[index].setTranslation(Vector3<float>(static_cast<float>(index % 31),
                                                        static_cast<float>(index % 17),
                                                        -static_cast<float>((index * 7919) % 1000)));
    }
    const Box<float> bounds(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    const Draw3DEnvironment environment;
    IDraw3DRenderingLayer* layer = nullptr;
    for (auto _ : p_state) {
        IDraw3DRenderingLayer* current = bench.m_context->beginDraw3DRenderingLayer(layer, environment);
        if (current == nullptr) {
            p_state.SkipWithError("the 3D layer did not begin (the previous one did not end)");
            break;
        }
        layer = current;
        for (int index = 0; index < kOpaqueDraws; ++index) {
            bench.m_context->cmdDraw3DVertexBuffer(vertices, indices, 0, 36, &transforms[index], opaque, nullptr,
                                                   nullptr, &bounds);
        }
        for (int index = 0; index < kBlendedDraws; ++index) {
            // Reuses the first 1,000 transforms, so each blended draw sits exactly where an opaque
            // one does.
            bench.m_context->cmdDraw3DVertexBuffer(vertices, indices, 0, 36, &transforms[index], blended, nullptr,
                                                   nullptr, &bounds);
        }
        // Has to stay inside the loop, or the sorting of the blended draws would go unmeasured and
        // the next begin would fail.
        bench.m_context->endDraw3DRenderingLayer();
        benchmark::ClobberMemory();
    }
    size_t records = 0;
    if (layer != nullptr) {
        IDeviceCommandBuffer3D* buffer = layer->getCommandBuffer(0);
        records = buffer != nullptr ? buffer->getDrawCommands().getSize() : 0;
        layer->release();
    }
    indices->release();
    vertices->release();
    blended->release();
    opaque->release();
    setCommandCounters(p_state, kOpaqueDraws + kBlendedDraws, records);
}

// The rectangles straight into a device buffer, begin to end.
void deviceRects2D(benchmark::State& p_state)
{
    BenchContext bench;
    IDrawingAttribute* fill = bench.newAttribute<IDrawingAttribute>(VEK_ALPHA_MODE_OPAQUE);
    fill->setEnabled(1);
    const Draw2DEnvironment environment;
    IDeviceCommandBuffer2D* buffer = nullptr;
    for (auto _ : p_state) {
        // Null on the first pass; afterwards the previous buffer is handed back, which suits the
        // reuse mode set in BenchContext.
        buffer = bench.m_device->beginCommandBuffer2D(buffer, environment);
        for (int index = 0; index < kRects; ++index) {
            // Same positions as in recordFrame2D, to keep the two timings comparable.
            const float x = static_cast<float>(index % 100) * 10.0f;
            const float y = static_cast<float>(index / 100) * 10.0f;
            const Rect<float> rect(x, y, 8.0f, 8.0f);
            bench.m_device->cmdDraw2DRect(buffer, rect, rect, nullptr, nullptr, fill, nullptr);
        }
        bench.m_device->endCommandBuffer2D(buffer);
        benchmark::ClobberMemory();
    }
    const size_t records = buffer != nullptr ? buffer->getDrawCommands().getSize() : 0;
    if (buffer != nullptr) {
        buffer->release();
    }
    fill->release();
    setCommandCounters(p_state, kRects, records);
}

// The 3D layer's draws straight into a device buffer, in submission order.
void deviceDraws3D(benchmark::State& p_state)
{
    BenchContext bench;
    IMaterialGraphicsAttribute* opaque = bench.newAttribute<IMaterialGraphicsAttribute>(VEK_ALPHA_MODE_OPAQUE);
    IDeviceVertexBuffer* vertices = bench.m_device->createDeviceVertexBuffer(VertexAttributesMap(), 0, nullptr);
    IDeviceIndexBuffer* indices = bench.m_device->createDeviceIndexBuffer(VEK_VARIABLE_UINT32, 0, nullptr);
    Matrix4x4<float> transform;
    const Box<float> bounds(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    const Draw3DEnvironment environment;
    IDeviceCommandBuffer3D* buffer = nullptr;
    // The same total as layer3D, so per_command can be compared directly. One transform and one
    // opaque attribute serve all the draws, as nothing is sorted here.
    const int draws = kOpaqueDraws + kBlendedDraws;
    for (auto _ : p_state) {
        buffer = bench.m_device->beginCommandBuffer3D(buffer, environment);
        for (int index = 0; index < draws; ++index) {
            bench.m_device->cmdDraw3DVertexBuffer(buffer, vertices, indices, 0, 36, &transform, opaque, nullptr,
                                                  nullptr, &bounds);
        }
        bench.m_device->endCommandBuffer3D(buffer);
        benchmark::ClobberMemory();
    }
    const size_t records = buffer != nullptr ? buffer->getDrawCommands().getSize() : 0;
    if (buffer != nullptr) {
        buffer->release();
    }
    indices->release();
    vertices->release();
    opaque->release();
    setCommandCounters(p_state, draws, records);
}

// The fields of a device draw record, written in place.
struct PlainRecord {
    // With 8-byte pointers a record takes 72 bytes: 4 + 36 + 8 + 8 + 16, with no padding. An
    // iteration then writes 792,000 bytes.
    uint32_t m_id;
    float m_transform[9];
    void* m_uniformBuffer;
    void* m_attribute;
    float m_rect[4];
};

void plainArrayFill(benchmark::State& p_state)
{
    const int commands = kRects + kTexts;
    // Allocated at full size before timing starts, so the loop measures writes alone, without
    // allocation or growth.
    std::vector<PlainRecord> records(commands);
    // Only its address is used, as a non-null pointer to store in each record.
    int fill = 0;
    for (auto _ : p_state) {
        PlainRecord* data = records.data();
        for (int index = 0; index < commands; ++index) {
            PlainRecord& record = data[index];
            record.m_id = 4;
            for (int element = 0; element < 9; ++element) {
                // Elements 0, 4 and 8 are the diagonal of a 3x3 matrix, so this writes the
                // identity.
                record.m_transform[element] = element % 4 == 0 ? 1.0f : 0.0f;
            }
            record.m_uniformBuffer = nullptr;
            record.m_attribute = &fill;
            // The grid simply runs on for the records that stand for text: index 10999 gives x =
            // 990, y = 1090.
            record.m_rect[0] = static_cast<float>(index % 100) * 10.0f;
            record.m_rect[1] = static_cast<float>(index / 100) * 10.0f;
            record.m_rect[2] = 8.0f;
            record.m_rect[3] = 8.0f;
        }
        // Both calls are needed: the first lets the array's address escape, the second makes the
        // compiler assume that memory is read, so the stores cannot be dropped.
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
    setCommandCounters(p_state, commands, records.size());
}

}  // namespace

// The unit applies to the time columns only; the per_command counter stays in seconds.
BENCHMARK(frame2D)->Name("GraphicsContext/frame2D_rects10000_texts1000")->Unit(benchmark::kMicrosecond);
BENCHMARK(rects2D)->Name("GraphicsContext/frame2D_rects10000")->Unit(benchmark::kMicrosecond);
BENCHMARK(layer3D)->Name("GraphicsContext/layer3D_opaque10000_blended1000")->Unit(benchmark::kMicrosecond);
BENCHMARK(deviceRects2D)->Name("RecordingDevice/rects10000")->Unit(benchmark::kMicrosecond);
BENCHMARK(deviceDraws3D)->Name("RecordingDevice/draws3D11000")->Unit(benchmark::kMicrosecond);
BENCHMARK(plainArrayFill)->Name("PlainArray/fill11000Records")->Unit(benchmark::kMicrosecond);
