// The view item's state steps, clearing, copying and cloning, its own cell,
// and its stored form: after the tree node's "guid" and "nodes", the 22
// keys of the item in one order for every encoding (the attributes of the
// text encodings in their first pass).
#include "vek_project/views/vek_view_item.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/views/vek_view_aspect_variables.h"
#include "vek_project/views/vek_view_record_fields.h"

#include <cmath>
#include <cstdint>

namespace vek {

namespace {

// writeSerialized_Backwards and readSerialized_Backwards both take their keys from this one set,
// so the two sides cannot drift apart in spelling. Changing a string here changes the stored form:
// data written under the old key then reads as if the key were missing.
struct ViewItemStoredKeys {
    String m_name{"name"};
    String m_index{"index"};
    String m_column{"column"};
    String m_cellKind{"cellKind"};
    String m_cellProgress{"cellProgress"};
    String m_cellChecked{"cellChecked"};
    String m_cellShowText{"cellShowText"};
    String m_cellGlyph{"cellGlyph"};
    String m_cellImages{"cellImages"};
    String m_cellWidgetTemplate{"cellWidgetTemplate"};
    String m_itemBoundary{"itemBoundary"};
    String m_enabled{"enabled"};
    String m_visible{"visible"};
    String m_hidden{"hidden"};
    String m_opened{"opened"};
    String m_alwaysOpened{"alwaysOpened"};
    String m_cells{"cells"};
    String m_aspectVariables{"aspectVariables"};
    String m_selectedAspectFeature{"selectedAspectFeature"};
    String m_selectedAspectState{"selectedAspectState"};
    String m_selectedAspectAction{"selectedAspectAction"};
    String m_aspectTemplate{"aspectTemplate"};
    // Not a key but the class name that readSerialized_Backwards hands to readSingleObject for the
    // list stored under "cells". The write side names the list type through its template argument
    // instead.
    String m_listClass{"ListOfObjects"};
};

const ViewItemStoredKeys& viewItemStoredKeys()
{
    // Built on the first call and kept until the program ends. The function is no template, so the
    // float and double items share the same strings.
    static const ViewItemStoredKeys s_keys;
    return s_keys;
}

// Held in a function so that the string is built on first use, whatever the order in which static
// objects start up. init_Backwards gives it to an item, so it is also the name of an item read
// without a "name" key.
const String& viewItemInitialName()
{
    static const String s_name("Unnamed");
    return s_name;
}

// One word serves as the initial feature, state and action alike; init_Backwards assigns it to the
// three members.
const String& viewItemInitialAspect()
{
    static const String s_aspect("Normal");
    return s_aspect;
}

// A kind past WIDGET is TEXT.
ViewCellKindEnum viewItemRepairedCellKind(uint32_t p_kind)
{
    // The parameter is a plain word so that a stored number outside the enumeration can be
    // compared before it is cast. VEK_VIEW_CELL_KIND_WIDGET itself still passes; one more than it
    // becomes TEXT. A kind added after WIDGET would be turned into TEXT until this bound is moved.
    return p_kind > VEK_VIEW_CELL_KIND_WIDGET ? VEK_VIEW_CELL_KIND_TEXT : static_cast<ViewCellKindEnum>(p_kind);
}

// Within [0, 1]; a negative progress or NaN is 0.
float viewItemRepairedCellProgress(float p_progress)
{
    // NaN needs its own test because each comparison with it is false: it would slip past both
    // bounds and be returned unchanged, and setCellData would then never find two such records
    // equal. Examples: -0.5 gives 0, 0.25 stays, 1.5 gives 1.
    if (std::isnan(p_progress) || p_progress < 0.0f) {
        return 0.0f;
    }
    return p_progress > 1.0f ? 1.0f : p_progress;
}

// Compares count first, then GUID and sub-data ID position by position. The same images in another
// order therefore count as a change, and two empty arrays are equal without m_data being touched.
bool_t viewItemSameImages(const Array<ResourceID>& p_first, const Array<ResourceID>& p_second)
{
    if (p_first.getSize() != p_second.getSize()) {
        return 0;
    }
    for (size_t index = 0; index < p_first.getSize(); ++index) {
        const ResourceID& first = p_first.m_data[index];
        const ResourceID& second = p_second.m_data[index];
        if (first.m_guid != second.m_guid || first.m_subDataID != second.m_subDataID) {
            return 0;
        }
    }
    return 1;
}

// The cell items of p_cells in map order in a new list (a reference on
// each), or null without a map.
IListOfObjects* viewItemNewCellList(const IHashMapOfObjects<String>* p_cells)
{
    if (p_cells == nullptr) {
        return nullptr;
    }
    IListOfObjects* tempList = vek_createObject<IListOfObjects>();
    VEK_ASSERT(tempList != NULL);
    for (IHashMapOfObjects<String>::const_iterator it = p_cells->begin(); it != p_cells->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        // The map key is not carried over. readSerialized_Backwards files each cell under its own
        // getColumn(), so a cell held here under some other key comes back under its column.
        tempList->pushBack(it->m_second);
    }
    return tempList;
}

// The item's fields beside the shared ones: images, its boundary and cells.
class ViewItemStoredFieldWriter : public ViewRecordFieldWriter {
public:
    using ViewRecordFieldWriter::ViewRecordFieldWriter;

    // Writes the array's description in the header pass and its values in the elements pass. In a
    // pass that is neither, it reports success, so that the chain of fields in
    // writeSerialized_Backwards goes on.
    bool_t images(const String& p_key, const Array<ResourceID>& p_images)
    {
        if (!m_header && !m_elements) {
            return 1;
        }
        // Refused before anything of the field is written.
        if (p_images.getSize() > UINT32_MAX) {
            return 0;
        }
        const uint32_t count = static_cast<uint32_t>(p_images.getSize());
        // An empty array is passed as a null pointer with count 0, so the write does not depend on
        // what m_data holds when there are no elements.
        const ResourceID* items = count != 0 ? p_images.m_data : nullptr;
        if (m_header) {
            return vek_writeResourceIDArrayHeader(m_serializer, p_key, count, items, m_flag);
        }
        return vek_writeResourceIDArray(m_serializer, p_key, count, items);
    }
    template <typename T>
    bool_t boundary(const String& p_key, const ItemBoundary<T>& p_boundary)
    {
        const String& typeName = ItemBoundary<T>::getTypeName();
        if (m_header) {
            // The boundary's own layout is described only if the serializer accepts the structure
            // here. The field's header entry below is written in either case and refers to the
            // structure by its type name.
            if (m_serializer->beginWriteHeaderStructure(typeName)) {
                p_boundary.writeSerialized(m_serializer, 1, m_flag);
                m_serializer->endWriteHeaderStructure();
            }
            return m_serializer->writeHeaderSingleVariable(p_key, VEK_RAW_TYPE_STRUCTURE, 0, typeName);
        }
        if (!m_elements) {
            return 1;
        }
        if (!m_serializer->beginWriteSingleVariable(p_key, 0)) {
            return 0;
        }
        // The values pass gives the boundary a flag of its own, so whatever it reports there does
        // not reach m_flag, which the header pass hands over directly.
        bool_t flag = 0;
        const bool_t written = p_boundary.writeSerialized(m_serializer, 0, flag);
        // Closed before the result is looked at, so that the begin above has its matching end even
        // when the boundary failed to write.
        m_serializer->endWriteSingleVariable();
        return written;
    }
    // Stores the map as a plain list of its items, built for this call and dropped afterwards. The
    // list is built anew in each pass that writes the field, so the map must not change between
    // the header and the values, or the two would describe different cells.
    bool_t cells(const String& p_key, const IHashMapOfObjects<String>* p_cells)
    {
        if (!m_header && !m_elements) {
            return 1;
        }
        IListOfObjects* tempList = viewItemNewCellList(p_cells);
        bool_t written = 0;
        if (m_header) {
            // Set before the header call and without regard to the map: the field is declared as
            // an object even when the item has no cells and tempList is null.
            m_flag = 1;
            written = m_serializer->writeHeaderSingleObject<IListOfObjects>(p_key, tempList, m_flag);
        } else {
            written = m_serializer->writeSingleObject<IListOfObjects>(p_key, tempList);
        }
        // The list was created with a reference that belongs to this method. It is given back
        // whether or not the write succeeded; the cells stay held by the map.
        if (tempList != nullptr) {
            tempList->release();
        }
        return written;
    }
};

// An enumeration stored as a word, by name in the text encodings; a
// missing field keeps the member.
template <typename E>
bool_t readViewItemWordField(IDeserializer* p_deserializer, const String& p_key, ValueTextConverter<uint32_t> p_names,
                         E& p_value)
{
    bool_t exists = 0;
    // Starts from the member's present value, so that a read which leaves the word alone writes
    // the same value back below. No range is checked here; the caller repairs the cell kind
    // afterwards.
    uint32_t value = static_cast<uint32_t>(p_value);
    const bool_t read = p_deserializer->readSingleUInt32Variable(p_key, exists, value, p_names);
    p_value = static_cast<E>(value);
    return read;
}

}  // namespace

// Everything but the signal lists, the reported template, the access bits
// and the locks, which outlive clearing. Nothing is released here: it runs
// on a new item or after release_Backwards.
template <typename T>
void ViewItem<T>::init_Backwards()
{
    // These values double as the defaults of the stored form, because reading starts from a
    // cleared item. Changing one also changes how existing data without that key is read.
    m_name = viewItemInitialName();
    m_index = 0;
    m_column.clear();
    m_enabled = 1;
    m_visible = 1;
    m_hidden = 0;
    m_opened = 0;
    m_alwaysOpened = 0;
    m_cells = nullptr;
    m_cellData.kind = VEK_VIEW_CELL_KIND_TEXT;
    m_cellData.progress = 0.0f;
    m_cellData.checked = 0;
    m_cellData.showText = 1;
    m_cellData.glyph = VEK_GUI_GLYPH_NONE;
    m_cellData.images.clear();
    m_cellData.widgetTemplate.clear();
    m_aspectVariables = nullptr;
    m_selectedAspectFeature = viewItemInitialAspect();
    m_selectedAspectState = viewItemInitialAspect();
    m_selectedAspectAction = viewItemInitialAspect();
    m_level = 0;
    m_reservedFlag1 = 1;
    m_reservedFlag2 = 1;
    m_reservedFlag3 = 0;
    // The item boundary, the aspect template, the content rectangle and the secondary template and
    // boundary are not set in this method. release_Backwards empties them, which is why clear
    // needs both steps.
    m_shortcutWidth = T(0);
}

// Lets go of the cells, the aspect variables, the texts, the templates and the boundaries. The
// flags and the cell record keep their old values until init_Backwards, so after this step alone
// the item is half emptied: its name is blank while its cell data still stands.
template <typename T>
void ViewItem<T>::release_Backwards()
{
    releaseCells();
    m_name.clear();
    m_column.clear();
    m_itemBoundary = ItemBoundary<T>();
    releaseAspectVariables();
    m_selectedAspectFeature.clear();
    m_selectedAspectState.clear();
    m_selectedAspectAction.clear();
    m_aspectTemplate.clear();
    m_secondaryTemplate.clear();
    m_contentRect = Rect<T>();
    m_secondaryItemBoundary = ItemBoundary<T>();
}

// The registered signals stay; the tree list hears of the emptied item.
template <typename T>
void ViewItem<T>::clear()
{
    m_treeChangeSignals.raise();
    // The release has to come before init_Backwards, which overwrites the cell map and variable
    // pointers with null. In the other order the objects behind them could no longer be released.
    release_Backwards();
    WTreeNodeListOfObjects::clear();
    init_Backwards();
}

// The other number type shares the class GUID: a copy from it is refused.
// The source is held across the clear, which would free it when this item
// alone holds it (a cell, a descendant); a relative in the tree is copied
// through a clone taken first, as clearing changes an ancestor's subtree.
template <typename T>
void ViewItem<T>::copyFromSameClass(const IObject* p_src)
{
    VEK_ASSERT(p_src != NULL);
    const ViewItem* source = vek_classObjectOf<ViewItem>(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    // Must come before the clear below, which would otherwise empty the very item that is to be
    // copied.
    if (source == this) {
        return;
    }
    // The source is not altered through this pointer; constness is dropped because addRef, clone
    // and the ancestor test are not const.
    ViewItem* relative = const_cast<ViewItem*>(source);
    IObject* held = nullptr;
    // The first test finds this item above the source, where clearing would take the source's
    // branch away. The second finds the source above this item, where the source's subtree
    // contains the item just emptied. The clone is a new item outside the tree, so its own
    // copyFromSameClass takes the other branch and the recursion ends there.
    if (relative->isSelfOrAncestor(this) || isSelfOrAncestor(relative)) {
        held = relative->clone();
        source = vek_classObjectOf<ViewItem>(held);
        VEK_ASSERT(source != NULL);
    } else {
        held = relative->addRef();
    }
    clear();
    copy_Backwards(source);
    // One release fits both branches: it drops either the clone, which nobody else holds, or the
    // reference added to the source. From here on source must not be used.
    held->release();
}

// The new item belongs to the caller, who has to release it, as copyFromSameClass does with the
// clone it takes. Going through copyFromSameClass means the new item is cleared first and then
// filled by copy_Backwards.
template <typename T>
IObject* ViewItem<T>::clone()
{
    ViewItem* item = new ViewItem();
    item->copyFromSameClass(this);
    return item;
}

// Not copied: the signal lists, the reported template, the access bits, the
// locks, the content rectangle and the shortcut width. The variables with
// a value are copied (descriptors shared) under their value's name, the
// first of a name winning.
template <typename T>
void ViewItem<T>::copy_Backwards(const ViewItem* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (p_src == this) {
        return;
    }
    WTreeNodeListOfObjects::copy_Backwards(p_src, 1);
    m_name = p_src->m_name;
    m_index = p_src->m_index;
    m_column = p_src->m_column;
    // The cell record is taken over as it stands, without the repair that setCellData and the
    // reading apply, and without raising a signal.
    m_cellData.kind = p_src->m_cellData.kind;
    m_cellData.progress = p_src->m_cellData.progress;
    m_cellData.checked = p_src->m_cellData.checked;
    m_cellData.showText = p_src->m_cellData.showText;
    m_cellData.glyph = p_src->m_cellData.glyph;
    m_cellData.images = p_src->m_cellData.images;
    m_cellData.widgetTemplate = p_src->m_cellData.widgetTemplate;
    m_itemBoundary = p_src->m_itemBoundary;
    m_enabled = p_src->m_enabled;
    m_visible = p_src->m_visible;
    m_hidden = p_src->m_hidden;
    m_opened = p_src->m_opened;
    m_alwaysOpened = p_src->m_alwaysOpened;
    // A source without cells leaves m_cells untouched. After the clear in copyFromSameClass that
    // means no cells; a direct call on a filled item would keep its old ones. The aspect variables
    // below behave the same way.
    if (p_src->m_cells != nullptr) {
        IObject* copy = p_src->m_cells->clone();
        // The map's clone comes back as a plain object and is cast to its real interface. Its
        // reference passes straight to m_cells, so none is added.
        IHashMapOfObjects<String>* cells = dynamic_cast<IHashMapOfObjects<String>*>(copy);
        VEK_ASSERT(cells != NULL);
        // Reached without a clear through the private part: nothing held leaks.
        if (m_cells != nullptr) {
            m_cells->release();
        }
        m_cells = cells;
    }
    if (p_src->m_aspectVariables != nullptr) {
        releaseAspectVariables();
        m_aspectVariables = vek_copyValuedViewAspectVariables(*p_src->m_aspectVariables);
    }
    m_selectedAspectFeature = p_src->m_selectedAspectFeature;
    m_selectedAspectState = p_src->m_selectedAspectState;
    m_selectedAspectAction = p_src->m_selectedAspectAction;
    m_aspectTemplate = p_src->m_aspectTemplate;
    m_level = p_src->m_level;
    m_reservedFlag1 = p_src->m_reservedFlag1;
    m_reservedFlag2 = p_src->m_reservedFlag2;
    m_reservedFlag3 = p_src->m_reservedFlag3;
    m_secondaryTemplate = p_src->m_secondaryTemplate;
    m_secondaryItemBoundary = p_src->m_secondaryItemBoundary;
}

// Returns the item's own record, not a copy, so a later setCellData shows through the reference.
// Passing that reference back to setCellData is allowed for there.
template <typename T>
const ViewCellData& ViewItem<T>::getCellData() const
{
    return m_cellData;
}

// The record is repaired first; an equal one bumps and marks nothing.
template <typename T>
void ViewItem<T>::setCellData(const ViewCellData& p_cellData)
{
    // Repairing before comparing keeps out-of-range input from looking like a change. With a
    // stored progress of 1.0 and the other fields equal, a record with 1.5 is repaired to 1.0,
    // found equal, and nothing is raised.
    const ViewCellKindEnum kind = viewItemRepairedCellKind(p_cellData.kind);
    const float progress = viewItemRepairedCellProgress(p_cellData.progress);
    if (kind == m_cellData.kind && progress == m_cellData.progress && p_cellData.checked == m_cellData.checked &&
        p_cellData.showText == m_cellData.showText && p_cellData.glyph == m_cellData.glyph &&
        p_cellData.widgetTemplate.getGUID() == m_cellData.widgetTemplate.getGUID() &&
        p_cellData.widgetTemplate.getObject() == m_cellData.widgetTemplate.getObject() &&
        viewItemSameImages(p_cellData.images, m_cellData.images)) {
        return;
    }
    m_cellData.kind = kind;
    m_cellData.glyph = p_cellData.glyph;
    m_cellData.checked = p_cellData.checked;
    m_cellData.showText = p_cellData.showText;
    m_cellData.progress = progress;
    // The record may be the item's own, obtained from getCellData. It gets this far only if the
    // repair altered its kind or progress; the images and template are then already in place, and
    // assigning them to themselves is skipped.
    if (&p_cellData != &m_cellData) {
        m_cellData.images = p_cellData.images;
        m_cellData.widgetTemplate = p_cellData.widgetTemplate;
    }
    // Raised after the whole record is in place, so whoever looks at the item from here on sees
    // the new kind, images and template together.
    m_layoutChangeSignals.raise();
    markChanged();
}

// Clearing first makes the result independent of what the item held before. It also means that a
// failed read does not bring the old content back: the item is left with the initial values plus
// whatever was read up to the failure.
template <typename T>
bool_t ViewItem<T>::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

// The binary encodings take one run; the text ones an attribute run, then a
// second one.
template <typename T>
bool_t ViewItem<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0);
    }
    // A failing attribute run ends the write, and the second run is not started. Both runs go
    // through the same chain of fields, each field deciding by the pass whether it has something
    // to write.
    return writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers, 0) &&
           writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0);
}

// The tree node's part goes first, then the item's fields in one chain that stops at the first one
// to fail. What was written before the failure is not taken back.
template <typename T>
bool_t ViewItem<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                              bool_t& p_hasObjectMembers, bool_t p_withoutNodes)
{
    if (!WTreeNodeListOfObjects::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                                           p_withoutNodes)) {
        return 0;
    }
    const ViewItemStoredKeys& keys = viewItemStoredKeys();
    ViewItemStoredFieldWriter fields(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    // readSerialized_Backwards asks for the keys in this same order. A new field belongs at the
    // same place in both chains, with its key in ViewItemStoredKeys and its default in
    // init_Backwards.
    return fields.text(keys.m_name, m_name, 1) && fields.word(keys.m_index, m_index, nullptr, 1) &&
           fields.text(keys.m_column, m_column, 1) &&
           fields.word(keys.m_cellKind, m_cellData.kind, &vek_getViewCellKindFromName, 1) &&
           fields.real(keys.m_cellProgress, m_cellData.progress, 1) &&
           fields.boolean(keys.m_cellChecked, m_cellData.checked, 1) &&
           fields.boolean(keys.m_cellShowText, m_cellData.showText, 1) &&
           fields.word(keys.m_cellGlyph, m_cellData.glyph, &vek_convertGuiGlyph, 1) &&
           fields.images(keys.m_cellImages, m_cellData.images) &&
           fields.reference(keys.m_cellWidgetTemplate, m_cellData.widgetTemplate) &&
           fields.boundary(keys.m_itemBoundary, m_itemBoundary) && fields.boolean(keys.m_enabled, m_enabled, 1) &&
           fields.boolean(keys.m_visible, m_visible, 1) && fields.boolean(keys.m_hidden, m_hidden, 1) &&
           fields.boolean(keys.m_opened, m_opened, 1) && fields.boolean(keys.m_alwaysOpened, m_alwaysOpened, 1) &&
           fields.cells(keys.m_cells, m_cells) && fields.variables(keys.m_aspectVariables, m_aspectVariables) &&
           fields.text(keys.m_selectedAspectFeature, m_selectedAspectFeature, 0) &&
           fields.text(keys.m_selectedAspectState, m_selectedAspectState, 0) &&
           fields.text(keys.m_selectedAspectAction, m_selectedAspectAction, 0) &&
           fields.reference(keys.m_aspectTemplate, m_aspectTemplate);
}

// A missing key keeps what clearing gave the member; the item keeps what was
// read before a failing field.
template <typename T>
bool_t ViewItem<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WTreeNodeListOfObjects::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const ViewItemStoredKeys& keys = viewItemStoredKeys();
    // Shared by the reads below, each of which may overwrite it. Its value is looked at in one
    // place, after the item boundary has been begun; elsewhere a missing key is simply not an
    // error.
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(keys.m_name, exists, m_name) ||
        !p_deserializer->readSingleUInt32Variable(keys.m_index, exists, m_index) ||
        !p_deserializer->readSingleStringVariable(keys.m_column, exists, m_column) ||
        !readViewItemWordField(p_deserializer, keys.m_cellKind, &vek_getViewCellKindFromName, m_cellData.kind) ||
        !p_deserializer->readSingleFloatVariable(keys.m_cellProgress, exists, m_cellData.progress) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_cellChecked, exists, m_cellData.checked) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_cellShowText, exists, m_cellData.showText) ||
        !readViewItemWordField(p_deserializer, keys.m_cellGlyph, &vek_convertGuiGlyph, m_cellData.glyph) ||
        !vek_readResourceIDs(p_deserializer, keys.m_cellImages, exists, m_cellData.images) ||
        !vek_readStructureField(p_deserializer, keys.m_cellWidgetTemplate, exists, m_cellData.widgetTemplate)) {
        // Needed on the failing path too, since the item keeps what was read so far. If
        // cellProgress came in as 3.0 and cellChecked then failed, progress would otherwise stay
        // at 3.0; here it becomes 1.0 before the 0 is returned.
        m_cellData.kind = viewItemRepairedCellKind(m_cellData.kind);
        m_cellData.progress = viewItemRepairedCellProgress(m_cellData.progress);
        return 0;
    }
    // The stored numbers can be anything a uint32_t or float holds, so they get the same repair as
    // in setCellData before the rest of the item is read.
    m_cellData.kind = viewItemRepairedCellKind(m_cellData.kind);
    m_cellData.progress = viewItemRepairedCellProgress(m_cellData.progress);

    if (!p_deserializer->beginReadSingleVariable(keys.m_itemBoundary, exists)) {
        return 0;
    }
    // A missing key is no failure: the boundary keeps its present value, and no end call is made
    // for a variable that was not there.
    if (exists) {
        if (!m_itemBoundary.readSerialized(p_deserializer)) {
            return 0;
        }
        p_deserializer->endReadSingleVariable();
    }
    if (!p_deserializer->readSingleBooleanVariable(keys.m_enabled, exists, m_enabled) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_visible, exists, m_visible) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_hidden, exists, m_hidden) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_opened, exists, m_opened) ||
        !p_deserializer->readSingleBooleanVariable(keys.m_alwaysOpened, exists, m_alwaysOpened)) {
        return 0;
    }

    // The view items of this T go under their column (the first of a column
    // winning); other objects and null entries are passed over.
    IListOfObjects* list = nullptr;
    // The result is kept and tested only after the list has been dealt with. A list handed out
    // together with a failure is thus still released, and the cells it brought are kept.
    const bool_t cellsRead =
        p_deserializer->readSingleObject<IListOfObjects>(keys.m_cells, exists, &list, keys.m_listClass);
    // No list leaves m_cells as it was, which after a clear is null. A stored empty list gives an
    // empty map instead, so the two cases remain distinct after reading.
    if (list != nullptr) {
        // readSerialized has already cleared the item, but this method can also be entered without
        // that, and a map still held then has to be released before the pointer is replaced.
        if (m_cells != nullptr) {
            m_cells->release();
        }
        m_cells = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_cells != NULL);
        for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
            IViewItem<T>* cell = getViewItemOfNode(*it);
            if (cell != nullptr) {
                // The column comes from the cell itself, which has been read in full by now. Cells
                // with the columns "a", "b" and "a" give two entries, and the third cell goes away
                // with the list unless something else holds it.
                m_cells->pushBack(cell->getColumn(), cell, nullptr);
            }
        }
        list->release();
    }
    if (!cellsRead) {
        return 0;
    }

    // The variables read replace those held; setAspectVariableValue declares
    // them again.
    if (!vek_readViewAspectVariables(p_deserializer, keys.m_aspectVariables, m_aspectVariables, 1)) {
        return 0;
    }
    // The cells and variables are already in place here. A failure in one of these four fields
    // turns the result to 0 and leaves the fields after it at their earlier values.
    return p_deserializer->readSingleStringVariable(keys.m_selectedAspectFeature, exists, m_selectedAspectFeature) &&
           p_deserializer->readSingleStringVariable(keys.m_selectedAspectState, exists, m_selectedAspectState) &&
           p_deserializer->readSingleStringVariable(keys.m_selectedAspectAction, exists, m_selectedAspectAction) &&
           vek_readStructureField(p_deserializer, keys.m_aspectTemplate, exists, m_aspectTemplate);
}

// The class itself is compiled with its other members (vek_view_item.cpp).
#define VEK_VIEW_ITEM_SERIALIZATION_MEMBERS(p_type)                                                             \
    template void ViewItem<p_type>::init_Backwards();                                                         \
    template void ViewItem<p_type>::release_Backwards();                                                      \
    template void ViewItem<p_type>::clear();                                                                  \
    template void ViewItem<p_type>::copyFromSameClass(const IObject*);                                        \
    template IObject* ViewItem<p_type>::clone();                                                              \
    template void ViewItem<p_type>::copy_Backwards(const ViewItem<p_type>*);                                  \
    template const ViewCellData& ViewItem<p_type>::getCellData() const;                                       \
    template void ViewItem<p_type>::setCellData(const ViewCellData&);                                         \
    template bool_t ViewItem<p_type>::readSerialized(IDeserializer*);                                         \
    template bool_t ViewItem<p_type>::writeSerialized(ISerializer*, bool_t, bool_t&);                         \
    template bool_t ViewItem<p_type>::readSerialized_Backwards(IDeserializer*);                               \
    template bool_t ViewItem<p_type>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&, bool_t);
// The template bodies are visible in this source file alone, so the members must be instantiated
// here for both number types. A member added to this file needs its line in the macro; without it,
// callers in other source files find no definition when linking.
VEK_VIEW_ITEM_SERIALIZATION_MEMBERS(float)
VEK_VIEW_ITEM_SERIALIZATION_MEMBERS(double)
#undef VEK_VIEW_ITEM_SERIALIZATION_MEMBERS

}  // namespace vek
