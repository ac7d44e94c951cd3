// Application data with the core module started, the material node classes
// registered by name and class GUID and the graphics function table filled,
// as the graphics module start does; a node that counts its instances; and
// the save-and-load round trip.
#ifndef VEK_TEST_MATERIAL_NODES_SETUP_H
#define VEK_TEST_MATERIAL_NODES_SETUP_H

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/registry/vek_graphics_function_table.h"
#include "vek_graphics/materials/vek_computing_material_nodes.h"
#include "vek_graphics/materials/vek_material_node.h"
#include "vek_graphics/materials/vek_value_material_nodes.h"

namespace vek_test {

class MaterialNodesSetup : public CoreSetup {
public:
    MaterialNodesSetup() : CoreSetup(true)
    {
        vek_addObjectAllocator<vek::MaterialNode>();
#define VEK_TEST_REGISTER_VALUE_NODE(p_type, p_name, p_slot, p_guid) \
    vek_addObjectAllocator<vek::p_name##MaterialNode>();
        VEK_VALUE_MATERIAL_NODE_KINDS(VEK_TEST_REGISTER_VALUE_NODE)
#undef VEK_TEST_REGISTER_VALUE_NODE
        vek_addObjectAllocator<vek::OperatorMaterialNode>();
        vek_addObjectAllocator<vek::FunctionMaterialNode>();
        // vek_createObject reads the function table.
        vek::fillGraphicsFunctionTable(*(*this)->m_graphics);
    }
};

// A plain node that counts the instances alive.
class CountingMaterialNode : public vek::MaterialNode {
public:
    CountingMaterialNode() { ++s_alive; }
    ~CountingMaterialNode() override { --s_alive; }

    static inline int s_alive = 0;
};

// The object saved in the encoding and loaded back (null when either fails);
// p_text receives the saved bytes.
inline vek::IObject* vek_materialNodeRoundTrip(vek::IObject* p_object, const char* p_encoding, std::string& p_text)
{
    vek::Array<unsigned char> data;
    if (!vek_saveToData(p_object, data, vek::String(p_encoding), 0, vek::String("/tmp/"))) {
        return nullptr;
    }
    p_text.assign(reinterpret_cast<const char*>(data.m_data), data.m_size);
    return vek_loadFromData(data, vek::String(p_encoding), vek::String("/tmp/"));
}

inline std::string vek_materialNodeText(const vek::String& p_text)
{
    return std::string(p_text.getData(), p_text.getLength());
}

}  // namespace vek_test

#endif
