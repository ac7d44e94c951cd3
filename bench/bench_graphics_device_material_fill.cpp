// A material of 2,000 nodes brought to a device: relocation gathers its
// 1,000 image texture nodes, then the fill numbers their texture sources
// (200 static textures, 50 element slots) and records their controls.
#include "vek_bench_graphics_setup.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_graphics/materials/vek_device_material_fill.h"
#include "vek_graphics/vek_graphics_initialize.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "vek_bench_core_setup.h"

namespace {

// Measures how long one relocation plus one device fill takes for a synthetic material. The
// benchmark builds the textures, the texture-to-device-texture map and the node graph once,
// outside the timed loop. Each iteration then relocates the nodes and fills the same device
// material from them, in that order. After the loop the number of distinct texture sources is
// checked, so a run with a wrong result is reported as an error.
const int kTextures = 200;
const int kSlots = 50;
const int kImageNodes = 1000;
const int kValueNodes = 1000;

// Spreads the number over the first four bytes, lowest byte first, so different numbers give
// different keys: 258 becomes 2, 1, 0, 0.
GUID_t nodeKey(uint32_t p_number)
{
    GUID_t key{};
    for (int i = 0; i < 4; ++i) {
        key.m_bytes[i] = static_cast<uint8_t>(p_number >> (8 * i));
    }
    key.m_bytes[15] = 1;
    return key;
}

void BM_RelocateAndFill2000Nodes(benchmark::State& p_state)
{
    vek_bench::setUpGraphics();
    std::vector<vek::ITexture*> textures;
    vek::IHashMapOfObjects<vek::IObject*>* deviceTextures = vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>();
    for (int i = 0; i < kTextures; ++i) {
        textures.push_back(vek_createObject<vek::ITexture>());
        vek::IObject* deviceTexture = vek_createObject<vek::IDeviceTexture>();
        deviceTextures->pushBack(textures.back(), deviceTexture, nullptr);
        deviceTexture->release();  // the map's reference is the one left
    }
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    vek::IHashMapOfObjects<GUID_t>* nodes = material->getMutableNodes(0);
    uint32_t number = 0;
    for (int i = 0; i < kImageNodes + kValueNodes; ++i) {
        // Odd steps add scalar nodes, so the two kinds alternate in insertion order and each gets
        // half of the 2,000.
        if (i % 2 == 1) {
            vek::IObject* value = vek_createObject<vek::IScalarMaterialNode>();
            nodes->pushBack(nodeKey(number++), value, nullptr);
            value->release();
            continue;
        }
        vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
        vek::SamplerControl<vek::ObjectGUIDReference>& texture = node->getMutableTexture();
        // Image nodes fall on even i, so i / 2 counts them from 0 to 999 and each of the 250
        // sources is used by four nodes. For i = 398 the source is 199, the last static texture; i
        // = 400 gives 200, slot 0; i = 500 wraps to texture 0.
        const int source = (i / 2) % (kTextures + kSlots);
        if (source < kTextures) {
            texture.staticValue.setObject(textures[source], GUID_t());
        } else {
            texture.attributeSlot = static_cast<uint32_t>(source - kTextures);
        }
        // Nodes sharing a source differ in filtering: texture 0 gets 0, 2, 1 and 0 at i = 0, 500,
        // 1000 and 1500.
        node->getMutableFiltering().staticValue = static_cast<int16_t>(i % 3);
        nodes->pushBack(nodeKey(number++), node, nullptr);
        node->release();
    }
    // Reused by every iteration, so passes after the first refill an object that already holds
    // results.
    vek::IDeviceMaterial* deviceMaterial = vek_createObject<vek::IDeviceMaterial>();
    for (auto _ : p_state) {
        material->relocateMaterialNodes();
        vek::vek_fillDeviceMaterial(deviceMaterial, material, deviceTextures);
        benchmark::DoNotOptimize(deviceMaterial->getImageTextureIndices()->getSize());
    }
    // Expects 250 entries, not 1,000: repeated sources must share an index, and repeated fills
    // must not add up.
    if (deviceMaterial->getImageTextureIndices()->getSize() != static_cast<uint64_t>(kTextures + kSlots)) {
        p_state.SkipWithError("unexpected number of texture sources");
    }
    p_state.SetItemsProcessed(p_state.iterations() * (kImageNodes + kValueNodes));
    deviceMaterial->release();
    material->release();
    deviceTextures->release();
    for (vek::ITexture* texture : textures) {
        texture->release();
    }
}
BENCHMARK(BM_RelocateAndFill2000Nodes);

}  // namespace
