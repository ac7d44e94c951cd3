// Arbitrary bytes imported as a GLD level file: with the first byte even the
// rest is the file (prefix and packed stream), with it odd the rest is level
// data that the literal packer wraps, so that the deep sections are reached.
// Textures are made in memory; the level is refreshed and released.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "game/level/quorvantis_gld_level.h"
#include "quorvantis_gld_writer.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_physics/vek_physics_initialize.h"

namespace {

vek::IImageTexture2DMaterialNode* memoryTexture(const vek::String&, const vek::String&, vek::IArrayOfObjects* p_textures)
{
    vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
    vek_fuzz::check(texture != nullptr);
    texture->initImageData(16, 32, vek::VEK_PIXEL_FORMAT_BGRA_32, vek::PixelFormatEnum(0), 0);
    p_textures->pushBack(texture);
    vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
    vek_fuzz::check(node != nullptr);
    node->getMutableTexture().staticValue.setObject(nullptr, texture->getGUID());
    texture->release();
    return node;
}

struct QuietLevel : vek_fuzz::QuietCore {
    QuietLevel()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        vek_fuzz::check(data->graphicsInitialize() == 1);
        data->m_physicsInitialize = &vek::physicsInitialize;
        vek_fuzz::check(data->physicsInitialize() == 1);
        GLDLevel::setTextureLoader(&memoryTexture);
        char pattern[] = "/tmp/fuzz_gld_level_XXXXXX";
        vek_fuzz::check(mkdtemp(pattern) != nullptr);
        directory = pattern;
        path = directory + "/QRVS0006.GLD";
    }
    ~QuietLevel()
    {
        unlink(path.c_str());
        rmdir(directory.c_str());
    }
    std::string directory;
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietLevel s_setup;
    if (p_size == 0) {
        return 0;
    }
    const std::vector<uint8_t> rest(p_data + 1, p_data + p_size);
    const std::vector<uint8_t> file =
        (p_data[0] & 1) != 0 ? gld_writer::levelFile(rest, gld_writer::Packing::Literal) : rest;
    vek_fuzz::check(gld_writer::writeBytes(s_setup.path, file));
    vek::IArrayOfObjects* textures = vek_createObject<vek::IArrayOfObjects>();
    vek::IArrayOfObjects* materials = vek_createObject<vek::IArrayOfObjects>();
    vek_fuzz::check(textures != nullptr && materials != nullptr);
    {
        GLDLevel level;
        if (level.importFromFile(vek::String(s_setup.path.c_str()), textures, materials)) {
            vek_fuzz::check(level.m_gridStage3D != nullptr && level.m_lightVolumeTexture != nullptr);
            vek_fuzz::check(materials->getSize() == textures->getSize());
        }
        level.refreshLightVolume();
    }
    textures->release();
    materials->release();
    return 0;
}
