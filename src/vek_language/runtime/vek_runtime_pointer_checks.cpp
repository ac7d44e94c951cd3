// Pointers to script objects: making them (an address id on first use),
// checking them before every use against the live-object table, and
// reading an object into a value, with the union and array rules.
#include <cstdint>
#include <memory>

#include "vek_language/runtime/vek_runtime_context.h"

namespace vek {

namespace runtime_pointer_checks_detail {

// The const flags of the object and of every object that encloses it.
bool_t isConstThroughParents(const RuntimeVariable& p_object)
{
    for (const RuntimeVariable* object = &p_object; object != nullptr; object = object->m_parent) {
        if (object->m_isConst) {
            return 1;
        }
    }
    return 0;
}

// The object's address id, taken from the run's counter on first use and
// entered in the live-object table; 0 (reported) when the memory bound or
// the table refuses it.
uint64_t takeAddressId(RuntimeContext& p_context, RuntimeVariable& p_object)
{
    if (p_object.m_addressId != 0) {
        return p_object.m_addressId;
    }
    RuntimeObjectRegistry& objects = p_context.m_objects;
    const uint64_t id = objects.m_lastObjectId + 1;
    objects.m_lastObjectId = id;
    if (!p_context.registerObject(p_object, id)) {
        p_context.reportError(p_context.m_currentNode, String("Unable to register the address of a script object"));
        return 0;
    }
    p_object.m_addressId = id;
    return id;
}

}  // namespace runtime_pointer_checks_detail

bool_t RuntimeContext::registerObject(RuntimeVariable& p_object, uint64_t p_id)
{
    HashMap<unsigned long, RuntimeVariable*>& live = m_objects.m_liveObjects;
    if (!canGrowTable(live.getSize(), live.getBucketCount()) || !holdObjectBytes(kRuntimeAddressBytes)) {
        return 0;
    }
    if (!live.insert(static_cast<unsigned long>(p_id), &p_object)) {
        m_objects.m_objectBytes -= kRuntimeAddressBytes;
        return 0;
    }
    return 1;
}

RuntimeVariable* RuntimeContext::resolvePointer(const RuntimePointer& p_pointer, bool_t p_access)
{
    if (p_pointer.m_objectId == 0) {
        reportError(m_currentNode, String("Null pointer has no object"));
        return nullptr;
    }
    auto found = m_objects.m_liveObjects.find(static_cast<unsigned long>(p_pointer.m_objectId));
    if (found == m_objects.m_liveObjects.end() || found->m_second == nullptr) {
        reportError(m_currentNode, String("Pointer refers to storage whose lifetime has ended"));
        return nullptr;
    }
    RuntimeVariable* base = found->m_second;
    const uint64_t limit = p_pointer.m_isElementPointer ? static_cast<uint64_t>(base->m_children.getSize()) : 1;
    if (p_pointer.m_index > limit || (p_access && p_pointer.m_index == limit)) {
        reportError(m_currentNode, String("Pointer or array subscript out of bounds"));
        return nullptr;
    }
    if (!p_access || !p_pointer.m_isElementPointer) {
        return base;
    }
    return &base->m_children.getData()[p_pointer.m_index];
}

RuntimePointer RuntimeContext::makeObjectPointer(RuntimeVariable& p_object)
{
    RuntimePointer pointer;
    RuntimeVariable* base = &p_object;
    if (p_object.m_parent != nullptr && p_object.m_parent->m_isArray) {
        base = p_object.m_parent;
        pointer.m_index = p_object.m_indexInParent;
        pointer.m_isElementPointer = 1;
    }
    pointer.m_objectId = runtime_pointer_checks_detail::takeAddressId(*this, *base);
    pointer.m_isConst = runtime_pointer_checks_detail::isConstThroughParents(p_object);
    // An element whose type is its array's element type shares that level.
    const RuntimeType& type = p_object.m_type;
    const RuntimeType* shared = m_takeShortcuts && base != &p_object ? base->m_type.m_elementType.get() : nullptr;
    if (shared != nullptr && shared->m_kind == type.m_kind && shared->m_builtinType == type.m_builtinType &&
        shared->m_aggregateId == type.m_aggregateId && shared->m_elementCount == type.m_elementCount &&
        shared->m_elementType == type.m_elementType && shared->m_signature == type.m_signature &&
        shared->m_isConst == type.m_isConst && shared->m_isUnsignedBitField == type.m_isUnsignedBitField) {
        pointer.m_pointeeType = base->m_type.m_elementType;
    } else {
        pointer.m_pointeeType = std::make_shared<RuntimeType>(type);
    }
    return pointer;
}

bool_t RuntimeContext::readObject(RuntimeVariable& p_object, RuntimeValue& p_value, bool_t p_isConst)
{
    if (p_object.m_isArray) {
        RuntimePointer pointer;
        if (!p_object.m_children.isEmpty()) {
            pointer = makeObjectPointer(p_object.m_children.getData()[0]);
        } else {
            // An array without elements still yields its start, one past its
            // end at once.
            pointer.m_objectId = runtime_pointer_checks_detail::takeAddressId(*this, p_object);
            pointer.m_isElementPointer = 1;
            pointer.m_isConst = runtime_pointer_checks_detail::isConstThroughParents(p_object);
            pointer.m_pointeeType = p_object.m_type.m_elementType != nullptr
                                        ? std::make_shared<RuntimeType>(*p_object.m_type.m_elementType)
                                        : std::make_shared<RuntimeType>();
        }
        if (pointer.m_objectId == 0) {
            return 0;
        }
        pointer.m_isConst = pointer.m_isConst || p_isConst;
        p_value = RuntimeValue(pointer);
        return 1;
    }
    for (const RuntimeVariable* object = &p_object; object->m_parent != nullptr; object = object->m_parent) {
        const RuntimeVariable& parent = *object->m_parent;
        if (parent.m_isUnion &&
            (parent.m_activeMember < 0 || static_cast<uint64_t>(parent.m_activeMember) != object->m_indexInParent)) {
            return reportError(m_currentNode, String("Read of an inactive union member"));
        }
    }
    if (!p_object.m_cell.m_isPointer && p_object.m_cell.m_aggregateId != 0) {
        // The value's copy counts for as long as a value holds it.
        std::shared_ptr<RuntimeHeldSnapshot> snapshot = std::make_shared<RuntimeHeldSnapshot>(m_objects);
        if (!copyToHeldSnapshot(p_object, *snapshot, snapshot->m_held)) {
            return 0;
        }
        RuntimeValue value;
        value.m_kind = RUNTIME_C_VALUE_NONE;
        value.m_aggregate = std::move(snapshot);
        p_value = std::move(value);
        return 1;
    }
    return readScalar(p_object.m_cell, p_value);
}

}  // namespace vek
