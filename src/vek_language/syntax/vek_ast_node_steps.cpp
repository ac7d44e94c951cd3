// The walks over whole trees that keep their own lists instead of the
// stack: releasing children and dumping a node.
#include "vek_language/syntax/vek_ast_node_steps.h"

#include "vek_common/containers/vek_array.h"

namespace {

// Children whose reference is still to be given up; set while the outermost
// release on this thread runs.
thread_local vek::Array<vek::ASTNode*>* t_pendingReleases = nullptr;

// One write of a dump, noted while a node's printJson runs.
struct JsonStep {
    enum Kind : uint8_t { VALUE, BEGIN, END, NODE };
    Kind m_kind = VALUE;
    // Raw for a value, array for BEGIN and END.
    bool_t m_flag = 0;
    const char* m_key = "";
    vek::String m_value;
    const vek::ASTNode* m_node = nullptr;
};

// The steps noted for the node being dumped now; null outside a dump.
thread_local vek::Array<JsonStep>* t_notedSteps = nullptr;

void noteStep(JsonStep::Kind p_kind, const char* p_key, bool_t p_flag, const vek::ASTNode* p_node)
{
    JsonStep step;
    step.m_kind = p_kind;
    step.m_key = p_key;
    step.m_flag = p_flag;
    step.m_node = p_node;
    t_notedSteps->pushBack(step);
}

// Writes the members of p_node: each node's printJson notes its writes, and
// the writes still to come wait on a list, the next one last.
void dumpMembers(vek::IJsonWriter* p_writer, const vek::ASTNode* p_node)
{
    vek::Array<JsonStep> pending;
    vek::Array<JsonStep> noted;
    pending.setStorageMode(vek::ARRAY_STORAGE_GROW_ONLY, vek::ARRAY_GROWTH_POWER_OF_TWO);
    noted.setStorageMode(vek::ARRAY_STORAGE_GROW_ONLY, vek::ARRAY_GROWTH_POWER_OF_TWO);
    const vek::ASTNode* next = p_node;
    for (;;) {
        if (next != nullptr) {
            noted.setSizeWithinCapacity(0);
            t_notedSteps = &noted;
            next->printJson(p_writer);
            t_notedSteps = nullptr;
            next = nullptr;
            for (size_t index = noted.getSize(); index > 0; --index) {
                pending.pushBack(noted.m_data[index - 1]);
            }
        }
        if (pending.isEmpty()) {
            return;
        }
        const JsonStep step = pending.popBack();
        switch (step.m_kind) {
            case JsonStep::VALUE:
                p_writer->writeValue(step.m_key, step.m_value, step.m_flag, 1);
                break;
            case JsonStep::BEGIN:
                p_writer->beginElement(step.m_key, step.m_flag);
                break;
            case JsonStep::END:
                p_writer->endElement(step.m_flag);
                break;
            case JsonStep::NODE:
                next = step.m_node;
                break;
        }
    }
}

}  // namespace

void vek_releaseASTChild(vek::ASTNode* p_child)
{
    if (p_child == nullptr) {
        return;
    }
    if (t_pendingReleases != nullptr) {
        t_pendingReleases->pushBack(p_child);
        return;
    }
    vek::Array<vek::ASTNode*> pending;
    pending.setStorageMode(vek::ARRAY_STORAGE_GROW_ONLY, vek::ARRAY_GROWTH_POWER_OF_TWO);
    t_pendingReleases = &pending;
    p_child->release();
    while (!pending.isEmpty()) {
        pending.popBack()->release();
    }
    t_pendingReleases = nullptr;
}

void vek_printASTValue(vek::IJsonWriter* p_writer, const char* p_key, const vek::String& p_value, bool_t p_raw)
{
    if (t_notedSteps == nullptr) {
        p_writer->writeValue(p_key, p_value, p_raw, 1);
        return;
    }
    noteStep(JsonStep::VALUE, p_key, p_raw, nullptr);
    t_notedSteps->m_data[t_notedSteps->getSize() - 1].m_value = p_value;
}

void vek_printASTChild(vek::IJsonWriter* p_writer, const char* p_key, const vek::ASTNode* p_child)
{
    if (t_notedSteps != nullptr) {
        noteStep(JsonStep::BEGIN, p_key, 0, nullptr);
        if (p_child != nullptr) {
            noteStep(JsonStep::NODE, "", 0, p_child);
        }
        noteStep(JsonStep::END, "", 0, nullptr);
        return;
    }
    p_writer->beginElement(p_key, 0);
    if (p_child != nullptr) {
        dumpMembers(p_writer, p_child);
    }
    p_writer->endElement(0);
}

namespace {

// A list entry written whole: noted for the walk of the dump being noted,
// or walked now.
void printWholeEntry(vek::IJsonWriter* p_writer, const vek::ASTNode* p_node, void*)
{
    if (t_notedSteps != nullptr) {
        noteStep(JsonStep::NODE, "", 0, p_node);
    } else {
        dumpMembers(p_writer, p_node);
    }
}

}  // namespace

void vek_printASTList(vek::IJsonWriter* p_writer, const char* p_key, const vek::List<vek::ASTNode*>& p_list,
                      const char* p_function)
{
    vek_printASTListWith(p_writer, p_key, p_list, p_function, &printWholeEntry, nullptr);
}

void vek_printASTListWith(vek::IJsonWriter* p_writer, const char* p_key, const vek::List<vek::ASTNode*>& p_list,
                          const char* p_function, void (*p_print)(vek::IJsonWriter*, const vek::ASTNode*, void*),
                          void* p_context)
{
    const bool_t noting = t_notedSteps != nullptr;
    if (noting) {
        noteStep(JsonStep::BEGIN, p_key, 1, nullptr);
    } else {
        p_writer->beginElement(p_key, 1);
    }
    for (auto it = p_list.begin(); it != p_list.end(); ++it) {
        VEK_AST_CHECK_ENTRY(*it, p_function);
        if (noting) {
            noteStep(JsonStep::BEGIN, "", 0, nullptr);
        } else {
            p_writer->beginElement("", 0);
        }
        p_print(p_writer, *it, p_context);
        if (noting) {
            noteStep(JsonStep::END, "", 0, nullptr);
        } else {
            p_writer->endElement(0);
        }
    }
    if (noting) {
        noteStep(JsonStep::END, "", 1, nullptr);
    } else {
        p_writer->endElement(1);
    }
}

void vek_printASTChildWith(vek::IJsonWriter* p_writer, const char* p_key, const vek::ASTNode* p_child,
                           void (*p_print)(vek::IJsonWriter*, const vek::ASTNode*))
{
    if (t_notedSteps != nullptr) {
        noteStep(JsonStep::BEGIN, p_key, 0, nullptr);
    } else {
        p_writer->beginElement(p_key, 0);
    }
    if (p_child != nullptr) {
        p_print(p_writer, p_child);
    }
    if (t_notedSteps != nullptr) {
        noteStep(JsonStep::END, "", 0, nullptr);
    } else {
        p_writer->endElement(0);
    }
}
