// A level's rooms as the player sees them, on both devices (Vulkan on
// lavapipe with the validation layer, OpenGL on llvmpipe) in a small window:
// a level of one-cell rooms written as a GLD file with PNG textures of one
// colour each, loaded by loadLevel into the game's engines, the eye and the
// camera of the play step, the scene layer drawn over the play frame's clear
// colour. Each room's light decides what its walls show: the light grid's
// depth offset and fog switch over the level's fog (0 to 31, decay 139/255).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/level/quorvantis_gld_level.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/play/vek_test_play_level.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_physics/vek_physics_initialize.h"

namespace test_level_pixels {

using vek_test::PixelPicture;

constexpr uint32_t kRow = 20;
constexpr uint32_t kFirstColumn = 20;
constexpr uint32_t kRoomSpacing = 4;
constexpr float kWallDistance = 0.5001f;  // the wall plane, pushed 0.0001 outward
constexpr float kEyeHeight = 0.9f;        // capsule centre 0.5 over the floor, eye 0.4 above it
constexpr float kCeiling = 2.0f;

struct Rgb {
    uint8_t r, g, b;
};

// The surfaces' texture colours.
constexpr Rgb kFloor = {200, 30, 200};
constexpr Rgb kCeilingColor = {20, 200, 210};
// The walls toward row - 1, column + 1, row + 1 and column - 1.
constexpr Rgb kWalls[4] = {{230, 30, 30}, {30, 200, 30}, {30, 30, 230}, {220, 200, 20}};

// A room's light byte and light flag.
struct RoomLight {
    int8_t light;
    bool flag;
};

// The rooms, one cell each, side by side along row kRow.
constexpr RoomLight kRooms[] = {{0, false}, {0, true}, {20, false}, {40, false}, {40, true}};
constexpr uint32_t kRoomCount = sizeof(kRooms) / sizeof(kRooms[0]);

uint32_t roomColumn(uint32_t p_room)
{
    return kFirstColumn + p_room * kRoomSpacing;
}

uint32_t rgbaOf(const Rgb& p_color)
{
    return (uint32_t(p_color.r) << 24) | (uint32_t(p_color.g) << 16) | (uint32_t(p_color.b) << 8) | 0xFF;
}

// One open cell per room; around each, four solid cells whose sides toward
// it carry the walls (a wall belongs to the solid block, from its floor to
// its ceiling). The solid cells' own light (40, fog on) would grey the walls
// if their light were taken from the solid side of the wall.
gld_writer::Level roomsLevel()
{
    gld_writer::Level level;
    level.materials = {"FLOOR", "CEIL", "NORTH", "EAST", "SOUTH", "WEST"};
    gld_writer::Block solid;
    for (int32_t& side : solid.sides) {
        side = -1;
    }
    level.blocks.push_back(solid);
    for (int32_t wall = 0; wall < 4; ++wall) {
        gld_writer::Side side;
        side.wallTexture = 3 + wall;
        level.sides.push_back(side);
        gld_writer::Block owner;
        owner.light = 40;
        owner.flags = 0x80;
        for (int32_t& facing : owner.sides) {
            facing = wall;
        }
        level.blocks.push_back(owner);
    }
    for (const RoomLight& room : kRooms) {
        gld_writer::Block open;
        open.floorTexture = 1;
        open.ceilingTexture = 2;
        open.light = room.light;
        open.flags = room.flag ? 0x80 : 0;
        for (int32_t& side : open.sides) {
            side = -1;
        }
        level.blocks.push_back(open);
    }
    for (uint32_t room = 0; room < kRoomCount; ++room) {
        const uint32_t column = roomColumn(room);
        level.cell(kRow, column) = int16_t(5 + room);
        level.cell(kRow - 1, column) = 1;
        level.cell(kRow, column + 1) = 2;
        level.cell(kRow + 1, column) = 3;
        level.cell(kRow, column - 1) = 4;
    }
    gld_writer::Object start;
    start.x = uint16_t(roomColumn(0) * 64 + 32);
    start.z = uint16_t(kRow * 64 + 32);
    level.objects.push_back(start);
    return level;
}

// What the light grid makes of a surface colour seen at the horizontal
// depth p_depth in a room (fog from 0 to 31, decay 139/255, no extra light).
Rgb shownColor(const Rgb& p_color, const RoomLight& p_room, float p_depth)
{
    const float amount = std::clamp((p_depth + float(p_room.light)) / 31.0f, 0.0f, 1.0f);
    const auto channel = [&](uint8_t p_value) {
        const float value = float(p_value) / 255.0f;
        const float shown = p_room.flag ? value * (1.0f - amount) + 0.54509807f * amount
                                        : value * std::min(1.0f, 1.0f - amount * 31.0f / 32.0f);
        return uint8_t(std::lround(std::clamp(shown, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(p_color.r), channel(p_color.g), channel(p_color.b)};
}

class LevelPixelsTest : public vek_test::DevicePixelsTest {
protected:
    void SetUp() override
    {
        DevicePixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        vek::ApplicationData* data = m_x11->get();
        data->m_physicsInitialize = &vek::physicsInitialize;
        ASSERT_EQ(1, data->physicsInitialize());
        data->m_engineInitialize = &vek::engineInitialize;
        ASSERT_EQ(1, data->engineInitialize());
        m_engines = vek_test::levelEngines(m_context);
        const std::string textures = m_folder.directory() + "gfx/textures/";
        std::filesystem::create_directories(textures);
        const std::pair<const char*, Rgb> colors[] = {{"FLOOR", kFloor},   {"CEIL", kCeilingColor},
                                                      {"NORTH", kWalls[0]}, {"EAST", kWalls[1]},
                                                      {"SOUTH", kWalls[2]}, {"WEST", kWalls[3]}};
        for (const auto& [name, color] : colors) {
            const uint32_t rgba = rgbaOf(color);
            ASSERT_TRUE(vek_test::writePng(textures + name + ".png", 8, 8, [rgba](uint32_t, uint32_t) { return rgba; }));
        }
        std::string error;
        ASSERT_TRUE(gld_writer::writeLevelFile(m_folder.directory() + quorvantis::levelFileName(1).getData(),
                                               roomsLevel(), gld_writer::Packing::Greedy, &error))
            << error;
        ASSERT_TRUE(quorvantis::loadLevel(vek::String(m_folder.directory().c_str()), 1, m_engines, m_loaded, m_yaw,
                                          m_pickups))
            << pixelsLogText();
    }

    void TearDown() override
    {
        if (m_engines.m_physicsEngine3D != nullptr) {
            vek_test::releaseLevelEngines(m_engines, m_loaded);
        }
        DevicePixelsTest::TearDown();
    }

    // The frame from the centre of room p_room, turned by p_yaw and p_pitch
    // (degrees), as the play state draws its scene layer.
    PixelPicture view(uint32_t p_room, float p_yaw, float p_pitch)
    {
        vek::Vector3<float>& centre = m_loaded.m_playerElement3D->getMutableTransform().position;
        centre = vek::Vector3<float>(float(roomColumn(p_room)) + 0.5f, 0.5f, -(float(kRow) + 0.5f));
        const quorvantis::PlayerMotion motion;
        const vek::Vector3<float> eye = quorvantis::eyePosition(quorvantis::currentLevel(), centre, motion, 0);
        EXPECT_FLOAT_EQ(kEyeHeight, eye.y);
        vek::IGeometryEngine3D* geometry = m_engines.m_geometryEngine3D;
        geometry->setProjectionMatrix(quorvantis::cameraProjection(1.0));
        geometry->setViewMatrix(quorvantis::cameraView(eye, p_yaw, p_pitch));
        EXPECT_TRUE(geometry->beginIteration());
        EXPECT_TRUE(geometry->updateTransforms(0.0));
        EXPECT_TRUE(m_context->prepareForRendering());
        EXPECT_TRUE(m_engines.m_graphicsEngine3D->beginIteration());
        vek::IDraw3DRenderingLayer* layer = m_engines.m_graphicsEngine3D->renderSceneLayer(0, 0, nullptr);
        m_engines.m_graphicsEngine3D->endIteration();
        EXPECT_NE(nullptr, layer) << pixelsLogText();
        EXPECT_TRUE(m_context->beginFrameRendering(vek::ColorRGBA<float>(0.5f, 0.6f, 0.7f, 1.0f), 1.0f));
        if (layer != nullptr) {
            m_context->draw3DRenderingLayer(layer);
        }
        m_context->endFrameRendering(1);
        if (layer != nullptr) {
            layer->release();
        }
        geometry->endIteration();
        return shownPicture();
    }

    // Whether the picture's centre pixel shows p_expected (within 3).
    ::testing::AssertionResult centreShows(const PixelPicture& p_picture, const Rgb& p_expected,
                                           const std::string& p_name)
    {
        if (p_picture.width() != kWidth || p_picture.height() != kHeight) {
            return ::testing::AssertionFailure() << "no frame of the window's size";
        }
        const uint8_t* pixel = p_picture.at(kWidth / 2, kHeight / 2);
        const uint8_t expected[3] = {p_expected.r, p_expected.g, p_expected.b};
        for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(int(pixel[channel]) - int(expected[channel])) > 3) {
                return ::testing::AssertionFailure()
                       << "centre (" << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]) << "), expected ("
                       << int(expected[0]) << ", " << int(expected[1]) << ", " << int(expected[2])
                       << "); frame: " << vek_test::writePicturePNG(p_picture, p_name);
            }
        }
        return ::testing::AssertionSuccess();
    }

    vek_test::TemporaryDirectory m_folder;
    quorvantis::LevelEngines m_engines;
    quorvantis::LoadedLevel m_loaded;
    float m_yaw = 0.0f;
    quorvantis::Pickups m_pickups;
};

// Light 0 leaves a room's surfaces in their own colours (fog only by their
// distance), with or without the fog switch; a light of 40 darkens them to
// a 32nd, or, with the fog switch, hides them in the fog's grey (139, 139,
// 139) whichever way the player looks.
TEST_P(LevelPixelsTest, RoomsShowTheirSurfacesAsTheirLightSays)
{
    struct Look {
        float yaw;
        float pitch;
        Rgb color;
        float depth;  // along the view's horizontal axis
    };
    // Yaw 0 faces row - 1; 90 column - 1, 180 row + 1, 270 column + 1.
    // Pitch -80 meets the floor, 80 the ceiling.
    const float pitch = 80.0f * 3.14159265f / 180.0f;
    const Look all[] = {
        {0.0f, -1.5f, kWalls[0], kWallDistance},
        {90.0f, -1.5f, kWalls[3], kWallDistance},
        {180.0f, -1.5f, kWalls[2], kWallDistance},
        {270.0f, -1.5f, kWalls[1], kWallDistance},
        {0.0f, -80.0f, kFloor, kEyeHeight / std::tan(pitch)},
        {0.0f, 80.0f, kCeilingColor, (kCeiling - kEyeHeight) / std::tan(pitch)},
    };
    for (uint32_t room = 0; room < kRoomCount; ++room) {
        // Every way round in the two rooms of light 0 and in the fogged one.
        const bool everyWay = kRooms[room].light == 0 || kRooms[room].flag;
        for (uint32_t look = 0; look < (everyWay ? 6u : 1u); ++look) {
            const Look& at = all[look];
            const std::string name = std::string("LevelPixels_") + GetParam()->m_name + "_room" +
                                     std::to_string(room) + "_look" + std::to_string(look);
            EXPECT_TRUE(centreShows(view(room, at.yaw, at.pitch), shownColor(at.color, kRooms[room], at.depth), name))
                << "room " << room << " (light " << int(kRooms[room].light) << (kRooms[room].flag ? ", fog" : "")
                << "), yaw " << at.yaw << ", pitch " << at.pitch;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, LevelPixelsTest,
                         ::testing::Values(&vek_test::vulkanPixelsKit(), &vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_level_pixels
