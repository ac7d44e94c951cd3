/*
 * Points references at nodes of the map and follows the inputs of operator and function nodes
 * depth first. bind starts with one reference and then loops over an explicit stack, while bindOne
 * resolves a single reference and pushes a frame for a computing node not seen before. m_onPath
 * mirrors the frames in m_path; m_expanded lasts as long as the binder.
 */
#include "vek_graphics/materials/vek_material_node_binder.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/materials/vek_i_computing_material_nodes.h"

namespace vek {

namespace {

// The inputs of an operator or function node (exact class), else null.
MaterialNodeInputs* vek_computingNodeInputs(IObject* p_node)
{
    const GUID_t& classGUID = p_node->getClassGUID();
    if (classGUID == VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID) {
        IOperatorMaterialNode* node = dynamic_cast<IOperatorMaterialNode*>(p_node);
        return node == nullptr ? nullptr : &node->getMutableInputs();
    }
    if (classGUID == VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID) {
        IFunctionMaterialNode* node = dynamic_cast<IFunctionMaterialNode*>(p_node);
        return node == nullptr ? nullptr : &node->getMutableInputs();
    }
    return nullptr;
}

}  // namespace

MaterialNodeBinder::MaterialNodeBinder(IHashMapOfObjects<GUID_t>* p_nodes) : m_nodes(p_nodes)
{
    // The binder takes no reference on the map, so the map must outlive it.
    VEK_ASSERT(m_nodes != NULL);
}

void MaterialNodeBinder::bind(ObjectInputGUIDReference& p_reference)
{
    bindOne(p_reference);
    while (!m_path.isEmpty()) {
        Frame& top = m_path.getData()[m_path.getSize() - 1];
        if (top.m_next >= top.m_inputs->getSize()) {
            // The node leaves the path but stays in m_expanded. If A feeds from B and C, and both
            // feed from D, the second arrival at D is bound normally and not taken for a cycle.
            m_onPath.remove(top.m_guid);
            m_path.popBack();
            continue;
        }
        // bindOne may grow the path: top is not used after it.
        ObjectInputGUIDReference& input = top.m_inputs->getData()[top.m_next];
        ++top.m_next;
        bindOne(input);
    }
}

// Binds one reference; a computing node reached for the first time goes on
// the path so that its inputs follow.
void MaterialNodeBinder::bindOne(ObjectInputGUIDReference& p_reference)
{
    const GUID_t guid = p_reference.getGUID();
    if (guid == GUID_t{}) {
        return;
    }
    IHashMapOfObjects<GUID_t>::iterator it = m_nodes->find(guid);
    if (it == m_nodes->end() || it->m_second == nullptr) {
        return;
    }
    if (m_onPath.contains(guid)) {
        VEK_LOG_WARN("Material node %s is its own input through a cycle; that reference stays unbound",
                     vek_convertGUIDToString(guid).getData());
        // Drops an object left from an earlier binding but keeps the GUID and input index.
        if (p_reference.getObject() != nullptr) {
            p_reference.setObjectAndOutput(nullptr, guid, p_reference.getInputIndex());
        }
        return;
    }
    IObject* node = it->m_second;
    p_reference.setObjectAndOutput(node, guid, p_reference.getInputIndex());
    if (m_expanded.contains(guid)) {
        return;
    }
    MaterialNodeInputs* inputs = vek_computingNodeInputs(node);
    if (inputs == nullptr) {
        return;
    }
    // Marked before its inputs are visited, so that a reference back to this node is recognised.
    m_expanded.pushBack(guid);
    m_onPath.pushBack(guid);
    m_path.pushBack(Frame{guid, inputs, 0});
}

}  // namespace vek
