/*
 * Adds a GUI item's style set and its visual to Element2D. Copying, reading, writing and the
 * resource walks run the base step first and then treat the style set; clearing gives up the
 * item's parts before the base's, and a path lookup asks the base last. The style set is the
 * lasting state: it is stored, copied and has its icons remapped, while the visual takes no part
 * in those steps. setItemStyle also marks the top-level object changed, which an edit through the
 * mutable pointer does not do by itself.
 */
#include "vek_project/elements2d/vek_item_element_2d.h"

#include <new>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/gui_items/vek_gui_item_style_paths.h"
#include "vek_common/gui_items/vek_gui_item_style_properties.h"
#include "vek_project/elements2d/vek_element_2d_attribute_paths.h"

namespace vek {

namespace {

const String& texturesCategory()
{
    // Built on the first call and shared afterwards, so no string is made per icon and the order
    // of static construction between source files does not matter.
    static const String s_name("Textures");
    return s_name;
}

// An icon with this GUID names no texture, and both icon loops below skip it.
const GUID_t kNoGUID = {};

}  // namespace

template <typename T>
ItemElement2D<T>::ItemElement2D() : Element2D<T>(), m_itemStyle(), m_itemVisual()
{
    init_Backwards();
}

template <typename T>
ItemElement2D<T>::~ItemElement2D()
{
    // Inside a destructor this call reaches this class's step even when a derived element is being
    // destroyed. Element2D's destructor runs afterwards for the base's part.
    release_Backwards();
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(ItemElement2D, Element2D<T>, IItemElement2D, VEK_ITEM_ELEMENT_2D_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(ItemElement2D)
VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(ItemElement2D)
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_SLOTS(ItemElement2D, 2u, 2u)

template <typename T>
void ItemElement2D<T>::clear()
{
    // The item's parts go while the base is still whole, the same order that destruction follows.
    release_Backwards();
    Element2D<T>::clear();
    init_Backwards();
}

template <typename T>
void ItemElement2D<T>::copyFromSameClass(const IObject* p_src)
VEK_ELEMENT_COPY_FROM_SAME_CLASS_BODY(ItemElement2D)

template <typename T>
IObject* ItemElement2D<T>::clone()
{
    ItemElement2D* object = new ItemElement2D();
    // The new element passes to the caller. Its visual is the fresh one from construction, because
    // copying leaves the visual alone.
    object->copyFromSameClass(this);
    return object;
}

// Construction and the release step leave the defaults.
template <typename T>
void ItemElement2D<T>::init_Backwards()
{
}

// The item parts back to a new element's: the visual first, then the style
// set from a default one built in place.
template <typename T>
void ItemElement2D<T>::release_Backwards()
{
    resetItemVisual();
    // Raw bytes have neither the style set's alignment nor a destructor of their own, hence the
    // alignas here and the explicit destructor call below, without which anything the defaults own
    // would leak.
    alignas(GuiItemStyleSet) unsigned char storage[sizeof(GuiItemStyleSet)];
    GuiItemStyleSet* defaults = vek_resetGuiItemStyleSet(storage);
    m_itemStyle = *defaults;
    defaults->~GuiItemStyleSet();
}

template <typename T>
void ItemElement2D<T>::resetItemVisual()
{
    // The new visual is built at the same address, so a pointer from getItemVisual still points to
    // this element's visual, but pointers into the old one's parts are dead. Nothing may touch the
    // visual between these two lines.
    m_itemVisual.~GuiItemVisual2D();
    new (&m_itemVisual) GuiItemVisual2D();
}

template <typename T>
void ItemElement2D<T>::copy_Backwards(const ItemElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    m_itemStyle = p_src->m_itemStyle;
    // Has to follow the assignment, which brings the source's flag along; otherwise copying a
    // focused item would give two focused ones.
    m_itemStyle.focused = 0;
}

template <typename T>
bool_t ItemElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // A failed base read ends here, before the style set is touched.
    return Element2D<T>::readSerialized_Backwards(p_deserializer) &&
           vek_readGuiItemStyleProperties(m_itemStyle, p_deserializer);
}

template <typename T>
bool_t ItemElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    // The style goes after the base's members, the order in which they are read back. Both calls
    // share p_hasObjectMembers, so the second one works on what the first left in it.
    return Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0) &&
           vek_applyGuiItemStyleProperties(m_itemStyle, p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

// The icons add their GUIDs whatever the flag says.
template <typename T>
void ItemElement2D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                     HashMultiSet<String, GUID_t>& p_references) const
{
    Element2D<T>::collectResourceGUIDReferences(p_recursive, p_references);
    for (const ResourceID& icon : m_itemStyle.icons) {
        if (icon.m_guid != kNoGUID) {
            // Called once per icon, so a GUID that two icons share is inserted twice.
            p_references.insert(texturesCategory(), icon.m_guid, nullptr);
        }
    }
}

template <typename T>
void ItemElement2D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    // Icon GUIDs are not added here; collectResourceGUIDReferences reports them.
    Element2D<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

// A mapped icon keeps its sub-image id.
template <typename T>
void ItemElement2D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Element2D<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    for (ResourceID& icon : m_itemStyle.icons) {
        if (icon.m_guid == kNoGUID) {
            continue;
        }
        const HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(icon.m_guid);
        // A GUID the map lacks stays as it is. Each icon is looked up once, so with A to B and B
        // to C in the map, an icon holding A ends with B and not C.
        if (found.m_entry != nullptr) {
            icon.m_guid = found->m_second;
        }
    }
}

// An attribute head answers alone (null without the attribute, no
// message); any other path is the style set's first, then the 2D
// element's.
template <typename T>
VariableReference* ItemElement2D<T>::getVariableReferenceByPath(const String& p_path)
{
    String rest;
    const uint32_t slot = vek_findElement2DAttributeHead(p_path, 2, rest);
    if (slot != VEK_NAME_INDEX_NOT_FOUND) {
        return vek_getElement2DAttributeReference(this, slot, rest, 0, __PRETTY_FUNCTION__);
    }
    VariableReference* reference = vek_getGuiItemStyleSetVariableReference(m_itemStyle, p_path);
    if (reference != nullptr) {
        return reference;
    }
    return Element2D<T>::getVariableReferenceByPath(p_path);
}

// The style set is not set here: the object model's value setter reaches it
// through the reference when this answers false.
template <typename T>
bool_t ItemElement2D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    String rest;
    const uint32_t slot = vek_findElement2DAttributeHead(p_path, 2, rest);
    // With an attribute head the slot's answer is final, even when it is false; the base is not
    // tried after it.
    if (slot == VEK_NAME_INDEX_NOT_FOUND) {
        return Element2D<T>::setVariableValueByPath(p_path, p_value);
    }
    return vek_setElement2DAttributeValue(this, slot, rest, p_value, __PRETTY_FUNCTION__);
}

template <typename T>
const GuiItemStyleSet* ItemElement2D<T>::getItemStyle() const
{
    return &m_itemStyle;
}

template <typename T>
GuiItemStyleSet* ItemElement2D<T>::getMutableItemStyle()
{
    return &m_itemStyle;
}

template <typename T>
void ItemElement2D<T>::setItemStyle(const GuiItemStyleSet& p_style)
{
    // A caller may edit the set from getMutableItemStyle in place and pass it back here: the copy
    // is skipped, but the change is still marked. Unlike a copy of the element, this assignment
    // keeps the focused flag of p_style.
    if (&p_style != &m_itemStyle) {
        m_itemStyle = p_style;
    }
    IObject* top = this->getTopLevelInterface();
    if (top != nullptr) {
        top->setChanged(1);
    }
}

template <typename T>
GuiItemVisual2D* ItemElement2D<T>::getItemVisual()
{
    return &m_itemVisual;
}

// These stand last because an explicit instantiation covers only members defined before it.
template class ItemElement2D<float>;
template class ItemElement2D<double>;

}  // namespace vek
