// A resource holding a reusable element tree (its content), the variable
// descriptors through which instances vary it, and the classes of elements
// and items it is meant for.
#ifndef VEK_PROJECT_TEMPLATES_VEK_TEMPLATE_H
#define VEK_PROJECT_TEMPLATES_VEK_TEMPLATE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// The object and resource members (GUID, name, flags) are those of the
// aggregated Resource. The template holds one reference to its content and
// to each descriptor; the map keeps the order of insertion and never holds
// null. Every content stored is flagged as template source. The two
// compatible GUIDs are stored and copied, never compared.
//
// Steps of a class level (derived levels call this one's first):
// init_Backwards, release_Backwards, copy_Backwards, readSerialized_Backwards
// and writeSerialized_Backwards.
class Template : public WResource, public virtual ITemplate {
public:
    Template();
    ~Template() override;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(Template)
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the attribute pass of the text encodings, in which the
    // template writes none of its own fields.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_TEMPLATE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    GUID_t m_compatibleClassGUID{};
    GUID_t m_compatibleItemClassGUID{};
    VariableDescriptorMap m_variableDescriptors;
    IElement* m_content;

private:
    TemplateReserved* m_reservedTemplate;
};

// Clears p_target, then copies every level of p_source into it; nothing
// when p_source is p_target. The source may live only inside the target's
// content (an object attached to an element of it): it is held until the
// copy is done.
template <class C>
void vek_copyTemplateFrom(C* p_target, const C* p_source)
{
    if (p_source == p_target) {
        return;
    }
    C* source = const_cast<C*>(p_source);
    source->addRef();
    p_target->clear();
    p_target->copy_Backwards(p_source);
    source->release();
}

}  // namespace vek

#endif
