// The state and the algorithms the 2D and 3D instance elements share: the
// template reference, the aspect variables, the aspect selection, the molded
// switch, the unfolded aspect and the two nesting counters. E is the element
// interface of the dimension (IElement2D<T>, IElement3D<T>), P the template
// interface (ITemplate2D<T>, ITemplate3D<T>).
#ifndef VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_CORE_H
#define VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_CORE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/project/vek_aspect_value_creation.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/instances/vek_instance_element_selection.h"
#include "vek_project/instances/vek_unfold_budget.h"

#include <cstdint>

namespace vek {

// The unfolded aspect of p_node when it is an instance element of either
// dimension and number type; null otherwise.
IElement* vek_getInstanceUnfoldedAspect(IObject* p_node);
// The template GUID of p_node when it is an instance element; false otherwise.
bool_t vek_getInstanceTemplateGUID(IObject* p_node, GUID_t& p_guid);

template <class E, class P>
class InstanceElementCore {
public:
    // An empty reference and empty selections; init() gives the defaults.
    InstanceElementCore();
    ~InstanceElementCore() = default;
    InstanceElementCore(const InstanceElementCore&) = delete;
    InstanceElementCore& operator=(const InstanceElementCore&) = delete;

    // The defaults of a new instance; gives up nothing.
    void init();
    // Gives up every reference held; a molded copy loses its parent link.
    void release();

    // The referenced object when it is a template of the dimension.
    P* getTemplate() const;
    AspectVariableMap* getAspectVariables(bool_t p_addRef) const;

    // The first steps of setAspectVariableValue: the template's descriptor
    // for the name and type of p_value, or null with p_value released.
    VariableDescriptor* acceptAspectValue(const String& p_name, VariableValue* p_value) const;
    // The last steps: applies a volatile value and releases it, or stores
    // it (and applies it to a molded unfolded aspect). Always true.
    bool_t storeAspectValue(const String& p_name, VariableValue* p_value, VariableDescriptor* p_descriptor,
                            bool_t p_volatile);
    void updateUnfoldedAspect();
    // A new value copied out of the member the variable's first path
    // addresses, or null. p_unsupportedType receives the member's type when
    // it is one the feedback does not take (the caller logs it); otherwise
    // -1.
    VariableValue* getFeedbackValue(const String& p_name, bool_t p_reset, int32_t& p_unsupportedType);

    // Whether unfolding p_aspect into this instance (p_self, the top-level
    // interface) would make the instance show itself.
    bool_t isSelfInstancing(IObject* p_self, E* p_aspect) const;
    // Takes a molded copy of p_aspect from the open pass's budget, or else
    // from the tree budget of the copy that holds p_self, or from a tree
    // budget of its own (a top-level unfolding); p_charge receives what
    // the copy took from a tree budget. False: refused past the budget.
    bool_t admitUnfolding(IObject* p_self, E* p_aspect, UnfoldCharge& p_charge);
    // The new unfolded aspect (a molded clone, or p_aspect shared) taken
    // before the old one goes, charged p_charge (taken over). Returns the
    // new molded copy, or null when there is none to adapt.
    E* replaceUnfoldedAspect(IObject* p_owner, E* p_aspect, UnfoldCharge& p_charge);
    // What the molded copy shown took from a tree budget; null without one.
    UnfoldCharge* getMoldedUnfoldCharge() { return m_unfoldedAspectLinked ? &m_unfoldCharge : nullptr; }
    // Gives up the unfolded aspect, unlinking a molded copy.
    void dropUnfoldedAspect();
    // Refuses p_aspect: shows nothing and lets the template go (GUID kept,
    // relocation flag set), so that content holding this instance never
    // keeps its own template alive through it.
    void refuseUnfoldedAspect();

    // The unfolded aspect's part of findElementsByNameAndIndexRange.
    IListOfObjects* findInUnfoldedAspect(const String& p_pattern, uint32_t p_minIndex, uint32_t p_maxIndex,
                                         bool_t p_recursive, IListOfObjects* p_list) const;

    // The stored members of p_src; this core has been cleared.
    void copyFrom(const InstanceElementCore& p_src);
    bool_t read(IDeserializer* p_deserializer);
    bool_t write(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers);
    void collectResourceGUIDReferences(HashMultiSet<String, GUID_t>& p_references) const;
    void replaceGUIDs(HashMap<GUID_t, GUID_t>& p_guids);

    static uint32_t leaveDepth(uint32_t& p_depth)
    {
        if (p_depth > 0) {
            --p_depth;
        }
        return p_depth;
    }

    GUIDReference<P> m_reference;
    AspectVariableMap* m_aspectVariables;
    String m_selectedAspectFeature;
    String m_selectedAspectState;
    String m_selectedAspectAction;
    bool_t m_moldedAspect;
    // One reference held: the molded clone or the shared content.
    E* m_unfoldedAspect;
    // Whether the unfolded aspect is a copy whose parent link is ours.
    bool_t m_unfoldedAspectLinked;
    // What that copy took from a tree budget, given back when it goes.
    UnfoldCharge m_unfoldCharge;
    uint32_t m_unfoldCallbackDepth;
    uint32_t m_itemCallbackDepth;

private:
    VariableDescriptor* findTemplateDescriptor(const String& p_name) const;
    void applyAspectValue(VariableDescriptor* p_descriptor, VariableValue* p_value);
};

}  // namespace vek

#endif
