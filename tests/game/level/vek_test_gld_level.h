// What the level tests share: the graphics and physics modules started, an
// in-memory texture loader in place of the image files, level files written
// into a temporary folder, and a small level to start from.
#ifndef VEK_TEST_GLD_LEVEL_H
#define VEK_TEST_GLD_LEVEL_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/level/quorvantis_gld_level.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "quorvantis_gld_writer.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_test_owned.h"

namespace vek_test {

// Texture sizes by file name for the in-memory loader (64 x 64 otherwise),
// and the files it was asked for.
struct GldTextureRequests {
    std::map<std::string, std::pair<uint32_t, uint32_t>> sizes;
    std::vector<std::string> files;
    bool failAll = false;
};

inline GldTextureRequests& gldTextureRequests()
{
    static GldTextureRequests s_requests;
    return s_requests;
}

// A texture of the asked size with no image file behind it.
inline vek::IImageTexture2DMaterialNode* gldMemoryTextureLoader(const vek::String& p_directory,
                                                                const vek::String& p_fileName,
                                                                vek::IArrayOfObjects* p_textures)
{
    GldTextureRequests& requests = gldTextureRequests();
    requests.files.push_back(std::string(p_directory.getData()) + p_fileName.getData());
    if (requests.failAll) {
        return nullptr;
    }
    uint32_t width = 64;
    uint32_t height = 64;
    auto size = requests.sizes.find(p_fileName.getData());
    if (size != requests.sizes.end()) {
        width = size->second.first;
        height = size->second.second;
    }
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    texture->initImageData(width, height, vek::VEK_PIXEL_FORMAT_BGRA_32, vek::PixelFormatEnum(0), 0);
    p_textures->pushBack(texture);
    vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
    node->getMutableTexture().staticValue.setObject(nullptr, texture->getGUID());
    texture->release();
    return node;
}

// The graphics and physics modules, the memory loader in force, a folder
// for level files and the two object lists of an import.
class GldSetup : public GraphicsSetup {
public:
    GldSetup()
    {
        get()->m_physicsInitialize = &vek::physicsInitialize;
        EXPECT_EQ(get()->physicsInitialize(), 1);
        gldTextureRequests() = GldTextureRequests();
        m_previousLoader = GLDLevel::setTextureLoader(&gldMemoryTextureLoader);
        resetLists();
    }
    ~GldSetup() { GLDLevel::setTextureLoader(m_previousLoader); }

    void resetLists()
    {
        textures.reset(vek_createObject<vek::IArrayOfObjects>());
        materials.reset(vek_createObject<vek::IArrayOfObjects>());
    }

    std::string path(const std::string& p_name) const { return m_folder.file(p_name); }
    std::string folder() const { return m_folder.directory(); }

    // Writes the level and imports it into p_level with fresh lists.
    bool import(GLDLevel& p_level, const gld_writer::Level& p_data,
                gld_writer::Packing p_packing = gld_writer::Packing::Greedy)
    {
        std::string error;
        const std::string file = path("QRVS0006.GLD");
        EXPECT_TRUE(gld_writer::writeLevelFile(file, p_data, p_packing, &error)) << error;
        return importFile(p_level, file);
    }
    // Under its own name, so that the warnings of two files never collapse
    // into one repeated log line.
    bool importBytes(GLDLevel& p_level, const std::vector<uint8_t>& p_bytes, const std::string& p_name = "QRVS0006.GLD")
    {
        const std::string file = path(p_name);
        EXPECT_TRUE(gld_writer::writeBytes(file, p_bytes));
        return importFile(p_level, file);
    }
    bool importFile(GLDLevel& p_level, const std::string& p_file)
    {
        resetLists();
        return p_level.importFromFile(vek::String(p_file.c_str()), textures.get(), materials.get()) != 0;
    }

    Owned<vek::IArrayOfObjects> textures;
    Owned<vek::IArrayOfObjects> materials;

private:
    TemporaryDirectory m_folder;
    GLDTextureLoader m_previousLoader = nullptr;
};

// Block 0 solid (no floor) with side indices outside the side table (so no
// walls of its own), block 1 an open room block (floor texture 1, ceiling
// texture 2, floor 0, ceiling 128) whose sides all use side 0 (wall texture
// 3); textures "FLOOR", "CEIL", "WALL".
inline gld_writer::Level gldRoomLevel()
{
    gld_writer::Level level;
    gld_writer::Block solid;
    solid.floorTexture = 0;
    solid.ceilingTexture = 0;
    for (int32_t& side : solid.sides) {
        side = -1;
    }
    level.blocks.push_back(solid);
    gld_writer::Block room;
    room.floorTexture = 1;
    room.ceilingTexture = 2;
    level.blocks.push_back(room);
    gld_writer::Side side;
    side.wallTexture = 3;
    level.sides.push_back(side);
    level.materials = {"FLOOR", "CEIL", "WALL"};
    return level;
}

}  // namespace vek_test

#endif
