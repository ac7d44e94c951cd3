/*
 * Computes the state bits of a GUI item by adding to the flags the caller passes in; bits are set
 * but not cleared. The item's own enabled state comes first. Then the owner, or else its nearest
 * ancestor that is a 2D instance of number type T, adds bits from its aspect selection and button
 * state. Instances further out are not consulted.
 */
#include "vek_project/elements2d/vek_gui_item_state_flags.h"

#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_widgets/vek_i_button_widget.h"

namespace vek {

namespace {

// p_object as a 2D instance of number type T, or null; the class GUID is
// asked first (float and double instances share it).
template <typename T>
IInstanceElement2D<T>* stateFlagsInstanceOf(IObject* p_object)
{
    // With T as float, a double instance passes the GUID test but fails the cast, so callers treat
    // it as no instance.
    return p_object->findClassGUID(IInstanceElement2D<T>::getClassGUIDStatic())
               ? dynamic_cast<IInstanceElement2D<T>*>(p_object)
               : nullptr;
}

// The bits the instance's aspect selection and, for a button, its check
// and press state give.
template <typename T>
uint32_t stateFlagsOfInstance(IInstanceElement2D<T>* p_instance)
{
    uint32_t flags = 0;
    if (p_instance->getSelectedAspectFeature() == "Check") {
        flags |= kGuiItemStateSelected;
    }
    const String& state = p_instance->getSelectedAspectState();
    const bool_t mouseOn = state == "MouseOn";
    const bool_t click = state == "Click";
    // At most one branch applies, and an unlisted state name adds nothing.
    if (state == "OutOfFocus") {
        flags |= kGuiItemStateInactive;
    } else if (state == "Gray") {
        flags |= kGuiItemStateDisabled;
    } else if (mouseOn) {
        flags |= kGuiItemStateHover;
    } else if (click) {
        flags |= kGuiItemStateHover | kGuiItemStatePressed;
    }
    if (IButtonWidget<T>* button = dynamic_cast<IButtonWidget<T>*>(p_instance)) {
        // Compares with 1 exactly, so another nonzero result does not count as selected.
        if (button->isChecked() == 1) {
            flags |= kGuiItemStateSelected;
        }
        // A pressed button in state "Gray" ends up both disabled and inactive; under "MouseOn" or
        // "Click" the inactive bit is not added here.
        if (button->isPressed() && !mouseOn && !click) {
            flags |= kGuiItemStateInactive;
        }
    }
    return flags;
}

}  // namespace

}  // namespace vek

template <typename T>
uint32_t vek_computeGuiItemStateFlags(vek::IElement* p_item, vek::IElement* p_owner, uint32_t p_flags)
{
    using namespace vek;
    uint32_t flags = p_flags;
    // A null item, or one without a reserved part, adds no disabled bit.
    ElementReserved* reserved = p_item != nullptr ? p_item->getElementReserved() : nullptr;
    if (reserved != nullptr && !reserved->isEffectivelyEnabled()) {
        flags |= kGuiItemStateDisabled;
    }
    if (p_owner == nullptr) {
        return flags;
    }
    if (IInstanceElement2D<T>* instance = stateFlagsInstanceOf<T>(p_owner)) {
        return flags | stateFlagsOfInstance<T>(instance);
    }
    ITreeNodeListOfObjects* node = p_owner->getParent(1);
    while (node != nullptr) {
        if (IInstanceElement2D<T>* instance = stateFlagsInstanceOf<T>(node)) {
            // The instance is the same object as node, so its flags are gathered before the
            // reference is released.
            flags |= stateFlagsOfInstance<T>(instance);
            node->release();
            return flags;
        }
        // The parent is fetched while node is still held, since node may not outlive its release.
        ITreeNodeListOfObjects* parent = node->getParent(1);
        node->release();
        node = parent;
    }
    return flags;
}

// The template body is in this source file, so these lines provide the float and double versions
// to other callers.
template uint32_t vek_computeGuiItemStateFlags<float>(vek::IElement*, vek::IElement*, uint32_t);
template uint32_t vek_computeGuiItemStateFlags<double>(vek::IElement*, vek::IElement*, uint32_t);
