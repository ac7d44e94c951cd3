/*
 * Implements a resource that owns an element tree and a map of named variable descriptors, holding
 * one counted reference to each of them. Cloning makes an empty template and copies into it
 * through copyFromSameClass, which clears the target before copy_Backwards clones the descriptors
 * and the content. The GUID walks handle the resource's own part first and then pass on to the
 * content tree.
 */
#include "vek_project/templates/vek_template.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/values/vek_variable_descriptor.h"

namespace vek {

namespace {

// The template's private part: its steps on the owner.
class TemplatePrivatePart final : public SerializableClassPart<Template, TemplateReserved> {
public:
    using SerializableClassPart<Template, TemplateReserved>::SerializableClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(Template, WResource, TemplatePrivatePart, TemplateReserved, getTemplateReserved,
                          VEK_TEMPLATE_CLASS_GUID, WResource::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(Template, WResource)

void Template::copyFromSameClass(const IObject* p_src)
{
    const Template* source = vek_classObjectOf<Template>(p_src);
    VEK_ASSERT(source != NULL);
    vek_copyTemplateFrom(this, source);
}

IObject* Template::clone()
{
    Template* object = new Template();
    object->copyFromSameClass(this);
    return object;
}

void Template::init_Backwards()
{
    // The member has no initializer in the class, and the release and copy steps test it against
    // null, so it must be set before either can run.
    m_content = nullptr;
}

// Clear without the resource's part: both GUIDs, the descriptors, the
// content.
void Template::release_Backwards()
{
    m_compatibleClassGUID = GUID_t{};
    m_compatibleItemClassGUID = GUID_t{};
    clearAllVariableDescriptors();
    if (m_content != nullptr) {
        IElement* content = m_content;
        // Detached before the release, so that code reached while the tree is torn down finds no
        // content here instead of a dying one.
        m_content = nullptr;
        content->release();
    }
}

// Deep: the descriptors and the content are cloned; the clones' first
// references are this template's.
void Template::copy_Backwards(const Template* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WResource::copy_Backwards(p_src);
    m_compatibleClassGUID = p_src->m_compatibleClassGUID;
    m_compatibleItemClassGUID = p_src->m_compatibleItemClassGUID;
    for (VariableDescriptorMap::const_iterator it = p_src->m_variableDescriptors.begin();
         it != p_src->m_variableDescriptors.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VariableDescriptor* copy = it->m_second->clone();
        // A refused insert leaves the clone without an owner, so its first reference is given up
        // here.
        if (!m_variableDescriptors.insert(it->m_first, copy)) {
            copy->release();
        }
    }
    if (p_src->m_content != nullptr) {
        // clone() returns a plain IObject, hence the cast back to the element interface.
        IElement* content = dynamic_cast<IElement*>(p_src->m_content->clone());
        VEK_ASSERT(content != NULL);
        // The clone is flagged here because it is stored directly, without going through
        // setContent.
        content->setAsTemplateSource(1);
        if (m_content != nullptr) {
            m_content->release();
        }
        m_content = content;
    }
}

const GUID_t& Template::getCompatibleClassGUID() const
{
    return m_compatibleClassGUID;
}

void Template::setCompatibleClassGUID(const GUID_t& p_guid)
{
    m_compatibleClassGUID = p_guid;
}

const GUID_t& Template::getCompatibleItemClassGUID() const
{
    return m_compatibleItemClassGUID;
}

void Template::setCompatibleItemClassGUID(const GUID_t& p_guid)
{
    m_compatibleItemClassGUID = p_guid;
}

const VariableDescriptorMap* Template::getVariableDescriptors()
{
    return &m_variableDescriptors;
}

bool_t Template::insertVariableDescriptor(VariableDescriptor* p_descriptor)
{
    if (p_descriptor == nullptr) {
        VEK_LOG_WARN("Unable to insert a NULL variable descriptor into template");
        return 0;
    }
    // The first descriptor of a name wins. This check comes before addRef, so a refused descriptor
    // keeps its reference count and stays wholly the caller's.
    if (m_variableDescriptors.contains(p_descriptor->getName())) {
        return 0;
    }
    // The template's own reference; the caller keeps the one it came with.
    p_descriptor->addRef();
    m_variableDescriptors.insert(p_descriptor->getName(), p_descriptor);
    return 1;
}

bool_t Template::removeVariableDescriptor(const String& p_name)
{
    VariableDescriptorMap::iterator it = m_variableDescriptors.find(p_name);
    if (it == m_variableDescriptors.end()) {
        return 0;
    }
    // Fetched before the removal, after which the iterator can no longer be used.
    VariableDescriptor* descriptor = it->m_second;
    m_variableDescriptors.remove(it);
    if (descriptor != nullptr) {
        descriptor->release();
    }
    return 1;
}

void Template::clearAllVariableDescriptors()
{
    for (VariableDescriptorMap::iterator it = m_variableDescriptors.begin(); it != m_variableDescriptors.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        // The map holds plain pointers, so each reference must be given up before clear() forgets
        // them.
        it->m_second->release();
    }
    m_variableDescriptors.clear();
}

IElement* Template::getContent(bool_t p_addRef)
{
    // With p_addRef the caller receives a reference it must release; otherwise the pointer is
    // borrowed and lasts only as long as something else holds the content.
    if (p_addRef && m_content != nullptr) {
        m_content->addRef();
    }
    return m_content;
}

// The new content is held before the old one is given up: the old tree may
// hold the only other reference to it.
void Template::setContent(IElement* p_content)
{
    if (p_content == m_content) {
        return;
    }
    if (p_content != nullptr) {
        p_content->addRef();
    }
    IElement* previous = m_content;
    m_content = p_content;
    if (previous != nullptr) {
        previous->release();
    }
    if (p_content != nullptr) {
        // Null is allowed and simply empties the template, so the flag is set only on a real
        // element.
        p_content->setAsTemplateSource(1);
    }
}

// The resource's walk, then the content's with the same flag; the
// descriptors hold no GUIDs.
void Template::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    WResource::collectResourceGUIDReferences(p_recursive, p_references);
    if (m_content != nullptr) {
        m_content->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

void Template::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WResource::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_content != nullptr) {
        m_content->collectGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

void Template::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WResource::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (m_content != nullptr) {
        m_content->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

}  // namespace vek
