/*
 * Holds what the 2D and 3D instance elements share: a template reference, and either a molded
 * clone of the template's content or that content itself, shared. A new variable value is checked
 * by acceptAspectValue against the template's descriptor, then kept by storeAspectValue and
 * written into the clone; updateUnfoldedAspect writes the kept values again, for use after a new
 * clone is in place. For an unfolding, admitUnfolding fills a charge that replaceUnfoldedAspect
 * takes over while it swaps the aspect. The parent link set in that swap is what isSelfInstancing
 * climbs, and dropUnfoldedAspect is the one place that undoes link, charge and reference together.
 */
#include "vek_project/instances/vek_instance_element_core.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_path.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/elements/vek_element_search_budget.h"
#include "vek_project/instances/vek_instance_unfold_tree.h"

namespace vek {

namespace {

// The names are static locals built on the first call, so read() and write() share one spelling of
// each key.
const String& vek_instanceReferenceKey()
{
    static const String s_key("reference");
    return s_key;
}

const String& vek_instanceFeatureKey()
{
    static const String s_key("selectedAspectFeature");
    return s_key;
}

const String& vek_instanceStateKey()
{
    static const String s_key("selectedAspectState");
    return s_key;
}

const String& vek_instanceActionKey()
{
    static const String s_key("selectedAspectAction");
    return s_key;
}

const String& vek_instanceVariablesKey()
{
    static const String s_key("aspectVariables");
    return s_key;
}

const String& vek_instanceMoldedKey()
{
    static const String s_key("moldedAspect");
    return s_key;
}

const String& vek_instanceNormalName()
{
    static const String s_name("Normal");
    return s_name;
}

// Null for a null object as well as for one that is not a tree node, so callers test the result
// only.
ITreeNodeListOfObjects* vek_instanceNodeOf(IObject* p_object)
{
    return dynamic_cast<ITreeNodeListOfObjects*>(p_object);
}

// Whether p_target is p_root, below it, or inside the unfolded aspect of an
// instance there. p_searched: the unfolded aspects entered so far, each
// searched once (content that many instances share would otherwise be
// searched once for each of them, and a chain of such templates multiplies
// that).
bool_t vek_instanceSubtreeHolds(IObject* p_root, IObject* p_target, HashSet<const IElement*>& p_searched)
{
    // Tested before the comparison, so a null root never matches, not even a null target.
    if (p_root == nullptr) {
        return 0;
    }
    if (p_root == p_target) {
        return 1;
    }
    IElement* aspect = vek_getInstanceUnfoldedAspect(p_root);
    // pushBack() is true only for an aspect not entered before. Skipping one already in the set
    // loses nothing: had it held the target, the search would have ended there.
    if (aspect != nullptr && p_searched.pushBack(aspect) && vek_instanceSubtreeHolds(aspect, p_target, p_searched)) {
        return 1;
    }
    // The ordinary children are searched as well as the unfolded aspect, since an instance can
    // have both.
    ITreeNodeListOfObjects* node = vek_instanceNodeOf(p_root);
    IListOfObjects* children = node != nullptr ? node->getNodes() : nullptr;
    if (children == nullptr) {
        return 0;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        if (vek_instanceSubtreeHolds(*it, p_target, p_searched)) {
            return 1;
        }
    }
    return 0;
}

template <typename I>
IElement* vek_unfoldedAspectIf(IObject* p_node)
{
    // Null means either another kind of node or an instance that shows nothing; the caller goes on
    // to the other number type in both cases.
    I* instance = dynamic_cast<I*>(p_node);
    return instance != nullptr ? instance->getUnfoldedAspect() : nullptr;
}

template <typename I>
bool_t vek_templateGUIDIf(IObject* p_node, GUID_t& p_guid)
{
    // p_guid is written only when the cast succeeds, so a failed attempt leaves the caller's value
    // alone.
    I* instance = dynamic_cast<I*>(p_node);
    if (instance == nullptr) {
        return 0;
    }
    p_guid = instance->getReference().getGUID();
    return 1;
}

}  // namespace

IElement* vek_getInstanceUnfoldedAspect(IObject* p_node)
{
    if (p_node == nullptr) {
        return nullptr;
    }
    // The class GUID settles the dimension before any cast is tried. It does not tell the number
    // type, so float is tried first and a null result falls through to double.
    if (p_node->findClassGUID(VEK_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
        IElement* aspect = vek_unfoldedAspectIf<IInstanceElement2D<float>>(p_node);
        return aspect != nullptr ? aspect : vek_unfoldedAspectIf<IInstanceElement2D<double>>(p_node);
    }
    if (p_node->findClassGUID(VEK_INSTANCE_ELEMENT_3D_CLASS_GUID)) {
        IElement* aspect = vek_unfoldedAspectIf<IInstanceElement3D<float>>(p_node);
        return aspect != nullptr ? aspect : vek_unfoldedAspectIf<IInstanceElement3D<double>>(p_node);
    }
    return nullptr;
}

bool_t vek_getInstanceTemplateGUID(IObject* p_node, GUID_t& p_guid)
{
    if (p_node == nullptr) {
        return 0;
    }
    // Stops at the first interface that fits; when none does, p_guid is unchanged.
    return vek_templateGUIDIf<IInstanceElement2D<float>>(p_node, p_guid) ||
           vek_templateGUIDIf<IInstanceElement2D<double>>(p_node, p_guid) ||
           vek_templateGUIDIf<IInstanceElement3D<float>>(p_node, p_guid) ||
           vek_templateGUIDIf<IInstanceElement3D<double>>(p_node, p_guid);
}


template <class E, class P>
InstanceElementCore<E, P>::InstanceElementCore()
    : m_reference(),
      m_aspectVariables(nullptr),
      m_moldedAspect(1),
      m_unfoldedAspect(nullptr),
      m_unfoldedAspectLinked(0),
      m_unfoldCharge(),
      m_unfoldCallbackDepth(0),
      m_itemCallbackDepth(0)
{
}

template <class E, class P>
void InstanceElementCore<E, P>::init()
{
    // The pointers are overwritten, not released, so the core must hold nothing at this point, as
    // after construction or release(). The reference and the unfold charge are not touched here.
    m_aspectVariables = nullptr;
    m_selectedAspectFeature = vek_instanceNormalName();
    m_selectedAspectState = vek_instanceNormalName();
    m_selectedAspectAction = vek_instanceNormalName();
    m_moldedAspect = 1;
    m_unfoldedAspect = nullptr;
    m_unfoldedAspectLinked = 0;
    m_unfoldCallbackDepth = 0;
    m_itemCallbackDepth = 0;
}

// May be called twice: each pointer is null after the first call. The molded switch and the two
// depth counters keep their values until init() sets them again.
template <class E, class P>
void InstanceElementCore<E, P>::release()
{
    if (m_aspectVariables != nullptr) {
        for (AspectVariableMap::iterator it = m_aspectVariables->begin(); it != m_aspectVariables->end(); ++it) {
            VEK_ASSERT(it->m_second != NULL);
            // Gives up the reference that the map's entry stands for; clearing the map alone is
            // not relied on for it.
            it->m_second->release();
        }
        // A holder that kept the map finds it empty, not full of released
        // variables.
        m_aspectVariables->clear();
        m_aspectVariables->release();
        m_aspectVariables = nullptr;
    }
    dropUnfoldedAspect();
    m_reference.clear();
    m_selectedAspectFeature.clear();
    m_selectedAspectState.clear();
    m_selectedAspectAction.clear();
}

template <class E, class P>
P* InstanceElementCore<E, P>::getTemplate() const
{
    IObject* object = m_reference.getObject();
    // An object of another kind, such as a 3D template referenced from a 2D instance, counts as no
    // template. No reference is added for the caller.
    if (object == nullptr || !object->findClassGUID(P::getClassGUIDStatic())) {
        return nullptr;
    }
    return dynamic_cast<P*>(object);
}

template <class E, class P>
AspectVariableMap* InstanceElementCore<E, P>::getAspectVariables(bool_t p_addRef) const
{
    // The map is null until a value is stored, read or copied, so a caller must expect null even
    // when it asks for a reference.
    if (p_addRef && m_aspectVariables != nullptr) {
        m_aspectVariables->addRef();
    }
    return m_aspectVariables;
}

template <class E, class P>
VariableDescriptor* InstanceElementCore<E, P>::findTemplateDescriptor(const String& p_name) const
{
    // The descriptor stays the template's: it is handed out without a reference of its own. Null
    // covers three cases alike: no template, no descriptors, or no such name.
    P* templateObject = getTemplate();
    if (templateObject == nullptr) {
        return nullptr;
    }
    const VariableDescriptorMap* descriptors = templateObject->getVariableDescriptors();
    if (descriptors == nullptr) {
        return nullptr;
    }
    VariableDescriptorMap::const_iterator it = descriptors->find(p_name);
    return it != descriptors->end() ? it->m_second : nullptr;
}

template <class E, class P>
void InstanceElementCore<E, P>::applyAspectValue(VariableDescriptor* p_descriptor, VariableValue* p_value)
{
    // The molded switch is not tested here but by the callers. Without molding the unfolded aspect
    // is shared content, and a write would show wherever else it is used.
    if (m_unfoldedAspect == nullptr || p_descriptor == nullptr || p_value == nullptr) {
        return;
    }
    const List<VariablePath*>& paths = p_descriptor->getVariablePaths();
    // One variable can drive several members, so the same value goes to each path; null paths are
    // skipped.
    for (List<VariablePath*>::const_iterator it = paths.begin(); it != paths.end(); ++it) {
        if (*it != nullptr) {
            m_unfoldedAspect->setVariableValueByVariablePath(**it, 0, p_value);
        }
    }
}

template <class E, class P>
VariableDescriptor* InstanceElementCore<E, P>::acceptAspectValue(const String& p_name, VariableValue* p_value) const
{
    // There is nothing to release for a null value, unlike the refusal further down.
    if (p_value == nullptr) {
        return nullptr;
    }
    VariableDescriptor* descriptor = nullptr;
    // While the reference still waits for relocation no descriptor is looked up, so the value is
    // refused below.
    if (!m_reference.isGUIDSet()) {
        descriptor = findTemplateDescriptor(p_name);
    }
    // The type must match exactly, with no conversion: a string value for a variable described as
    // a float is released and null returned. On success the caller still owns the value and hands
    // it to storeAspectValue.
    if (descriptor == nullptr || descriptor->getType() != p_value->getType()) {
        p_value->release();
        return nullptr;
    }
    return descriptor;
}

// Uses up the caller's reference to p_value on every path: it is either released or left with the
// stored variable.
template <class E, class P>
bool_t InstanceElementCore<E, P>::storeAspectValue(const String& p_name, VariableValue* p_value,
                                                   VariableDescriptor* p_descriptor, bool_t p_volatile)
{
    // A volatile value reaches only the copy shown now. It never enters the map, so
    // updateUnfoldedAspect cannot bring it back in a later copy.
    if (p_volatile) {
        if (m_moldedAspect) {
            applyAspectValue(p_descriptor, p_value);
        }
        p_value->release();
        return 1;
    }
    if (m_aspectVariables == nullptr) {
        m_aspectVariables = new AspectVariableMap();
    }
    AspectVariable* variable = nullptr;
    AspectVariableMap::iterator it = m_aspectVariables->find(p_name);
    // An existing variable is reused, so setting the same name twice keeps one entry with the
    // later value.
    if (it == m_aspectVariables->end()) {
        variable = new AspectVariable();
        variable->setName(p_name);
        m_aspectVariables->insert(p_name, variable);
    } else {
        variable = it->m_second;
        VEK_ASSERT(variable != NULL);
    }
    variable->setVariableDescriptor(p_descriptor);
    // When the variable does not take the value, the reference is given up here and the shown copy
    // is left as it is. The result is still true, as the name was accepted.
    if (!variable->setValue(p_value)) {
        p_value->release();
        return 1;
    }
    // Applied from the variable, which holds the value from here on.
    if (m_moldedAspect) {
        applyAspectValue(p_descriptor, variable->getValue());
    }
    return 1;
}

template <class E, class P>
void InstanceElementCore<E, P>::updateUnfoldedAspect()
{
    // Only a molded copy is adapted; shared content must not receive one instance's values.
    if (m_unfoldedAspect == nullptr || !m_moldedAspect || m_aspectVariables == nullptr) {
        return;
    }
    P* templateObject = getTemplate();
    if (templateObject == nullptr) {
        return;
    }
    for (AspectVariableMap::iterator it = m_aspectVariables->begin(); it != m_aspectVariables->end(); ++it) {
        AspectVariable* variable = it->m_second;
        VEK_ASSERT(variable != NULL);
        VariableDescriptor* descriptor = variable->getVariableDescriptor();
        // A named variable is looked up again by name, because the descriptor it remembers may
        // come from a template shown earlier. One without a name can only use the descriptor it
        // has.
        if (!variable->getName().isEmpty()) {
            const VariableDescriptorMap* descriptors = templateObject->getVariableDescriptors();
            if (descriptors == nullptr) {
                continue;
            }
            VariableDescriptorMap::const_iterator found = descriptors->find(variable->getName());
            // A variable the current template does not know is skipped but stays in the map, so
            // its value is still there if a later template has the name.
            if (found == descriptors->end()) {
                continue;
            }
            if (found->m_second != descriptor) {
                variable->setVariableDescriptor(found->m_second);
                descriptor = found->m_second;
            }
        }
        if (descriptor == nullptr) {
            continue;
        }
        applyAspectValue(descriptor, variable->getValue());
    }
}

template <class E, class P>
VariableValue* InstanceElementCore<E, P>::getFeedbackValue(const String& p_name, bool_t p_reset,
                                                           int32_t& p_unsupportedType)
{
    // Set before the first return, so a null result with -1 means there was nothing to read, and
    // any other number names a member type that could not be taken.
    p_unsupportedType = -1;
    if (m_reference.isGUIDSet()) {
        return nullptr;
    }
    VariableDescriptor* descriptor = findTemplateDescriptor(p_name);
    if (descriptor == nullptr || m_unfoldedAspect == nullptr) {
        return nullptr;
    }
    const List<VariablePath*>& paths = descriptor->getVariablePaths();
    // Feedback reads the first path only, although applyAspectValue writes to all of them.
    if (paths.isEmpty() || paths.front() == nullptr) {
        return nullptr;
    }
    // The reference object belongs to this method and is deleted at the end, so code added below
    // must not return early.
    VariableReference* reference = m_unfoldedAspect->getVariableReferenceByVariablePath(*paths.front(), 0);
    if (reference == nullptr) {
        return nullptr;
    }
    VariableValue* result = nullptr;
    void* member = reference->getValuePointer();
    // The GUI colour is a nested kind the feedback does not take.
    const VariableTypeEnum type =
        reference->getType() == VEK_VARIABLE_GUI_COLOR ? VEK_VARIABLE_NONE : reference->getType();
    switch (type) {
#define VEK_INSTANCE_FEEDBACK_NUMBER(p_suffix, p_type, p_field, p_code, p_otherCode) \
    case p_code:                                                                    \
        result = vek_createVariableValue##p_suffix(p_name, *static_cast<p_type*>(member)); \
        if (p_reset) {                                                              \
            *static_cast<p_type*>(member) = 0;                                      \
        }                                                                           \
        break;
        VEK_VARIABLE_VALUE_NUMBER_KINDS(VEK_INSTANCE_FEEDBACK_NUMBER)
#undef VEK_INSTANCE_FEEDBACK_NUMBER
#define VEK_INSTANCE_FEEDBACK_VALUE(p_suffix, p_type, p_code)                                  \
    case p_code:                                                                           \
        result = vek_createVariableValue##p_suffix(p_name, *static_cast<p_type*>(member)); \
        if (p_reset) {                                                                     \
            *static_cast<p_type*>(member) = p_type();                                      \
        }                                                                                  \
        break;
        VEK_INSTANCE_FEEDBACK_VALUE(String, String, VEK_VARIABLE_STRING)
        VEK_VARIABLE_VALUE_NESTED_KINDS(VEK_INSTANCE_FEEDBACK_VALUE)
#undef VEK_INSTANCE_FEEDBACK_VALUE
    case VEK_VARIABLE_STRING_REFERENCE:
        // The value is created from the old string before the slot is emptied.
        result = vek_createVariableValueStringRef(p_name, *static_cast<String**>(member));
        if (p_reset) {
            // The slot's reference goes with the pointer.
            reference->changeValueStringReference(nullptr);
        }
        break;
    case VEK_VARIABLE_OBJECT_REFERENCE:
        // Same order as for strings: first the value from the object held, then the slot is set to
        // null.
        result = vek_createVariableValueObjectRef(p_name, *static_cast<IObject**>(member));
        if (p_reset) {
            reference->changeValueObjectReference(nullptr, 0);
        }
        break;
    default:
        break;
    }
    // Asks the reference again and not the local type, so a GUI colour is reported as itself and
    // not as the "none" it was mapped to for the switch.
    if (result == nullptr) {
        p_unsupportedType = static_cast<int32_t>(reference->getType());
    }
    delete reference;
    return result;
}

template <class E, class P>
bool_t InstanceElementCore<E, P>::isSelfInstancing(IObject* p_self, E* p_aspect) const
{
    // First downward: the content must not hold this instance, neither as a child nor inside
    // another instance's unfolded aspect.
    HashSet<const IElement*> searched;
    if (vek_instanceSubtreeHolds(p_aspect, p_self, searched)) {
        return 1;
    }
    const GUID_t& own = m_reference.getGUID();
    // Without a template GUID there is nothing to compare, and two instances that both lack one
    // must not count as showing the same template.
    if (own == GUID_t{}) {
        return 0;
    }
    // Up from the instance: an ancestor instance reached through its
    // unfolded-aspect link that shows the same template.
    ITreeNodeListOfObjects* node = vek_instanceNodeOf(p_self);
    ITreeNodeListOfObjects* held = nullptr;
    bool_t found = 0;
    // Example: template A holds an instance of B, and B holds an instance of A. From the inner A
    // instance the climb passes the instance of B, whose GUID differs, and reaches the outer
    // instance of A through its unfolded copy, where the GUIDs match.
    while (node != nullptr && !found) {
        // The parent comes with a reference, which keeps it alive while it is the current node. It
        // is released only after the next parent has been fetched; p_self itself is not released
        // here.
        ITreeNodeListOfObjects* parent = node->getParent(1);
        GUID_t parentGUID{};
        // The node must be the parent's unfolded aspect. An instance that is merely an ordinary
        // child of another with the same template is no recursion.
        if (parent != nullptr && vek_getInstanceUnfoldedAspect(parent) == dynamic_cast<IElement*>(node) &&
            vek_getInstanceTemplateGUID(parent, parentGUID) && parentGUID == own) {
            found = 1;
        }
        if (held != nullptr) {
            held->release();
        }
        held = parent;
        node = parent;
    }
    // Still set only when the loop ended on a match; a climb past the root leaves null.
    if (held != nullptr) {
        held->release();
    }
    return found;
}

// A molded copy's link names this instance: it goes with the copy, which
// others (the engines) may still hold.
template <class E, class P>
void InstanceElementCore<E, P>::dropUnfoldedAspect()
{
    if (m_unfoldedAspect == nullptr) {
        return;
    }
    // The member is emptied before any call on the aspect, so code reached from those calls finds
    // nothing left to drop.
    E* aspect = m_unfoldedAspect;
    m_unfoldedAspect = nullptr;
    // Shared content keeps its parent, which this instance never set.
    if (m_unfoldedAspectLinked) {
        m_unfoldedAspectLinked = 0;
        aspect->setParent(nullptr);
    }
    m_unfoldCharge.giveBack();
    aspect->release();
}

template <class E, class P>
void InstanceElementCore<E, P>::refuseUnfoldedAspect()
{
    VEK_LOG_WARN("The content of the template shows this instance itself, nothing unfolded");
    dropUnfoldedAspect();
    // The GUID is copied first, because clear() empties the reference it comes from.
    const GUID_t guid = m_reference.getGUID();
    m_reference.clear();
    m_reference.setGUID(guid);
}

template <class E, class P>
bool_t InstanceElementCore<E, P>::admitUnfolding(IObject* p_self, E* p_aspect, UnfoldCharge& p_charge)
{
    // With a pass open, the elements count against that pass alone and p_charge stays as it came.
    if (UnfoldBudget::isPassOpen()) {
        UnfoldBudget pass;
        return pass.takeElementsOf(p_aspect);
    }
    // Whether found or newly opened, one reference to the budget is held from here: released on
    // refusal, otherwise passed on to p_charge.
    UnfoldTreeBudget* budget = vek_findEnclosingUnfoldBudget(p_self);
    if (budget == nullptr) {
        budget = UnfoldTreeBudget::open();
    }
    // A copy unfolded again gives back what the copy it replaces took.
    const bool_t again = budget == m_unfoldCharge.getBudget();
    uint32_t taken = 0;
    // If the copy shown now took 40 elements from this same budget, 40 is passed as the amount
    // given back; with a different budget it is 0, since those elements were counted elsewhere.
    if (!budget->takeElementsOf(p_aspect, again ? m_unfoldCharge.getElements() : 0, taken)) {
        budget->release();
        return 0;
    }
    // The old elements have been settled in the call above. Forgetting them keeps
    // dropUnfoldedAspect from giving them back a second time. After a refusal the old charge stays
    // intact, as the old copy may stay too.
    if (again) {
        m_unfoldCharge.forgetElements();
    }
    p_charge.hold(budget, taken);
    return 1;
}

template <class E, class P>
E* InstanceElementCore<E, P>::replaceUnfoldedAspect(IObject* p_owner, E* p_aspect, UnfoldCharge& p_charge)
{
    E* taken = nullptr;
    // Taken before the old aspect goes, since p_aspect may be the very content held now, and
    // dropping that first could destroy it.
    if (p_aspect != nullptr) {
        if (m_moldedAspect) {
            taken = dynamic_cast<E*>(p_aspect->clone());
            VEK_ASSERT(taken != NULL);
        } else {
            p_aspect->addRef();
            taken = p_aspect;
        }
    }
    // Must come before takeOver(): it gives back the old copy's charge, and would give back the
    // new one if the charges had already been swapped.
    dropUnfoldedAspect();
    m_unfoldedAspect = taken;
    m_unfoldCharge.takeOver(p_charge);
    // Shared content is shown but reported as null, so the caller has nothing to adapt.
    if (taken == nullptr || !m_moldedAspect) {
        return nullptr;
    }
    taken->setParent(vek_instanceNodeOf(p_owner));
    // From now on dropUnfoldedAspect clears the parent link, and getMoldedUnfoldCharge hands out
    // the charge.
    m_unfoldedAspectLinked = 1;
    return taken;
}

template <class E, class P>
IListOfObjects* InstanceElementCore<E, P>::findInUnfoldedAspect(const String& p_pattern, uint32_t p_minIndex,
                                                                uint32_t p_maxIndex, bool_t p_recursive,
                                                                IListOfObjects* p_list) const
{
    // Without an aspect p_list comes back as it was, null included; no list is created.
    if (m_unfoldedAspect == nullptr) {
        return p_list;
    }
    IListOfObjects* list = p_list;
    // Created even when nothing matches later, so the caller can receive an empty list.
    if (list == nullptr) {
        IListOfObjects* tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
        list = tempList;
    }
    // The aspect itself is matched by name only; the index range applies to the search below it.
    if (m_unfoldedAspect->getName() == p_pattern) {
        list->pushBack(m_unfoldedAspect);
    }
    ElementSearchScope searchScope;
    // takeAspect() is asked last, so a search that is not recursive, or that meets a client page,
    // takes nothing from the search scope.
    if (p_recursive && !m_unfoldedAspect->isClientPage() && searchScope.takeAspect(m_unfoldedAspect)) {
        m_unfoldedAspect->findElementsByNameAndIndexRange(p_pattern, p_minIndex, p_maxIndex, 1, list);
    }
    return list;
}

template <class E, class P>
void InstanceElementCore<E, P>::copyFrom(const InstanceElementCore& p_src)
{
    m_reference = p_src.m_reference;
    m_selectedAspectFeature = p_src.m_selectedAspectFeature;
    m_selectedAspectState = p_src.m_selectedAspectState;
    m_selectedAspectAction = p_src.m_selectedAspectAction;
    if (p_src.m_aspectVariables != nullptr) {
        // Overwrites the pointer, hence the need for a cleared core. The map exists even if no
        // source variable holds a value, and is then empty.
        m_aspectVariables = new AspectVariableMap();
        for (AspectVariableMap::iterator it = p_src.m_aspectVariables->begin();
             it != p_src.m_aspectVariables->end(); ++it) {
            const AspectVariable* source = it->m_second;
            VEK_ASSERT(source != NULL);
            if (source->getValue() == nullptr) {
                continue;
            }
            // The key is the name of the value, not the source map's key. If two values share a
            // name, the first one met is kept and the later ones are skipped.
            const String& key = source->getValue()->getName();
            if (m_aspectVariables->contains(key)) {
                continue;
            }
            AspectVariable* variable = new AspectVariable();
            *variable = *source;
            m_aspectVariables->insert(key, variable);
        }
    }
    m_moldedAspect = p_src.m_moldedAspect;
}

template <class E, class P>
bool_t InstanceElementCore<E, P>::read(IDeserializer* p_deserializer)
{
    // Filled by each call but not tested here: only a false return stops the reading. Fields read
    // before a failure keep their new values.
    bool_t exists = 0;
    if (!vek_readStructureField(p_deserializer, vek_instanceReferenceKey(), exists, m_reference)) {
        return 0;
    }
    if (!p_deserializer->readSingleStringVariable(vek_instanceFeatureKey(), exists, m_selectedAspectFeature,
                                                  nullptr) ||
        !p_deserializer->readSingleStringVariable(vek_instanceStateKey(), exists, m_selectedAspectState, nullptr) ||
        !p_deserializer->readSingleStringVariable(vek_instanceActionKey(), exists, m_selectedAspectAction,
                                                  nullptr)) {
        return 0;
    }
    // The variables arrive as a plain array and are then filed into the map.
    Array<AspectVariable*> items;
    if (!vek_readAspectVariables(p_deserializer, vek_instanceVariablesKey(), exists, items)) {
        return 0;
    }
    vek_fileReadAspectVariables(items, m_aspectVariables);
    return p_deserializer->readSingleBooleanVariable(vek_instanceMoldedKey(), exists, m_moldedAspect, nullptr);
}

template <class E, class P>
bool_t InstanceElementCore<E, P>::write(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers)
{
    const bool_t binary = p_serializer->isBinaryFormat();
    // In a text encoding the first pass writes only the molded flag, as an attribute, and the
    // second pass the reference, the selections and the variables. A binary format counts as being
    // in the second pass whatever p_firstPass says.
    const bool_t secondPass = binary || !p_firstPass;
    if (p_header) {
        if (!vek_writeStructureFieldHeader(p_serializer, vek_instanceReferenceKey(), m_reference,
                                           p_hasObjectMembers)) {
            return 0;
        }
    } else if (secondPass) {
        if (!vek_writeStructureField(p_serializer, vek_instanceReferenceKey(), m_reference)) {
            return 0;
        }
    }
    // The two arrays are parallel: index 1 pairs the state key with the state selection. Their
    // order must stay that of read().
    const String* const selectionKeys[] = {&vek_instanceFeatureKey(), &vek_instanceStateKey(),
                                           &vek_instanceActionKey()};
    const String* const selections[] = {&m_selectedAspectFeature, &m_selectedAspectState, &m_selectedAspectAction};
    for (uint32_t index = 0; index < 3; ++index) {
        if (p_header) {
            if (!p_serializer->writeHeaderSingleStringVariable(*selectionKeys[index], *selections[index],
                                                               p_hasObjectMembers)) {
                return 0;
            }
        } else if (secondPass) {
            if (!p_serializer->writeSingleStringVariable(*selectionKeys[index], *selections[index], 0, nullptr)) {
                return 0;
            }
        }
    }
    Array<AspectVariable*> stored;
    // Collected anew on each call, so the header and the data agree only if the variables do not
    // change between the calls.
    vek_collectStoredAspectVariables(m_aspectVariables, stored);
    const uint32_t count = static_cast<uint32_t>(stored.getSize());
    if (p_header) {
        if (!vek_writeAspectVariablesHeader(p_serializer, vek_instanceVariablesKey(), count, stored.getData(),
                                            p_hasObjectMembers)) {
            return 0;
        }
    } else if (!p_firstPass) {
        if (!vek_writeAspectVariables(p_serializer, vek_instanceVariablesKey(), count, stored.getData())) {
            return 0;
        }
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleBooleanVariable(vek_instanceMoldedKey(), m_moldedAspect,
                                                              p_hasObjectMembers);
    }
    if (binary || p_firstPass) {
        return p_serializer->writeSingleBooleanVariable(vek_instanceMoldedKey(), m_moldedAspect, 1, nullptr);
    }
    // Reached in the second text pass, where the flag has already been written as an attribute.
    return 1;
}

template <class E, class P>
void InstanceElementCore<E, P>::collectResourceGUIDReferences(HashMultiSet<String, GUID_t>& p_references) const
{
    static const String s_category("Templates");
    // An instance without a template adds no entry.
    if (m_reference.getGUID() != GUID_t{}) {
        p_references.insert(s_category, m_reference.getGUID(), nullptr);
    }
}

template <class E, class P>
void InstanceElementCore<E, P>::replaceGUIDs(HashMap<GUID_t, GUID_t>& p_guids)
{
    if (m_reference.getGUID() == GUID_t{}) {
        return;
    }
    // One lookup, not a chain: with A mapped to B and B to C, a reference to A becomes B. A GUID
    // that is not in the map stays as it is.
    HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(m_reference.getGUID());
    if (it != p_guids.end()) {
        m_reference.setGUID(it->m_second);
    }
}

// The member definitions are in this source file, so other code can link only against the
// combinations listed here; a further element or number type needs its own line.
template class InstanceElementCore<IElement2D<float>, ITemplate2D<float>>;
template class InstanceElementCore<IElement2D<double>, ITemplate2D<double>>;
template class InstanceElementCore<IElement3D<float>, ITemplate3D<float>>;
template class InstanceElementCore<IElement3D<double>, ITemplate3D<double>>;

}  // namespace vek
