#include "vek_project/elements2d/vek_element_2d_attribute_paths.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/typeinfo/vek_name_index_map.h"

namespace vek {

namespace {

const char* const kAttributeHeads[4] = {"graphicsAttributes[fill]", "graphicsAttributes[stroke]",
                                        "graphicsAttributes[cursor]", "graphicsAttributes[selection]"};
const char* const kAttributeNames[4] = {"fill", "stroke", "cursor", "selection"};

// The attribute in the slot, or null after the warning.
IGraphicsAttribute* attributeInSlot(IElement* p_element, uint32_t p_slot, bool_t p_warn, const char* p_function)
{
    IGraphicsAttribute* attribute = p_element->getGraphicsAttribute(p_slot);
    if (attribute == nullptr && p_warn) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Unable to find '%s' attribute",
                kAttributeNames[p_slot]);
    }
    return attribute;
}

}  // namespace

uint32_t vek_findElement2DAttributeHead(const String& p_path, uint32_t p_heads, String& p_rest)
{
    static const HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, kAttributeHeads);
    String head;
    p_path.splitAtFirstDot(head, p_rest);
    const HashMap<String, uint32_t>::const_iterator found = s_map->find(head);
    if (found == s_map->end() || found->m_second >= p_heads) {
        return VEK_NAME_INDEX_NOT_FOUND;
    }
    return found->m_second;
}

VariableReference* vek_getElement2DAttributeReference(IElement* p_element, uint32_t p_slot, const String& p_rest,
                                                      bool_t p_warn, const char* p_function)
{
    IGraphicsAttribute* attribute = attributeInSlot(p_element, p_slot, p_warn, p_function);
    return attribute != nullptr ? attribute->getVariableReference(p_rest) : nullptr;
}

bool_t vek_setElement2DAttributeValue(IElement* p_element, uint32_t p_slot, const String& p_rest,
                                      VariableValue* p_value, const char* p_function)
{
    IGraphicsAttribute* attribute = attributeInSlot(p_element, p_slot, 1, p_function);
    return attribute != nullptr ? attribute->setVariableValue(p_rest, p_value) : 0;
}

}  // namespace vek
