// Arbitrary bytes loaded as a stored object through vek_loadFromData with the
// project classes registered; the first byte picks the encoding (raw, vbf,
// xml, json by its two low bits), bit 2 chooses between molded and shared
// instances for a loaded template or category, and self-showing templates
// for a loaded tree, and bit 3 walks without a pass. The rest lies in an
// exactly sized array so that the sanitizer sees any read outside it.
//
// A loaded template goes into a "Templates" category and is shown by one
// instance of its kind; a loaded resources category is the templates
// category itself, and its first template of an instance kind is shown
// (a stored chain of templates molding instances of the next). The walk
// also goes through the instances inside the unfolded content. For a
// loaded element tree every instance finds a template of its kind made
// under its template GUID (declaring "caption" and "rank", its content
// holding an instance of itself when bit 2 is set). Three walks like the
// engines' follow (relocate, unfold, update the variables, read a feedback
// value), each a pass under an unfold budget of 64 elements, or with bit 3
// set none (as the 3D geometry engine walks: each top-level unfolding then
// has a budget of 64 elements for everything below it), and must end; then
// the root is cloned, the clone's GUIDs replaced, the root copied onto it,
// the clone saved and loaded again, and everything released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/instances/vek_unfold_budget.h"

namespace {

const vek::String& instanceFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-instance-fuzz/");
    return s_directory;
}

// One engine pass over an instance of interface I, template P, content E.
template <class I, class P, class E>
void passOverFuzzedInstance(I* p_instance, vek::IResourcesCategory* p_templates)
{
    vek::ObjectGUIDReference& reference = p_instance->getMutableReference();
    const bool_t relocate = reference.isGUIDSet();
    if (relocate || reference.getObject() == nullptr) {
        const GUID_t guid = reference.getGUID();
        reference.setObject(p_templates->findResource(0, guid), guid);
        reference.setGUIDSet(0);
    }
    P* templateObject = dynamic_cast<P*>(reference.getObject());
    if (templateObject == nullptr) {
        if (relocate) {
            p_instance->setUnfoldedAspect(nullptr);
        }
        return;
    }
    if (p_instance->getUnfoldedAspect() == nullptr || templateObject->isChanged()) {
        p_instance->setUnfoldedAspect(dynamic_cast<E*>(templateObject->getContent(0)));
        p_instance->updateUnfoldedAspect();
    }
    const vek::VariableDescriptorMap* descriptors = templateObject->getVariableDescriptors();
    if (descriptors != nullptr && !descriptors->isEmpty()) {
        vek::VariableValue* value = p_instance->getFeedbackValue(descriptors->begin()->m_first, 0);
        if (value != nullptr) {
            value->release();
        }
    }
}

template <class I, class P, class E>
bool passOverIf(vek::IObject* p_node, vek::IResourcesCategory* p_templates)
{
    I* instance = dynamic_cast<I*>(p_node);
    if (instance == nullptr) {
        return false;
    }
    passOverFuzzedInstance<I, P, E>(instance, p_templates);
    return true;
}

// Visits the tree and the unfolded aspects below it; p_budget bounds the
// walk, and running out of it means a pass that would not end.
void passOverFuzzedTree(vek::IObject* p_node, vek::IResourcesCategory* p_templates, int& p_budget)
{
    if (p_node == nullptr) {
        return;
    }
    vek_fuzz::check(--p_budget >= 0);
    vek::IElement* unfolded = nullptr;
    if (passOverIf<vek::IInstanceElement2D<float>, vek::ITemplate2D<float>, vek::IElement2D<float>>(p_node,
                                                                                                    p_templates)) {
        unfolded = dynamic_cast<vek::IInstanceElement2D<float>*>(p_node)->getUnfoldedAspect();
    } else if (passOverIf<vek::IInstanceElement2D<double>, vek::ITemplate2D<double>, vek::IElement2D<double>>(
                   p_node, p_templates)) {
        unfolded = dynamic_cast<vek::IInstanceElement2D<double>*>(p_node)->getUnfoldedAspect();
    } else if (passOverIf<vek::IInstanceElement3D<float>, vek::ITemplate3D<float>, vek::IElement3D<float>>(
                   p_node, p_templates)) {
        unfolded = dynamic_cast<vek::IInstanceElement3D<float>*>(p_node)->getUnfoldedAspect();
    } else if (passOverIf<vek::IInstanceElement3D<double>, vek::ITemplate3D<double>, vek::IElement3D<double>>(
                   p_node, p_templates)) {
        unfolded = dynamic_cast<vek::IInstanceElement3D<double>*>(p_node)->getUnfoldedAspect();
    }
    passOverFuzzedTree(unfolded, p_templates, p_budget);
    vek::IElement* element = dynamic_cast<vek::IElement*>(p_node);
    vek::IListOfObjects* children = element != nullptr ? element->getNodes() : nullptr;
    if (children == nullptr) {
        return;
    }
    for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        passOverFuzzedTree(*it, p_templates, p_budget);
    }
}

// An instance of the loaded template's kind showing it, or null.
template <class P, class I>
vek::IObject* newInstanceFor(vek::IObject* p_template, bool_t p_molded)
{
    P* templateObject = dynamic_cast<P*>(p_template);
    if (templateObject == nullptr) {
        return nullptr;
    }
    I* instance = vek_createObject<I>();
    vek_fuzz::check(instance != nullptr);
    vek::ObjectGUIDReference reference(nullptr, templateObject->getGUID());
    instance->setReference(reference);
    instance->setMoldedAspect(p_molded);
    return instance;
}

// An instance of p_template's kind showing it, or null when it is no 2D
// or 3D template.
vek::IObject* newInstanceShowing(vek::IObject* p_template, bool_t p_molded)
{
    vek::IObject* made = newInstanceFor<vek::ITemplate2D<float>, vek::IInstanceElement2D<float>>(p_template, p_molded);
    made = made != nullptr
               ? made
               : newInstanceFor<vek::ITemplate2D<double>, vek::IInstanceElement2D<double>>(p_template, p_molded);
    made = made != nullptr
               ? made
               : newInstanceFor<vek::ITemplate3D<float>, vek::IInstanceElement3D<float>>(p_template, p_molded);
    return made != nullptr
               ? made
               : newInstanceFor<vek::ITemplate3D<double>, vek::IInstanceElement3D<double>>(p_template, p_molded);
}

// An instance showing the first template of an instance kind in
// p_templates, or null.
vek::IObject* newInstanceForFirst(vek::IResourcesCategory* p_templates, bool_t p_molded)
{
    vek::IHashMapOfObjects<GUID_t>* resources = p_templates->getResources();
    if (resources == nullptr) {
        return nullptr;
    }
    for (vek::IHashMapOfObjects<GUID_t>::iterator it = resources->begin(); it != resources->end(); ++it) {
        vek::IObject* made = it->m_second != nullptr ? newInstanceShowing(it->m_second, p_molded) : nullptr;
        if (made != nullptr) {
            return made;
        }
    }
    return nullptr;
}

// A template of the instance's kind for an instance with a template GUID,
// which then refers to it: content "face", declaring "caption" (its name)
// and "rank" (its index), holding an instance of that same template when
// p_selfShowing is set.
template <class I, class P, class E>
void provideTemplateIf(vek::IObject* p_node, vek::IResourcesCategory* p_templates, bool_t p_selfShowing)
{
    I* instance = dynamic_cast<I*>(p_node);
    if (instance == nullptr) {
        return;
    }
    if (instance->getReference().getGUID() == GUID_t{}) {
        return;
    }
    P* made = vek_createObject<P>();
    E* content = vek_createObject<E>();
    vek_fuzz::check(made != nullptr && content != nullptr);
    const GUID_t guid = made->getGUID();
    instance->getMutableReference().setGUID(guid);
    content->setName(vek::String("face"));
    if (p_selfShowing) {
        I* inner = vek_createObject<I>();
        vek_fuzz::check(inner != nullptr);
        vek::ObjectGUIDReference reference(nullptr, guid);
        inner->setReference(reference);
        content->pushBack(inner);
        inner->release();
    }
    made->setContent(content);
    content->release();
    const struct {
        const char* m_name;
        vek::VariableTypeEnum m_type;
        const char* m_path;
    } declared[] = {{"caption", vek::VEK_VARIABLE_STRING, "name"}, {"rank", vek::VEK_VARIABLE_UINT32, "index"}};
    for (const auto& row : declared) {
        vek::VariableDescriptor* descriptor =
            new vek::VariableDescriptor(row.m_type, vek::VEK_VARIABLE_CATEGORY_SCALAR, 0);
        descriptor->setName(vek::String(row.m_name));
        descriptor->addPropagationPath(vek::String(row.m_path));
        made->insertVariableDescriptor(descriptor);
        descriptor->release();
    }
    p_templates->pushBackResource(made);
    made->release();
}

void provideFuzzedTemplates(vek::IObject* p_node, vek::IResourcesCategory* p_templates, bool_t p_selfShowing,
                            int& p_budget)
{
    if (p_node == nullptr || --p_budget < 0) {
        return;
    }
    provideTemplateIf<vek::IInstanceElement2D<float>, vek::ITemplate2D<float>, vek::IElement2D<float>>(
        p_node, p_templates, p_selfShowing);
    provideTemplateIf<vek::IInstanceElement2D<double>, vek::ITemplate2D<double>, vek::IElement2D<double>>(
        p_node, p_templates, p_selfShowing);
    provideTemplateIf<vek::IInstanceElement3D<float>, vek::ITemplate3D<float>, vek::IElement3D<float>>(
        p_node, p_templates, p_selfShowing);
    provideTemplateIf<vek::IInstanceElement3D<double>, vek::ITemplate3D<double>, vek::IElement3D<double>>(
        p_node, p_templates, p_selfShowing);
    vek::IElement* element = dynamic_cast<vek::IElement*>(p_node);
    vek::IListOfObjects* children = element != nullptr ? element->getNodes() : nullptr;
    if (children == nullptr) {
        return;
    }
    for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        provideFuzzedTemplates(*it, p_templates, p_selfShowing, p_budget);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    static const vek::String s_category("Templates");
    if (p_size == 0) {
        return 0;
    }
    const vek::String& format = vek_fuzz::projectObjectFormat(p_data[0]);
    const bool_t molded = (p_data[0] & 4) != 0 ? 1 : 0;
    const bool inPasses = (p_data[0] & 8) == 0;
    vek_fuzz::SizedInput input(p_data, p_size);
    vek::IObject* object = vek_loadFromData(input.getData(), format, instanceFuzzDirectory());
    if (object != nullptr) {
        vek::IResourcesCategory* templates = vek_createObject<vek::IResourcesCategory>();
        vek_fuzz::check(templates != nullptr);
        templates->setName(s_category);
        vek::IObject* root = object;
        vek::IObject* made = nullptr;
        if (object->findClassGUID(vek::ITemplate::getClassGUIDStatic())) {
            templates->pushBackResource(dynamic_cast<vek::IResource*>(object));
            made = newInstanceShowing(object, molded);
            root = made;
        } else if (vek::IResourcesCategory* loaded = dynamic_cast<vek::IResourcesCategory*>(object)) {
            templates->release();
            templates = loaded;
            templates->addRef();
            made = newInstanceForFirst(templates, molded);
            root = made;
        } else {
            int budget = 100000;
            provideFuzzedTemplates(object, templates, molded, budget);
        }
        // Small unfold budgets, so that inputs of a few kilobytes reach
        // their end.
        vek::UnfoldTreeLimit treeLimit(64);
        for (int walk = 0; walk < 3; ++walk) {
            int budget = 100000;
            if (!inPasses) {
                passOverFuzzedTree(root, templates, budget);
                continue;
            }
            vek::UnfoldBudget unfolding(64);
            passOverFuzzedTree(root, templates, budget);
        }
        if (root != nullptr) {
            vek::IObject* clone = root->clone();
            vek_fuzz::check(clone != nullptr);
            vek_fuzz::turnAroundGUIDs(clone);
            clone->copy(root);
            vek::Array<unsigned char> saved;
            if (vek_saveToData(clone, saved, format, 0, instanceFuzzDirectory())) {
                vek::IObject* reloaded = vek_loadFromData(saved, format, instanceFuzzDirectory());
                vek_fuzz::check(reloaded != nullptr);
                reloaded->release();
            }
            clone->release();
        }
        if (made != nullptr) {
            made->release();
        }
        templates->release();
        object->release();
    }
    return 0;
}
