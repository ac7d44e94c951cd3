// Member paths of elements: the element's own members by name, and paths
// whose components nodes[pattern] or nodes[pattern,range] first select
// descendants by name and index, then resolve the rest in each of them.
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/values/vek_variable_path.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/elements/vek_element.h"

namespace vek {

namespace {

// A path split at its first '.' outside brackets; a selector head gives
// its pattern and bounds (0xFFFFFFFE where a bound is not given).
struct ElementPathHead {
    // For nodes[lamp].visible the rest is visible and the pattern is lamp, with both bounds left
    // open.
    String m_rest;
    String m_pattern;
    uint32_t m_minIndex = 0xFFFFFFFE;
    uint32_t m_maxIndex = 0xFFFFFFFE;
};

// Whether the path starts with a selector with a non-empty pattern.
bool_t vek_splitElementPathSelector(const String& p_path, ElementPathHead& p_head)
{
    String head;
    // A path without such a '.' is not treated as a selector, so nodes[lamp] alone goes to the
    // ordinary member lookup.
    if (!p_path.splitAtCharacter('.', &head, &p_head.m_rest, 0, 1)) {
        return 0;
    }
    // A bound that is not given stays -2, which becomes 0xFFFFFFFE when cast to uint32_t below.
    // That is the value findElementsByNameAndIndexRange takes as an open bound, so the two must
    // stay equal.
    IndexRange range{-2, -2};
    p_head.m_pattern = vek_getEnclosedSubStringWithRange(head, String("nodes"), '[', ']', &range);
    p_head.m_minIndex = static_cast<uint32_t>(range.m_first);
    p_head.m_maxIndex = static_cast<uint32_t>(range.m_last);
    return !p_head.m_pattern.isEmpty();
}

// Calls p_visit with each element of the list in list order while it
// answers true.
template <typename Visit>
void vek_visitSelectedElements(IListOfObjects* p_list, Visit p_visit)
{
    // Entries that are not elements are passed over without ending the visit.
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        IElement* element = Element::getElementOfNode(*it);
        if (element != nullptr && !p_visit(element)) {
            return;
        }
    }
}

// Assigns the value through the reference and deletes it.
bool_t vek_assignElementMember(VariableReference* p_reference, VariableValue* p_value)
{
    // A path that resolved to nothing arrives here as null and counts as a failed assignment.
    if (p_reference == nullptr) {
        return 0;
    }
    const bool_t assigned = p_value->assignToReference(p_reference);
    // The lookups return a newly made reference that belongs to whoever receives it; the member it
    // points at is unaffected.
    delete p_reference;
    return assigned;
}

}  // namespace

VariableReference* Element::getVariableReference(const String& p_path)
{
    // The reference returned points straight at a member, so a later write through it passes no
    // setter. This call therefore comes before any reference is made.
    handOutWalkedFlags();
    if (p_path.isEmpty()) {
        return nullptr;
    }
    IElement* outermost = getOutermostElement();
    ElementPathHead head;
    if (vek_splitElementPathSelector(p_path, head)) {
        // The null list makes the search create one, which has to be released below on every path.
        IListOfObjects* selected =
            outermost->findElementsByNameAndIndexRange(head.m_pattern, head.m_minIndex, head.m_maxIndex, 1, nullptr);
        if (selected != nullptr) {
            VariableReference* reference = nullptr;
            vek_visitSelectedElements(selected, [&](IElement* p_element) {
                reference = p_element->getVariableReference(head.m_rest);
                // Returning true asks for the next element, so the visit stops at the first
                // reference and none is overwritten and leaked.
                return reference == nullptr;
            });
            selected->release();
            if (reference != nullptr) {
                return reference;
            }
        }
    }
    // Reached for a path without a selector, and also when a selector found nothing; then the
    // whole path, selector included, is looked up as a member.
    return outermost->getVariableReferenceByPath(p_path);
}

// The members by name, in the order of their positions in the name map.
VariableReference* Element::getVariableReferenceByPath(const String& p_path)
{
    // Needed here as well, since this method can be called directly and hands out references to
    // the flags.
    handOutWalkedFlags();
    // The position of a name here is its case number in the switch below, so both must change
    // together: collision is entry 5 and case 5 returns m_collision. The path name clientArea
    // leads to m_clientPage, whose stored key is clientPage.
    static const char* const s_names[] = {"name",
                                          "index",
                                          "enabled",
                                          "visible",
                                          "audible",
                                          "collision",
                                          "clientArea",
                                          "hidden",
                                          "overlayed",
                                          "shortcutDepartureTargetName",
                                          "shortcutDepartureTargetIndex"};
    // Built on the first call and kept from then on, so later lookups share one map.
    static HashMap<String, uint32_t>* const s_map =
        vek_createNameIndexMap(static_cast<uint32_t>(sizeof(s_names) / sizeof(s_names[0])), s_names);
    String name;
    String rest;
    p_path.splitAtFirstDot(name, rest);
    uint32_t arrayIndex = 0;
    const uint32_t position = name.findNameIndex(arrayIndex, *s_map);
    if (position == VEK_NAME_INDEX_NOT_FOUND) {
        // Names the element does not know go to the tree node with the full path.
        return WTreeNodeListOfObjects::getVariableReferenceByPath(p_path);
    }
    // These members are plain values with nothing inside, so name.x resolves to nothing.
    if (!rest.isEmpty()) {
        return nullptr;
    }
    // Each reference receives only a type tag and an address, so the tag has to fit the member's
    // real type.
    switch (position) {
    case 0:
        return new VariableReference(VEK_VARIABLE_STRING, &m_name);
    case 1:
        return new VariableReference(VEK_VARIABLE_UINT32, &m_index);
    case 2:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_enabled);
    case 3:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_visible);
    case 4:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_audible);
    case 5:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_collision);
    case 6:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_clientPage);
    case 7:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_hidden);
    case 8:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_overlayed);
    case 9:
        return new VariableReference(VEK_VARIABLE_STRING, &m_shortcutDepartureTargetName);
    // Stands for position 10, the last name. A name added to the table without a case of its own
    // would land here as well.
    default:
        return new VariableReference(VEK_VARIABLE_UINT32, &m_shortcutDepartureTargetIndex);
    }
}

// Does the same as getVariableReference on a path already split into steps, with p_stepIndex
// naming the step to resolve in this element.
VariableReference* Element::getVariableReferenceByVariablePath(const VariablePath& p_path, uint32_t p_stepIndex)
{
    handOutWalkedFlags();
    const Array<VariablePath::Step>& steps = p_path.getSteps();
    // Also ends a path whose last step is a selector: with one step, the selected elements are
    // called with index 1 and return null.
    if (p_stepIndex >= steps.getSize()) {
        return nullptr;
    }
    const VariablePath::Step& step = steps.m_data[p_stepIndex];
    IElement* outermost = getOutermostElement();
    if (step.m_name == "nodes" && !step.m_firstArgument.isEmpty()) {
        IListOfObjects* selected = outermost->findElementsByNameAndIndexRange(
            step.m_firstArgument, static_cast<uint32_t>(step.m_firstIndex), static_cast<uint32_t>(step.m_lastIndex),
            1, nullptr);
        if (selected != nullptr) {
            VariableReference* reference = nullptr;
            vek_visitSelectedElements(selected, [&](IElement* p_element) {
                reference = p_element->getVariableReferenceByVariablePath(p_path, p_stepIndex + 1);
                return reference == nullptr;
            });
            selected->release();
            if (reference != nullptr) {
                return reference;
            }
        }
    }
    // Goes directly to the member lookup, as the selector test has already been made on the parsed
    // step.
    return outermost->getVariableReferenceByPath(step.m_path);
}

// Every selected descendant is set; a selector leaves no fallback to the
// element's own members. The caller keeps the value.
bool_t Element::setVariableValue(const String& p_path, VariableValue* p_value)
{
    // Raised before the arguments are checked, so it also happens for calls that end up setting
    // nothing.
    raiseWalkChangeSignals();
    if (p_path.isEmpty() || p_value == nullptr) {
        return 0;
    }
    IElement* outermost = getOutermostElement();
    ElementPathHead head;
    if (vek_splitElementPathSelector(p_path, head)) {
        IListOfObjects* selected =
            outermost->findElementsByNameAndIndexRange(head.m_pattern, head.m_minIndex, head.m_maxIndex, 1, nullptr);
        if (selected == nullptr) {
            return 0;
        }
        // One success is enough for the result: if three elements are selected and two accept the
        // value, the call returns 1.
        bool_t anySet = 0;
        vek_visitSelectedElements(selected, [&](IElement* p_element) {
            if (p_element->setVariableValue(head.m_rest, p_value)) {
                anySet = 1;
            }
            // Always continues, unlike the lookup above, so that every selected element gets the
            // value.
            return true;
        });
        selected->release();
        return anySet;
    }
    // The path setter has the first try; only if it refuses is the value assigned through a
    // reference to the member.
    if (outermost->setVariableValueByPath(p_path, p_value)) {
        return 1;
    }
    return vek_assignElementMember(outermost->getVariableReference(p_path), p_value);
}

// The counterpart of setVariableValue for a parsed path: a selector step sets the value in all
// selected elements from the next step on, and any other step is set in this element. The caller
// keeps p_value.
bool_t Element::setVariableValueByVariablePath(const VariablePath& p_path, uint32_t p_stepIndex,
                                               VariableValue* p_value)
{
    raiseWalkChangeSignals();
    const Array<VariablePath::Step>& steps = p_path.getSteps();
    if (p_value == nullptr || p_stepIndex >= steps.getSize()) {
        return 0;
    }
    const VariablePath::Step& step = steps.m_data[p_stepIndex];
    IElement* outermost = getOutermostElement();
    if (step.m_name == "nodes" && !step.m_firstArgument.isEmpty()) {
        IListOfObjects* selected = outermost->findElementsByNameAndIndexRange(
            step.m_firstArgument, static_cast<uint32_t>(step.m_firstIndex), static_cast<uint32_t>(step.m_lastIndex),
            1, nullptr);
        if (selected == nullptr) {
            return 0;
        }
        bool_t anySet = 0;
        vek_visitSelectedElements(selected, [&](IElement* p_element) {
            if (p_element->setVariableValueByVariablePath(p_path, p_stepIndex + 1, p_value)) {
                anySet = 1;
            }
            return true;
        });
        selected->release();
        return anySet;
    }
    if (outermost->setVariableValueByPath(step.m_path, p_value)) {
        return 1;
    }
    return vek_assignElementMember(outermost->getVariableReferenceByPath(step.m_path), p_value);
}

bool_t Element::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    // Raised here too, because this setter can be reached without going through the two above.
    raiseWalkChangeSignals();
    return WTreeNodeListOfObjects::setVariableValueByPath(p_path, p_value);
}

}  // namespace vek
