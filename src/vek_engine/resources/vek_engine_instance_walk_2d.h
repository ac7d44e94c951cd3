// The walk the engines that walk 2D elements (the 2D geometry engine and the
// compositor) re-link the instance elements of a tree with at the start of
// an iteration.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_INSTANCE_WALK_2D_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_INSTANCE_WALK_2D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_engine/resources/vek_engine_instances_2d.h"
#include "vek_engine/resources/vek_engine_walk_path.h"

namespace vek {

// Re-links the instance elements of the tree below p_element, depth first:
// an instance's template root after its relocation (each root once, kept in
// p_relinkedRoots); a multi-aspect element's shown aspects instead of
// anything else; p_otherClass(element) for an element of neither class;
// then the shortcut target and the shown children. An element already on
// p_path is not entered again. p_cast(IObject*) is the engine's cast to
// IElement2D<T>; p_relocate(ObjectGUIDReference*) relocates a reference
// (through the engine's top-level interface); the relink warning is logged
// under p_signature.
template <typename T, class Cast, class Relocate, class OtherClass>
void vek_relinkEngineInstanceTree2D(IElement2D<T>* p_element, Array<const void*>& p_path,
                                    HashSet<const void*>& p_relinkedRoots, const Cast& p_cast,
                                    const Relocate& p_relocate, const OtherClass& p_otherClass,
                                    const char* p_signature)
{
    EngineWalkStep step(p_path, p_element);
    if (!step.isEntered()) {
        return;
    }
    const auto walk = [&](IElement2D<T>* p_next) {
        vek_relinkEngineInstanceTree2D<T>(p_next, p_path, p_relinkedRoots, p_cast, p_relocate, p_otherClass,
                                          p_signature);
    };
    // Class GUIDs first: a failing dynamic_cast walks the whole class
    // hierarchy.
    IInstanceElement2D<T>* instance = p_element->findClassGUID(IInstanceElement2D<T>::getClassGUIDStatic())
                                          ? dynamic_cast<IInstanceElement2D<T>*>(p_element)
                                          : nullptr;
    IMultiAspectElement2D<T>* multiAspect =
        instance == nullptr && p_element->findClassGUID(IMultiAspectElement2D<T>::getClassGUIDStatic())
            ? dynamic_cast<IMultiAspectElement2D<T>*>(p_element)
            : nullptr;
    if (instance != nullptr) {
        ObjectGUIDReference& reference = instance->getMutableReference();
        const bool_t wasSet = reference.isGUIDSet();
        IResource* found = p_relocate(&reference);
        vek_relinkEngineInstance2D<T>(instance, found, wasSet, p_signature);
        IElement2D<T>* root = instance->getUnfoldedAspect();
        if (root != nullptr && !instance->isHidden(0) && p_relinkedRoots.pushBack(root)) {
            walk(root);
        }
    } else if (multiAspect != nullptr) {
        Array<ObjectGUIDReference>* aspects = multiAspect->getSelectedElementLayers();
        for (size_t index = 0; aspects != nullptr && index < aspects->getSize(); ++index) {
            IElement2D<T>* aspect = p_cast(aspects->getData()[index].getObject());
            if (aspect != nullptr && !aspect->isHidden(0)) {
                walk(aspect);
            }
        }
        return;
    } else {
        p_otherClass(p_element);
    }
    if (IElement2D<T>* target = p_cast(p_element->findByShortcut())) {
        walk(target);
    }
    IListOfObjects* children = p_element->getNodes();
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // Null entries of lists read from files are passed over.
        IElement2D<T>* child = p_cast(*it);
        if (child != nullptr && !child->isHidden(0)) {
            walk(child);
        }
    }
}

}  // namespace vek

#endif
