// Variable paths of the material graphics attribute: "uniforms[i]",
// "textureSlots[i]", "subImageIDSlots[i]" and "srcRectSlots[i]"; any other
// path goes to the base part. A path that names the pattern itself (with
// the letter i) addresses no slot and is refused.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/attributes/vek_material_graphics_attribute.h"

#include <mutex>

namespace vek {

namespace {

// Each value is the index of its pattern in kMaterialAttributePathNames, from which the lookup
// table is built, so the two orders have to match.
enum MaterialAttributePathKind : uint32_t {
    VEK_MATERIAL_PATH_UNIFORMS = 0,
    VEK_MATERIAL_PATH_TEXTURE_SLOTS = 1,
    VEK_MATERIAL_PATH_SUB_IMAGE_ID_SLOTS = 2,
    VEK_MATERIAL_PATH_SRC_RECT_SLOTS = 3,
};

// The letter in brackets holds the place of the slot number: "textureSlots[3]" gives kind 1 and
// slot 3. A pattern added here also needs a new kind and a higher count in the call that builds
// the table.
const char* const kMaterialAttributePathNames[] = {"uniforms[i]", "textureSlots[i]", "subImageIDSlots[i]",
                                                   "srcRectSlots[i]"};

// The kind of the path's head and its slot number; VEK_NAME_INDEX_NOT_FOUND
// when the head is none of the patterns. p_literal tells a head that is the
// pattern itself.
uint32_t findMaterialAttributePath(const String& p_path, uint32_t& p_slot, bool_t& p_literal)
{
    // Built by the first caller and kept for the rest of the process. call_once makes other
    // threads wait until the pointer is set, so the dereference below does not see null.
    static HashMap<String, uint32_t>* s_table = nullptr;
    static std::once_flag s_once;
    std::call_once(s_once, [] { s_table = vek_createNameIndexMap(4, kMaterialAttributePathNames); });
    const HashMap<String, uint32_t>& p_table = *s_table;
    String head;
    String rest;
    // Only the head before the first dot is looked up: "textureSlots[3].x" is searched for as
    // "textureSlots[3]".
    p_path.splitAtFirstDot(head, rest);
    p_slot = 0;
    const uint32_t kind = head.findNameIndex(p_slot, p_table);
    // A path such as "uniforms[i]" can match its own pattern without carrying a number and would
    // then pass for slot 0, so the head is compared with the pattern's text. The not-found test
    // has to come first because it guards the array index.
    p_literal = kind != VEK_NAME_INDEX_NOT_FOUND && head == String(kMaterialAttributePathNames[kind]) ? 1 : 0;
    return kind;
}

// Element p_slot of one of the slot arrays (p_name in the warnings, logged
// for p_function), or null.
template <typename T>
T* materialAttributeSlot(Array<T>& p_slots, uint32_t p_slot, const char* p_name, const char* p_function)
{
    // An array without storage gets its own warning. One that has storage but no entries falls
    // through to the range check, where even slot 0 is refused.
    if (p_slots.getData() == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "This graphics attribute doesn't have %s slots to get",
                p_name);
        return nullptr;
    }
    // With 4 entries slot 3 is the last one and slot 4 is refused. Unlike the slot setters, a
    // lookup does not grow the array.
    if (p_slot >= p_slots.getSize()) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Cannot access to slot:%d in %s slots with size:%d",
                static_cast<int32_t>(p_slot), p_name, static_cast<int32_t>(p_slots.getSize()));
        return nullptr;
    }
    // Points into the array's storage, so it holds only until the array grows or is cleared.
    return &p_slots.getData()[p_slot];
}

}  // namespace

// Gives the caller a new VariableReference aimed at the attribute's own storage, not at a copy:
// writing through it changes the slot or uniform directly. The caller has to delete it, and should
// not keep it across a call that grows or clears the slot array.
VariableReference* MaterialGraphicsAttribute::getVariableReferenceByPath(const String& p_path)
{
    // Raised up front because a later write through the returned reference does not pass through
    // this object. It is raised even when the lookup then fails.
    m_changeSignals.raise();
    uint32_t slot = 0;
    bool_t literal = 0;
    const uint32_t kind = findMaterialAttributePath(p_path, slot, literal);
    if (kind == VEK_NAME_INDEX_NOT_FOUND) {
        return WGraphicsAttribute::getVariableReferenceByPath(p_path);
    }
    if (literal) {
        VEK_LOG_WARN("The path %s names no slot", p_path.getData());
        return nullptr;
    }
    switch (kind) {
    case VEK_MATERIAL_PATH_UNIFORMS: {
        if (m_materialUniforms == nullptr) {
            VEK_LOG_WARN("This graphics attribute doesn't have uniform values to get");
            return nullptr;
        }
        VariableValue* value = m_materialUniforms->getUniform(slot);
        if (value == nullptr) {
            VEK_LOG_WARN("Unable to get uniform value in position: %d", static_cast<int32_t>(slot));
            return nullptr;
        }
        return value->createVariableReference();
    }
    case VEK_MATERIAL_PATH_TEXTURE_SLOTS: {
        ObjectGUIDReference* texture = materialAttributeSlot(m_textureSlots, slot, "texture", __PRETTY_FUNCTION__);
        // Aims at the GUID inside the slot's record, so the caller sees a plain GUID variable and
        // not an object reference.
        return texture != nullptr ? new VariableReference(VEK_VARIABLE_GUID, &texture->m_guid) : nullptr;
    }
    case VEK_MATERIAL_PATH_SUB_IMAGE_ID_SLOTS: {
        uint32_t* subImageID = materialAttributeSlot(m_subImageIDSlots, slot, "subImageID", __PRETTY_FUNCTION__);
        return subImageID != nullptr ? new VariableReference(VEK_VARIABLE_UINT32, subImageID) : nullptr;
    }
    // Only the source rectangles are left: the table gives kinds 0 to 3, and the not-found value
    // has been dealt with above.
    default: {
        Rect<float>* srcRect = materialAttributeSlot(m_srcRectSlots, slot, "srcRect", __PRETTY_FUNCTION__);
        return srcRect != nullptr ? new VariableReference(VEK_VARIABLE_RECT_FLOAT, srcRect) : nullptr;
    }
    }
}

// Uniforms and slots behave differently here. A uniform has to exist already, since the new value
// is assigned into the stored one, while the three slot kinds go through the slot setters, which
// can append entries up to the slot limit.
bool_t MaterialGraphicsAttribute::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    m_changeSignals.raise();
    uint32_t slot = 0;
    bool_t literal = 0;
    const uint32_t kind = findMaterialAttributePath(p_path, slot, literal);
    if (kind == VEK_NAME_INDEX_NOT_FOUND) {
        return WGraphicsAttribute::setVariableValueByPath(p_path, p_value);
    }
    if (literal) {
        VEK_LOG_WARN("The path %s names no slot", p_path.getData());
        return 0;
    }
    if (p_value == nullptr) {
        VEK_LOG_WARN("No value to set for the path %s", p_path.getData());
        return 0;
    }
    // The slot setters are called on the top-level object when it offers this interface, so that
    // an override there takes part; otherwise this object's own are used.
    IMaterialGraphicsAttribute* outer = dynamic_cast<IMaterialGraphicsAttribute*>(getTopLevelInterface());
    if (outer == nullptr) {
        outer = this;
    }
    switch (kind) {
    case VEK_MATERIAL_PATH_UNIFORMS: {
        if (m_materialUniforms == nullptr) {
            VEK_LOG_WARN("This graphics attribute doesn't have uniform values to set");
            return 0;
        }
        VariableValue* stored = m_materialUniforms->getUniform(slot);
        if (stored == nullptr) {
            VEK_LOG_WARN("Unable to set uniform value in position: %d", static_cast<int32_t>(slot));
            return 0;
        }
        VariableReference* reference = stored->createVariableReference();
        if (reference == nullptr) {
            return 1;
        }
        const bool_t written = p_value->assignToReference(reference);
        // The assignment wrote through the reference, past the buffer's own methods, so the buffer
        // has to be told. A refused assignment leaves its changed state alone.
        if (written) {
            m_materialUniforms->setChanged(1);
        }
        // The reference object belongs to this method and goes on success and failure alike; the
        // uniform it pointed at stays in the buffer.
        delete reference;
        return written;
    }
    case VEK_MATERIAL_PATH_TEXTURE_SLOTS:
        // Two value types are accepted: an object GUID reference is passed on as it is, and a bare
        // GUID is wrapped in a new reference first.
        if (p_value->getType() == VEK_VARIABLE_GUID_OBJECT_REFERENCE) {
            return outer->setTextureSlot(slot, p_value->getValueObjectGUIDReference());
        }
        if (p_value->getType() == VEK_VARIABLE_GUID) {
            ObjectGUIDReference reference;
            reference.setGUID(p_value->getValueGUID());
            return outer->setTextureSlot(slot, reference);
        }
        VEK_LOG_WARN("Variable value is not an object guid reference or compatible for texture slot");
        return 0;
    case VEK_MATERIAL_PATH_SUB_IMAGE_ID_SLOTS:
        // The type has to match exactly; no conversion from another number type is tried.
        if (p_value->getType() != VEK_VARIABLE_UINT32) {
            VEK_LOG_WARN("Variable value is not an uint32 or compatible for subImageID slot");
            return 0;
        }
        return outer->setSubImageIDSlot(slot, p_value->getValueUInt32());
    default:
        if (p_value->getType() != VEK_VARIABLE_RECT_FLOAT) {
            VEK_LOG_WARN("Variable value is not a Rect<float> or compatible for srcRect slot");
            return 0;
        }
        return outer->setSrcRectSlot(slot, p_value->getValueRectFloat());
    }
}

}  // namespace vek
