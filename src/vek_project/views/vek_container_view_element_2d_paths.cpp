// The member paths of the container view: its stored members, the three
// temporary sizes, the statistics counters and the container itself by
// name; setting by path stores the two lists and raises the change flag of
// the other keys.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_geometry_variable_types.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/views/vek_container_view_element_2d.h"
#include "vek_project/views/vek_container_view_style_keys.h"

#include <cstdint>

namespace vek {

namespace {

// The heads of the paths. A state's keys run text colour, background
// colour, image GUID, sub-image id, type; the normal state has its font
// after its text colour.
enum ContainerViewPathEnum : uint32_t {
    // The numeric order carries meaning. A head's value is its index in kContainerViewPathNames,
    // and both the lookup and the setter choose their branch by comparing ranges, so a key
    // inserted in the wrong group raises the wrong flag or reaches the wrong member. The values
    // from here to the tree view mode, 0 to 11, raise the layout flag when set.
    VEK_CONTAINER_VIEW_PATH_COLUMNS,
    VEK_CONTAINER_VIEW_PATH_VIEW_ITEMS,
    VEK_CONTAINER_VIEW_PATH_MARGIN_LEFT,
    VEK_CONTAINER_VIEW_PATH_MARGIN_RIGHT,
    VEK_CONTAINER_VIEW_PATH_MARGIN_TOP,
    VEK_CONTAINER_VIEW_PATH_MARGIN_BOTTOM,
    VEK_CONTAINER_VIEW_PATH_MARGIN_NEWLINE,
    VEK_CONTAINER_VIEW_PATH_MAX_HORIZONTAL_SPACE,
    VEK_CONTAINER_VIEW_PATH_MAX_HEIGHT_IN_ROWS,
    VEK_CONTAINER_VIEW_PATH_IRREGULAR_ITEMS,
    VEK_CONTAINER_VIEW_PATH_VIEW_MODE,
    VEK_CONTAINER_VIEW_PATH_TREE_VIEW_MODE,
    VEK_CONTAINER_VIEW_PATH_TEXT_COLOR,
    VEK_CONTAINER_VIEW_PATH_TEXT_FONT,
    VEK_CONTAINER_VIEW_PATH_BACKGROUND_COLOR,
    VEK_CONTAINER_VIEW_PATH_BACKGROUND_IMAGE,
    VEK_CONTAINER_VIEW_PATH_BACKGROUND_SUB_IMAGE,
    VEK_CONTAINER_VIEW_PATH_BACKGROUND_TYPE,
    // The five other states, five keys each.
    VEK_CONTAINER_VIEW_PATH_STATES,
    // The states entry stands for the first of 25 keys, five states times five keys, which have no
    // enumerators of their own. The sum steps over them: the states begin at 18, so this value is
    // 43.
    VEK_CONTAINER_VIEW_PATH_CONTAINER_VIEW = VEK_CONTAINER_VIEW_PATH_STATES + 25,
    // Read only from here on: no flag, the base element's setter.
    VEK_CONTAINER_VIEW_PATH_OFFSET_POSITION,
    // The three sizes must stay adjacent and in this order, since the lookup subtracts this value
    // to index its array of sizes.
    VEK_CONTAINER_VIEW_PATH_TEMP_CONTAINER_SIZE_ON_SCREEN,
    VEK_CONTAINER_VIEW_PATH_TEMP_MAX_CONTAINER_SIZE,
    VEK_CONTAINER_VIEW_PATH_TEMP_AVERAGE_ITEM_SIZE,
    // From here to the count come the five counters, in the order of the counters array of
    // getVariableReferenceByPath. That lookup takes every found value from here on as a counter,
    // so a key that is none cannot be appended after them.
    VEK_CONTAINER_VIEW_PATH_LAYOUT_BUILDS,
    VEK_CONTAINER_VIEW_PATH_LAYOUT_VISITS,
    VEK_CONTAINER_VIEW_PATH_VISIBLE_VISITS,
    VEK_CONTAINER_VIEW_PATH_LAYOUT_QUERIES,
    VEK_CONTAINER_VIEW_PATH_MUTABLE_LAYOUT_CHECKS,
    VEK_CONTAINER_VIEW_PATH_COUNT
};

// The keys of one state's look, in path order.
enum ContainerViewStateKeyEnum : uint32_t {
    // The text colour must stay first and the background colour second: the normal state derives
    // its keys by subtraction and the other states by remainder, and both land on these values.
    VEK_CONTAINER_VIEW_KEY_TEXT_COLOR,
    VEK_CONTAINER_VIEW_KEY_BACKGROUND_COLOR,
    VEK_CONTAINER_VIEW_KEY_BACKGROUND_IMAGE,
    VEK_CONTAINER_VIEW_KEY_BACKGROUND_SUB_IMAGE,
    VEK_CONTAINER_VIEW_KEY_BACKGROUND_TYPE,
    VEK_CONTAINER_VIEW_KEY_COUNT
};

// One name per path value, in enum order. The style keys macro has to supply exactly 31 strings,
// six for the normal state and 25 for the others: 12 names before it and 10 after it make up the
// 53 of the count. With fewer, the later names would move to lower indices and the end of the
// array would be null.
const char* const kContainerViewPathNames[VEK_CONTAINER_VIEW_PATH_COUNT] = {
    "columns",
    "viewItems",
    "marginLeft",
    "marginRight",
    "marginTop",
    "marginBottom",
    "marginNewline",
    "maxHorizontalSpace",
    "maxHeightInRows",
    "irregularItems",
    "viewMode",
    "treeViewMode",
    VEK_CONTAINER_VIEW_STYLE_KEYS,
    "containerView",
    "offsetPosition",
    "tempContainerSizeOnScreen",
    "tempMaxContainerSize",
    "tempAverageItemSize",
    "layoutBuilds",
    "layoutVisits",
    "visibleVisits",
    "layoutQueries",
    "mutableLayoutChecks"};

// Takes the head alone, without its dot or what follows, and answers its path value or
// VEK_NAME_INDEX_NOT_FOUND. Callers must test for the latter before they compare ranges or index
// an array.
uint32_t findContainerViewPath(const String& p_head)
{
    // Built on the first call and shared by all later ones, for the float and the double view
    // alike; only the pointer is static, so no destructor runs for the map at exit.
    static const HashMap<String, uint32_t>* const s_map =
        vek_createNameIndexMap(VEK_CONTAINER_VIEW_PATH_COUNT, kContainerViewPathNames);
    const HashMap<String, uint32_t>::const_iterator found = s_map->find(p_head);
    return found != s_map->end() ? found->m_second : VEK_NAME_INDEX_NOT_FOUND;
}

// This counter has no entry in the enum or the name table. It is compared with the whole path, so
// the setter treats it as an unknown head and passes it to the base element.
const String& containerViewQueryBuildsPath()
{
    static const String s_path("queryBuilds");
    return s_path;
}

// A plain member whole, with nothing after it; null otherwise.
VariableReference* containerViewWholeMember(VariableTypeEnum p_type, void* p_member, const String& p_rest)
{
    // The reference is made from the member's address, so it must not be used after the view is
    // gone.
    return p_rest.isEmpty() ? vek_createMemberReference(p_type, p_member) : nullptr;
}

// The view's own interface, held without a count: read through the
// reference, never written (a write would release the view and keep the
// new object uncounted).
class ContainerViewSelfReference final : public VariableReference {
public:
    // The slot is the view's own m_containerViewReference, handed over by address; the lookup
    // fills it before it creates this object.
    explicit ContainerViewSelfReference(IObject** p_slot) : VariableReference(VEK_VARIABLE_OBJECT_REFERENCE, p_slot) {}

    // Answers 0 for every object, null included, and leaves the slot as it was.
    bool_t changeValueObjectReference(IObject* p_object, bool_t p_clone) override
    {
        (void)p_object;
        (void)p_clone;
        VEK_LOG_WARN("The member path containerView of a container view cannot be written");
        return 0;
    }
};

// A value member whole, or the value's own lookup of what follows.
template <typename V>
VariableReference* containerViewValueMember(VariableTypeEnum p_type, V& p_member, const String& p_rest)
{
    // For "offsetPosition" the rest is empty and the whole vector is referenced; for
    // "offsetPosition.x" the rest "x" goes to the vector's own lookup, whose answer is returned as
    // it is.
    if (p_rest.isEmpty()) {
        return vek_createMemberReference(p_type, &p_member);
    }
    return p_member.getVariableReferenceByPath(p_rest);
}

// The five keys of a state's look.
struct ContainerViewStateMembers {
    // Borrowed pointers into the view, gathered on the stack for one lookup. They let the normal
    // state and the five others share one key switch although their members are separate fields.
    GuiColor* m_text;
    GuiColor* m_background;
    GUID_t* m_image;
    uint32_t* m_subImage;
    ItemBackgroundTypeEnum* m_type;
};

// p_key is a ContainerViewStateKeyEnum value. The two colours can be followed by a path of their
// own; the image and the sub-image answer null when anything follows.
VariableReference* containerViewStateMember(const ContainerViewStateMembers& p_state, uint32_t p_key,
                                        const String& p_rest)
{
    switch (p_key) {
    case VEK_CONTAINER_VIEW_KEY_TEXT_COLOR:
        return containerViewValueMember(VEK_VARIABLE_GUI_COLOR, *p_state.m_text, p_rest);
    case VEK_CONTAINER_VIEW_KEY_BACKGROUND_COLOR:
        return containerViewValueMember(VEK_VARIABLE_GUI_COLOR, *p_state.m_background, p_rest);
    case VEK_CONTAINER_VIEW_KEY_BACKGROUND_IMAGE:
        return containerViewWholeMember(VEK_VARIABLE_GUID, p_state.m_image, p_rest);
    case VEK_CONTAINER_VIEW_KEY_BACKGROUND_SUB_IMAGE:
        return containerViewWholeMember(VEK_VARIABLE_UINT32, p_state.m_subImage, p_rest);
    // Takes the background type and would take any larger key too, so callers have to stay within
    // 0 to 4. The enum member is referenced as a 32-bit integer.
    default:
        // The rest is not looked at.
        return vek_createMemberReference(VEK_VARIABLE_INT32, p_state.m_type);
    }
}

}  // namespace

// A new reference (the caller deletes it), or null. Every lookup past the
// counters points "containerView" at this element first.
template <typename T>
VariableReference* ContainerViewElement2D<T>::getVariableReferenceByPath(const String& p_path)
{
    // Compared before the path is split, as the name is missing from the table and would otherwise
    // end at the base element.
    if (p_path == containerViewQueryBuildsPath()) {
        return vek_createMemberReference(VEK_VARIABLE_UINT64, &m_queryBuilds);
    }
    String head;
    String rest;
    p_path.splitAtFirstDot(head, rest);
    const uint32_t found = findContainerViewPath(head);
    // Same order as the counter enumerators: "visibleVisits" has the value 50, and 50 - 48 picks
    // the third entry.
    uint64_t* const counters[5] = {&m_layoutBuilds, &m_layoutVisits, &m_visibleVisits, &m_layoutQueries,
                                   &m_mutableLayoutChecks};
    // The not-found value is ruled out first, because as a large number it would pass the range
    // test and index far outside the array.
    if (found != VEK_NAME_INDEX_NOT_FOUND && found >= VEK_CONTAINER_VIEW_PATH_LAYOUT_BUILDS) {
        return containerViewWholeMember(VEK_VARIABLE_UINT64, counters[found - VEK_CONTAINER_VIEW_PATH_LAYOUT_BUILDS],
                                    rest);
    }
    // Has to come before the switch, which may hand out the address of this slot.
    m_containerViewReference = this->getTopLevelInterface();
    // The null pointer only carries the type T, so the margins and the horizontal space are
    // described with the view's own scalar type.
    const VariableTypeEnum scalar = vek_getVariableType(static_cast<const T*>(nullptr));
    switch (found) {
    case VEK_CONTAINER_VIEW_PATH_MARGIN_LEFT:
        return containerViewWholeMember(scalar, &m_marginLeft, rest);
    case VEK_CONTAINER_VIEW_PATH_MARGIN_RIGHT:
        return containerViewWholeMember(scalar, &m_marginRight, rest);
    case VEK_CONTAINER_VIEW_PATH_MARGIN_TOP:
        return containerViewWholeMember(scalar, &m_marginTop, rest);
    case VEK_CONTAINER_VIEW_PATH_MARGIN_BOTTOM:
        return containerViewWholeMember(scalar, &m_marginBottom, rest);
    case VEK_CONTAINER_VIEW_PATH_MARGIN_NEWLINE:
        return containerViewWholeMember(VEK_VARIABLE_UINT8, &m_marginNewline, rest);
    case VEK_CONTAINER_VIEW_PATH_MAX_HORIZONTAL_SPACE:
        return containerViewWholeMember(scalar, &m_maxHorizontalSpace, rest);
    case VEK_CONTAINER_VIEW_PATH_MAX_HEIGHT_IN_ROWS:
        return containerViewWholeMember(VEK_VARIABLE_UINT32, &m_maxHeightInRows, rest);
    case VEK_CONTAINER_VIEW_PATH_IRREGULAR_ITEMS:
        return containerViewWholeMember(VEK_VARIABLE_UINT8, &m_irregularItems, rest);
    case VEK_CONTAINER_VIEW_PATH_VIEW_MODE:
        // The rest is not looked at.
        return vek_createMemberReference(VEK_VARIABLE_INT32, &m_viewMode);
    case VEK_CONTAINER_VIEW_PATH_TREE_VIEW_MODE:
        return vek_createMemberReference(VEK_VARIABLE_INT32, &m_treeViewMode);
    case VEK_CONTAINER_VIEW_PATH_TEXT_FONT:
        // The font cannot be referenced whole: the bare key answers null, and only a path into the
        // font is resolved.
        return rest.isEmpty() ? nullptr : m_itemTextFont.getVariableReferenceByPath(rest);
    case VEK_CONTAINER_VIEW_PATH_CONTAINER_VIEW:
        return rest.isEmpty() ? new ContainerViewSelfReference(&m_containerViewReference) : nullptr;
    case VEK_CONTAINER_VIEW_PATH_OFFSET_POSITION:
        return containerViewValueMember(vek_getVariableType(static_cast<const Vector2<T>*>(nullptr)), m_offsetPosition,
                                    rest);
    case VEK_CONTAINER_VIEW_PATH_TEMP_CONTAINER_SIZE_ON_SCREEN:
    case VEK_CONTAINER_VIEW_PATH_TEMP_MAX_CONTAINER_SIZE:
    case VEK_CONTAINER_VIEW_PATH_TEMP_AVERAGE_ITEM_SIZE: {
        // Indexed by the distance from the first of the three keys, so the order here must match
        // the enum.
        RectSize<T>* const sizes[3] = {&m_tempContainerSizeOnScreen, &m_tempMaxContainerSize,
                                       &m_tempAverageItemSize};
        return containerViewValueMember(vek_getVariableType(static_cast<const RectSize<T>*>(nullptr)),
                                    *sizes[found - VEK_CONTAINER_VIEW_PATH_TEMP_CONTAINER_SIZE_ON_SCREEN], rest);
    }
    // Handled apart from the other normal keys because the font follows it in the enum and breaks
    // the run of five.
    case VEK_CONTAINER_VIEW_PATH_TEXT_COLOR:
        return containerViewValueMember(VEK_VARIABLE_GUI_COLOR, m_itemTextColor, rest);
    case VEK_CONTAINER_VIEW_PATH_BACKGROUND_COLOR:
    case VEK_CONTAINER_VIEW_PATH_BACKGROUND_IMAGE:
    case VEK_CONTAINER_VIEW_PATH_BACKGROUND_SUB_IMAGE:
    case VEK_CONTAINER_VIEW_PATH_BACKGROUND_TYPE: {
        const ContainerViewStateMembers normal = {&m_itemTextColor, &m_itemBackgroundColor,
                                                  &m_itemBackgroundImageGUID, &m_itemBackgroundSubImageID,
                                                  &m_itemBackgroundType};
        // The extra 1 makes up for the font between the text colour and the background colour: the
        // background colour, 14, gives 14 - 12 - 1 = 1, and the type, 17, gives 4, the matching
        // state keys.
        return containerViewStateMember(normal, found - VEK_CONTAINER_VIEW_PATH_TEXT_COLOR - 1, rest);
    }
    default:
        break;
    }
    // The switch has returned for the values 2 to 17, so below the states only 0 and 1 remain
    // here. The base element gets the full path, not the head.
    if (found == VEK_NAME_INDEX_NOT_FOUND || found < VEK_CONTAINER_VIEW_PATH_STATES) {
        // Unknown heads, and "columns" and "viewItems", which are set only.
        return Element2D<T>::getVariableReferenceByPath(p_path);
    }
    // The rows follow the order of the states in the style keys and of the two flag arrays in
    // setVariableValueByPath; all three have to change together.
    const ContainerViewStateMembers states[5] = {
        {&m_itemOutOfFocusTextColor, &m_itemOutOfFocusBackgroundColor, &m_itemOutOfFocusBackgroundImageGUID,
         &m_itemOutOfFocusBackgroundSubImageID, &m_itemOutOfFocusBackgroundType},
        {&m_itemMouseOnTextColor, &m_itemMouseOnBackgroundColor, &m_itemMouseOnBackgroundImageGUID,
         &m_itemMouseOnBackgroundSubImageID, &m_itemMouseOnBackgroundType},
        {&m_itemSelectedTextColor, &m_itemSelectedBackgroundColor, &m_itemSelectedBackgroundImageGUID,
         &m_itemSelectedBackgroundSubImageID, &m_itemSelectedBackgroundType},
        {&m_itemSelectedOutOfFocusTextColor, &m_itemSelectedOutOfFocusBackgroundColor,
         &m_itemSelectedOutOfFocusBackgroundImageGUID, &m_itemSelectedOutOfFocusBackgroundSubImageID,
         &m_itemSelectedOutOfFocusBackgroundType},
        {&m_itemSelectedMouseOnTextColor, &m_itemSelectedMouseOnBackgroundColor,
         &m_itemSelectedMouseOnBackgroundImageGUID, &m_itemSelectedMouseOnBackgroundSubImageID,
         &m_itemSelectedMouseOnBackgroundType}};
    // The quotient is the state and the remainder its key. A found value of 25 gives index 7, so
    // state 1, the mouse-on row, and key 2, its background image.
    const uint32_t index = found - VEK_CONTAINER_VIEW_PATH_STATES;
    return containerViewStateMember(states[index / VEK_CONTAINER_VIEW_KEY_COUNT], index % VEK_CONTAINER_VIEW_KEY_COUNT,
                                rest);
}

// "columns" and "viewItems" store the value's list (the very list when the
// value shares its object, else a clone), taken before the held one is
// given up, so that the value may hold the current list. The other keys
// raise their change flag and answer what the base element answers; their
// values change through the references of getVariableReferenceByPath.
template <typename T>
bool_t ContainerViewElement2D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    String head;
    String rest;
    p_path.splitAtFirstDot(head, rest);
    const uint32_t found = findContainerViewPath(head);
    // Values above the container view's are the offset position, the temporary sizes and the
    // counters; they go to the base setter without raising a flag.
    if (found == VEK_NAME_INDEX_NOT_FOUND || found > VEK_CONTAINER_VIEW_PATH_CONTAINER_VIEW) {
        return Element2D<T>::setVariableValueByPath(p_path, p_value);
    }
    if (found == VEK_CONTAINER_VIEW_PATH_COLUMNS || found == VEK_CONTAINER_VIEW_PATH_VIEW_ITEMS) {
        // A missing value or one of another type is refused before anything changes: the held list
        // stays and the layout is not marked.
        if (p_value == nullptr || p_value->getType() != VEK_VARIABLE_OBJECT_REFERENCE) {
            return 0;
        }
        const bool_t columns = found == VEK_CONTAINER_VIEW_PATH_COLUMNS;
        // References to the members themselves, so that storeList can replace the held pointer and
        // its shared mark together, for whichever of the two lists was named.
        IListOfObjects*& member = columns ? m_columns : m_viewItems;
        bool_t& shared = columns ? m_columnsShared : m_viewItemsShared;
        IObject* object = p_value->getValueObjectRef();
        // A null object is a valid value: it passes a null list, marked as not shared, to
        // storeList in place of the held one.
        if (object == nullptr) {
            storeList(member, shared, nullptr, 0);
        } else if (IListOfObjects* list = object->findClassGUID(IListOfObjects::getClassGUIDStatic())
                                              ? dynamic_cast<IListOfObjects*>(object)
                                              : nullptr) {
            // Decides between keeping the very list and a clone; storeList receives it along with
            // the list.
            const bool_t byReference = p_value->isObjectShared() ? 1 : 0;
            storeList(member, shared, list, byReference);
        }
        // Any other object stores nothing; the flag is raised all the same.
        m_layoutDirty = 1;
        return 1;
    }
    // Refused here like a write through its reference, and the base element is not asked.
    if (found == VEK_CONTAINER_VIEW_PATH_CONTAINER_VIEW) {
        return 0;
    }
    // The two lists have returned already, so these are the values 2 to 11: margins, limits,
    // irregular items and the two modes.
    if (found < VEK_CONTAINER_VIEW_PATH_TEXT_COLOR) {
        m_layoutDirty = 1;
    } else if (found == VEK_CONTAINER_VIEW_PATH_TEXT_COLOR) {
        m_itemTextColorChanged = 1;
    } else if (found == VEK_CONTAINER_VIEW_PATH_TEXT_FONT) {
        m_itemFontChanged = 1;
    } else if (found < VEK_CONTAINER_VIEW_PATH_STATES) {
        // The four background keys of the normal state, 14 to 17, share one flag.
        m_itemBackgroundChanged = 1;
    } else {
        // Each state has a flag for its text colour and one for its four background keys. A found
        // value of 29 gives index 11, so state 2 and key 1, and raises
        // m_itemSelectedBackgroundChanged; 33 gives index 15, state 3 and key 0, and raises
        // m_itemSelectedOutOfFocusTextColorChanged.
        bool_t* const textFlags[5] = {&m_itemOutOfFocusTextColorChanged, &m_itemMouseOnTextColorChanged,
                                      &m_itemSelectedTextColorChanged, &m_itemSelectedOutOfFocusTextColorChanged,
                                      &m_itemSelectedMouseOnTextColorChanged};
        bool_t* const backgroundFlags[5] = {
            &m_itemOutOfFocusBackgroundChanged, &m_itemMouseOnBackgroundChanged, &m_itemSelectedBackgroundChanged,
            &m_itemSelectedOutOfFocusBackgroundChanged, &m_itemSelectedMouseOnBackgroundChanged};
        const uint32_t index = found - VEK_CONTAINER_VIEW_PATH_STATES;
        const uint32_t state = index / VEK_CONTAINER_VIEW_KEY_COUNT;
        *(index % VEK_CONTAINER_VIEW_KEY_COUNT == VEK_CONTAINER_VIEW_KEY_TEXT_COLOR ? textFlags[state]
                                                                                      : backgroundFlags[state]) = 1;
    }
    // The flag is up before the base element answers and stays up even if that answer is 0.
    return Element2D<T>::setVariableValueByPath(p_path, p_value);
}

// The class itself is compiled with its other members (vek_container_view_element_2d.cpp).
template VariableReference* ContainerViewElement2D<float>::getVariableReferenceByPath(const String&);
template VariableReference* ContainerViewElement2D<double>::getVariableReferenceByPath(const String&);
// Both members are defined in this source, so a view over a further scalar type needs its own pair
// of instantiations here to link.
template bool_t ContainerViewElement2D<float>::setVariableValueByPath(const String&, VariableValue*);
template bool_t ContainerViewElement2D<double>::setVariableValueByPath(const String&, VariableValue*);

}  // namespace vek
