// Stand-ins for the device material's tests: textures, device textures and
// devices that count their destruction, a material that lists the nodes it
// is given, and an image texture node with plain members.
#ifndef VEK_TEST_DEVICE_MATERIAL_DOUBLES_H
#define VEK_TEST_DEVICE_MATERIAL_DOUBLES_H

#include <type_traits>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/resources/vek_w_resource.h"
#include "vek_graphics/buffers/vek_test_buffers_setup.h"
#include "vek_graphics/device/vek_graphics_device.h"
#include "vek_graphics/materials/vek_device_material.h"
#include "vek_graphics/textures/vek_device_texture.h"
#include "vek_graphics/textures/vek_texture.h"

namespace vek_test {

// Destructions of the counting doubles since the last reset.
inline int& deviceMaterialDestroyed()
{
    static int s_count = 0;
    return s_count;
}

template <class Base>
class DestructionCounting : public Base {
public:
    using Base::Base;
    ~DestructionCounting() override { ++deviceMaterialDestroyed(); }
};

typedef DestructionCounting<vek::Texture> CountingTexture;
typedef DestructionCounting<vek::DeviceTexture> CountingDeviceTexture;
typedef DestructionCounting<vek::GraphicsDevice> CountingGraphicsDevice;

// T's default value (nothing for void); the arguments are ignored.
template <typename T, typename... A>
T deviceMaterialStubResult(const A&...)
{
    if constexpr (!std::is_void_v<T>) {
        return T();
    }
}

#define VEK_TEST_STUB_OPERATION(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_name p_params p_qual override { return deviceMaterialStubResult<p_ret> p_args; }

// The operation list names its types without the namespace.
namespace device_material_stubs {

using namespace vek;

// Every material operation answers null, zero or nothing.
class StubMaterial : public WResource, public virtual IMaterial {
public:
    StubMaterial() { WResource::initObjectInterface(); }

    VEK_I_MATERIAL_OPERATIONS(VEK_TEST_STUB_OPERATION)
};

}  // namespace device_material_stubs

using device_material_stubs::StubMaterial;

#undef VEK_TEST_STUB_OPERATION

// A material whose image texture nodes are the list given (or none).
class ListingMaterial : public StubMaterial {
public:
    explicit ListingMaterial(const vek::IListOfObjects* p_nodes) : m_nodes(p_nodes) {}

    const vek::IListOfObjects* getMaterialNodesWithTextures() const override { return m_nodes; }

private:
    const vek::IListOfObjects* m_nodes;
};

// An image texture node as the fill reads it: its class GUID, its texture
// and its five controls.
class PlainImageNode : public vek::WObject, public virtual vek::IImageTexture2DMaterialNode {
public:
    PlainImageNode() : m_texCoordIndex(0xFFFFFFFEu), m_colorEncoding() { vek::WObject::initObjectInterface(); }

    const GUID_t& getClassGUID() const override { return VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID; }

    vek::MaterialNodeReserved* getMaterialNodeReserved() override { return nullptr; }
    const vek::SamplerControl<vek::ObjectGUIDReference>& getTexture() const override { return m_texture; }
    vek::SamplerControl<vek::ObjectGUIDReference>& getMutableTexture() override { return m_texture; }
    void setTexture(const vek::SamplerControl<vek::ObjectGUIDReference>& p_texture) override { m_texture = p_texture; }
    uint32_t getTexCoordIndex() const override { return m_texCoordIndex; }
    void setTexCoordIndex(uint32_t p_index) override { m_texCoordIndex = p_index; }
    const vek::SamplerControl<uint32_t>& getSubImageID() const override { return m_subImageID; }
    vek::SamplerControl<uint32_t>& getMutableSubImageID() override { return m_subImageID; }
    void setSubImageID(const vek::SamplerControl<uint32_t>& p_id) override { m_subImageID = p_id; }
    const vek::MaterialInput<vek::Matrix3x3<float>>& getTransform() const override { return m_transform; }
    vek::MaterialInput<vek::Matrix3x3<float>>& getMutableTransform() override { return m_transform; }
    void setTransform(const vek::MaterialInput<vek::Matrix3x3<float>>& p_transform) override
    {
        m_transform = p_transform;
    }
    const vek::SamplerControl<int16_t>& getHExtend() const override { return m_hExtend; }
    vek::SamplerControl<int16_t>& getMutableHExtend() override { return m_hExtend; }
    void setHExtend(const vek::SamplerControl<int16_t>& p_value) override { m_hExtend = p_value; }
    const vek::SamplerControl<int16_t>& getVExtend() const override { return m_vExtend; }
    vek::SamplerControl<int16_t>& getMutableVExtend() override { return m_vExtend; }
    void setVExtend(const vek::SamplerControl<int16_t>& p_value) override { m_vExtend = p_value; }
    const vek::SamplerControl<int16_t>& getFiltering() const override { return m_filtering; }
    vek::SamplerControl<int16_t>& getMutableFiltering() override { return m_filtering; }
    void setFiltering(const vek::SamplerControl<int16_t>& p_value) override { m_filtering = p_value; }
    const vek::SamplerControl<int16_t>& getSubsampling() const override { return m_subsampling; }
    vek::SamplerControl<int16_t>& getMutableSubsampling() override { return m_subsampling; }
    void setSubsampling(const vek::SamplerControl<int16_t>& p_value) override { m_subsampling = p_value; }
    vek::ImageTexture2DMaterialNodeReserved* getImageTexture2DMaterialNodeReserved() override { return nullptr; }
    vek::ColorEncodingEnum getColorEncoding() const override { return m_colorEncoding; }
    void setColorEncoding(vek::ColorEncodingEnum p_encoding) override { m_colorEncoding = p_encoding; }

private:
    vek::SamplerControl<vek::ObjectGUIDReference> m_texture;
    uint32_t m_texCoordIndex;
    vek::SamplerControl<uint32_t> m_subImageID;
    vek::MaterialInput<vek::Matrix3x3<float>> m_transform;
    vek::SamplerControl<int16_t> m_hExtend;
    vek::SamplerControl<int16_t> m_vExtend;
    vek::SamplerControl<int16_t> m_filtering;
    vek::SamplerControl<int16_t> m_subsampling;
    vek::ColorEncodingEnum m_colorEncoding;
};

// The buffer setup with the device material and its base classes
// registered.
class DeviceMaterialSetup : public BuffersSetup {
public:
    DeviceMaterialSetup() { vek_addObjectAllocator<vek::DeviceMaterial>(); }
};

}  // namespace vek_test

#endif
