// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. Every multi-aspect element of a loaded
// tree selects each of its aspects by its keys, binds the selected layers,
// sets and reads every descriptor through "aspects[*]", takes the action
// among its siblings (2D), is cloned with its GUIDs replaced, copied, and
// its clone saved and loaded back; a loaded aspect is cloned and handed its
// own variables' descriptors. Everything is released.
#include <cstdint>
#include <type_traits>

#include "fuzz_project_loading.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

namespace {

const vek::String& aspectsFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-aspects-fuzz/");
    return s_directory;
}

// Walks the element's own aspects and feeds each one's three keys back as the selection, so the
// last aspect's keys stay set on return. Entries that are not element aspects are skipped. It runs
// on the loaded element and again on its copy.
template <class M>
void selectEveryAspect(M* p_element)
{
    vek::IHashMapOfObjects<vek::String>* aspects = p_element->getAspects(1);
    if (aspects == nullptr) {
        return;
    }
    for (vek::IHashMapOfObjects<vek::String>::iterator it = aspects->begin(); it != aspects->end(); ++it) {
        vek::IElementAspect* aspect = dynamic_cast<vek::IElementAspect*>(it->m_second);
        if (aspect == nullptr) {
            continue;
        }
        // The keys are set one at a time, so until the third call the element may hold a mix of
        // this aspect's keys and the previous one's. Layers are asked for only once all three
        // agree.
        p_element->setSelectedAspectFeature(aspect->getFeature());
        p_element->setSelectedAspectState(aspect->getState());
        p_element->setSelectedAspectAction(aspect->getAction());
        vek::Array<vek::ObjectGUIDReference>* layers = p_element->getSelectedElementLayers();
        // Having no layers is accepted, but layers without a selected aspect are not.
        vek_fuzz::check(layers == nullptr || p_element->getSelectedAspect() != nullptr);
    }
    // The map from getAspects(1) is released here, after the last use of its iterators; the early
    // return above has nothing to release.
    aspects->release();
}

// Each descriptor's value through the aspects, then read back.
template <class M>
void passValuesThroughAspects(M* p_element)
{
    const vek::VariableDescriptorMap& descriptors = p_element->getVariableDescriptors();
    // Caps the work at 64 descriptors for one element, however many the input declares.
    uint32_t budget = 64;
    for (vek::VariableDescriptorMap::const_iterator it = descriptors.begin(); it != descriptors.end() && budget > 0;
         ++it, --budget) {
        const vek::String path = vek::String("aspects[*].") + it->m_first;
        // The value is always an unsigned 1, whatever type the descriptor declares, so the element
        // also has to cope with a type that does not match.
        vek::VariableValue* value = vek_createVariableValueUInt32(it->m_first, 1);
        p_element->setVariableValue(path, value);
        value->release();
        vek::VariableReference* reference = p_element->getVariableReference(path);
        // The reference belongs to the caller. A path that resolves to nothing may give null,
        // which delete accepts.
        delete reference;
    }
}

// The source is exercised first, so it usually has a selection by the time it is cloned and
// copied. The clone gets other GUIDs before the copy is made, so source and target differ in them.
// clone and copy are the same object, hence the single release.
template <class M>
void exerciseMultiAspect(M* p_element, const vek::String& p_format)
{
    selectEveryAspect(p_element);
    passValuesThroughAspects(p_element);
    // The branch is discarded at compile time for the 3D elements, so the call need not exist in
    // their class.
    if constexpr (std::is_same_v<M, vek::IMultiAspectElement2D<float>> ||
                  std::is_same_v<M, vek::IMultiAspectElement2D<double>>) {
        p_element->setSelectedAspectActionAmongSiblings(p_element->getSelectedAspectAction(),
                                                        vek::String("Normal"));
    }
    vek::IObject* clone = p_element->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::turnAroundGUIDs(clone);
    M* copy = dynamic_cast<M*>(clone);
    vek_fuzz::check(copy != nullptr);
    copy->copyFromSameClass(p_element);
    // Copying must not carry the source's selection over; the copy starts with none and is then
    // given its own.
    vek_fuzz::check(copy->getSelectedAspect() == nullptr);
    selectEveryAspect(copy);
    vek_fuzz::reloadObject(clone, p_format, aspectsFuzzDirectory());
    clone->release();
}

template <class M>
bool exerciseIf(vek::IObject* p_node, const vek::String& p_format)
{
    M* element = dynamic_cast<M*>(p_node);
    if (element == nullptr) {
        return false;
    }
    exerciseMultiAspect(element, p_format);
    return true;
}

// The budget is shared by reference across the whole walk, so it limits the nodes visited in total
// and with them the recursion depth. Starting at 10000, the 10001st node brings it to -1 and is
// left alone. Null nodes are not counted.
void exerciseTree(vek::IObject* p_node, const vek::String& p_format, int& p_budget)
{
    if (p_node == nullptr || --p_budget < 0) {
        return;
    }
    // The chain stops at the first type that matches, so a node is exercised at most once. A node
    // that matches none still has its children walked.
    exerciseIf<vek::IMultiAspectElement2D<float>>(p_node, p_format) ||
        exerciseIf<vek::IMultiAspectElement2D<double>>(p_node, p_format) ||
        exerciseIf<vek::IMultiAspectElement3D<float>>(p_node, p_format) ||
        exerciseIf<vek::IMultiAspectElement3D<double>>(p_node, p_format);
    vek::IElement* element = dynamic_cast<vek::IElement*>(p_node);
    vek::IListOfObjects* children = element != nullptr ? element->getNodes() : nullptr;
    if (children == nullptr) {
        return;
    }
    for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        exerciseTree(*it, p_format, p_budget);
    }
}

// A clone of the aspect, handed a map of its own variables' descriptors.
void exerciseAspect(vek::IElementAspect* p_aspect, const vek::String& p_format)
{
    vek::IObject* clone = p_aspect->clone();
    vek_fuzz::check(clone != nullptr);
    vek::IElementAspect* copy = dynamic_cast<vek::IElementAspect*>(clone);
    vek_fuzz::check(copy != nullptr);
    vek::VariableDescriptorMap* descriptors = new vek::VariableDescriptorMap();
    vek::AspectVariableMap* variables = copy->getAspectVariables(0);
    if (variables != nullptr) {
        for (vek::AspectVariableMap::iterator it = variables->begin(); it != variables->end(); ++it) {
            vek::VariableValue* value = it->m_second->getValue();
            // A variable without a typed value gets no descriptor, as there is no type to give it.
            if (value == nullptr || value->getType() == vek::VEK_VARIABLE_NONE) {
                continue;
            }
            vek::VariableDescriptor* descriptor =
                new vek::VariableDescriptor(value->getType(), vek::VEK_VARIABLE_CATEGORY_UNKNOWN, 0);
            descriptor->setName(it->m_first);
            // A refused insert leaves the descriptor out of the map, where the loop at the end
            // would not find it, so it is released at once.
            if (!descriptors->insert(it->m_first, descriptor)) {
                descriptor->release();
            }
        }
    }
    copy->setVariableDescriptors(descriptors);
    // Saved and loaded while the descriptors are still attached, so the round trip covers an
    // aspect that has them.
    vek_fuzz::reloadObject(clone, p_format, aspectsFuzzDirectory());
    // The copy is detached before the descriptors and their map are released, so it keeps no
    // pointer to them.
    copy->setVariableDescriptors(nullptr);
    // Each descriptor in the map is released by hand before the map is cleared; clearing first
    // would lose the pointers.
    for (vek::VariableDescriptorMap::iterator it = descriptors->begin(); it != descriptors->end(); ++it) {
        it->m_second->release();
    }
    descriptors->clear();
    descriptors->release();
    clone->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    // Built on the first call and kept for all later inputs, so the setup is paid for once and
    // stands before anything is loaded.
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, aspectsFuzzDirectory(),
                              [](vek::IObject* p_object, const vek::String& p_format) {
                                  // A loaded aspect is handled by itself; any other object goes to
                                  // the tree walk, with a fresh budget for each input.
                                  if (vek::IElementAspect* aspect = dynamic_cast<vek::IElementAspect*>(p_object)) {
                                      exerciseAspect(aspect, p_format);
                                      return;
                                  }
                                  int budget = 10000;
                                  exerciseTree(p_object, p_format, budget);
                              });
    return 0;
}
