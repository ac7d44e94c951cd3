/*
 * Looks up, reads, writes, compares and resets the layout record of one item, for float and
 * double. One table of fifteen names drives the path lookup, the reader and the writer: a member's
 * position in it is its index, and short pointer arrays turn that index into the member. Names,
 * index constants and pointer arrays therefore have to keep the same order. A write enters through
 * writeSerialized, whose helper runs writeSerialized_This for the passes the encoding needs, while
 * a read goes through the members once.
 */
#include "vek_common/project/vek_item_boundary.h"

#include "vek_common/project/vek_project_record_fields.h"
#include "vek_common/serialization/vek_record_fields.h"

#include <type_traits>

namespace {

// Positions in kItemBoundaryNames. The members after BOUNDARY_MARGIN_LEFT (7) have no constant and
// are reached by offset: minWidth is 7 + 4 = 11 and maxHeight is 7 + 7 = 14, the last before the
// count of 15.
enum ItemBoundaryMember : uint32_t {
    BOUNDARY_FIXED_SIZE,
    BOUNDARY_FIT_COLUMN_WIDTH,
    BOUNDARY_FIT_ROW_HEIGHT,
    BOUNDARY_ADD_CONTENT_WIDTH,
    BOUNDARY_ADD_CONTENT_HEIGHT,
    BOUNDARY_H_PLACEMENT,
    BOUNDARY_V_PLACEMENT,
    BOUNDARY_MARGIN_LEFT,
    ITEM_BOUNDARY_MEMBER_COUNT = 15
};

// These strings serve both as path names and as the names in serialized data, so renaming one also
// changes which stored member is matched.
const char* const kItemBoundaryNames[ITEM_BOUNDARY_MEMBER_COUNT] = {
    "fixedSize",  "fitColumnWidth", "fitRowHeight", "addContentWidth", "addContentHeight",
    "hPlacement", "vPlacement",     "marginLeft",   "marginRight",     "marginTop",
    "marginBottom", "minWidth",     "maxWidth",     "minHeight",       "maxHeight"};

const vek::ProjectRecordNames& itemBoundaryNames()
{
    // A function-local static is built on the first call while other threads wait, so the names
    // exist before any use, even one from another file's static initialiser.
    static const vek::ProjectRecordNames s_names = vek_createProjectRecordNames(ITEM_BOUNDARY_MEMBER_COUNT, kItemBoundaryNames);
    return s_names;
}

// A power of two, so the cast to float in init_This is exact and both instances start with the
// same limit.
constexpr double kMaximumSize = 65536.0;

}  // namespace

namespace vek {

template <typename T>
ItemBoundary<T>::ItemBoundary(const RectSize<T>& p_fixedSize, bool_t p_fitColumnWidth, bool_t p_fitRowHeight,
                              bool_t p_addContentWidth, bool_t p_addContentHeight, uint8_t p_hPlacement,
                              uint8_t p_vPlacement, T p_marginLeft, T p_marginRight, T p_marginTop, T p_marginBottom,
                              T p_minWidth, T p_maxWidth, T p_minHeight, T p_maxHeight)
    : fixedSize(p_fixedSize), fitColumnWidth(p_fitColumnWidth), fitRowHeight(p_fitRowHeight),
      addContentWidth(p_addContentWidth), addContentHeight(p_addContentHeight), hPlacement(p_hPlacement),
      vPlacement(p_vPlacement), marginLeft(p_marginLeft), marginRight(p_marginRight), marginTop(p_marginTop),
      marginBottom(p_marginBottom), minWidth(p_minWidth), maxWidth(p_maxWidth), minHeight(p_minHeight),
      maxHeight(p_maxHeight)
{
}

// Runs as the body of the default constructor, after fixedSize has constructed itself, and as the
// first half of clear(), where release_This then deals with fixedSize. A plain member added to the
// record needs a value here, or it stays indeterminate in a new record.
template <typename T>
void ItemBoundary<T>::init_This()
{
    fitColumnWidth = 0;
    fitRowHeight = 0;
    addContentWidth = 0;
    addContentHeight = 0;
    hPlacement = VEK_HORIZONTAL_PLACEMENT_LEFT;
    vPlacement = VEK_VERTICAL_PLACEMENT_TOP;
    marginLeft = 0;
    marginRight = 0;
    marginTop = 0;
    marginBottom = 0;
    minWidth = 0;
    maxWidth = static_cast<T>(kMaximumSize);
    minHeight = 0;
    maxHeight = static_cast<T>(kMaximumSize);
}

// Has to name every member: operator= calls clear() first, so a member left out would end with its
// default instead of the source's value, and in the copy constructor it would stay uninitialised.
template <typename T>
void ItemBoundary<T>::copy_This(const ItemBoundary& p_src)
{
    fixedSize = p_src.fixedSize;
    fitColumnWidth = p_src.fitColumnWidth;
    fitRowHeight = p_src.fitRowHeight;
    addContentWidth = p_src.addContentWidth;
    addContentHeight = p_src.addContentHeight;
    hPlacement = p_src.hPlacement;
    vPlacement = p_src.vPlacement;
    marginLeft = p_src.marginLeft;
    marginRight = p_src.marginRight;
    marginTop = p_src.marginTop;
    marginBottom = p_src.marginBottom;
    minWidth = p_src.minWidth;
    maxWidth = p_src.maxWidth;
    minHeight = p_src.minHeight;
    maxHeight = p_src.maxHeight;
}

// Compares member by member rather than as raw memory, so padding between the one-byte members and
// the numbers plays no part.
template <typename T>
bool_t ItemBoundary<T>::operator==(const ItemBoundary& p_other) const
{
    return fixedSize == p_other.fixedSize && fitColumnWidth == p_other.fitColumnWidth &&
           fitRowHeight == p_other.fitRowHeight && addContentWidth == p_other.addContentWidth &&
           addContentHeight == p_other.addContentHeight && hPlacement == p_other.hPlacement &&
           vPlacement == p_other.vPlacement && marginLeft == p_other.marginLeft &&
           marginRight == p_other.marginRight && marginTop == p_other.marginTop &&
           marginBottom == p_other.marginBottom && minWidth == p_other.minWidth && maxWidth == p_other.maxWidth &&
           minHeight == p_other.minHeight && maxHeight == p_other.maxHeight;
}

// Splits the path into a member index and a rest, then works by index range: 0 is the nested size,
// 1 to 6 the one-byte members, 7 to 14 the numbers. The reference is made from the member's
// address in this record.
template <typename T>
VariableReference* ItemBoundary<T>::getVariableReferenceByPath(const String& p_path)
{
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *itemBoundaryNames().m_map, rest, arrayIndex);
    if (index == BOUNDARY_FIXED_SIZE) {
        // fixedSize is the one member with a lookup of its own, so it is handled before the test
        // below that turns down any leftover path.
        if (!rest.isEmpty()) {
            return fixedSize.getVariableReferenceByPath(rest);
        }
        return vek_createMemberReference(std::is_same_v<T, float> ? VEK_VARIABLE_RECT_SIZE_FLOAT : VEK_VARIABLE_RECT_SIZE_DOUBLE,
                                         &fixedSize);
    }
    // This also guards the arrays below: past it the index is 1 to 14, so neither subtraction can
    // wrap or run past the end.
    if (index >= ITEM_BOUNDARY_MEMBER_COUNT || !rest.isEmpty()) {
        return nullptr;
    }
    if (index < BOUNDARY_MARGIN_LEFT) {
        // hPlacement, for example, has index 5 and is found at bytes[5 - 1]. The flags fit in this
        // array because bool_t is the same type as uint8_t.
        uint8_t* const bytes[6] = {&fitColumnWidth, &fitRowHeight, &addContentWidth,
                                   &addContentHeight, &hPlacement, &vPlacement};
        return vek_createMemberReference(VEK_VARIABLE_UINT8, bytes[index - BOUNDARY_FIT_COLUMN_WIDTH]);
    }
    // maxWidth has index 12 and is found at numbers[12 - 7], the sixth entry.
    T* const numbers[8] = {&marginLeft, &marginRight, &marginTop, &marginBottom,
                           &minWidth,   &maxWidth,    &minHeight, &maxHeight};
    return vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)), numbers[index - BOUNDARY_MARGIN_LEFT]);
}

// Returns at the first failure without rolling back: members read before it keep their new values.
template <typename T>
bool_t ItemBoundary<T>::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* n = itemBoundaryNames().m_names;
    if (!vek_readNestedValueField(p_deserializer, n[BOUNDARY_FIXED_SIZE], fixedSize)) {
        return 0;
    }
    bool_t* const flags[4] = {&fitColumnWidth, &fitRowHeight, &addContentWidth, &addContentHeight};
    for (uint32_t index = 0; index < 4; ++index) {
        if (!vek_readValueMember(p_deserializer, n[BOUNDARY_FIT_COLUMN_WIDTH + index], *flags[index])) {
            return 0;
        }
    }
    // Each placement needs its own converter because equal values have different names: 1 is RIGHT
    // for the horizontal one and BOTTOM for the vertical one.
    if (!vek_readProjectEnum(p_deserializer, n[BOUNDARY_H_PLACEMENT], hPlacement, &vek_getHorizontalPlacementFromName) ||
        !vek_readProjectEnum(p_deserializer, n[BOUNDARY_V_PLACEMENT], vPlacement, &vek_getVerticalPlacementFromName)) {
        return 0;
    }
    T* const numbers[8] = {&marginLeft, &marginRight, &marginTop, &marginBottom,
                           &minWidth,   &maxWidth,    &minHeight, &maxHeight};
    // Pairs names 7 to 14 with the pointers; index 4 reads "minWidth". No minimum is compared with
    // its maximum.
    for (uint32_t index = 0; index < 8; ++index) {
        if (!vek_readValueMember(p_deserializer, n[BOUNDARY_MARGIN_LEFT + index], *numbers[index])) {
            return 0;
        }
    }
    return 1;
}

template <typename T>
bool_t ItemBoundary<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

// Visits the members in the same order as readSerialized_This, so change both together. Every
// member is offered on each call, and the helpers use p_firstPass and p_header to decide what is
// put out.
template <typename T>
bool_t ItemBoundary<T>::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                             bool_t& p_flag) const
{
    const String* n = itemBoundaryNames().m_names;
    // The null pointer carries only a type: it selects the type name of RectSize<float> or
    // RectSize<double>.
    if (!vek_writeNestedValueField(p_serializer, n[BOUNDARY_FIXED_SIZE], vek_getVariableTypeName(static_cast<const RectSize<T>*>(nullptr)), fixedSize,
                                   p_firstPass, p_header, p_flag)) {
        return 0;
    }
    const bool_t* const flags[4] = {&fitColumnWidth, &fitRowHeight, &addContentWidth, &addContentHeight};
    for (uint32_t index = 0; index < 4; ++index) {
        if (!vek_writeProjectAttribute(p_serializer, n[BOUNDARY_FIT_COLUMN_WIDTH + index], *flags[index], p_firstPass,
                                       p_header, p_flag)) {
            return 0;
        }
    }
    // The converters are the ones the reader uses, so both sides agree on the names.
    if (!vek_writeProjectEnumAttribute(p_serializer, n[BOUNDARY_H_PLACEMENT], hPlacement, &vek_getHorizontalPlacementFromName,
                                       p_firstPass, p_header, p_flag) ||
        !vek_writeProjectEnumAttribute(p_serializer, n[BOUNDARY_V_PLACEMENT], vPlacement, &vek_getVerticalPlacementFromName,
                                       p_firstPass, p_header, p_flag)) {
        return 0;
    }
    const T* const numbers[8] = {&marginLeft, &marginRight, &marginTop, &marginBottom,
                                 &minWidth,   &maxWidth,    &minHeight, &maxHeight};
    for (uint32_t index = 0; index < 8; ++index) {
        if (!vek_writeProjectAttribute(p_serializer, n[BOUNDARY_MARGIN_LEFT + index], *numbers[index], p_firstPass, p_header,
                                       p_flag)) {
            return 0;
        }
    }
    return 1;
}

// The definitions above are visible only in this file, so these two lines provide the code that
// the header declares extern. Another T would need its own line here to link.
template struct ItemBoundary<float>;
template struct ItemBoundary<double>;

}  // namespace vek
