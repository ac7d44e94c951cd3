// The picture module started and the texture classes registered, so that
// stored textures load by class GUID.
#ifndef VEK_TEST_TEXTURES_SETUP_H
#define VEK_TEST_TEXTURES_SETUP_H

#include "vek_common/object/vek_registries.h"
#include "vek_graphics/textures/vek_image_texture_2d.h"
#include "vek_graphics/textures/vek_image_textures_1d_3d.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace vek_test {

class TexturesSetup : public PictureSetup {
public:
    TexturesSetup() : PictureSetup(false)
    {
        vek_addObjectAllocator<vek::Texture>();
        vek_addObjectAllocator<vek::Texture1D>();
        vek_addObjectAllocator<vek::Texture2D>();
        vek_addObjectAllocator<vek::Texture3D>();
        vek_addObjectAllocator<vek::ImageTexture1D>();
        vek_addObjectAllocator<vek::ImageTexture2D>();
        vek_addObjectAllocator<vek::ImageTexture3D>();
    }
};

}  // namespace vek_test

#endif
