// The container view's stored form: after the 2D element's fields, its 44
// fields in one order for every encoding (none in a text encoding's
// attribute pass, the two lists only in the last pass); the GUID walks over
// its owned lists, and the transform reset below a scene element.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_project/elements/vek_element_level_members.h"
#include "vek_project/views/vek_container_view_element_2d.h"
#include "vek_project/views/vek_container_view_style_keys.h"
#include "vek_project/views/vek_view_item.h"

#include <cstdint>

namespace vek {

namespace {

// The stored fields, in field order.
enum ContainerViewFieldEnum : uint32_t {
    // The unassigned enumerators count up from 0: the two lists are 0 and 1, the margins 2 to 5,
    // the offset 6, the text colour and font 7 and 8, and the normal state's background starts at
    // 9. The values index kContainerViewFieldNames, so a field moved here must move there as well.
    VEK_CONTAINER_VIEW_FIELD_COLUMNS,
    VEK_CONTAINER_VIEW_FIELD_VIEW_ITEMS,
    VEK_CONTAINER_VIEW_FIELD_MARGIN_LEFT,
    VEK_CONTAINER_VIEW_FIELD_MARGIN_RIGHT,
    VEK_CONTAINER_VIEW_FIELD_MARGIN_TOP,
    VEK_CONTAINER_VIEW_FIELD_MARGIN_BOTTOM,
    VEK_CONTAINER_VIEW_FIELD_OFFSET_POSITION,
    VEK_CONTAINER_VIEW_FIELD_TEXT_COLOR,
    VEK_CONTAINER_VIEW_FIELD_TEXT_FONT,
    // Per state: background colour, image GUID, sub-image id and type; the
    // five other states lead with their text colour.
    VEK_CONTAINER_VIEW_FIELD_BACKGROUND,
    // The numbers between have no enumerators and are reached by arithmetic. The normal state
    // takes 4 fields, 9 to 12, and the five other states 5 each, 13 to 37, so this one is 9 + 4 +
    // 25 = 38 and the last field, the tree view mode, is 43.
    VEK_CONTAINER_VIEW_FIELD_MARGIN_NEWLINE = VEK_CONTAINER_VIEW_FIELD_BACKGROUND + 4 + 5 * 5,
    VEK_CONTAINER_VIEW_FIELD_MAX_HORIZONTAL_SPACE,
    VEK_CONTAINER_VIEW_FIELD_MAX_HEIGHT_IN_ROWS,
    VEK_CONTAINER_VIEW_FIELD_IRREGULAR_ITEMS,
    VEK_CONTAINER_VIEW_FIELD_VIEW_MODE,
    VEK_CONTAINER_VIEW_FIELD_TREE_VIEW_MODE,
    VEK_CONTAINER_VIEW_FIELD_COUNT
};

// Guards the number of fields, not their order or names. A field added to the enumeration stops
// the build here until the count is raised, which is the moment to extend the name table, the
// writer and the reader too.
static_assert(VEK_CONTAINER_VIEW_FIELD_COUNT == 44, "the container view stores 44 fields");

// The style key macro has to supply the 31 names for the indices 7 to 37, between the 7 names
// before it and the 6 after it. One name too many does not compile, but one too few shifts the
// later names and leaves a null pointer in the last entry.
const char* const kContainerViewFieldNames[VEK_CONTAINER_VIEW_FIELD_COUNT] = {
    "columns",
    "viewItems",
    "marginLeft",
    "marginRight",
    "marginTop",
    "marginBottom",
    "offsetPosition",
    VEK_CONTAINER_VIEW_STYLE_KEYS,
    "marginNewline",
    "maxHorizontalSpace",
    "maxHeightInRows",
    "irregularItems",
    "viewMode",
    "treeViewMode"};

// The key of a field as a String, built once for the whole table instead of at each read or write.
// p_field must be below VEK_CONTAINER_VIEW_FIELD_COUNT, as the index is not checked.
const String& containerViewField(uint32_t p_field)
{
    // The initialisation of a function-local static runs once, even when several threads arrive
    // together. The array is never deleted, so the returned references stay valid until the
    // process ends, even while other static objects are being destroyed.
    static const String* const s_keys = [] {
        String* keys = new String[VEK_CONTAINER_VIEW_FIELD_COUNT];
        for (uint32_t index = 0; index < VEK_CONTAINER_VIEW_FIELD_COUNT; ++index) {
            keys[index] = String(kContainerViewFieldNames[index]);
        }
        return keys;
    }();
    return s_keys[p_field];
}

// The class name that the reader's list method hands to the deserializer along with the key of a
// list field.
const String& containerViewListClass()
{
    static const String s_name("ListOfObjects");
    return s_name;
}

// The text of a stored image GUID: empty for the zero GUID.
String containerViewGUIDText(const GUID_t& p_guid)
{
    return p_guid == GUID_t{} ? String() : vek_convertGUIDToString(p_guid);
}

// The fields of one writer call: declared in the header pass; in a value
// pass written unless this is a text encoding's attribute pass, the lists
// only in the last pass.
class ContainerViewFieldWriter {
public:
    // p_flag is kept as a reference, so what the header calls do to it reaches the caller of
    // writeSerialized_Backwards. The value methods test m_header first, so m_skipValues matters in
    // value passes alone; it is set in the first pass of a text format, while a binary format
    // writes its plain values in that pass.
    ContainerViewFieldWriter(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
        : m_serializer(p_serializer),
          m_firstPass(p_firstPass),
          m_header(p_header),
          m_skipValues(p_firstPass && !p_serializer->isBinaryFormat()),
          m_flag(p_flag)
    {
    }

    bool_t list(uint32_t p_field, IListOfObjects* p_list, bool_t p_shared)
    {
        // A shared list is stored as null, so its contents are not written with this view. The
        // field itself is still declared and written, which keeps the field order the same for
        // shared and owned lists.
        IListOfObjects* stored = p_shared ? nullptr : p_list;
        if (m_header) {
            // Set before the header call, and for a null list too: the view reports object members
            // whatever its lists hold.
            m_flag = 1;
            return m_serializer->writeHeaderSingleObject<IListOfObjects>(containerViewField(p_field), stored, m_flag);
        }
        // The first pass counts as success without writing, in binary formats as well, so the
        // lists depend on m_firstPass and not on m_skipValues.
        return m_firstPass || m_serializer->writeSingleObject<IListOfObjects>(containerViewField(p_field), stored);
    }
    // The two overloads let the template code make one call for both instantiations: a float
    // argument is stored as a float variable and a double as a double variable, without
    // conversion.
    bool_t real(uint32_t p_field, float p_value)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleFloatVariable(containerViewField(p_field), p_value, m_flag);
        }
        // A skipped value returns true, as a written one does, so the caller's chain of conditions
        // goes on to the next field. False is left for a serializer call that failed.
        return m_skipValues || m_serializer->writeSingleFloatVariable(containerViewField(p_field), p_value, 0);
    }
    bool_t real(uint32_t p_field, double p_value)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleDoubleVariable(containerViewField(p_field), p_value, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleDoubleVariable(containerViewField(p_field), p_value, 0);
    }
    bool_t boolean(uint32_t p_field, bool_t p_value)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleBooleanVariable(containerViewField(p_field), p_value, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleBooleanVariable(containerViewField(p_field), p_value, 0);
    }
    bool_t word(uint32_t p_field, uint32_t p_value)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleUInt32Variable(containerViewField(p_field), p_value, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleUInt32Variable(containerViewField(p_field), p_value, 0, 0);
    }
    // The low byte of an enumeration member, by name in the text encodings.
    bool_t byteEnum(uint32_t p_field, int32_t p_value, ValueTextConverter<uint8_t> p_names)
    {
        // The cast keeps the value modulo 256: 2 is stored as 2, but 258 would also be stored as
        // 2. Enumeration members saved this way must therefore fit in 0 to 255 to come back
        // unchanged.
        const uint8_t value = static_cast<uint8_t>(p_value);
        if (m_header) {
            return m_serializer->writeHeaderSingleUInt8Variable(containerViewField(p_field), value, m_flag);
        }
        return m_skipValues ||
               m_serializer->writeSingleUInt8Variable(containerViewField(p_field), value, 0, 0, p_names);
    }
    bool_t guid(uint32_t p_field, const GUID_t& p_guid)
    {
        // Image GUIDs are stored as text in every encoding, binary included. The text is made
        // ahead of the branch so that the header pass and the value pass hand over the same
        // string.
        const String text = containerViewGUIDText(p_guid);
        if (m_header) {
            return m_serializer->writeHeaderSingleStringVariable(containerViewField(p_field), text, m_flag);
        }
        return m_skipValues || m_serializer->writeSingleStringVariable(containerViewField(p_field), text, 0);
    }
    // Colours, fonts and the offset go through the shared helper, which gets both pass flags and
    // the object flag. m_skipValues is not applied here, so what happens in each pass is decided
    // by the helper. The null pointer carries just the type V, to select the matching type name.
    template <typename V>
    bool_t value(uint32_t p_field, const V& p_value)
    {
        return vek_writeNestedValueField(m_serializer, containerViewField(p_field),
                                         vek_getVariableTypeName(static_cast<const V*>(nullptr)), p_value,
                                         m_firstPass, m_header, m_flag);
    }
    // The four background fields of a state from p_field on.
    bool_t background(uint32_t p_field, const GuiColor& p_color, const GUID_t& p_image, uint32_t p_subImage,
                      int32_t p_type)
    {
        // The order is fixed by the offsets: for p_field 9 it writes the colour to 9, the image to
        // 10, the sub-image to 11 and the type to 12. The first failing write ends the chain and
        // the rest are not attempted.
        return value(p_field, p_color) && guid(p_field + 1, p_image) && word(p_field + 2, p_subImage) &&
               byteEnum(p_field + 3, p_type, &vek_getItemBackgroundTypeFromName);
    }

private:
    ISerializer* m_serializer;
    bool_t m_firstPass;
    bool_t m_header;
    bool_t m_skipValues;
    bool_t& m_flag;
};

// The field readers; an absent field keeps the member.
class ContainerViewFieldReader {
public:
    explicit ContainerViewFieldReader(IDeserializer* p_deserializer) : m_deserializer(p_deserializer) {}

    bool_t list(uint32_t p_field, IListOfObjects*& p_member)
    {
        bool_t exists = 0;
        // Starts as null so that an absent list can be told from one that was read: if the call
        // delivers nothing, the member keeps its list.
        IListOfObjects* list = nullptr;
        const bool_t read = m_deserializer->readSingleObject<IListOfObjects>(containerViewField(p_field), exists,
                                                                             &list, containerViewListClass());
        // Tested apart from the result of the read: a list delivered by a call that then reports
        // failure is still taken over, so that its reference has an owner. The member takes the
        // reference over as it is, without adding one.
        if (list != nullptr) {
            // Null on a cleared element; a list read over another replaces it.
            if (p_member != nullptr) {
                p_member->release();
            }
            p_member = list;
        }
        return read;
    }
    bool_t real(uint32_t p_field, float& p_value)
    {
        // The exists flag is required by the call but not looked at in the plain readers. That an
        // absent field keeps its member rests on the deserializer leaving p_value alone.
        bool_t exists = 0;
        return m_deserializer->readSingleFloatVariable(containerViewField(p_field), exists, p_value);
    }
    bool_t real(uint32_t p_field, double& p_value)
    {
        bool_t exists = 0;
        return m_deserializer->readSingleDoubleVariable(containerViewField(p_field), exists, p_value);
    }
    bool_t boolean(uint32_t p_field, bool_t& p_value)
    {
        bool_t exists = 0;
        return m_deserializer->readSingleBooleanVariable(containerViewField(p_field), exists, p_value);
    }
    bool_t word(uint32_t p_field, uint32_t& p_value)
    {
        bool_t exists = 0;
        return m_deserializer->readSingleUInt32Variable(containerViewField(p_field), exists, p_value);
    }
    // The byte widened into the member as delivered: no range check.
    template <typename E>
    bool_t byteEnum(uint32_t p_field, ValueTextConverter<uint8_t> p_names, E& p_value)
    {
        bool_t exists = 0;
        // The byte is read into a local because the member has the enumeration's own type. It is
        // copied back only when the field exists, so an absent field cannot cut a member down to
        // its low byte.
        uint8_t value = static_cast<uint8_t>(p_value);
        if (!m_deserializer->readSingleUInt8Variable(containerViewField(p_field), exists, value, p_names)) {
            return 0;
        }
        if (exists) {
            p_value = static_cast<E>(value);
        }
        return 1;
    }
    // An empty or absent text keeps the GUID; a text that is not a GUID
    // fails the read.
    bool_t guid(uint32_t p_field, GUID_t& p_guid)
    {
        bool_t exists = 0;
        String text;
        if (!m_deserializer->readSingleStringVariable(containerViewField(p_field), exists, text)) {
            return 0;
        }
        // The writer stores the zero GUID as an empty text, so after such a field the member has
        // the value it had before the read. It is zero again only if it was zero to begin with.
        if (!exists || text.isEmpty()) {
            return 1;
        }
        // Parsed into a local first, so a text that fails to parse leaves the member as it was.
        // The warning names the field, since the caller gets no more than a false result.
        GUID_t parsed{};
        if (!vek_parseGUID(parsed, text.getData())) {
            VEK_LOG_WARN("The field %s holds no GUID text", containerViewField(p_field).getData());
            return 0;
        }
        p_guid = parsed;
        return 1;
    }
    template <typename V>
    bool_t value(uint32_t p_field, V& p_value)
    {
        return vek_readNestedValueField(m_deserializer, containerViewField(p_field), p_value);
    }
    bool_t background(uint32_t p_field, GuiColor& p_color, GUID_t& p_image, uint32_t& p_subImage,
                      ItemBackgroundTypeEnum& p_type)
    {
        // Must use the same four offsets as the writer's background method. Each part is read
        // straight into its member, so if the sub-image fails, the colour and the image have
        // already been replaced.
        return value(p_field, p_color) && guid(p_field + 1, p_image) && word(p_field + 2, p_subImage) &&
               byteEnum(p_field + 3, &vek_getItemBackgroundTypeFromName, p_type);
    }

private:
    IDeserializer* m_deserializer;
};

// The first field of the state after the normal one at p_state (0 to 4):
// its text colour.
constexpr uint32_t containerViewStateField(uint32_t p_state)
{
    // State 0 starts at 9 + 4 = 13 and state 4 at 13 + 20 = 33, whose last background field is 37,
    // just before the new line margin at 38. The function is constexpr but does not check p_state.
    return VEK_CONTAINER_VIEW_FIELD_BACKGROUND + 4 + 5 * p_state;
}

// p_visit for each view item (column) of this T in an owned list; null
// entries and other objects are passed over.
template <typename T, typename F>
void forEachOwnedContainerViewItem(IListOfObjects* p_list, bool_t p_shared, F p_visit)
{
    // A shared list is passed over because its items are not this view's own: the GUID walks would
    // otherwise report or rewrite them from here too. T cannot be deduced from the arguments, so
    // callers name it and leave F to the lambda.
    if (p_list == nullptr || p_shared) {
        return;
    }
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        IViewItem<T>* item = ViewItem<T>::getViewItemOfNode(*it);
        if (item != nullptr) {
            p_visit(item);
        }
    }
}

template <typename T, typename F>
void forEachOwnedContainerViewColumn(IListOfObjects* p_list, bool_t p_shared, F p_visit)
{
    if (p_list == nullptr || p_shared) {
        return;
    }
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        // A dynamic_cast of null gives null, so empty entries and columns of the other number type
        // both fail the one test below.
        IViewColumn<T>* column = dynamic_cast<IViewColumn<T>*>(*it);
        if (column != nullptr) {
            p_visit(column);
        }
    }
}

// The elements on the way down from the scene element: one met again is
// not entered a second time.
class ContainerViewResetPath {
public:
    // Searches the chain of elements being visited, not all those seen so far. It therefore stops
    // cycles, while an element reached through two separate branches is reset on each of them. The
    // search is linear in the depth, not in the size of the scene.
    ContainerViewResetPath(Array<const void*>& p_path, const void* p_element) : m_path(p_path), m_entered(0)
    {
        for (size_t index = 0; index < m_path.getSize(); ++index) {
            if (m_path.getData()[index] == p_element) {
                return;
            }
        }
        m_path.pushBack(p_element);
        m_entered = 1;
    }
    // Pops only what this object pushed. When the element was already on the path, popping would
    // remove the entry of the element still being visited above, and the cycle test would fail
    // from then on.
    ~ContainerViewResetPath()
    {
        if (m_entered) {
            m_path.popBack();
        }
    }
    // A copy would pop the same entry a second time on destruction, so copying is ruled out.
    ContainerViewResetPath(const ContainerViewResetPath&) = delete;
    ContainerViewResetPath& operator=(const ContainerViewResetPath&) = delete;

    bool_t isEntered() const { return m_entered; }

private:
    Array<const void*>& m_path;
    bool_t m_entered;
};

// Declared ahead because the two functions call each other: this one finds the parts of an
// element, and the next one filters them and comes back here.
template <typename T>
void resetContainerViewTransformOnPath(IElement2D<T>* p_element, Array<const void*>& p_path);

// p_object when it is a 2D element of this T that is not hidden.
template <typename T>
void resetContainerViewVisibleTransform(IObject* p_object, Array<const void*>& p_path)
{
    // The cast turns null into null, so a missing aspect, an empty list entry and a reference
    // without an object all end here without tests at the call sites. A hidden element is dropped
    // with everything below it, and its flag stays as it was.
    IElement2D<T>* element = dynamic_cast<IElement2D<T>*>(p_object);
    if (element != nullptr && !element->isHidden(0)) {
        resetContainerViewTransformOnPath<T>(element, p_path);
    }
}

template <typename T>
void resetContainerViewTransformOnPath(IElement2D<T>* p_element, Array<const void*>& p_path)
{
    // Lives until the function returns, so the element stays on the path during the whole descent
    // and is taken off at each return. With A holding B and B holding A, the path is A, B when A
    // is met again; isEntered is then false and the descent turns back.
    ContainerViewResetPath step(p_path, p_element);
    if (!step.isEntered()) {
        return;
    }
    p_element->setTransformUpdated(0);
    // An instance goes on to its own child nodes after its aspect, whereas the multi-aspect branch
    // returns before them. The instance test comes first, so an element that is both is handled as
    // an instance.
    if (IInstanceElement2D<T>* instance = dynamic_cast<IInstanceElement2D<T>*>(p_element)) {
        resetContainerViewVisibleTransform<T>(instance->getUnfoldedAspect(), p_path);
    } else if (IMultiAspectElement2D<T>* multiAspect = dynamic_cast<IMultiAspectElement2D<T>*>(p_element)) {
        // The aspect elements only: the children are not drawn.
        Array<ObjectGUIDReference>* aspects = multiAspect->getSelectedElementLayers();
        // The null test sits in the loop condition, so an element without a layer array runs no
        // iteration and still reaches the return below.
        for (size_t index = 0; aspects != nullptr && index < aspects->getSize(); ++index) {
            resetContainerViewVisibleTransform<T>(aspects->getData()[index].getObject(), p_path);
        }
        return;
    }
    IListOfObjects* children = p_element->getNodes();
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        // Null entries of lists read from files are passed over.
        resetContainerViewVisibleTransform<T>(*it, p_path);
    }
}

}  // namespace

VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(ContainerViewElement2D)

template <typename T>
bool_t ContainerViewElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                            bool_t p_header, bool_t& p_hasObjectMembers)
{
    // The base element's fields come first in each pass, and the reader calls the base first as
    // well. The two orders must stay alike.
    if (!Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0)) {
        return 0;
    }
    ContainerViewFieldWriter fields(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    // Each call returns true when its field was handled or skipped in this pass, so the chain runs
    // through all fields in numeric order and stops at the first failure. The shared flags go
    // along so that borrowed lists are stored as null.
    if (!fields.list(VEK_CONTAINER_VIEW_FIELD_COLUMNS, m_columns, m_columnsShared) ||
        !fields.list(VEK_CONTAINER_VIEW_FIELD_VIEW_ITEMS, m_viewItems, m_viewItemsShared) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_LEFT, m_marginLeft) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_RIGHT, m_marginRight) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_TOP, m_marginTop) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_BOTTOM, m_marginBottom) ||
        !fields.value(VEK_CONTAINER_VIEW_FIELD_OFFSET_POSITION, m_offsetPosition) ||
        !fields.value(VEK_CONTAINER_VIEW_FIELD_TEXT_COLOR, m_itemTextColor) ||
        !fields.value(VEK_CONTAINER_VIEW_FIELD_TEXT_FONT, m_itemTextFont) ||
        !fields.background(VEK_CONTAINER_VIEW_FIELD_BACKGROUND, m_itemBackgroundColor, m_itemBackgroundImageGUID,
                           m_itemBackgroundSubImageID, m_itemBackgroundType)) {
        return 0;
    }
    // These five arrays are parallel: index 0 is out of focus, 1 mouse on, 2 selected, 3 selected
    // out of focus and 4 selected with the mouse on. The index fixes the field number, so the
    // order must match the key names and the arrays in the reader; swapping two entries in one
    // array would store a state under another's key.
    const GuiColor* const texts[5] = {&m_itemOutOfFocusTextColor, &m_itemMouseOnTextColor, &m_itemSelectedTextColor,
                                      &m_itemSelectedOutOfFocusTextColor, &m_itemSelectedMouseOnTextColor};
    const GuiColor* const backgrounds[5] = {&m_itemOutOfFocusBackgroundColor, &m_itemMouseOnBackgroundColor,
                                            &m_itemSelectedBackgroundColor, &m_itemSelectedOutOfFocusBackgroundColor,
                                            &m_itemSelectedMouseOnBackgroundColor};
    const GUID_t* const images[5] = {&m_itemOutOfFocusBackgroundImageGUID, &m_itemMouseOnBackgroundImageGUID,
                                     &m_itemSelectedBackgroundImageGUID, &m_itemSelectedOutOfFocusBackgroundImageGUID,
                                     &m_itemSelectedMouseOnBackgroundImageGUID};
    const uint32_t subImages[5] = {m_itemOutOfFocusBackgroundSubImageID, m_itemMouseOnBackgroundSubImageID,
                                   m_itemSelectedBackgroundSubImageID, m_itemSelectedOutOfFocusBackgroundSubImageID,
                                   m_itemSelectedMouseOnBackgroundSubImageID};
    const int32_t types[5] = {m_itemOutOfFocusBackgroundType, m_itemMouseOnBackgroundType,
                              m_itemSelectedBackgroundType, m_itemSelectedOutOfFocusBackgroundType,
                              m_itemSelectedMouseOnBackgroundType};
    // For state 2, the selected one, field is 13 + 10 = 23: the text colour goes to 23 and the
    // background to 24 to 27. The next state starts at 28, so the fields follow each other without
    // a gap.
    for (uint32_t state = 0; state < 5; ++state) {
        const uint32_t field = containerViewStateField(state);
        if (!fields.value(field, *texts[state]) ||
            !fields.background(field + 1, *backgrounds[state], *images[state], subImages[state], types[state])) {
            return 0;
        }
    }
    return fields.boolean(VEK_CONTAINER_VIEW_FIELD_MARGIN_NEWLINE, m_marginNewline) &&
           fields.real(VEK_CONTAINER_VIEW_FIELD_MAX_HORIZONTAL_SPACE, m_maxHorizontalSpace) &&
           fields.word(VEK_CONTAINER_VIEW_FIELD_MAX_HEIGHT_IN_ROWS, m_maxHeightInRows) &&
           fields.boolean(VEK_CONTAINER_VIEW_FIELD_IRREGULAR_ITEMS, m_irregularItems) &&
           fields.byteEnum(VEK_CONTAINER_VIEW_FIELD_VIEW_MODE, m_viewMode, &vek_getViewModeFromName) &&
           fields.byteEnum(VEK_CONTAINER_VIEW_FIELD_TREE_VIEW_MODE, m_treeViewMode, &vek_getTreeViewModeFromName);
}

// Reads over what the element holds (readSerialized clears first); the
// lists read are owned. Stops at the first failing field, keeping what was
// read before it.
template <typename T>
bool_t ContainerViewElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The base element is read before the view's fields. If that fails, no member of the view is
    // touched.
    if (!Element2D<T>::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    ContainerViewFieldReader fields(p_deserializer);
    if (!fields.list(VEK_CONTAINER_VIEW_FIELD_COLUMNS, m_columns) ||
        !fields.list(VEK_CONTAINER_VIEW_FIELD_VIEW_ITEMS, m_viewItems) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_LEFT, m_marginLeft) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_RIGHT, m_marginRight) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_TOP, m_marginTop) ||
        !fields.real(VEK_CONTAINER_VIEW_FIELD_MARGIN_BOTTOM, m_marginBottom) ||
        !fields.value(VEK_CONTAINER_VIEW_FIELD_OFFSET_POSITION, m_offsetPosition) ||
        !fields.value(VEK_CONTAINER_VIEW_FIELD_TEXT_COLOR, m_itemTextColor) ||
        !fields.value(VEK_CONTAINER_VIEW_FIELD_TEXT_FONT, m_itemTextFont) ||
        !fields.background(VEK_CONTAINER_VIEW_FIELD_BACKGROUND, m_itemBackgroundColor, m_itemBackgroundImageGUID,
                           m_itemBackgroundSubImageID, m_itemBackgroundType)) {
        return 0;
    }
    // The same state order as in the writer, but with pointers to the members in every array,
    // sub-image ids and types included, so that the values are read in place.
    GuiColor* const texts[5] = {&m_itemOutOfFocusTextColor, &m_itemMouseOnTextColor, &m_itemSelectedTextColor,
                                &m_itemSelectedOutOfFocusTextColor, &m_itemSelectedMouseOnTextColor};
    GuiColor* const backgrounds[5] = {&m_itemOutOfFocusBackgroundColor, &m_itemMouseOnBackgroundColor,
                                      &m_itemSelectedBackgroundColor, &m_itemSelectedOutOfFocusBackgroundColor,
                                      &m_itemSelectedMouseOnBackgroundColor};
    GUID_t* const images[5] = {&m_itemOutOfFocusBackgroundImageGUID, &m_itemMouseOnBackgroundImageGUID,
                               &m_itemSelectedBackgroundImageGUID, &m_itemSelectedOutOfFocusBackgroundImageGUID,
                               &m_itemSelectedMouseOnBackgroundImageGUID};
    uint32_t* const subImages[5] = {&m_itemOutOfFocusBackgroundSubImageID, &m_itemMouseOnBackgroundSubImageID,
                                    &m_itemSelectedBackgroundSubImageID, &m_itemSelectedOutOfFocusBackgroundSubImageID,
                                    &m_itemSelectedMouseOnBackgroundSubImageID};
    ItemBackgroundTypeEnum* const types[5] = {&m_itemOutOfFocusBackgroundType, &m_itemMouseOnBackgroundType,
                                              &m_itemSelectedBackgroundType, &m_itemSelectedOutOfFocusBackgroundType,
                                              &m_itemSelectedMouseOnBackgroundType};
    // A failure in state 3 leaves states 0 to 2 with their new values and state 4 with its old
    // ones. A caller that gets false must not take the element as unchanged.
    for (uint32_t state = 0; state < 5; ++state) {
        const uint32_t field = containerViewStateField(state);
        if (!fields.value(field, *texts[state]) ||
            !fields.background(field + 1, *backgrounds[state], *images[state], *subImages[state], *types[state])) {
            return 0;
        }
    }
    return fields.boolean(VEK_CONTAINER_VIEW_FIELD_MARGIN_NEWLINE, m_marginNewline) &&
           fields.real(VEK_CONTAINER_VIEW_FIELD_MAX_HORIZONTAL_SPACE, m_maxHorizontalSpace) &&
           fields.word(VEK_CONTAINER_VIEW_FIELD_MAX_HEIGHT_IN_ROWS, m_maxHeightInRows) &&
           fields.boolean(VEK_CONTAINER_VIEW_FIELD_IRREGULAR_ITEMS, m_irregularItems) &&
           fields.byteEnum(VEK_CONTAINER_VIEW_FIELD_VIEW_MODE, &vek_getViewModeFromName, m_viewMode) &&
           fields.byteEnum(VEK_CONTAINER_VIEW_FIELD_TREE_VIEW_MODE, &vek_getTreeViewModeFromName, m_treeViewMode);
}

// Only the base element's GUIDs and, when deep, those of the owned lists'
// items, then columns; the background image GUIDs are not reported.
template <typename T>
void ContainerViewElement2D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                              HashMultiSet<String, GUID_t>& p_references) const
{
    Element2D<T>::collectResourceGUIDReferences(p_recursive, p_references);
    if (!p_recursive) {
        return;
    }
    // p_recursive is true whenever this line is reached, so each item collects its deeper
    // references as well. The helper leaves out shared lists, as the writer does.
    forEachOwnedContainerViewItem<T>(m_viewItems, m_viewItemsShared, [&](IViewItem<T>* p_item) {
        p_item->collectResourceGUIDReferences(p_recursive, p_references);
    });
    forEachOwnedContainerViewColumn<T>(m_columns, m_columnsShared, [&](IViewColumn<T>* p_column) {
        p_column->collectResourceGUIDReferences(p_recursive, p_references);
    });
}

template <typename T>
void ContainerViewElement2D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    // Takes the same route as collectResourceGUIDReferences: the base, then the items, then the
    // columns. A list that is added to the view has to be added to all three walks.
    Element2D<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive) {
        return;
    }
    forEachOwnedContainerViewItem<T>(m_viewItems, m_viewItemsShared,
                            [&](IViewItem<T>* p_item) { p_item->collectGUIDsWhereAvailable(p_recursive, p_guids); });
    forEachOwnedContainerViewColumn<T>(m_columns, m_columnsShared, [&](IViewColumn<T>* p_column) {
        p_column->collectGUIDsWhereAvailable(p_recursive, p_guids);
    });
}

template <typename T>
void ContainerViewElement2D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    // One map goes by reference through the base, the items and the columns, so they all work with
    // the same replacements. It must reach the parts that collectGUIDsWhereAvailable reaches, or a
    // GUID collected there would keep its old value here.
    Element2D<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive) {
        return;
    }
    forEachOwnedContainerViewItem<T>(m_viewItems, m_viewItemsShared,
                            [&](IViewItem<T>* p_item) { p_item->replaceGUIDsWhereAvailable(p_recursive, p_guids); });
    forEachOwnedContainerViewColumn<T>(m_columns, m_columnsShared, [&](IViewColumn<T>* p_column) {
        p_column->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    });
}

// An element met again below itself (a cycle through templates) is not
// entered twice; null, hidden and foreign parts are passed over.
template <typename T>
void ContainerViewElement2D<T>::resetTransformUpdated(IElement2D<T>* p_sceneElement)
{
    VEK_ASSERT(p_sceneElement != NULL);
    // One array serves the whole descent: each level pushes its element and pops it on return, so
    // the array is empty again at the end. The scene element goes in directly, without the hidden
    // test for parts, so its flag is cleared even when it is hidden itself.
    Array<const void*> path;
    resetContainerViewTransformOnPath<T>(p_sceneElement, path);
}

// The class itself is compiled with its other members
// (vek_container_view_element_2d.cpp); the member paths are in
// vek_container_view_element_2d_paths.cpp.
#define VEK_CONTAINER_VIEW_SERIALIZATION_MEMBERS(p_type)                                                              \
    template bool_t ContainerViewElement2D<p_type>::readSerialized(IDeserializer*);                                 \
    template bool_t ContainerViewElement2D<p_type>::writeSerialized(ISerializer*, bool_t, bool_t&);                 \
    template bool_t ContainerViewElement2D<p_type>::readSerialized_Backwards(IDeserializer*);                       \
    template bool_t ContainerViewElement2D<p_type>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&); \
    template void ContainerViewElement2D<p_type>::collectResourceGUIDReferences(bool_t,                             \
                                                                                HashMultiSet<String, GUID_t>&) const; \
    template void ContainerViewElement2D<p_type>::collectGUIDsWhereAvailable(bool_t, List<GUID_t>&) const;          \
    template void ContainerViewElement2D<p_type>::replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>&);     \
    template void ContainerViewElement2D<p_type>::resetTransformUpdated(IElement2D<p_type>*);
// The member templates are defined in this source file, so other files can link just the versions
// instantiated here, for float and double. A member added above needs its own line in the macro,
// with exactly the same signature.
VEK_CONTAINER_VIEW_SERIALIZATION_MEMBERS(float)
VEK_CONTAINER_VIEW_SERIALIZATION_MEMBERS(double)
#undef VEK_CONTAINER_VIEW_SERIALIZATION_MEMBERS

}  // namespace vek
