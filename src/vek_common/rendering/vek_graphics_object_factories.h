// The vek_createObject instances of the graphics interfaces in the build,
// each bound to its slot of the graphics function table and named after its
// class (vek_graphics_object_factory.h): a new object with reference count 0,
// owned by the caller, or null (logged) without application data or while
// the graphics module has not filled the slot.
#ifndef VEK_COMMON_RENDERING_VEK_GRAPHICS_OBJECT_FACTORIES_H
#define VEK_COMMON_RENDERING_VEK_GRAPHICS_OBJECT_FACTORIES_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_light.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_graphics_shader_generator.h"
#include "vek_common/rendering/vek_i_image_texture_1d.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_image_texture_3d.h"
#include "vek_common/rendering/vek_i_texture.h"

#define VEK_DEFINE_GRAPHICS_FACTORY(p_class, p_slot)                                                          \
    template <>                                                                                                \
    inline vek::I##p_class* vek_createObject<vek::I##p_class>()                                               \
    {                                                                                                          \
        return vek_createGraphicsObjectFromSlot<vek::I##p_class>(__PRETTY_FUNCTION__, vek::p_slot, #p_class); \
    }

VEK_DEFINE_GRAPHICS_FACTORY(Texture, VEK_GRAPHICS_SLOT_TEXTURE)
VEK_DEFINE_GRAPHICS_FACTORY(Texture1D, VEK_GRAPHICS_SLOT_TEXTURE_1D)
VEK_DEFINE_GRAPHICS_FACTORY(ImageTexture1D, VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_1D)
VEK_DEFINE_GRAPHICS_FACTORY(Texture2D, VEK_GRAPHICS_SLOT_TEXTURE_2D)
VEK_DEFINE_GRAPHICS_FACTORY(ImageTexture2D, VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D)
VEK_DEFINE_GRAPHICS_FACTORY(Texture3D, VEK_GRAPHICS_SLOT_TEXTURE_3D)
VEK_DEFINE_GRAPHICS_FACTORY(ImageTexture3D, VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_3D)
VEK_DEFINE_GRAPHICS_FACTORY(GraphicsShaderGenerator, VEK_GRAPHICS_SLOT_GRAPHICS_SHADER_GENERATOR)
VEK_DEFINE_GRAPHICS_FACTORY(GraphicsDevice, VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceTexture, VEK_GRAPHICS_SLOT_DEVICE_TEXTURE)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceTexture1D, VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_1D)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceImageTexture1D, VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_1D)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceTexture2D, VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_2D)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceImageTexture2D, VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_2D)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceTexture3D, VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_3D)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceImageTexture3D, VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_3D)
VEK_DEFINE_GRAPHICS_FACTORY(DeviceLight, VEK_GRAPHICS_SLOT_DEVICE_LIGHT)

#undef VEK_DEFINE_GRAPHICS_FACTORY

#endif
