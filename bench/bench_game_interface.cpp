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
// here too, over a 64 x 128 wall texture: quorvantis::buildSkyPanorama;
// its peer paints the same pixels with the same arithmetic from a vector
// copy of the wall into a vector (checked once against the game's, every
// sky, byte for byte).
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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The same size opens the window and is written into the interface's view size, so changing it
// changes both the surface and the layout the HUD is drawn for.
const uint32_t kViewWidth = 1280;
const uint32_t kViewHeight = 720;

// One 2D command as the interface gave it to the context.
struct NotedCommand {
    // The kind decides which fields below are filled: RECT_COLOR uses m_rect and m_color;
    // LINE_COLOR uses m_from, m_to, m_color and m_thickness; RECT uses m_rect, m_drawRect and
    // m_fill; TEXT uses m_text, m_indentation, m_font, m_page, m_rect and m_fill.
    enum Kind { RECT_COLOR, LINE_COLOR, RECT, TEXT };
    Kind m_kind = RECT_COLOR;
    vek::Rect<float> m_rect;
    vek::Rect<float> m_drawRect;
    // False stands for a null transform pointer; the matrix itself is copied, so a replay does not
    // depend on how long the caller's matrix lived.
    bool m_hasTransform = false;
    vek::Matrix3x3<float> m_transform;
    vek::ColorRGBA<float> m_color;
    vek::Vector2<float> m_from;
    vek::Vector2<float> m_to;
    float m_thickness = 0.0f;
    // Copying the struct does not touch the reference count, so a growing vector is fine, but an
    // entry dropped other than through NotingContext::forget() would leak its reference.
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

    // Gives back the reference of each noted fill in both lists and empties them. A second call
    // finds empty lists and does nothing, which matters because InterfaceBench::destroy() calls it
    // before the destructor does.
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
        // Only a filled rectangle without a stroke is noted, since replay() issues this kind with
        // a null stroke and zero thickness.
        if (noting() && p_fillColor != nullptr && p_strokeColor == nullptr) {
            NotedCommand& command = note(NotedCommand::RECT_COLOR, p_transform);
            command.m_rect = p_rect;
            command.m_color = *p_fillColor;
        }
        // Noting comes before the depth rises. While the base method runs, any draw command it
        // sends back through these overrides sees a depth above 0 and is not noted; otherwise a
        // replay would issue the same drawing twice.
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
        // The width and the flag are not kept: replay() passes 0.0 and 0 for them.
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
            // The noted command outlives this call, so it takes its own reference; forget() gives
            // it back.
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
        // The macro supplies the whole parenthesised argument list, so the parameter names above
        // have to stay the ones it spells.
        WGraphicsContext::cmdDraw2DText VEK_GRAPHICS_CONTEXT_TEXT_ARGS;
        --m_depth;
    }

    // Issues noted commands again.
    void replay(const std::vector<NotedCommand>& p_commands)
    {
        // Commands go back through the overrides of this class, so the peer pays the same wrapper
        // cost as the game's drawing. Noting has to be off here: note() would append to
        // m_commands, which may be the very list being walked.
        for (const NotedCommand& command : p_commands) {
            const vek::Matrix3x3<float>* transform = command.m_hasTransform ? &command.m_transform : nullptr;
            switch (command.m_kind) {
            case NotedCommand::RECT_COLOR: {
                // The command is const but the method takes a pointer to a mutable colour, hence
                // the local copy.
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

    // Set only around the single frame that is noted during start(); the timed frames run with it
    // off.
    bool m_noting = false;
    std::vector<NotedCommand> m_commands;
    // The area map's, moved here once noted.
    std::vector<NotedCommand> m_mapCommands;

private:
    // True only for a command issued from outside, not for one nested in the forwarding of
    // another.
    bool noting() const { return m_noting && m_depth == 0; }
    NotedCommand& note(NotedCommand::Kind p_kind, const vek::Matrix3x3<float>* p_transform)
    {
        // New commands go to m_commands whatever is being drawn. The returned reference is good
        // only until the next note(), so each caller fills it in before forwarding its command.
        m_commands.emplace_back();
        NotedCommand& command = m_commands.back();
        command.m_kind = p_kind;
        command.m_hasTransform = p_transform != nullptr;
        if (p_transform != nullptr) {
            command.m_transform = *p_transform;
        }
        return command;
    }

    // How many forwarded commands are running at the moment; each override raises and lowers it in
    // a pair, so it is 0 between commands.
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
            // Rows are stepped by the image's pitch rather than by p_width * 4, so padding at the
            // end of a row would do no harm.
            uint8_t* pixel = rows + size_t(y) * image->getPitch() + size_t(x) * 4;
            // The factors keep the cells distinct within a byte: the 640 x 1344 atlas has 16
            // columns and 24 rows, so red ends at 15 * 16 = 240 and green at 23 * 10 = 230.
            pixel[0] = uint8_t(x / 40 * 16);
            pixel[1] = uint8_t(y / 56 * 10);
            pixel[2] = 200;
            pixel[3] = 255;
        }
    }
    // The export reads the image, so it has to finish before the release below.
    const bool written = vek_exportToFile(vek::IImage::getClassGUIDStatic(), image, vek::String(p_path.c_str()),
                                          vek::String(), nullptr) != 0;
    image->release();
    return written;
}

// Owns the window, the interface and the level, and records one frame of either drawing on
// request. start() has to succeed first; after a failure error() is no longer empty, and the
// benchmarks test that before they record.
class InterfaceBench {
public:
    ~InterfaceBench() { destroy(); }

    const std::string& error() const { return m_error; }
    // The size of the noted list, fixed after start(), and not a count taken while timing.
    size_t commandCount() const { return m_context->m_commands.size(); }
    size_t mapCommandCount() const { return m_context->m_mapCommands.size(); }

    // Each step needs the one before: the context needs the window, the pictures need the context,
    // and noting needs the loaded pictures. The interface is noted before the map, whose noting
    // sets the interface's list aside. The chain stops at the first failure, with its text in
    // m_error.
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
        // Drawing has to lie between the begin and the end of the layer. The layer is only
        // recorded, so what is timed is the making of the commands.
        drawInterface();
        m_context->endDraw2DRenderingLayer();
        layer->release();
        return true;
    }

    // Uses the same begin, end and release of a layer as recordInterface(), so the difference
    // between the two times is the interface's own work of deciding what to draw.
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
    // Returns false so that a caller can store the text and leave in one statement, or use it as
    // the right side of an || as the noting methods do.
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
        // All arguments are fixed, so each frame asks for the same map as the noted one. The
        // rectangle ends at x = 1231 and y = 219, inside the window.
        quorvantis::drawLevelMap(m_explored, m_context, m_level, vek::Vector3<float>(40.3f, 0.0f, -40.8f),
                                 vek::Rect<float>(944.0f, 63.0f, 287.0f, 156.0f), 37.5f, 1.0f);
    }

    // A level in memory: rooms of 6 x 4 cells with walls between them, a
    // door and an opening in each wall, every third room a step higher, and
    // the cells of every fifth column unexplored.
    void buildLevel()
    {
        // These values are both the indices into m_blocks and the numbers stored in the grid, so
        // the enum and the resize below have to change together.
        enum { SOLID, LOW, HIGH, DOOR, WALLED };
        m_level.m_blocks.resize(5);
        for (uint32_t k = 0; k < 5; ++k) {
            GLDMapBlock& block = m_level.m_blocks.m_data[k];
            block = GLDMapBlock();
            // A material of -1 gives SOLID no floor, which sets it apart from the blocks that can
            // be entered.
            block.floorMaterial = k == SOLID ? int16_t(-1) : int16_t(0);
            block.ceilingMaterial = 0;
            block.floorHeight = k == HIGH ? 16.0f : 0.0f;
            // The door's ceiling lies on its floor at height 0, so the door is closed; the others
            // have 128 above the zero level.
            block.ceilingHeight = k == DOOR ? 0.0f : 128.0f;
            for (int32_t& edge : block.sideEdges) {
                edge = -1;
            }
        }
        // Runs after the loop set the sides to -1, and makes side 0 of WALLED refer to edge 0, the
        // single edge created below.
        m_level.m_blocks.m_data[WALLED].sideEdges[0] = 0;
        // The block keeps a pointer to the member m_door, so the effect has to live as long as the
        // level.
        m_level.m_blocks.m_data[DOOR].effect = &m_door;
        m_door.type = 5;
        m_level.m_edges.resize(1);
        m_level.m_edges.m_data[0] = GLDMapEdge();
        m_level.m_edges.m_data[0].wallMaterial = 0;
        m_level.m_grid = new uint16_t[128 * 128];
        for (uint32_t row = 0; row < 128; ++row) {
            for (uint32_t column = 0; column < 128; ++column) {
                // A room and its wall repeat every 7 columns and 5 rows: columns 0 to 5 and rows 0
                // to 3 of a repeat are the room, column 6 and row 4 the wall.
                const uint32_t roomColumn = column / 7;
                const uint32_t roomRow = row / 5;
                uint16_t block = (roomColumn + roomRow) % 3 == 0 ? HIGH : LOW;
                if (column % 7 == 6 || row % 5 == 4) {
                    // Doors fall in the walls that run along a column and openings in those that
                    // run along a row. Column 13, row 7 gives 13 % 7 = 6 and 7 % 5 = 2, a DOOR;
                    // column 10, row 9 gives 10 % 7 = 3 and 9 % 5 = 4, a LOW opening; the rest of
                    // the wall is SOLID.
                    block = row % 5 == 2 ? DOOR : (column % 7 == 3 ? LOW : SOLID);
                }
                // Comes last so that one cell of each room, beside its right wall, takes the block
                // with a walled side, even in a raised room, where it replaces HIGH.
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
        // note() writes only to m_commands, so the interface's commands are parked here, the map
        // is noted into the empty list, and the swaps below move it to m_mapCommands and put the
        // interface's back. Swapping moves the held references without changing a count, and the
        // local vector ends up empty, so none is lost, even when the recording fails.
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
        // The arguments are the same on each call, so the timed frames ask for what the noted
        // frame asked for. The entries and the message have to be filled by loadInterface()
        // before.
        m_interface.drawHud(64, 55, 740, 1250, 48210, 37.5f, 2, quorvantis::weaponName(2), true, 0x5,
                            m_message, 4);
        m_interface.drawMenus(4, m_entries, 1, false, 0, 1250, vek::String(), nullptr, 1);
    }

    // The atlas and the thumbnails from a folder of their own, removed once loaded.
    bool loadInterface()
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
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
        // A failed atlas skips the thumbnails; removing a file that was never made below merely
        // fails, and that result is ignored.
        const bool written = writeCellPicture(atlas, 640, 1344) && writeCellPicture(thumbnails, 576, 192);
        if (written) {
            m_interface.initialize(m_context, vek::String((root + "/").c_str()));
        }
        // Files go first and then the folders from the innermost out, because rmdir takes only an
        // empty folder. This runs before the result is checked, so a failed load is cleaned up
        // too.
        std::remove(atlas.c_str());
        std::remove(thumbnails.c_str());
        rmdir(folder.c_str());
        rmdir((root + "/gfx").c_str());
        rmdir(root.c_str());
        if (!written || !m_interface.m_glyphAtlas.isLoaded() || !m_interface.m_weaponThumbnails.isLoaded()) {
            return fail("the interface pictures did not load");
        }
        // Runs the uploads queued by the loading now, so that they do not fall into a timed frame.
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
        // Index 3 is "Minimap" in the list above; reordering the labels moves the value to another
        // entry.
        m_entries[3].m_value = "On";
        m_entries[3].m_adjustable = true;
        m_message = "Plasma Gun boosted";
        return true;
    }

    bool noteCommands()
    {
        // Notes through the same recordInterface() that is timed, so the peer's list follows any
        // change to drawInterface() by itself.
        m_context->m_noting = true;
        const bool recorded = recordInterface();
        m_context->m_noting = false;
        return recorded && (!m_context->m_commands.empty() || fail("the interface drew nothing"));
    }

    void destroy()
    {
        // Users of the device go before the device: first the interface, then the noted fills, and
        // the window with its context last.
        m_interface.release();
        // Tested before m_context is used, because m_context is still null when start() stopped at
        // opening the window.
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
    // Starts at zero, so a cell counts as explored only once buildLevel() marks its index, row *
    // 128 + column.
    uint64_t m_explored[quorvantis::kExploredCellWords] = {};
};

// Made at the first benchmark, gone when the program ends.
InterfaceBench& interfaceBench()
{
    static InterfaceBench s_bench;
    static bool s_started = false;
    if (!s_started) {
        // Set before start() so that a failed start is not tried again; its error stays in the
        // bench and each benchmark skips with it. That is also why the result of start() can be
        // ignored.
        s_started = true;
        s_bench.start();
    }
    return s_bench;
}

void BM_GameInterfaceHudAndPauseMenu(benchmark::State& p_state)
{
    // The first benchmark to run pays for the whole setup here, ahead of the timed loop.
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    for (auto _ : p_state) {
        if (!bench.recordInterface()) {
            p_state.SkipWithError(bench.error().c_str());
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
    }
    p_state.counters["commands"] = double(bench.commandCount());
}
// Real time is used so that work done on other threads counts, which the CPU time of the main
// thread would miss.
BENCHMARK(BM_GameInterfaceHudAndPauseMenu)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GameInterfacePeer(benchmark::State& p_state)
{
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    for (auto _ : p_state) {
        // Read this time against BM_GameInterfaceHudAndPauseMenu: both report the same command
        // count, so the gap is the cost of working the commands out.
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
    // The map has its own list and count, apart from the interface's.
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

// The plain peer of the sky panorama: the same arithmetic over a vector
// copy of the wall's pixels into a vector of RGBA bytes.
namespace sky_peer {

// Twice as wide as high, because the columns span a full turn of 2 pi and the rows half a turn,
// from straight up to straight down.
constexpr uint32_t kWidth = 1536;
constexpr uint32_t kHeight = 768;
constexpr float kPi = 3.14159265358979323846f;

struct Rgb {
    float r, g, b;
};

// One row per sky, indexed by p_sky - 1. build() uses the four colours in order as the sky near
// the horizon (also the tint of the wall band), the sky overhead, the clouds, and everything below
// the horizon.
const Rgb kPalettes[4][4] = {
    {{0.47f, 0.35f, 0.22f}, {0.19f, 0.18f, 0.17f}, {0.76f, 0.57f, 0.34f}, {0.1f, 0.08f, 0.06f}},
    {{0.7f, 0.64f, 0.53f}, {0.35f, 0.39f, 0.4f}, {0.87f, 0.8f, 0.66f}, {0.22f, 0.2f, 0.17f}},
    {{0.64f, 0.36f, 0.3f}, {0.28f, 0.16f, 0.22f}, {0.89f, 0.56f, 0.45f}, {0.13f, 0.068f, 0.064f}},
    {{0.25f, 0.28f, 0.22f}, {0.09f, 0.125f, 0.13f}, {0.39f, 0.43f, 0.3f}, {0.05f, 0.071f, 0.061f}},
};

// Clamps to 0 and 1 outside that range and eases between them: 0.25 gives 0.0625 * 2.5 = 0.15625,
// and 0.5 gives 0.5.
inline float smooth(float p_t)
{
    return p_t < 0.0f ? 0.0f : (p_t >= 1.0f ? 1.0f : p_t * p_t * (3.0f - 2.0f * p_t));
}

inline float mix(float p_a, float p_b, float p_w)
{
    // Keep this form: an equal formula in another order can round differently, and the peer has to
    // match the game byte for byte.
    return p_a + (p_b - p_a) * p_w;
}

inline Rgb mix(const Rgb& p_a, const Rgb& p_b, float p_w)
{
    return {mix(p_a.r, p_b.r, p_w), mix(p_a.g, p_b.g, p_w), mix(p_a.b, p_b.b, p_w)};
}

inline float hash(uint32_t p_h)
{
    uint32_t h = p_h;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1, at most
    // 16777215 / 16777216.
    return float(h >> 8) * (1.0f / 16777216.0f);
}

inline float lattice(int32_t p_i, int32_t p_j, int32_t p_k)
{
    // The cast to unsigned makes negative coordinates and overflowing products wrap in a defined
    // way.
    return hash(uint32_t(p_i) * 0x8DA6B343u + uint32_t(p_j) * 0xD8163841u + uint32_t(p_k) * 0xCB1AB31Fu);
}

inline float noise(float p_x, float p_y, float p_z)
{
    // Blends the values of the eight lattice corners around the point. Rounding down, not towards
    // zero, keeps the weights in range below zero: -0.3 falls in cell -1 with a fraction of 0.7.
    const float fx = std::floor(p_x);
    const float fy = std::floor(p_y);
    const float fz = std::floor(p_z);
    const int32_t x = int32_t(fx);
    const int32_t y = int32_t(fy);
    const int32_t z = int32_t(fz);
    const float wx = smooth(p_x - fx);
    const float wy = smooth(p_y - fy);
    const float wz = smooth(p_z - fz);
    float planes[2];
    for (int32_t k = 0; k < 2; ++k) {
        const float near = mix(lattice(x, y, z + k), lattice(x + 1, y, z + k), wx);
        const float far = mix(lattice(x, y + 1, z + k), lattice(x + 1, y + 1, z + k), wx);
        planes[k] = mix(near, far, wy);
    }
    return mix(planes[0], planes[1], wz);
}

// Pixels are RGBA rows without padding. Both sizes have to be at least 1, because sample()
// subtracts 1 from the unsigned values.
struct Wall {
    std::vector<uint8_t> m_rgba;
    uint32_t m_width = 0;
    uint32_t m_height = 0;

    Rgb sample(float p_u, float p_v) const
    {
        // Bilinear lookup in which 0 and 1 land on the first and last pixel. With a width of 64,
        // p_u = 0.5 gives 31.5, halfway between columns 31 and 32; p_u = 1 gives 63, where the
        // clamped neighbour is column 63 itself.
        const float sx = p_u * float(m_width - 1);
        const float sy = p_v * float(m_height - 1);
        const uint32_t x0 = std::min(uint32_t(std::max(0.0f, std::floor(sx))), m_width - 1);
        const uint32_t y0 = std::min(uint32_t(std::max(0.0f, std::floor(sy))), m_height - 1);
        const uint32_t x1 = std::min(x0 + 1, m_width - 1);
        const uint32_t y1 = std::min(y0 + 1, m_height - 1);
        const float fx = sx - float(x0);
        const float fy = sy - float(y0);
        const uint8_t* row0 = m_rgba.data() + size_t(y0) * m_width * 4;
        const uint8_t* row1 = m_rgba.data() + size_t(y1) * m_width * 4;
        float channels[3];
        for (uint32_t c = 0; c < 3; ++c) {
            const float top = mix(float(row0[x0 * 4 + c]) / 255.0f, float(row0[x1 * 4 + c]) / 255.0f, fx);
            const float bottom = mix(float(row1[x0 * 4 + c]) / 255.0f, float(row1[x1 * 4 + c]) / 255.0f, fx);
            channels[c] = mix(top, bottom, fy);
        }
        return {channels[0], channels[1], channels[2]};
    }

    // Near the seam the right edge fades into the left one.
    Rgb colour(float p_u, float p_v) const
    {
        if (p_u >= 0.055f && p_u <= 0.945f) {
            return sample(p_u, p_v);
        }
        // m is the signed distance from the seam. At p_u = 0, m is 0 and a is 0.0275, so the
        // samples at 0.9725 and 0.0275 mix half and half; p_u near 1 tends to the same mix, so
        // repeats join. At 0.055 and 0.945 the weight is 1 and 0, which meets the plain sample.
        const float m = p_u < 0.055f ? p_u : p_u - 1.0f;
        const float a = (m + 0.055f) * 0.5f;
        return mix(sample(a + 0.945f, p_v), sample(a, p_v), smooth((m + 0.055f) / 0.11f));
    }
};

inline uint8_t toByte(float p_channel, float p_dither)
{
    const float value = 255.0f * p_channel + 0.5f + p_dither;
    // Written as a negated test so that a NaN also gives 0 instead of reaching the cast.
    if (!(value > 0.0f)) {
        return 0;
    }
    return value >= 255.0f ? 255 : uint8_t(value);
}

// The panorama of sky p_sky (1 to 4) over a copy of the wall's RGBA rows.
std::vector<uint8_t> build(const uint8_t* p_wall, uint32_t p_width, uint32_t p_height, unsigned int p_sky)
{
    Wall wall;
    wall.m_width = p_width;
    wall.m_height = p_height;
    wall.m_rgba.assign(p_wall, p_wall + size_t(p_width) * p_height * 4);
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    const float n = float(p_sky);
    // Shifts the noise to another region for each sky; sky 2 starts at 24.2, 7.4, 17.8.
    const float seed[3] = {12.1f * n, 3.7f * n, 8.9f * n};
    // Limits how far down a 128-row wall is read. sample() multiplies by 127, so 0.992126 ends at
    // about row 126 and 0.7559055, for sky 4, at about row 96.
    const float k = p_height == 128 ? (p_sky == 4 ? 0.7559055f : 0.992126f) : 1.0f;
    // The angle around depends on the column alone, so its sine and cosine are worked out once
    // instead of for each of the 768 rows.
    std::vector<float> sines(kWidth);
    std::vector<float> cosines(kWidth);
    for (uint32_t x = 0; x < kWidth; ++x) {
        const float theta = (float(x) + 0.5f) / float(kWidth) * (2.0f * kPi);
        sines[x] = std::sin(theta);
        cosines[x] = std::cos(theta);
    }
    const Rgb* palette = kPalettes[p_sky - 1];
    for (uint32_t y = 0; y < kHeight; ++y) {
        // The elevation at the row's centre, from just under pi / 2 at the top to just above -pi /
        // 2 at the bottom, with the horizon at 0.
        const float phi = (0.5f - (float(y) + 0.5f) / float(kHeight)) * kPi;
        // Weight of the wall band: 0 up to -0.63, rising to 1 at -0.32, held to 0.29, and back to
        // 0 at 0.43.
        const float b = smooth((phi + 0.63f) / 0.31f) * (1.0f - smooth((phi - 0.29f) / 0.14f));
        // Runs from 0 at 0.43 to k at -0.63, the same limits as the band, so the wall's used
        // height fills it exactly.
        const float v = k * std::clamp((0.43f - phi) / 1.06f, 0.0f, 1.0f);
        const Rgb rowColour = phi >= 0.0f ? mix(palette[0], palette[1], smooth((phi - 0.24f) / 1.24f)) : palette[3];
        const float sinPhi = std::sin(phi);
        const float cosPhi = std::cos(phi);
        // Noise is the costly part, so it is left out below the horizon and where the band covers
        // the sky fully.
        const bool clouds = b < 1.0f && phi > 0.0f;
        uint8_t* out = pixels.data() + size_t(y) * kWidth * 4;
        for (uint32_t x = 0; x < kWidth; ++x) {
            Rgb colour = rowColour;
            const float sinTheta = sines[x];
            const float cosTheta = cosines[x];
            if (clouds) {
                // Sampling by direction instead of by column makes the clouds meet at the left and
                // right edges of the picture.
                const float dx = sinTheta * cosPhi;
                const float dy = 0.71f * sinPhi;
                const float dz = cosTheta * cosPhi;
                // The three weights add up to 1, so the sum stays in the range of a single noise
                // value.
                const float cloud = 0.61f * noise(4.2f * dx + seed[0], 4.2f * dy + seed[1], 4.2f * dz + seed[2]) +
                                    0.27f * noise(9.3f * dx + seed[0], 9.3f * dy + seed[1], 9.3f * dz + seed[2]) +
                                    0.12f * noise(20.7f * dx + seed[0], 20.7f * dy + seed[1], 20.7f * dz + seed[2]);
                // The second part brightens one side of the sky, towards the direction (0.6, 0.8).
                // The two parts reach at most 0.74 + 0.13 = 0.87, so the sky colour still shows
                // through the thickest cloud.
                const float amount = 0.74f * smooth((cloud - 0.42f) / 0.29f) +
                                     0.13f * smooth(((0.6f * cosTheta + 0.8f * sinTheta) * cosPhi - 0.32f) / 0.51f);
                colour = mix(colour, palette[2], amount);
            }
            if (b > 0.0f) {
                // The wall repeats three times around. The sine shifts it a little but has the
                // same period as the turn, so the ends still meet; the seam between repeats is
                // faded by Wall::colour().
                const float turns = 3.0f * ((float(x) + 0.5f) / float(kWidth) + 0.024f * sinTheta);
                const float u = turns - std::floor(turns);
                const Rgb band = mix(wall.colour(u, v), palette[0], 0.025f * cosTheta * cosPhi + 0.045f);
                colour = mix(colour, band, b);
            }
            // Dither between -0.5 and 0.5 taken from the pixel's position, the same for its three
            // channels, so a picture comes out identical on each run.
            const float e = hash(y * 0xD8163841u + x * 0x8DA6B343u) - 0.5f;
            out[x * 4 + 0] = toByte(colour.r, e);
            out[x * 4 + 1] = toByte(colour.g, e);
            out[x * 4 + 2] = toByte(colour.b, e);
            out[x * 4 + 3] = 255;
        }
    }
    return pixels;
}

}  // namespace sky_peer

namespace {

// A 64 x 128 wall texture of varied bytes, or null.
vek::IImageTexture2D* newWallTexture()
{
    vek::IImageTexture2D* wall = vek_createObject<vek::IImageTexture2D>();
    if (wall == nullptr) {
        return nullptr;
    }
    wall->initImageData(64, 128, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::PixelFormatEnum(0), 0);
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(wall->getImage()->getData()));
    for (size_t k = 0; k < size_t(64) * 128 * 4; ++k) {
        // The value wraps to a byte: k = 100 gives 3700 / 11 = 336, stored as 80. Having no random
        // part, it gives both panorama benchmarks the same wall.
        pixels[k] = uint8_t(k * 37 / 11);
    }
    return wall;
}

void BM_SkyPanoramaBuild(benchmark::State& p_state)
{
    // Only the check that the bench started is taken from it; the panorama is built from the
    // texture below.
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    vek::IImageTexture2D* wall = newWallTexture();
    if (wall == nullptr) {
        p_state.SkipWithError("no texture");
        return;
    }
    unsigned int sky = 1;
    for (auto _ : p_state) {
        vek::IImageTexture2D* panorama = quorvantis::buildSkyPanorama(*wall, sky);
        if (panorama == nullptr) {
            p_state.SkipWithError("no panorama");
            break;
        }
        benchmark::DoNotOptimize(panorama->getImage()->getData());
        // Freed within the timed loop, as the peer's vector is at the end of each of its rounds.
        panorama->release();
        // Goes 1, 2, 3, 4 and back to 1, so the time is an average over the skies.
        sky = sky % 4 + 1;
    }
    wall->release();
}
BENCHMARK(BM_SkyPanoramaBuild)->UseRealTime()->Unit(benchmark::kMillisecond);

// Whether the peer paints every sky as the game does, byte for byte.
bool samePanoramas(const vek::IImageTexture2D& p_wall, const uint8_t* p_wallPixels)
{
    for (unsigned int sky = 1; sky <= 4; ++sky) {
        vek::IImageTexture2D* panorama = quorvantis::buildSkyPanorama(p_wall, sky);
        if (panorama == nullptr) {
            return false;
        }
        const std::vector<uint8_t> peer = sky_peer::build(p_wallPixels, 64, 128, sky);
        const vek::IImage* image = panorama->getImage();
        const uint8_t* rows = static_cast<const uint8_t*>(image->getData());
        const size_t rowBytes = size_t(sky_peer::kWidth) * 4;
        // The sizes are compared first, because the row comparison below would read outside a
        // smaller picture.
        bool same = image->getWidth() == sky_peer::kWidth && image->getHeight() == sky_peer::kHeight;
        for (uint32_t y = 0; same && y < sky_peer::kHeight; ++y) {
            // The game's rows are stepped by their pitch and the peer's by their bare length, so
            // only pixels are compared and not padding.
            same = std::memcmp(rows + size_t(y) * image->getPitch(), peer.data() + y * rowBytes, rowBytes) == 0;
        }
        panorama->release();
        if (!same) {
            return false;
        }
    }
    return true;
}

void BM_SkyPanoramaPeer(benchmark::State& p_state)
{
    InterfaceBench& bench = interfaceBench();
    if (!bench.error().empty()) {
        p_state.SkipWithError(bench.error().c_str());
        return;
    }
    vek::IImageTexture2D* wall = newWallTexture();
    if (wall == nullptr) {
        p_state.SkipWithError("no texture");
        return;
    }
    // Points into the texture, so the wall may be released only after the last build.
    const uint8_t* pixels = static_cast<const uint8_t*>(wall->getImage()->getData());
    // Done once ahead of the timed loop; on a mismatch the benchmark is skipped, since a time for
    // different pixels would not compare.
    if (!samePanoramas(*wall, pixels)) {
        p_state.SkipWithError("the peer's panorama is not the game's");
        wall->release();
        return;
    }
    unsigned int sky = 1;
    for (auto _ : p_state) {
        // The copy of the wall and a new output vector are part of each timed round.
        std::vector<uint8_t> panorama = sky_peer::build(pixels, 64, 128, sky);
        benchmark::DoNotOptimize(panorama.data());
        sky = sky % 4 + 1;
    }
    wall->release();
}
BENCHMARK(BM_SkyPanoramaPeer)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
