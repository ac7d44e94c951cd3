#include "vek_language/runtime/vek_runtime_context.h"

#include <cstdio>

#include "vek_language/runtime/vek_runtime_plan.h"

namespace vek {

namespace runtime_context_detail {

// Ends the ids of the scope's objects and gives their bytes back, then
// drops its names and objects. Running it twice is harmless: the second
// pass finds the tables empty.
void releaseScope(RuntimeScope& p_scope)
{
    if (p_scope.m_objectRegistry != nullptr) {
        for (auto& entry : p_scope.m_variables) {
            p_scope.m_objectRegistry->unregisterVariable(entry.m_second);
        }
        p_scope.m_objectRegistry->m_objectBytes -= p_scope.m_objectBytes;
        p_scope.m_objectBytes = 0;
    }
    p_scope.m_bindings.clear();
    p_scope.m_variables.clear();
}

}  // namespace runtime_context_detail

// The tables that a script grows refuse what they cannot hold.
RuntimeContext::RuntimeContext()
{
    m_globalScope.m_objectRegistry = &m_objects;
    m_objects.m_liveObjects.setAllocator(vek_getRuntimeObjectAllocator());
    m_heapBlocks.setAllocator(vek_getRuntimeObjectAllocator());
}

// Objects go before the tables that index them: the plans and layouts
// first, the global scope before the live-object table, which goes last.
RuntimeContext::~RuntimeContext()
{
    for (size_t index = 0; index < m_argumentBuffers.getSize(); ++index) {
        delete m_argumentBuffers.m_data[index];
    }
    m_argumentBuffers.clear();
    // Empty between calls.
    for (size_t index = 0; index < m_functionScopes.getSize(); ++index) {
        delete m_functionScopes.m_data[index];
    }
    m_functionScopes.clear();
    for (auto& entry : m_plans) {
        delete entry.m_second;
        entry.m_second = nullptr;
    }
    for (auto& entry : m_aggregateLayouts) {
        delete entry.m_second;
        entry.m_second = nullptr;
    }
    // A character read ahead from standard input goes back for its next
    // reader; one from the input callback is dropped.
    if (m_inputCallback == nullptr && m_inputLookahead >= 0 && m_inputLookahead <= 255) {
        std::ungetc(m_inputLookahead, stdin);
    }
    m_aggregateLayouts.clear();
    m_aggregateDefinitions.clear();
    m_plans.clear();
    m_functionSignatures.clear();
    m_functionDeclarations.clear();
    m_functionDefinitions.clear();
    m_hostStrings.clear();
    m_stringLiterals.clear();
    m_staticLocals.clear();
    runtime_context_detail::releaseScope(m_globalScope);
    m_heapBlocks.clear();
    m_objects.m_liveObjects.clear();
}

RuntimeScope& RuntimeContext::takeFunctionScope()
{
    // Without the shortcuts each call makes a record of its own.
    if (!m_takeShortcuts) {
        return *new RuntimeScope();
    }
    const uint64_t level = m_functionScopeDepth;
    if (level >= m_functionScopes.getSize()) {
        m_functionScopes.pushBack(new RuntimeScope());
    }
    ++m_functionScopeDepth;
    return *m_functionScopes.m_data[level];
}

void RuntimeContext::giveBackFunctionScope(RuntimeScope& p_scope)
{
    const uint64_t depth = m_functionScopeDepth;
    if (depth == 0 || m_functionScopes.m_data[depth - 1] != &p_scope) {
        delete &p_scope;
        return;
    }
    // What destroying the record does, then the fields of a new one. A
    // scope that holds only its parameters keeps their entries: their
    // objects end here all the same, and their bytes go back.
    if (p_scope.m_slotBase != 0 && p_scope.m_variables.m_size == p_scope.m_slotBase &&
        p_scope.m_bindings.m_size == 0 && p_scope.m_objectRegistry != nullptr && p_scope.m_keptDefinition != nullptr) {
        RuntimeObjectRegistry& registry = *p_scope.m_objectRegistry;
        // Nothing can be erased from an empty live-object table.
        if (registry.m_liveObjects.m_size != 0) {
            for (auto* entry = p_scope.m_variables.m_first; entry != nullptr; entry = entry->m_next) {
                registry.unregisterVariable(entry->m_second);
            }
        }
        registry.m_objectBytes -= p_scope.m_objectBytes;
        p_scope.m_keptParameters = p_scope.m_slotBase;
    } else {
        p_scope.m_keptDefinition = nullptr;
        runtime_context_detail::releaseScope(p_scope);
    }
    for (uint64_t slot = 0; slot < kRuntimeScopeSlots; ++slot) {
        p_scope.m_slots[slot] = nullptr;
    }
    p_scope.m_parent = nullptr;
    p_scope.m_lexicalScope = nullptr;
    p_scope.m_objectRegistry = nullptr;
    p_scope.m_visibleDeclarations = 0;
    p_scope.m_performedDeclarations = 0;
    p_scope.m_objectBytes = 0;
    p_scope.m_slotBase = 0;
    --m_functionScopeDepth;
}

RuntimeScope::RuntimeScope() { m_variables.setAllocator(vek_getRuntimeObjectAllocator()); }

RuntimeScope::~RuntimeScope() { runtime_context_detail::releaseScope(*this); }

void RuntimeObjectRegistry::unregisterVariable(RuntimeVariable& p_object)
{
    // Nothing can be erased from an empty table, so the walk stops there.
    if (m_liveObjects.isEmpty()) {
        return;
    }
    if (p_object.m_addressId != 0 && m_liveObjects.remove(p_object.m_addressId)) {
        m_objectBytes -= kRuntimeAddressBytes;
    }
    RuntimeVariable* children = p_object.m_children.getData();
    const size_t count = p_object.m_children.getSize();
    for (size_t index = 0; index < count; ++index) {
        unregisterVariable(children[index]);
    }
}

}  // namespace vek
