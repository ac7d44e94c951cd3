// The item styles of the on-screen pass: one precalculated instance element
// per template of the shown items, relinked and styled, which the rows on
// screen are cloned from. A template showing an item element gets the style
// straight into its style set; any other gets aspect variables with fixed
// names, only those of the style members that changed.
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/views/vek_view_item.h"

#include <string>

namespace vek {

// Named: a local type of the styles code holds one of these.
namespace container_view_styles {

// One state's background as the container keeps it.
struct ItemBackground {
    // The color and the image GUID are references into the container, so a value of this type must
    // not outlive it. The sub-image and the type are copies taken when the value is built.
    const GuiColor& m_color;
    const GUID_t& m_image;
    uint32_t m_subImage;
    ItemBackgroundTypeEnum m_type;
};

// Joins the state prefix and the member name: "Selected_" and "Text_Color" give
// "Selected_Text_Color". The plain state has an empty prefix, so its names stay as they are.
// Templates find the variables by these exact strings.
String styleKey(const char* p_prefix, const char* p_name)
{
    return String((std::string(p_prefix) + p_name).c_str());
}

// Each case writes both hidden flags, so neither depends on an earlier value, but color, image and
// sub-image go only with the part that shows. With prefix "MouseOn_" and type IMAGE,
// MouseOn_Background_Color_Hidden is true, MouseOn_Background_Image_Hidden is false, the image and
// its sub-image follow, and no color is sent.
template <typename T>
void setBackgroundKeys(IInstanceElement2D<T>* p_element, const char* p_prefix, const ItemBackground& p_background)
{
    const String colorHidden = styleKey(p_prefix, "Background_Color_Hidden");
    const String imageHidden = styleKey(p_prefix, "Background_Image_Hidden");
    const String color = styleKey(p_prefix, "Background_Color");
    const String image = styleKey(p_prefix, "Background_Image");
    const String subImage = styleKey(p_prefix, "Background_Image_SubImageID");
    // The flags go as bool_t variables.
    const bool shown = false;
    // Both constants are values for the "_Hidden" variables, hence the inversion: shown is false
    // and hidden is true.
    const bool hidden = true;
    switch (p_background.m_type) {
        case VEK_ITEM_BACKGROUND_TYPE_COLOR:
            p_element->setAspectVariableValue(colorHidden, shown);
            p_element->setAspectVariableValue(imageHidden, hidden);
            p_element->setAspectVariableValue(color, p_background.m_color);
            break;
        case VEK_ITEM_BACKGROUND_TYPE_IMAGE:
            p_element->setAspectVariableValue(colorHidden, hidden);
            p_element->setAspectVariableValue(imageHidden, shown);
            p_element->setAspectVariableValue(image, p_background.m_image);
            p_element->setAspectVariableValue(subImage, p_background.m_subImage);
            break;
        case VEK_ITEM_BACKGROUND_TYPE_NONE:
            p_element->setAspectVariableValue(colorHidden, hidden);
            p_element->setAspectVariableValue(imageHidden, hidden);
            break;
        // An unknown type ends up showing both parts rather than none.
        default:
            // COLOR_IMAGE, and any value out of range.
            p_element->setAspectVariableValue(colorHidden, shown);
            p_element->setAspectVariableValue(color, p_background.m_color);
            p_element->setAspectVariableValue(imageHidden, shown);
            p_element->setAspectVariableValue(image, p_background.m_image);
            p_element->setAspectVariableValue(subImage, p_background.m_subImage);
            break;
    }
}

// For the style set of an item element, which gets only a color from here. An IMAGE background
// therefore counts as hidden, as NONE does, while COLOR_IMAGE and values out of range show their
// color.
bool_t isBackgroundHidden(ItemBackgroundTypeEnum p_type)
{
    return p_type == VEK_ITEM_BACKGROUND_TYPE_NONE || p_type == VEK_ITEM_BACKGROUND_TYPE_IMAGE;
}

// The molded aspect of p_element when it is an item element; null otherwise.
template <typename T>
IItemElement2D<T>* moldedItemElementOf(IInstanceElement2D<T>* p_element)
{
    IElement2D<T>* aspect = p_element->getUnfoldedAspect();
    // The class GUID must match exactly: an aspect reporting another GUID is refused even if it
    // derives from the item element, and its template is then styled through variables.
    if (aspect == nullptr || aspect->getClassGUID() != IItemElement2D<T>::getClassGUIDStatic()) {
        return nullptr;
    }
    return dynamic_cast<IItemElement2D<T>*>(aspect);
}

}  // namespace container_view_styles

// The first shown item of a template stands for all items sharing it. Reads the unfolded items, so
// these must be up to date before the call. The change flags are read here but not reset.
template <typename T>
bool_t ContainerViewElement2D<T>::applyItemStyles(IElement2D<T>* p_itemsContainer, IObject* p_compositor,
                                                  ContainerViewUpdateReferenceCallback<T> p_updateReference)
{
    // The map is emptied on each call. Elements left from an earlier call would make the
    // contains() test below skip their templates, and those would keep the old styles.
    if (m_precalculatedElements == nullptr) {
        m_precalculatedElements = vek_createObject<IHashMapOfObjects<IObject*>>();
        VEK_ASSERT(m_precalculatedElements != NULL);
    } else {
        m_precalculatedElements->clear();
    }

    // The six states in the order of their change flags and of the style
    // set's entries.
    struct StateStyle {
        // Put before the variable names of the state; the item element branch does not use it and
        // goes by position instead.
        const char* m_prefix;
        const bool_t& m_textChanged;
        const GuiColor& m_text;
        const bool_t& m_backgroundChanged;
        container_view_styles::ItemBackground m_background;
    };
    // The rows are filled by position, and the two change flags have the same type, so a swapped
    // pair would still compile. Colors and flags are references to the members, valid for this
    // call only.
    const StateStyle states[] = {
        {"", m_itemTextColorChanged, m_itemTextColor, m_itemBackgroundChanged,
         {m_itemBackgroundColor, m_itemBackgroundImageGUID, m_itemBackgroundSubImageID, m_itemBackgroundType}},
        {"OutOfFocus_", m_itemOutOfFocusTextColorChanged, m_itemOutOfFocusTextColor,
         m_itemOutOfFocusBackgroundChanged,
         {m_itemOutOfFocusBackgroundColor, m_itemOutOfFocusBackgroundImageGUID,
          m_itemOutOfFocusBackgroundSubImageID, m_itemOutOfFocusBackgroundType}},
        {"MouseOn_", m_itemMouseOnTextColorChanged, m_itemMouseOnTextColor, m_itemMouseOnBackgroundChanged,
         {m_itemMouseOnBackgroundColor, m_itemMouseOnBackgroundImageGUID, m_itemMouseOnBackgroundSubImageID,
          m_itemMouseOnBackgroundType}},
        {"Selected_", m_itemSelectedTextColorChanged, m_itemSelectedTextColor, m_itemSelectedBackgroundChanged,
         {m_itemSelectedBackgroundColor, m_itemSelectedBackgroundImageGUID, m_itemSelectedBackgroundSubImageID,
          m_itemSelectedBackgroundType}},
        {"Selected_OutOfFocus_", m_itemSelectedOutOfFocusTextColorChanged, m_itemSelectedOutOfFocusTextColor,
         m_itemSelectedOutOfFocusBackgroundChanged,
         {m_itemSelectedOutOfFocusBackgroundColor, m_itemSelectedOutOfFocusBackgroundImageGUID,
          m_itemSelectedOutOfFocusBackgroundSubImageID, m_itemSelectedOutOfFocusBackgroundType}},
        {"Selected_MouseOn_", m_itemSelectedMouseOnTextColorChanged, m_itemSelectedMouseOnTextColor,
         m_itemSelectedMouseOnBackgroundChanged,
         {m_itemSelectedMouseOnBackgroundColor, m_itemSelectedMouseOnBackgroundImageGUID,
          m_itemSelectedMouseOnBackgroundSubImageID, m_itemSelectedMouseOnBackgroundType}},
    };
    // The targets array and backgroundHidden below are indexed up to this count, so a state added
    // to the table needs an entry in both.
    const size_t stateCount = sizeof(states) / sizeof(states[0]);

    const uint64_t itemCount = m_unfoldedViewItems != nullptr ? m_unfoldedViewItems->getSize() : 0;
    for (uint64_t index = 0; index < itemCount; ++index) {
        IViewItem<T>* item = ViewItem<T>::getViewItemOfNode(m_unfoldedViewItems->get(uint32_t(index)));
        // A hidden item is passed over before its template is looked at, so a template used by
        // hidden items alone gets no element.
        if (item == nullptr || item->isHidden()) {
            continue;
        }
        const ObjectGUIDReference& aspectTemplate = item->getAspectTemplate();
        IObject* templateObject = aspectTemplate.getObject();
        // Also skips templates of the other coordinate type and those already done. For items with
        // templates A, A, B, elements are made at the first and the third item.
        if (templateObject == nullptr || dynamic_cast<Template2D<T>*>(templateObject) == nullptr ||
            m_precalculatedElements->contains(templateObject)) {
            continue;
        }

        IElement2D<T>* created = item->createInstanceElementToMatchItem();
        IInstanceElement2D<T>* instanceElement2D = dynamic_cast<IInstanceElement2D<T>*>(created);
        // An object of another class fails the cast, and its creation reference is given back here
        // because only the cast pointer is used from now on.
        if (instanceElement2D == nullptr && created != nullptr) {
            created->release();
        }
        VEK_ASSERT(instanceElement2D != NULL);

        ObjectGUIDReference& reference = instanceElement2D->getMutableReference();
        reference.setObject(templateObject, aspectTemplate.getGUID());
        reference.setGUIDSet(0);
        instanceElement2D->setParentToResize(2);
        instanceElement2D->setSignalEventToParent(2);
        instanceElement2D->setParent(p_itemsContainer);

        // The reference is updated before any styling, since the branch below is chosen by the
        // unfolded aspect. The enter and leave calls form a pair around the update, so no exit may
        // come between them.
        instanceElement2D->enterUnfoldCallback();
        p_updateReference(p_compositor, instanceElement2D, p_itemsContainer);
        instanceElement2D->leaveUnfoldCallback();

        IItemElement2D<T>* itemElement = container_view_styles::moldedItemElementOf(instanceElement2D);
        if (itemElement != nullptr) {
            // Every time, whatever changed.
            GuiItemStyleSet* styleSet = itemElement->getMutableItemStyle();
            // Same order as the states table: base, out of focus, mouse on, selected, selected out
            // of focus, selected mouse on. The last two lie directly in the set, outside its
            // styles member.
            GuiItemStyle* targets[] = {&styleSet->styles.base,           &styleSet->styles.inactive.style,
                                       &styleSet->styles.hover.style,    &styleSet->styles.selected.style,
                                       &styleSet->selectedInactive.style, &styleSet->selectedHover.style};
            // Only the base style is given the font; the loop sets nothing but colors and hidden
            // flags.
            styleSet->styles.base.font = m_itemTextFont;
            for (size_t state = 0; state < stateCount; ++state) {
                targets[state]->foreground = states[state].m_text;
                // The color is written even when the background is hidden; the flag set next tells
                // the two cases apart.
                targets[state]->background = states[state].m_background.m_color;
                styleSet->backgroundHidden[state] =
                    container_view_styles::isBackgroundHidden(states[state].m_background.m_type);
            }
        } else {
            // A new walk in unfoldViewItems raises this flag too, so the font variables are also
            // sent after the items were unfolded again.
            if (m_itemFontChanged) {
                const FontDescription& font = m_itemTextFont;
                instanceElement2D->setAspectVariableValue(String("Text_Font_Family"), font.family);
                // Sent as float in the double instance as well, like the shortcut offset below.
                instanceElement2D->setAspectVariableValue(String("Text_Font_Size"), float(font.size));
                const struct {
                    const char* m_key;
                    bool_t m_flag;
                } fontFlags[] = {{"Text_Font_Bold", font.bold},
                                 {"Text_Font_Italic", font.italic},
                                 {"Text_Font_Underline", font.underline},
                                 {"Text_Font_StrikeOut", font.strikeOut},
                                 {"Text_Font_Raster", font.raster}};
                for (const auto& flag : fontFlags) {
                    // The comparison turns the flag into a plain bool, so any nonzero value goes
                    // out as true.
                    instanceElement2D->setAspectVariableValue(String(flag.m_key), flag.m_flag != 0);
                }
            }
            for (size_t state = 0; state < stateCount; ++state) {
                // Text and background have separate flags: if only the mouse-on text color
                // changed, MouseOn_Text_Color is the one variable sent for that state.
                if (states[state].m_textChanged) {
                    instanceElement2D->setAspectVariableValue(
                        container_view_styles::styleKey(states[state].m_prefix, "Text_Color"), states[state].m_text);
                }
                if (states[state].m_backgroundChanged) {
                    container_view_styles::setBackgroundKeys(instanceElement2D, states[state].m_prefix,
                                                             states[state].m_background);
                }
            }
        }
        // A width of zero or less sends no offset. A widest item of 118 gives 118 + 32 = 150.
        if (m_widestItemWidth > 0 && itemElement == nullptr) {
            instanceElement2D->setAspectVariableValue(String("Shortcut_Offset_X"), float(m_widestItemWidth + 32));
        }

        m_precalculatedElements->pushBack(templateObject, instanceElement2D, nullptr);
        // Given back only once the map has the element; any earlier, this could have been the last
        // reference.
        instanceElement2D->release();
    }
    // The result is 1 even when there were no items, so it does not tell whether an element was
    // made.
    return 1;
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
#define VEK_CONTAINER_VIEW_STYLES_INSTANCES(T)                                                                    \
    template bool_t ContainerViewElement2D<T>::applyItemStyles(IElement2D<T>*, IObject*,                          \
                                                               ContainerViewUpdateReferenceCallback<T>);
// The template body is defined in this source file, so both coordinate types are instantiated
// here; a further type needs its own line or its callers will not link.
VEK_CONTAINER_VIEW_STYLES_INSTANCES(float)
VEK_CONTAINER_VIEW_STYLES_INSTANCES(double)
#undef VEK_CONTAINER_VIEW_STYLES_INSTANCES

}  // namespace vek
