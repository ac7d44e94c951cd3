// The view item's cells of other columns, its aspect variables and the
// instance elements made from them, and its GUID references.
#include "vek_project/views/vek_view_item.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/project/vek_aspect_value_creation.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/elements/vek_guid_reference_fields.h"
#include "vek_project/views/vek_view_aspect_variables.h"
#include "vek_project/views/vek_view_record_members.h"

namespace vek {

namespace {

// A function-local static is built at the first call, which avoids depending on the order in which
// globals are initialised. Aspect and widget templates share this category.
const String& viewItemTemplateCategory()
{
    static const String s_category("Templates");
    return s_category;
}

const String& viewItemTextureCategory()
{
    static const String s_category("Textures");
    return s_category;
}

}  // namespace

// Cells.

template <typename T>
const IHashMapOfObjects<String>* ViewItem<T>::getCells() const
{
    // Null means that no cell map has been created; reading does not create one, unlike
    // getMutableCells.
    return m_cells;
}

template <typename T>
IHashMapOfObjects<String>* ViewItem<T>::getMutableCells(bool_t p_addRef)
{
    // The map is created on first demand. The layout list is raised before it exists, and only for
    // that creation: later calls return the same map silently, and edits made through it are not
    // reported here.
    if (m_cells == nullptr) {
        m_layoutChangeSignals.raise();
        m_cells = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_cells != NULL);
    }
    // The reference from the creation belongs to the item. With p_addRef the caller gets one more
    // and must release it; without it the pointer is borrowed and may die at releaseCells.
    if (p_addRef) {
        m_cells->addRef();
    }
    return m_cells;
}

template <typename T>
void ViewItem<T>::releaseCells()
{
    if (m_cells == nullptr) {
        return;
    }
    m_layoutChangeSignals.raise();
    IHashMapOfObjects<String>* cells = m_cells;
    // The member is cleared before the release, so code that runs while the map is being destroyed
    // sees an item without cells, not a dying map. A caller with its own reference keeps the map
    // alive.
    m_cells = nullptr;
    cells->release();
}

// Aspect variables.

template <typename T>
void ViewItem<T>::releaseAspectVariables()
{
    vek_releaseViewAspectVariables(m_aspectVariables);
}

// The value is the item's on every path: kept, or released on refusal. A
// variable already stored under the name takes the new declaration and
// value.
template <typename T>
bool_t ViewItem<T>::setAspectVariableValue(const String& p_name, VariableValue* p_value)
{
    // The template check is off because a new value can change the content's size even where no
    // state style does. The notice precedes the store and so does not depend on its outcome; the
    // change mark is set only on success.
    getViewItemReserved()->notifySizeChange(1, 0);
    if (!vek_setViewAspectVariable<T>(m_aspectVariables, m_aspectTemplate, p_name, p_value,
                                      VEK_VIEW_ASPECT_REPLACE_IN_PLACE)) {
        return 0;
    }
    markChanged();
    return 1;
}

// Produces one overload for each value type. It wraps the plain value in a variable value, using
// the creation function whose name ends in p_suffix, and forwards to the overload above, which
// takes over ownership; notices and the change mark therefore live in one place.
#define VEK_VIEW_ITEM_ASPECT_SETTER(p_type, p_suffix)                                                                  \
    template <typename T>                                                                                              \
    bool_t ViewItem<T>::setAspectVariableValue(const String& p_name, p_type p_value)                                  \
    {                                                                                                                  \
        return this->setAspectVariableValue(                                                                           \
            p_name, vek_createAspectSetterValue(p_name, p_value, &vek_createVariableValue##p_suffix));               \
    }
// The same type list drives the explicit instantiations at the end, so a type added to it gets
// both its definition and its instantiation.
VEK_ASPECT_VALUE_TYPES(VEK_VIEW_ITEM_ASPECT_SETTER)
#undef VEK_VIEW_ITEM_ASPECT_SETTER

// Instance elements.
VEK_DEFINE_VIEW_RECORD_ASPECT_MEMBERS(ViewItem, IViewItem)

// GUID references: the aspect template, the own cell's widget template and
// images; the secondary template takes no part. Cells are walked when
// p_recursive is set.

template <typename T>
void ViewItem<T>::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    WTreeNodeListOfObjects::collectResourceGUIDReferences(p_recursive, p_references);
    const GUID_t& aspectTemplate = m_aspectTemplate.getGUID();
    // GUID_t{} stands for an unset reference and is not collected; the widget template and the
    // images get the same test.
    if (aspectTemplate != GUID_t{}) {
        p_references.insert(viewItemTemplateCategory(), aspectTemplate, nullptr);
    }
    const GUID_t& widgetTemplate = m_cellData.widgetTemplate.getGUID();
    if (widgetTemplate != GUID_t{}) {
        p_references.insert(viewItemTemplateCategory(), widgetTemplate, nullptr);
    }
    const ResourceID* images = m_cellData.images.m_data;
    for (size_t index = 0; index < m_cellData.images.getSize(); ++index) {
        if (images[index].m_guid != GUID_t{}) {
            p_references.insert(viewItemTextureCategory(), images[index].m_guid, nullptr);
        }
    }
    // The flag limits only the walk into the cells here; the item's own references are collected
    // before it is looked at.
    if (!p_recursive || m_cells == nullptr) {
        return;
    }
    const IHashMapOfObjects<String>* cells = m_cells;
    for (IHashMapOfObjects<String>::const_iterator it = cells->begin(); it != cells->end(); ++it) {
        // A column may map to null, which is skipped. The cells get 1 because this point is
        // reached only in a recursive call.
        if (it->m_second != nullptr) {
            it->m_second->collectResourceGUIDReferences(1, p_references);
        }
    }
}

template <typename T>
void ViewItem<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    // Adds nothing of its own to what the base class collects, although replaceGUIDsWhereAvailable
    // also maps the templates and images held here.
    WTreeNodeListOfObjects::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

// A mapped template keeps its object and waits to be resolved again; a
// mapped image keeps its sub-data id. Nothing is marked or bumped.
template <typename T>
void ViewItem<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WTreeNodeListOfObjects::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    vek_replaceReferenceGUID(m_aspectTemplate, p_guids);
    vek_replaceReferenceGUID(m_cellData.widgetTemplate, p_guids);
    ResourceID* images = m_cellData.images.getData();
    for (size_t index = 0; index < m_cellData.images.getSize(); ++index) {
        // An unset image stays unset, without a lookup in the map.
        if (images[index].m_guid == GUID_t{}) {
            continue;
        }
        HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(images[index].m_guid);
        // Each image is looked up once, so replacements do not chain: with A to B and B to C in
        // the map, an image holding A ends with B. A GUID missing from the map stays as it is.
        if (it != p_guids.end()) {
            images[index].m_guid = it->m_second;
        }
    }
    if (!p_recursive || m_cells == nullptr) {
        return;
    }
    // The cells are mapped with the same table, and as above null entries are passed over.
    for (IHashMapOfObjects<String>::iterator it = m_cells->begin(); it != m_cells->end(); ++it) {
        if (it->m_second != nullptr) {
            it->m_second->replaceGUIDsWhereAvailable(1, p_guids);
        }
    }
}

// The class itself is compiled with its other members (vek_view_item.cpp).
#define VEK_VIEW_ITEM_ASPECT_SETTER_INSTANCE(p_type, p_suffix) \
    template bool_t ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::setAspectVariableValue(const String&, p_type);
// The class instantiation in vek_view_item.cpp cannot see the bodies defined here, so each of
// these members is instantiated by name. A member added to this source must be listed too, or its
// users fail to link.
#define VEK_VIEW_ITEM_CELLS_MEMBERS                                                                                   \
    template const IHashMapOfObjects<String>* ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::getCells() const;                 \
    template IHashMapOfObjects<String>* ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::getMutableCells(bool_t);               \
    template void ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::releaseCells();                                              \
    template AspectVariableMap* ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::getAspectVariables(bool_t) const;              \
    template void ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::releaseAspectVariables();                                    \
    template bool_t ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::setAspectVariableValue(const String&, VariableValue*);     \
    VEK_ASPECT_VALUE_TYPES(VEK_VIEW_ITEM_ASPECT_SETTER_INSTANCE)                                                      \
    template IElement2D<VEK_VIEW_ITEM_CELLS_NUMBER>*                                                                  \
    ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::createInstanceElementToMatchItem();                                        \
    template bool_t ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::prepareInstanceElement(                                    \
        IElement2D<VEK_VIEW_ITEM_CELLS_NUMBER>*);                                                                     \
    template bool_t ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::copyAspectVariablesToInstanceElement(                      \
        IElement2D<VEK_VIEW_ITEM_CELLS_NUMBER>*) const;                                                               \
    template void ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::collectResourceGUIDReferences(                               \
        bool_t, HashMultiSet<String, GUID_t>&) const;                                                                 \
    template void ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const;     \
    template void ViewItem<VEK_VIEW_ITEM_CELLS_NUMBER>::replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&);
// The number macro is expanded where the list is used, not where it is defined, so setting it to
// float and then to double makes the one list serve both types.
#define VEK_VIEW_ITEM_CELLS_NUMBER float
VEK_VIEW_ITEM_CELLS_MEMBERS
#undef VEK_VIEW_ITEM_CELLS_NUMBER
#define VEK_VIEW_ITEM_CELLS_NUMBER double
VEK_VIEW_ITEM_CELLS_MEMBERS
#undef VEK_VIEW_ITEM_CELLS_NUMBER
#undef VEK_VIEW_ITEM_CELLS_MEMBERS
#undef VEK_VIEW_ITEM_ASPECT_SETTER_INSTANCE

}  // namespace vek
