// The game's interface drawn every frame: the heads-up display and the pause
// menu over it, recorded into a 2D layer through the graphics context on the
// Vulkan device (lavapipe unless VK_ICD_FILENAMES says otherwise), in a
// 1280 x 720 window of the system module, without a frame or a present. The
// interface has the lettering atlas and the weapon thumbnails and no HUD
// frames, so the boxes are drawn as panels.
// - interface: GameInterface::drawHud and drawMenus (menu 4) each frame;
// - peer: the same commands (taken once from a context that notes every
//   command it is given) issued each frame with their rectangles, colours
//   and transforms precomputed, through the same context.
// The area map over a level of rooms, walls, doors, steps and openings,
// 170 cells in view (17 x 10, the outer ones cut to the map):
// - area map: quorvantis::drawLevelMap each frame;
// - peer: its commands, noted once, issued with their rectangles and colours
//   precomputed.
// "commands" counts the commands of one frame.
// The sky panorama of a level's sky (built once per sky change) is timed
// here too, over a 64 x 128 wall texture: quorvantis::buildSkyPanorama.
#include "vek_bench_vulkan_quads.h"
#include "vek_bench_vulkan_window.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/scenery/quorvantis_area_map.h"
#include "game/scenery/quorvantis_sky_backdrop.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "game/support/quorvantis_weapons.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_w_graphics_context.h"
#include "vek_common/serialization/vek_data_callbacks.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const uint32_t kViewWidth = 1280;
const uint32_t kViewHeight = 720;

// One 2D command as the interface gave it to the context.
struct NotedCommand {
    enum Kind { RECT_COLOR, LINE_COLOR, RECT, TEXT };
    Kind m_kind = RECT_COLOR;
    vek::Rect<float> m_rect;
    vek::Rect<float> m_drawRect;
    bool m_hasTransform = false;
    vek::Matrix3x3<float> m_transform;
    vek::ColorRGBA<float> m_color;
    vek::Vector2<float> m_from;
    vek::Vector2<float> m_to;
    float m_thickness = 0.0f;
    vek::IDrawingAttribute* m_fill = nullptr;  // a reference held
    vek::String m_text;
    vek::TextIndentationEnum m_indentation = vek::VEK_TEXT_INDENTATION_LEFT;
    vek::FontDescription m_font;
    vek::TextPage m_page;
};

// The module's context behind a wrapper that, while noting, keeps every
// command it gets from outside (not those its own colour commands pass on).
class NotingContext : public vek::WGraphicsContext {
public:
    NotingContext() { initObjectInterface(); }
    ~NotingContext() override { forget(); }

    void forget()
    {
        for (std::vector<NotedCommand>* list : {&m_commands, &m_mapCommands}) {
            for (NotedCommand& command : *list) {
                if (command.m_fill != nullptr) {
                    command.m_fill->release();
                }
            }
            list->clear();
        }
    }

    void cmdDraw2DRectColor(const vek::Rect<float>& p_rect, const vek::Matrix3x3<float>* p_transform,
                            vek::IDeviceUniformBuffer* p_uniformBuffer, vek::ColorRGBA<float>* p_fillColor,
                            vek::ColorRGBA<float>* p_strokeColor, float p_thickness, bool_t p_thicknessDS) override
    {
        if (noting() && p_fillColor != nullptr && p_strokeColor == nullptr) {
            NotedCommand& command = note(NotedCommand::RECT_COLOR, p_transform);
            command.m_rect = p_rect;
            command.m_color = *p_fillColor;
        }
        ++m_depth;
        WGraphicsContext::cmdDraw2DRectColor(p_rect, p_transform, p_uniformBuffer, p_fillColor, p_strokeColor,
                                             p_thickness, p_thicknessDS);
        --m_depth;
    }
    void cmdDraw2DLineColor(const vek::Vector2<float>& p_from, const vek::Vector2<float>& p_to, double p_width,
                            bool_t p_flag, const vek::Matrix3x3<float>* p_transform,
                            vek::IDeviceUniformBuffer* p_uniformBuffer, const vek::ColorRGBA<float>& p_color,
                            float p_thickness, bool_t p_thicknessDS) override
    {
        if (noting()) {
            NotedCommand& command = note(NotedCommand::LINE_COLOR, p_transform);
            command.m_from = p_from;
            command.m_to = p_to;
            command.m_color = p_color;
            command.m_thickness = p_thickness;
        }
        ++m_depth;
        WGraphicsContext::cmdDraw2DLineColor(p_from, p_to, p_width, p_flag, p_transform, p_uniformBuffer, p_color,
                                             p_thickness, p_thicknessDS);
        --m_depth;
    }
    void cmdDraw2DRect(const vek::Rect<float>& p_rect, const vek::Rect<float>& p_drawRect,
                       const vek::Matrix3x3<float>* p_transform, vek::IDeviceUniformBuffer* p_uniformBuffer,
                       vek::IDrawingAttribute* p_fill, vek::IDrawingAttribute* p_stroke) override
    {
        if (noting() && p_stroke == nullptr) {
            NotedCommand& command = note(NotedCommand::RECT, p_transform);
            command.m_rect = p_rect;
            command.m_drawRect = p_drawRect;
            command.m_fill = p_fill;
            p_fill->addRef();
        }
        ++m_depth;
        WGraphicsContext::cmdDraw2DRect(p_rect, p_drawRect, p_transform, p_uniformBuffer, p_fill, p_stroke);
        --m_depth;
    }
    void cmdDraw2DText(const vek::String& p_text, vek::TextIndentationEnum p_indentation,
                       const vek::FontDescription& p_fontDescription, const vek::TextPage& p_textPage,
                       const vek::Rect<float>& p_rect, float p_scale, const vek::Matrix3x3<float>* p_transform,
                       vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDrawingAttribute* p_fillAttribute,
                       vek::IDrawingAttribute* p_strokeAttribute, vek::IDrawingAttribute* p_cursorAttribute,
                       vek::IDrawingAttribute* p_selectionAttribute, vek::Draw2DTextFeedbackCallback p_feedbackCallback,
                       vek::IObject* p_feedbackObject, const vek::String& p_feedbackName,
                       const vek::PointerFeedbackQuery* p_pointerFeedbackQuery) override
    {
        if (noting()) {
            NotedCommand& command = note(NotedCommand::TEXT, p_transform);
            command.m_text = p_text;
            command.m_indentation = p_indentation;
            command.m_font = p_fontDescription;
            command.m_page = p_textPage;
            command.m_rect = p_rect;
            command.m_fill = p_fillAttribute;
            p_fillAttribute->addRef();
        }
        ++m_depth;
        WGraphicsContext::cmdDraw2DText VEK_GRAPHICS_CONTEXT_TEXT_ARGS;
        --m_depth;
    }

    // Issues noted commands again.
    void replay(const std::vector<NotedCommand>& p_commands)
    {
        for (const NotedCommand& command : p_commands) {
            const vek::Matrix3x3<float>* transform = command.m_hasTransform ? &command.m_transform : nullptr;
            switch (command.m_kind) {
            case NotedCommand::RECT_COLOR: {
                vek::ColorRGBA<float> fill = command.m_color;
                cmdDraw2DRectColor(command.m_rect, transform, nullptr, &fill, nullptr, 0.0f, 0);
                break;
            }
            case NotedCommand::LINE_COLOR:
                cmdDraw2DLineColor(command.m_from, command.m_to, 0.0, 0, transform, nullptr, command.m_color,
                                   command.m_thickness, 0);
                break;
            case NotedCommand::RECT:
                cmdDraw2DRect(command.m_rect, command.m_drawRect, transform, nullptr, command.m_fill, nullptr);
                break;
            case NotedCommand::TEXT:
                cmdDraw2DText(command.m_text, command.m_indentation, command.m_font, command.m_page, command.m_rect,
                              1.0f, transform, nullptr, command.m_fill, nullptr, nullptr, nullptr, nullptr, nullptr,
                              vek::String(), nullptr);
                break;
            }
        }
    }

    bool m_noting = false;
    std::vector<NotedCommand> m_commands;
    // The area map's, moved here once noted.
    std::vector<NotedCommand> m_mapCommands;

private:
    bool noting() const { return m_noting && m_depth == 0; }
    NotedCommand& note(NotedCommand::Kind p_kind, const vek::Matrix3x3<float>* p_transform)
    {
        m_commands.emplace_back();
        NotedCommand& command = m_commands.back();
        command.m_kind = p_kind;
        command.m_hasTransform = p_transform != nullptr;
        if (p_transform != nullptr) {
            command.m_transform = *p_transform;
        }
        return command;
    }

    int m_depth = 0;
};

// A picture file of p_width x p_height in cells of 40 x 56 of their own colour.
bool writeCellPicture(const std::string& p_path, uint32_t p_width, uint32_t p_height)
{
    vek::IImage* image = vek_createObject<vek::IImage>();
    if (image == nullptr) {
        return false;
    }
    image->init(p_width, p_height, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB, vek::PixelFormatEnum(0),
                0);
    uint8_t* rows = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            uint8_t* pixel = rows + size_t(y) * image->getPitch() + size_t(x) * 4;
            pixel[0] = uint8_t(x / 40 * 16);
            pixel[1] = uint8_t(y / 56 * 10);
            pixel[2] = 200;
            pixel[3] = 255;
        }
    }
    const bool written = vek_exportToFile(vek::IImage::getClassGUIDStatic(), image, vek::String(p_path.c_str()),
                                          vek::String(), nullptr) != 0;
    image->release();
    return written;
}

class InterfaceBench {
public:
    ~InterfaceBench() { destroy(); }

    const std::string& error() const { return m_error; }
    size_t commandCount() const { return m_context->m_commands.size(); }
    size_t mapCommandCount() const { return m_context->m_mapCommands.size(); }

    bool start()
    {
        if (!m_vulkan.open(kViewWidth, kViewHeight)) {
            return fail(m_vulkan.m_error);
        }
        m_context = new NotingContext();
        if (!m_vulkan.startContext(m_context)) {
            return fail(m_vulkan.m_error);
        }
        return loadInterface() && noteCommands() && noteMapCommands();
    }

    // One frame's interface recorded into a new layer, released at once.
    bool recordInterface()
    {
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (layer == nullptr) {
            return fail("beginDraw2DRenderingLayer refused");
        }
        drawInterface();
        m_context->endDraw2DRenderingLayer();
        layer->release();
        return true;
    }

    bool recordPeer() { return recordPeerOf(m_context->m_commands); }

    // One frame's area map recorded into a new layer, released at once.
    bool recordAreaMap()
    {
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (layer == nullptr) {
            return fail("beginDraw2DRenderingLayer refused");
        }
        drawAreaMap();
        m_context->endDraw2DRenderingLayer();
        layer->release();
        return true;
    }

    bool recordAreaMapPeer() { return recordPeerOf(m_context->m_mapCommands); }

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    bool recordPeerOf(const std::vector<NotedCommand>& p_commands)
    {
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (layer == nullptr) {
            return fail("beginDraw2DRenderingLayer refused");
        }
        m_context->replay(p_commands);
        m_context->endDraw2DRenderingLayer();
        layer->release();
        return true;
    }

    void drawAreaMap()
    {
        quorvantis::drawLevelMap(m_explored, m_context, m_level, vek::Vector3<float>(40.3f, 0.0f, -40.8f),
                                 vek::Rect<float>(944.0f, 63.0f, 287.0f, 156.0f), 37.5f, 1.0f);
    }

    // A level in memory: rooms of 6 x 4 cells with walls between them, a
    // door and an opening in each wall, every third room a step higher, and
    // the cells of every fifth column unexplored.
    void buildLevel()
    {
        enum { SOLID, LOW, HIGH, DOOR, WALLED };
        m_level.m_blocks.resize(5);
        for (uint32_t k = 0; k < 5; ++k) {
            GLDMapBlock& block = m_level.m_blocks.m_data[k];
            block = GLDMapBlock();
            block.floorMaterial = k == SOLID ? int16_t(-1) : int16_t(0);
            block.ceilingMaterial = 0;
            block.floorHeight = k == HIGH ? 16.0f : 0.0f;
            block.ceilingHeight = k == DOOR ? 0.0f : 128.0f;
            for (int32_t& edge : block.sideEdges) {
                edge = -1;
            }
        }
        m_level.m_blocks.m_data[WALLED].sideEdges[0] = 0;
        m_level.m_blocks.m_data[DOOR].effect = &m_door;
        m_door.type = 5;
        m_level.m_edges.resize(1);
        m_level.m_edges.m_data[0] = GLDMapEdge();
        m_level.m_edges.m_data[0].wallMaterial = 0;
        m_level.m_grid = new uint16_t[128 * 128];
        for (uint32_t row = 0; row < 128; ++row) {
            for (uint32_t column = 0; column < 128; ++column) {
                const uint32_t roomColumn = column / 7;
                const uint32_t roomRow = row / 5;
                uint16_t block = (roomColumn + roomRow) % 3 == 0 ? HIGH : LOW;
                if (column % 7 == 6 || row % 5 == 4) {
                    block = row % 5 == 2 ? DOOR : (column % 7 == 3 ? LOW : SOLID);
                }
                if (column % 7 == 5 && row % 5 == 1) {
                    block = WALLED;
                }
                m_level.m_grid[row * 128 + column] = block;
                if (column % 5 != 0) {
                    quorvantis::markCellExplored(m_explored, row * 128 + column);
                }
            }
        }
    }

    bool noteMapCommands()
    {
        buildLevel();
        std::vector<NotedCommand> interfaceCommands;
        interfaceCommands.swap(m_context->m_commands);
        m_context->m_noting = true;
        const bool recorded = recordAreaMap();
        m_context->m_noting = false;
        m_context->m_mapCommands.swap(m_context->m_commands);
        m_context->m_commands.swap(interfaceCommands);
        return recorded && (!m_context->m_mapCommands.empty() || fail("the area map drew nothing"));
    }

    void drawInterface()
    {
        m_interface.drawHud(64, 55, 740, 1250, 48210, 37.5f, 2, quorvantis::weaponName(2), true, 0x5,
                            m_message, 4);
        m_interface.drawMenus(4, m_entries, 1, false, 0, 1250, vek::String(), nullptr, 1);
    }

    // The atlas and the thumbnails from a folder of their own, removed once loaded.
    bool loadInterface()
    {
        char pattern[] = "/tmp/bench_game_interface_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            return fail("no temporary folder");
        }
        const std::string root = made;
        const std::string folder = root + "/gfx/interface/";
        const std::string atlas = folder + "hud-lettering.png";
        const std::string thumbnails = folder + "hud-weapon-thumbnails.png";
        mkdir((root + "/gfx").c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        const bool written = writeCellPicture(atlas, 640, 1344) && writeCellPicture(thumbnails, 576, 192);
        if (written) {
            m_interface.initialize(m_context, vek::String((root + "/").c_str()));
        }
        std::remove(atlas.c_str());
        std::remove(thumbnails.c_str());
        rmdir(folder.c_str());
        rmdir((root + "/gfx").c_str());
        rmdir(root.c_str());
        if (!written || !m_interface.m_glyphAtlas.isLoaded() || !m_interface.m_weaponThumbnails.isLoaded()) {
            return fail("the interface pictures did not load");
        }
        if (!m_vulkan.m_device->flushPendingUploads()) {
            return fail("the uploads did not run");
        }
        m_interface.m_viewWidth = float(kViewWidth);
        m_interface.m_viewHeight = float(kViewHeight);
        const char* labels[] = {"Resume", "Controls", "Settings", "Minimap", "Quit to title"};
        for (const char* label : labels) {
            quorvantis::MenuEntry entry;
            entry.m_label = label;
            m_entries.push_back(entry);
        }
        m_entries[3].m_value = "On";
        m_entries[3].m_adjustable = true;
        m_message = "Plasma Gun boosted";
        return true;
    }

    bool noteCommands()
    {
        m_context->m_noting = true;
        const bool recorded = recordInterface();
        m_context->m_noting = false;
        return recorded && (!m_context->m_commands.empty() || fail("the interface drew nothing"));
    }

    void destroy()
    {
        m_interface.release();
        if (m_vulkan.m_context != nullptr) {
            m_context->forget();
        }
        m_vulkan.destroy();
    }

    std::string m_error;
    vek_bench::VulkanBenchWindow m_vulkan;
    // The window's context.
    NotingContext* m_context = nullptr;
    quorvantis::GameInterface m_interface;
    std::vector<quorvantis::MenuEntry> m_entries;
    vek::String m_message;
    // Before the level, which points at it.
    GLDEffect m_door;
    GLDLevel m_level;
    uint64_t m_explored[quorvantis::kExploredCellWords] = {};
};

// Made at the first benchmark, gone when the program ends.
InterfaceBench& interfaceBench()
{
    static InterfaceBench s_bench;
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_bench.start();
    }
    return s_bench;
}

void BM_GameInterfaceHudAndPauseMenu(benchmark::State& p_state)
{
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    for (auto _ : p_state) {
        if (!bench.recordInterface()) {
            p_state.SkipWithError(bench.error().c_str());
            break;
        }
    }
    p_state.counters["commands"] = double(bench.commandCount());
}
BENCHMARK(BM_GameInterfaceHudAndPauseMenu)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GameInterfacePeer(benchmark::State& p_state)
{
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    for (auto _ : p_state) {
        if (!bench.recordPeer()) {
            p_state.SkipWithError(bench.error().c_str());
            break;
        }
    }
    p_state.counters["commands"] = double(bench.commandCount());
}
BENCHMARK(BM_GameInterfacePeer)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GameInterfaceAreaMap(benchmark::State& p_state)
{
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    for (auto _ : p_state) {
        if (!bench.recordAreaMap()) {
            p_state.SkipWithError(bench.error().c_str());
            break;
        }
    }
    p_state.counters["commands"] = double(bench.mapCommandCount());
}
BENCHMARK(BM_GameInterfaceAreaMap)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GameInterfaceAreaMapPeer(benchmark::State& p_state)
{
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    for (auto _ : p_state) {
        if (!bench.recordAreaMapPeer()) {
            p_state.SkipWithError(bench.error().c_str());
            break;
        }
    }
    p_state.counters["commands"] = double(bench.mapCommandCount());
}
BENCHMARK(BM_GameInterfaceAreaMapPeer)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_SkyPanoramaBuild(benchmark::State& p_state)
{
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    vek::IImageTexture2D* wall = vek_createObject<vek::IImageTexture2D>();
    if (wall == nullptr) {
        p_state.SkipWithError("no texture");
        return;
    }
    wall->initImageData(64, 128, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::PixelFormatEnum(0), 0);
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(wall->getImage()->getData()));
    for (size_t k = 0; k < size_t(64) * 128 * 4; ++k) {
        pixels[k] = uint8_t(k * 37 / 11);
    }
    unsigned int sky = 1;
    for (auto _ : p_state) {
        vek::IImageTexture2D* panorama = quorvantis::buildSkyPanorama(*wall, sky);
        if (panorama == nullptr) {
            p_state.SkipWithError("no panorama");
            break;
        }
        benchmark::DoNotOptimize(panorama->getImage()->getData());
        panorama->release();
        sky = sky % 4 + 1;
    }
    wall->release();
}
BENCHMARK(BM_SkyPanoramaBuild)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
