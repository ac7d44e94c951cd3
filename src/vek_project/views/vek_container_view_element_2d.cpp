/*
 * Holds the state of an element made of view items and columns, with its construction, reset,
 * copying, list ownership, item searches and accessors. release_Backwards gives up references and
 * init_Backwards writes defaults: the constructor runs the second, the destructor the first, and
 * clear runs both around the base's clear. Copying relies on that cleared state and on storeList,
 * which shares or clones a list by a flag kept beside it. The private part works on the element's
 * own members through m_object and keeps no second copy of them. References are counted by hand,
 * so each stored pointer needs its matching release.
 */
#include "vek_project/views/vek_container_view_element_2d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_project/elements/vek_element_level_members.h"
#include "vek_project/views/vek_view_item.h"

namespace vek {

namespace {

// The index that matches any item index, or sets no bound.
constexpr uint32_t kContainerViewAnyIndex = 0xFFFFFFFE;

// Background colour of the three selected states: 153, 201, 239 of 255.
const GuiColor& containerViewSelectedBackground()
{
    // A function-local static is built at the first call and shared afterwards, so an element can
    // take its defaults from here even when it is built during static initialisation. The
    // components are rounded divisions by 255, for example 201 / 255 = 0.7882353.
    static const GuiColor s_color(0.6f, 0.7882353f, 0.9372549f, 1.0f);
    return s_color;
}

// Starting background of the three states that are not selected: normal, out of focus and
// mouse-on.
const GuiColor& containerViewWhite()
{
    static const GuiColor s_color(1.0f, 1.0f, 1.0f, 1.0f);
    return s_color;
}

// Gives up the reference p_object holds, if any, and leaves it null.
template <typename O>
void releaseContainerViewObject(O*& p_object)
{
    // The parameter is a reference to the caller's pointer, so the null written here lands in the
    // member itself. A second call then finds null and does nothing, which lets release_Backwards
    // run in clear and again in the destructor.
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

}  // namespace

// The private part: the linked object, the checked items, the layout flag,
// the unfolded-item positions and the steps.
template <typename T>
class ContainerViewElement2DPrivatePart final
    : public SerializableClassPart<ContainerViewElement2D<T>, ContainerViewElement2DReserved<T>> {
public:
    using SerializableClassPart<ContainerViewElement2D<T>, ContainerViewElement2DReserved<T>>::SerializableClassPart;

    // The list of operations is a macro that takes another macro and applies it to its entries;
    // here that yields the override declarations. An operation added to the list also needs a
    // definition for this class.
    VEK_CONTAINER_VIEW_ELEMENT_2D_RESERVED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

// Without p_addRef the caller gets a borrowed pointer, which is guaranteed only as long as the
// element keeps the link; with it the caller owes one release. A missing link gives null in both
// cases.
template <typename T>
IObject* ContainerViewElement2DPrivatePart<T>::getLinkedObject(bool_t p_addRef)
{
    // The this-> is required: m_object comes from a base class that depends on T, and the compiler
    // does not search such a base for a bare name.
    IObject* object = this->m_object->m_linkedObject;
    if (p_addRef && object != nullptr) {
        object->addRef();
    }
    return object;
}

template <typename T>
void ContainerViewElement2DPrivatePart<T>::setLinkedObject(IObject* p_object)
{
    // The new object gains its reference before the old one loses its own. When both are the same
    // object with a count of 1, the count goes 1, 2, 1; in the other order it would reach 0 and
    // the member would point to a destroyed object. Passing null just removes the link.
    if (p_object != nullptr) {
        p_object->addRef();
    }
    releaseContainerViewObject(this->m_object->m_linkedObject);
    this->m_object->m_linkedObject = p_object;
}

// May return null: the list does not exist until getMutableCheckedItems makes it, and
// releaseCheckedItems takes it away again. The pointer carries no reference for the caller.
template <typename T>
IListOfObjects* ContainerViewElement2DPrivatePart<T>::getCheckedItems()
{
    return this->m_object->m_checkedItems;
}

// Makes the list on first use. The reference that comes with its creation belongs to the element
// and is given up by releaseCheckedItems or release_Backwards; one taken through p_addRef is the
// caller's own, on top of that.
template <typename T>
IListOfObjects* ContainerViewElement2DPrivatePart<T>::getMutableCheckedItems(bool_t p_addRef)
{
    ContainerViewElement2D<T>* m_object = this->m_object;
    if (m_object->m_checkedItems == nullptr) {
        m_object->m_checkedItems = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_object->m_checkedItems != NULL);
    }
    if (p_addRef) {
        m_object->m_checkedItems->addRef();
    }
    return m_object->m_checkedItems;
}

template <typename T>
void ContainerViewElement2DPrivatePart<T>::releaseCheckedItems()
{
    releaseContainerViewObject(this->m_object->m_checkedItems);
}

template <typename T>
bool_t ContainerViewElement2DPrivatePart<T>::isLayoutDirty() const
{
    return this->m_object->m_layoutDirty;
}

// Can lower the flag as well as raise it, unlike setViewMode and setIrregularItems, which only
// raise it when their value changes.
template <typename T>
void ContainerViewElement2DPrivatePart<T>::setLayoutDirty(bool_t p_layoutDirty)
{
    this->m_object->m_layoutDirty = p_layoutDirty;
}

template <typename T>
uint64_t ContainerViewElement2DPrivatePart<T>::getUnfoldedViewItemIndex(IViewItem<T>* p_item) const
{
    const ContainerViewItemIndexMap<T>& indices = this->m_object->m_unfoldedViewItemIndices;
    typename ContainerViewItemIndexMap<T>::const_iterator it = indices.find(p_item);
    // UINT64_MAX stands for an item without a position, because 0 can be a real one. Callers must
    // test for it before they use the result as an index.
    return it == indices.end() ? UINT64_MAX : it->m_second;
}

template <typename T>
bool_t ContainerViewElement2DPrivatePart<T>::getRowRect(uint64_t p_row, Rect<T>& p_rect) const
{
    return this->m_object->findLayoutRowRect(p_row, p_rect);
}

// Lifetime and identity.

template <typename T>
ContainerViewElement2D<T>::ContainerViewElement2D()
    : Element2D<T>(),
      m_columns(nullptr),
      m_columnsShared(0),
      m_viewItems(nullptr),
      m_viewItemsShared(0),
      m_marginLeft(0),
      m_marginRight(0),
      m_marginTop(0),
      m_marginBottom(0),
      m_offsetPosition(),
      m_marginNewline(0),
      m_maxHorizontalSpace(0),
      m_maxHeightInRows(0),
      m_irregularItems(0),
      m_viewMode(VEK_VIEW_MODE_ROWS),
      m_treeViewMode(VEK_TREE_VIEW_MODE_NONE),
      m_itemBackgroundImageGUID(),
      m_itemBackgroundSubImageID(0),
      m_itemBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR),
      m_itemOutOfFocusBackgroundImageGUID(),
      m_itemOutOfFocusBackgroundSubImageID(0),
      m_itemOutOfFocusBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR),
      m_itemMouseOnBackgroundImageGUID(),
      m_itemMouseOnBackgroundSubImageID(0),
      m_itemMouseOnBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR),
      m_itemSelectedBackgroundImageGUID(),
      m_itemSelectedBackgroundSubImageID(0),
      m_itemSelectedBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR),
      m_itemSelectedOutOfFocusBackgroundImageGUID(),
      m_itemSelectedOutOfFocusBackgroundSubImageID(0),
      m_itemSelectedOutOfFocusBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR),
      m_itemSelectedMouseOnBackgroundImageGUID(),
      m_itemSelectedMouseOnBackgroundSubImageID(0),
      m_itemSelectedMouseOnBackgroundType(VEK_ITEM_BACKGROUND_TYPE_COLOR),
      m_columnsHeaderShown(0),
      m_tableWidgetFlag(0),
      m_sortOrder(0),
      m_caseSensitive(0),
      m_queryChangeSignal(nullptr),
      m_queryActive(0),
      m_querySortEnabled(0),
      m_querySortType(0),
      m_queryWidgetState(nullptr),
      m_lastQueryChangeCount(0),
      m_queryBuilds(0),
      m_itemChangeSignal(nullptr),
      m_listChangeSignal(nullptr),
      m_lastItemChangeCount(0),
      m_lastListChangeCount(0),
      m_lastUnfoldedViewItems(nullptr),
      m_lastUnfoldedTreeViewMode(0),
      m_lastDisplayScaling(0),
      m_hasContentFittingItems(0),
      m_layoutRowsValid(0),
      m_layoutRowsUsable(0),
      m_layoutRowsUniform(0),
      m_layoutRowsHeight(0.0),
      m_layoutBuilds(0),
      m_layoutVisits(0),
      m_visibleVisits(0),
      m_layoutQueries(0),
      m_mutableLayoutChecks(0),
      m_itemFontChanged(1),
      m_itemTextColorChanged(1),
      m_itemBackgroundChanged(1),
      m_itemOutOfFocusTextColorChanged(1),
      m_itemOutOfFocusBackgroundChanged(1),
      m_itemMouseOnTextColorChanged(1),
      m_itemMouseOnBackgroundChanged(1),
      m_itemSelectedTextColorChanged(1),
      m_itemSelectedBackgroundChanged(1),
      m_itemSelectedOutOfFocusTextColorChanged(1),
      m_itemSelectedOutOfFocusBackgroundChanged(1),
      m_itemSelectedMouseOnTextColorChanged(1),
      m_itemSelectedMouseOnBackgroundChanged(1),
      m_layoutDirty(1),
      m_flatOnScreenPass(1),
      m_inPlaceElementMap(1),
      m_keptUnfoldSignals(1),
      m_unfoldPreviousItems(nullptr),
      m_unfoldedViewItems(nullptr),
      m_unfoldedElements(nullptr),
      m_spareElementMap(nullptr),
      m_unfoldedElementsStale(0),
      m_linkedObject(nullptr),
      m_checkedItems(nullptr),
      m_precalculatedElements(nullptr),
      m_widestItemWidth(0),
      m_tempContainerSizeOnScreen(),
      m_tempMaxContainerSize(),
      m_tempAverageItemSize(),
      m_containerViewReference(nullptr),
      m_reservedContainerViewElement2D(nullptr)
{
    // A new signal counts 1; the element holds it until its destruction.
    m_itemChangeSignal = new ObjectChangeSignal();
    m_listChangeSignal = new ObjectChangeSignal();
    m_queryChangeSignal = new ObjectChangeSignal();
    // The private part is handed this element and works directly on its members, so it must not
    // outlive it; the destructor ends it with destroy().
    m_reservedContainerViewElement2D = new ContainerViewElement2DPrivatePart<T>(this);
    // Replaces some of the initialiser values with the working defaults: m_maxHorizontalSpace, for
    // example, is 0 in the list above and 65536 after this call. The object pointers are already
    // null from the initialisers, so the nulls written by the call lose no reference.
    init_Backwards();
}

// The members' own destructors then run in the reverse of their order.
template <typename T>
ContainerViewElement2D<T>::~ContainerViewElement2D()
{
    // Runs while the three signals and the private part still exist, since detaching the signals
    // is one of its steps. The base element's share is left to its own destructor, which the
    // language runs after this body.
    release_Backwards();
    m_itemChangeSignal->release();
    m_listChangeSignal->release();
    m_queryChangeSignal->release();
    m_itemChangeSignal = nullptr;
    m_listChangeSignal = nullptr;
    m_queryChangeSignal = nullptr;
    // The last use of the private part; it works through a pointer to this element, which is still
    // alive at this point.
    m_reservedContainerViewElement2D->destroy();
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(ContainerViewElement2D, Element2D<T>, IContainerViewElement2D,
                                 VEK_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(ContainerViewElement2D)

template <typename T>
ContainerViewElement2DReserved<T>* ContainerViewElement2D<T>::getContainerViewElement2DReserved()
{
    return m_reservedContainerViewElement2D;
}

// The order matters: init_Backwards writes null over several pointers without releasing them, so
// release_Backwards must have given up their references first. The base's clear runs between the
// two, when this level no longer holds its lists. The three signals and the private part live on
// through a clear.
template <typename T>
void ContainerViewElement2D<T>::clear()
{
    release_Backwards();
    Element2D<T>::clear();
    init_Backwards();
}

template <typename T>
void ContainerViewElement2D<T>::copyFromSameClass(const IObject* p_src)
VEK_ELEMENT_COPY_FROM_SAME_CLASS_BODY(ContainerViewElement2D)

template <typename T>
IObject* ContainerViewElement2D<T>::clone()
{
    // The copy starts as a newly constructed element, which is the cleared state that
    // copy_Backwards expects. It is returned with the reference its construction gave it, so the
    // caller must release it.
    ContainerViewElement2D* object = new ContainerViewElement2D();
    object->copyFromSameClass(this);
    return object;
}

// The steps of this level.

// The image GUIDs, the temporary sizes, the last item font and the
// containers other than the unfolded-item positions are left as the
// constructor or release_Backwards left them.
template <typename T>
void ContainerViewElement2D<T>::init_Backwards()
{
    // A flag of 0 means that a copy of the element clones the list instead of sharing it. Both
    // lists are null at this point: release_Backwards has removed them, or the constructor has not
    // made any.
    m_columnsShared = 0;
    m_viewItemsShared = 0;
    m_marginLeft = T(0);
    m_marginRight = T(0);
    m_marginTop = T(0);
    m_marginBottom = T(0);
    m_marginNewline = 0;
    m_maxHorizontalSpace = T(65536);
    m_maxHeightInRows = 0;
    m_irregularItems = 0;
    m_viewMode = VEK_VIEW_MODE_ROWS;
    m_treeViewMode = VEK_TREE_VIEW_MODE_NONE;

    // The colours come in six states: normal, out of focus, mouse-on, and the same three for a
    // selected item. The first three start with a white background, the selected three with the
    // colour of containerViewSelectedBackground, and all six with the background type set to
    // colour. A state added later needs its own block here, in release_Backwards and in
    // copy_Backwards.
    m_itemTextColor = GuiColor();
    // The one font of the items; unlike the colours it has no variant for the other states.
    m_itemTextFont = FontDescription(String("Liberation Sans"), 0, 0, 0, 0, 10.0f);
    m_itemBackgroundColor = containerViewWhite();
    m_itemBackgroundSubImageID = 0;
    m_itemBackgroundType = VEK_ITEM_BACKGROUND_TYPE_COLOR;
    m_itemOutOfFocusTextColor = GuiColor();
    m_itemOutOfFocusBackgroundColor = containerViewWhite();
    m_itemOutOfFocusBackgroundSubImageID = 0;
    m_itemOutOfFocusBackgroundType = VEK_ITEM_BACKGROUND_TYPE_COLOR;
    m_itemMouseOnTextColor = GuiColor();
    m_itemMouseOnBackgroundColor = containerViewWhite();
    m_itemMouseOnBackgroundSubImageID = 0;
    m_itemMouseOnBackgroundType = VEK_ITEM_BACKGROUND_TYPE_COLOR;
    m_itemSelectedTextColor = GuiColor();
    m_itemSelectedBackgroundColor = containerViewSelectedBackground();
    m_itemSelectedBackgroundSubImageID = 0;
    m_itemSelectedBackgroundType = VEK_ITEM_BACKGROUND_TYPE_COLOR;
    m_itemSelectedOutOfFocusTextColor = GuiColor();
    m_itemSelectedOutOfFocusBackgroundColor = containerViewSelectedBackground();
    m_itemSelectedOutOfFocusBackgroundSubImageID = 0;
    m_itemSelectedOutOfFocusBackgroundType = VEK_ITEM_BACKGROUND_TYPE_COLOR;
    m_itemSelectedMouseOnTextColor = GuiColor();
    m_itemSelectedMouseOnBackgroundColor = containerViewSelectedBackground();
    m_itemSelectedMouseOnBackgroundSubImageID = 0;
    m_itemSelectedMouseOnBackgroundType = VEK_ITEM_BACKGROUND_TYPE_COLOR;

    m_columnLayout.totalWidth = 0.0f;
    m_columnsHeaderShown = 0;
    m_tableWidgetFlag = 0;
    m_sortColumnName = String();
    m_filterColumnName = String();
    m_filterText = String();
    m_sortOrder = 0;
    m_caseSensitive = 0;
    m_defaultColumnName = String();
    m_comparableFilterText = String();
    m_queryActive = 0;
    m_querySortEnabled = 0;
    m_querySortType = 0;
    m_queryWidgetState = nullptr;
    m_lastQueryChangeCount = 0;
    m_queryBuilds = 0;
    // The keys are item addresses. An entry kept after its item is gone could answer for a new
    // item that happens to be allocated at the same address, so getUnfoldedViewItemIndex would
    // report a position from an earlier unfolding.
    m_unfoldedViewItemIndices.clear();
    m_indexedViewItems.setSizeWithinCapacity(0);
    m_lastItemChangeCount = 0;
    m_lastListChangeCount = 0;
    m_lastUnfoldedViewItems = nullptr;
    m_lastUnfoldedTreeViewMode = 0;
    m_lastDisplayScaling = T(0);
    m_hasContentFittingItems = 0;
    // The three row flags and the height go back together, so that no height from an earlier
    // layout stands beside a lowered valid flag.
    m_layoutRowsValid = 0;
    m_layoutRowsUsable = 0;
    m_layoutRowsUniform = 0;
    m_layoutRowsHeight = 0.0;
    m_layoutBuilds = 0;
    m_layoutVisits = 0;
    m_visibleVisits = 0;
    m_layoutQueries = 0;
    m_mutableLayoutChecks = 0;

    // The changed flags start at 1, not 0, so whatever reads them first takes the font, the text
    // colours and the backgrounds as new. At 0 the defaults assigned above would look as if they
    // had already been handled.
    m_itemFontChanged = 1;
    m_itemTextColorChanged = 1;
    m_itemBackgroundChanged = 1;
    m_itemOutOfFocusTextColorChanged = 1;
    m_itemOutOfFocusBackgroundChanged = 1;
    m_itemMouseOnTextColorChanged = 1;
    m_itemMouseOnBackgroundChanged = 1;
    m_itemSelectedTextColorChanged = 1;
    m_itemSelectedBackgroundChanged = 1;
    m_itemSelectedOutOfFocusTextColorChanged = 1;
    m_itemSelectedOutOfFocusBackgroundChanged = 1;
    m_itemSelectedMouseOnTextColorChanged = 1;
    m_itemSelectedMouseOnBackgroundChanged = 1;
    // Raised for the same reason: no layout belongs to the values just set.
    m_layoutDirty = 1;

    // Calling init_Backwards on an element in use would lose references here. A linked object held
    // with a count of 1, for example, would keep that count with nobody left to release it. In
    // clear, release_Backwards has already released and nulled these pointers.
    m_unfoldedViewItems = nullptr;
    m_unfoldedElements = nullptr;
    m_spareElementMap = nullptr;
    m_unfoldedElementsStale = 0;
    m_linkedObject = nullptr;
    m_checkedItems = nullptr;
    m_precalculatedElements = nullptr;
    m_widestItemWidth = T(0);
    m_containerViewReference = nullptr;
}

// Runs before the base element's clear.
template <typename T>
void ContainerViewElement2D<T>::release_Backwards()
{
    // Both steps come first, while the columns and the view items are still held. Once the two
    // lists are released below, their objects may be gone.
    resetQueryRows();
    detachChangeSignals();
    releaseContainerViewObject(m_columns);
    releaseContainerViewObject(m_viewItems);

    // init_Backwards does not assign m_offsetPosition, so this line is what returns it to its
    // default in a clear.
    m_offsetPosition = Vector2<T>();
    // The font and the colours only pass through these values in a clear, because init_Backwards
    // then writes the working defaults; in the destructor they are final.
    m_itemTextFont = FontDescription();
    m_itemTextColor = GuiColor();
    m_itemBackgroundColor = GuiColor();
    m_itemBackgroundImageGUID = GUID_t();
    m_itemOutOfFocusTextColor = GuiColor();
    m_itemOutOfFocusBackgroundColor = GuiColor();
    m_itemOutOfFocusBackgroundImageGUID = GUID_t();
    m_itemMouseOnTextColor = GuiColor();
    m_itemMouseOnBackgroundColor = GuiColor();
    m_itemMouseOnBackgroundImageGUID = GUID_t();
    m_itemSelectedTextColor = GuiColor();
    m_itemSelectedBackgroundColor = GuiColor();
    m_itemSelectedBackgroundImageGUID = GUID_t();
    m_itemSelectedOutOfFocusTextColor = GuiColor();
    m_itemSelectedOutOfFocusBackgroundColor = GuiColor();
    m_itemSelectedOutOfFocusBackgroundImageGUID = GUID_t();
    m_itemSelectedMouseOnTextColor = GuiColor();
    m_itemSelectedMouseOnBackgroundColor = GuiColor();
    m_itemSelectedMouseOnBackgroundImageGUID = GUID_t();

    // Each of these six pointers stands for one counted reference held by the element. A new
    // member that holds a reference needs a line in this group and a null in the constructor's
    // initialisers; without the line each clear would leak an object.
    releaseContainerViewObject(m_unfoldedViewItems);
    releaseContainerViewObject(m_unfoldedElements);
    releaseContainerViewObject(m_spareElementMap);
    releaseContainerViewObject(m_linkedObject);
    releaseContainerViewObject(m_checkedItems);
    releaseContainerViewObject(m_precalculatedElements);
    m_tempContainerSizeOnScreen = RectSize<T>();
    m_tempMaxContainerSize = RectSize<T>();
}

// Runs on a cleared element, whose lists are null; one still held is given
// up after the source's is taken.
template <typename T>
void ContainerViewElement2D<T>::copy_Backwards(const ContainerViewElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // The base's members come from this call; the rest of the body deals with the members of this
    // class alone.
    Element2D<T>::copy_Backwards(p_src);
    // The source's flag decides how each list arrives. With m_columnsShared at 1 both elements
    // hold the same list and see each other's changes to it; at 0 the target gets a clone. The
    // flag is copied too, so a copy of the copy is made in the same way.
    storeList(m_columns, m_columnsShared, p_src->m_columns, p_src->m_columnsShared);
    storeList(m_viewItems, m_viewItemsShared, p_src->m_viewItems, p_src->m_viewItemsShared);

    m_marginLeft = p_src->m_marginLeft;
    m_marginRight = p_src->m_marginRight;
    m_marginTop = p_src->m_marginTop;
    m_marginBottom = p_src->m_marginBottom;
    m_offsetPosition = p_src->m_offsetPosition;
    // Only the values are copied, not the changed flags that belong to them. On a cleared target
    // those flags are all 1, so the copied font and colours still count as changed.
    m_itemTextColor = p_src->m_itemTextColor;
    m_itemTextFont = p_src->m_itemTextFont;
    m_itemBackgroundColor = p_src->m_itemBackgroundColor;
    m_itemBackgroundImageGUID = p_src->m_itemBackgroundImageGUID;
    m_itemBackgroundSubImageID = p_src->m_itemBackgroundSubImageID;
    m_itemBackgroundType = p_src->m_itemBackgroundType;
    m_itemOutOfFocusTextColor = p_src->m_itemOutOfFocusTextColor;
    m_itemOutOfFocusBackgroundColor = p_src->m_itemOutOfFocusBackgroundColor;
    m_itemOutOfFocusBackgroundImageGUID = p_src->m_itemOutOfFocusBackgroundImageGUID;
    m_itemOutOfFocusBackgroundSubImageID = p_src->m_itemOutOfFocusBackgroundSubImageID;
    m_itemOutOfFocusBackgroundType = p_src->m_itemOutOfFocusBackgroundType;
    m_itemMouseOnTextColor = p_src->m_itemMouseOnTextColor;
    m_itemMouseOnBackgroundColor = p_src->m_itemMouseOnBackgroundColor;
    m_itemMouseOnBackgroundImageGUID = p_src->m_itemMouseOnBackgroundImageGUID;
    m_itemMouseOnBackgroundSubImageID = p_src->m_itemMouseOnBackgroundSubImageID;
    m_itemMouseOnBackgroundType = p_src->m_itemMouseOnBackgroundType;
    m_itemSelectedTextColor = p_src->m_itemSelectedTextColor;
    m_itemSelectedBackgroundColor = p_src->m_itemSelectedBackgroundColor;
    m_itemSelectedBackgroundImageGUID = p_src->m_itemSelectedBackgroundImageGUID;
    m_itemSelectedBackgroundSubImageID = p_src->m_itemSelectedBackgroundSubImageID;
    m_itemSelectedBackgroundType = p_src->m_itemSelectedBackgroundType;
    m_itemSelectedOutOfFocusTextColor = p_src->m_itemSelectedOutOfFocusTextColor;
    m_itemSelectedOutOfFocusBackgroundColor = p_src->m_itemSelectedOutOfFocusBackgroundColor;
    m_itemSelectedOutOfFocusBackgroundImageGUID = p_src->m_itemSelectedOutOfFocusBackgroundImageGUID;
    m_itemSelectedOutOfFocusBackgroundSubImageID = p_src->m_itemSelectedOutOfFocusBackgroundSubImageID;
    m_itemSelectedOutOfFocusBackgroundType = p_src->m_itemSelectedOutOfFocusBackgroundType;
    m_itemSelectedMouseOnTextColor = p_src->m_itemSelectedMouseOnTextColor;
    m_itemSelectedMouseOnBackgroundColor = p_src->m_itemSelectedMouseOnBackgroundColor;
    m_itemSelectedMouseOnBackgroundImageGUID = p_src->m_itemSelectedMouseOnBackgroundImageGUID;
    m_itemSelectedMouseOnBackgroundSubImageID = p_src->m_itemSelectedMouseOnBackgroundSubImageID;
    m_itemSelectedMouseOnBackgroundType = p_src->m_itemSelectedMouseOnBackgroundType;

    m_marginNewline = p_src->m_marginNewline;
    m_maxHorizontalSpace = p_src->m_maxHorizontalSpace;
    m_maxHeightInRows = p_src->m_maxHeightInRows;
    // Assigning the members directly bypasses setIrregularItems and setViewMode, so m_layoutDirty
    // is not raised here. That works because a cleared target already has it at 1; on a target
    // with the flag at 0 a different view mode would arrive unnoticed.
    m_irregularItems = p_src->m_irregularItems;
    m_viewMode = p_src->m_viewMode;
    // The last value taken over. The sort, filter and column header settings, the linked object,
    // the checked items and the results of unfolding and layout are not copied by this step, so
    // the target keeps what its own clear gave it.
    m_treeViewMode = p_src->m_treeViewMode;
}

// Lists.

template <typename T>
IListOfObjects* ContainerViewElement2D<T>::copyOfList(IListOfObjects* p_list, bool_t p_shared)
{
    // A null source is a valid state, an element without that list, and stays null. In the other
    // cases the result carries one reference for the caller: the added one for a shared list, the
    // clone's own otherwise. The holder can therefore release it later without knowing which way
    // it was obtained.
    if (p_list == nullptr) {
        return nullptr;
    }
    if (p_shared) {
        p_list->addRef();
        return p_list;
    }
    IObject* clone = p_list->clone();
    IListOfObjects* list = dynamic_cast<IListOfObjects*>(clone);
    // The clone arrives as a plain IObject, so its type is checked at run time. A clone of another
    // type is logged and released, because this function holds the reference to it, and the caller
    // gets null as for a missing list. A null clone also gives null, but without a log entry.
    if (list == nullptr && clone != nullptr) {
        VEK_LOG_ERROR("A clone of a list of objects is a %s", clone->getClassName().getData());
        clone->release();
    }
    return list;
}

template <typename T>
void ContainerViewElement2D<T>::storeList(IListOfObjects*& p_member, bool_t& p_memberShared, IListOfObjects* p_list,
                                          bool_t p_shared)
{
    // Taking the new list before releasing the old one makes it possible to store the list that is
    // already held. If shared, its count goes from 1 to 2 and back to 1; if not, it is cloned
    // while it still exists and then replaced by its clone.
    IListOfObjects* kept = copyOfList(p_list, p_shared);
    releaseContainerViewObject(p_member);
    p_member = kept;
    // The flag is stored even when there is no list. It does no harm there: the mutable getter
    // sets it to 0 when it later creates one.
    p_memberShared = p_shared;
}

// The four operations of one of the two lists, p_name in m_##p_member.
#define VEK_CONTAINER_VIEW_LIST_OPERATIONS(p_name, p_member)                                                  \
    template <typename T>                                                                                     \
    IListOfObjects* ContainerViewElement2D<T>::get##p_name() const                                            \
    {                                                                                                         \
        return p_member;                                                                                      \
    }                                                                                                         \
    template <typename T>                                                                                     \
    IListOfObjects* ContainerViewElement2D<T>::getMutable##p_name(bool_t p_addRef)                            \
    {                                                                                                         \
        if (p_member == nullptr) {                                                                            \
            p_member = vek_createObject<IListOfObjects>();                                                    \
            VEK_ASSERT(p_member != NULL);                                                                     \
            p_member##Shared = 0;                                                                             \
        }                                                                                                     \
        if (p_addRef) {                                                                                       \
            p_member->addRef();                                                                               \
        }                                                                                                     \
        return p_member;                                                                                      \
    }                                                                                                         \
    template <typename T>                                                                                     \
    void ContainerViewElement2D<T>::set##p_name(IListOfObjects* p_list, bool_t p_shared)                      \
    {                                                                                                         \
        storeList(p_member, p_member##Shared, p_list, p_shared);                                              \
    }                                                                                                         \
    template <typename T>                                                                                     \
    void ContainerViewElement2D<T>::release##p_name()                                                         \
    {                                                                                                         \
        releaseContainerViewObject(p_member);                                                                 \
    }
// Gives getColumns, getMutableColumns, setColumns and releaseColumns; the next line does the same
// for the view items. The plain getter may return null, while the mutable one creates an unshared
// list instead. If the list was set as shared, the mutable getter hands out that same list, so
// edits reach everyone who holds it. None of the four raises m_layoutDirty.
VEK_CONTAINER_VIEW_LIST_OPERATIONS(Columns, m_columns)
VEK_CONTAINER_VIEW_LIST_OPERATIONS(ViewItems, m_viewItems)
#undef VEK_CONTAINER_VIEW_LIST_OPERATIONS

// Searches. Entries that are null or not view items of this T are passed
// over.

template <typename T>
IViewItem<T>* ContainerViewElement2D<T>::findViewItemByNameAndIndex(const String& p_name, uint32_t p_index,
                                                                   bool_t p_recursive) const
{
    // A missing list gives the same answer as an empty one.
    if (m_viewItems == nullptr) {
        return nullptr;
    }
    for (IListOfObjects::iterator it = m_viewItems->begin(); it != m_viewItems->end(); ++it) {
        IViewItem<T>* item = ViewItem<T>::getViewItemOfNode(*it);
        if (item == nullptr) {
            continue;
        }
        // The name is compared as a whole, without wildcards. An index of 3 accepts only an item
        // whose index is 3, while kContainerViewAnyIndex accepts the first item of that name
        // whatever its index.
        if (item->getName() == p_name && (p_index == kContainerViewAnyIndex || item->getIndex() == p_index)) {
            return item;
        }
        if (p_recursive) {
            // An item is tested before what lies below it, and everything below it before the next
            // sibling. With top-level items A and X and another X inside A, the recursive search
            // returns the inner X and the flat search the top-level one. The result carries no
            // added reference.
            IViewItem<T>* found = item->findByNameAndIndex(p_name, p_index, 1);
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// Appends to p_list when one is given, after whatever it already holds, and returns that same
// pointer. Otherwise it makes a list, which the caller must release. Without p_list the result is
// null only when the element has no list of view items; when the list exists but nothing matches,
// the result is an empty list.
template <typename T>
IListOfObjects* ContainerViewElement2D<T>::findViewItemsByNameAndIndexRange(const String& p_pattern,
                                                                           uint32_t p_firstIndex,
                                                                           uint32_t p_lastIndex, bool_t p_recursive,
                                                                           IListOfObjects* p_list) const
{
    if (m_viewItems == nullptr) {
        return p_list;
    }
    IListOfObjects* tempList = p_list;
    if (tempList == nullptr) {
        tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
    }
    for (IListOfObjects::iterator it = m_viewItems->begin(); it != m_viewItems->end(); ++it) {
        IViewItem<T>* item = ViewItem<T>::getViewItemOfNode(*it);
        if (item == nullptr) {
            continue;
        }
        const uint32_t index = item->getIndex();
        // Both bounds are inclusive and each can be switched off on its own. With 2 and 4 the
        // indices 2, 3 and 4 pass; with 2 and kContainerViewAnyIndex everything from 2 up passes.
        // A first bound above the last, such as 5 and 3, lets nothing through.
        if (item->getName().matchWildcard(p_pattern) &&
            (p_firstIndex == kContainerViewAnyIndex || index >= p_firstIndex) &&
            (p_lastIndex == kContainerViewAnyIndex || index <= p_lastIndex)) {
            tempList->pushBack(item);
        }
        if (p_recursive) {
            // The returned pointer can be ignored because tempList is not null here, so the
            // matches from below go into the same list, after their parent. A parent that does not
            // match itself does not stop the search below it.
            item->findViewItemsByNameAndIndexRange(p_pattern, p_firstIndex, p_lastIndex, 1, tempList);
        }
    }
    return tempList;
}

// Accessors: they assign only.

#define VEK_CONTAINER_VIEW_VALUE_ACCESSORS(p_type, p_name, p_member)   \
    template <typename T>                                              \
    const p_type& ContainerViewElement2D<T>::get##p_name() const       \
    {                                                                  \
        return p_member;                                               \
    }                                                                  \
    template <typename T>                                              \
    p_type& ContainerViewElement2D<T>::get##p_name()                   \
    {                                                                  \
        return p_member;                                               \
    }                                                                  \
    template <typename T>                                              \
    void ContainerViewElement2D<T>::set##p_name(const p_type& p_value) \
    {                                                                  \
        p_member = p_value;                                            \
    }

// For flags, enums and integers. The getter returns a copy and there is no overload with a
// writable reference, so these accessors change the member only through the setter. A type
// containing a comma cannot be passed as p_type, because the preprocessor would split it into two
// arguments.
#define VEK_CONTAINER_VIEW_PLAIN_ACCESSORS(p_type, p_getter, p_setter, p_member) \
    template <typename T>                                                        \
    p_type ContainerViewElement2D<T>::p_getter() const                           \
    {                                                                            \
        return p_member;                                                         \
    }                                                                            \
    template <typename T>                                                        \
    void ContainerViewElement2D<T>::p_setter(p_type p_value)                     \
    {                                                                            \
        p_member = p_value;                                                      \
    }

// The background of the state p_state (empty for the normal state).
#define VEK_CONTAINER_VIEW_BACKGROUND_ACCESSORS(p_state)                                                         \
    VEK_CONTAINER_VIEW_VALUE_ACCESSORS(GuiColor, Item##p_state##BackgroundColor,                                 \
                                       m_item##p_state##BackgroundColor)                                         \
    template <typename T>                                                                                        \
    const GUID_t& ContainerViewElement2D<T>::getItem##p_state##BackgroundImageGUID() const                       \
    {                                                                                                            \
        return m_item##p_state##BackgroundImageGUID;                                                             \
    }                                                                                                            \
    template <typename T>                                                                                        \
    void ContainerViewElement2D<T>::setItem##p_state##BackgroundImageGUID(const GUID_t& p_guid)                  \
    {                                                                                                            \
        m_item##p_state##BackgroundImageGUID = p_guid;                                                           \
    }                                                                                                            \
    VEK_CONTAINER_VIEW_PLAIN_ACCESSORS(uint32_t, getItem##p_state##BackgroundSubImageID,                         \
                                       setItem##p_state##BackgroundSubImageID,                                   \
                                       m_item##p_state##BackgroundSubImageID)                                    \
    VEK_CONTAINER_VIEW_PLAIN_ACCESSORS(ItemBackgroundTypeEnum, getItem##p_state##BackgroundType,                 \
                                       setItem##p_state##BackgroundType, m_item##p_state##BackgroundType)

// Adds the text colour to the background set of a state. The names are built by token pasting:
// OutOfFocus yields getItemOutOfFocusTextColor, which reads m_itemOutOfFocusTextColor.
#define VEK_CONTAINER_VIEW_STATE_ACCESSORS(p_state)                                                        \
    VEK_CONTAINER_VIEW_VALUE_ACCESSORS(GuiColor, Item##p_state##TextColor, m_item##p_state##TextColor)     \
    VEK_CONTAINER_VIEW_BACKGROUND_ACCESSORS(p_state)

// A value line gives a const getter, a getter that returns a writable reference, and a setter; a
// margin changed either way leaves m_layoutDirty as it was. The background line with the empty
// argument serves the normal state: nothing is pasted in the middle, so the name becomes
// getItemBackgroundColor.
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(T, MarginLeft, m_marginLeft)
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(T, MarginRight, m_marginRight)
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(T, MarginTop, m_marginTop)
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(T, MarginBottom, m_marginBottom)
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(Vector2<T>, OffsetPosition, m_offsetPosition)
VEK_CONTAINER_VIEW_PLAIN_ACCESSORS(bool_t, isMarginNewline, setMarginNewline, m_marginNewline)
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(T, MaxHorizontalSpace, m_maxHorizontalSpace)
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(GuiColor, ItemTextColor, m_itemTextColor)
VEK_CONTAINER_VIEW_VALUE_ACCESSORS(FontDescription, ItemTextFont, m_itemTextFont)
VEK_CONTAINER_VIEW_BACKGROUND_ACCESSORS()
VEK_CONTAINER_VIEW_STATE_ACCESSORS(OutOfFocus)
VEK_CONTAINER_VIEW_STATE_ACCESSORS(MouseOn)
VEK_CONTAINER_VIEW_STATE_ACCESSORS(Selected)
VEK_CONTAINER_VIEW_STATE_ACCESSORS(SelectedOutOfFocus)
VEK_CONTAINER_VIEW_STATE_ACCESSORS(SelectedMouseOn)
VEK_CONTAINER_VIEW_PLAIN_ACCESSORS(uint32_t, getMaxHeightInRows, setMaxHeightInRows, m_maxHeightInRows)
VEK_CONTAINER_VIEW_PLAIN_ACCESSORS(TreeViewModeEnum, getTreeViewMode, setTreeViewMode, m_treeViewMode)
#undef VEK_CONTAINER_VIEW_STATE_ACCESSORS
#undef VEK_CONTAINER_VIEW_BACKGROUND_ACCESSORS
#undef VEK_CONTAINER_VIEW_PLAIN_ACCESSORS
#undef VEK_CONTAINER_VIEW_VALUE_ACCESSORS

template <typename T>
bool_t ContainerViewElement2D<T>::isIrregularItems() const
{
    return m_irregularItems;
}

template <typename T>
void ContainerViewElement2D<T>::setIrregularItems(bool_t p_irregularItems)
{
    // The comparison has to come before the assignment. The flag is raised only on a real change,
    // so repeating a value does not ask for a new layout, and a raise that is still pending
    // survives a call that changes nothing.
    if (p_irregularItems != m_irregularItems) {
        m_layoutDirty = 1;
    }
    m_irregularItems = p_irregularItems;
}

template <typename T>
ViewModeEnum ContainerViewElement2D<T>::getViewMode() const
{
    return m_viewMode;
}

template <typename T>
void ContainerViewElement2D<T>::setViewMode(ViewModeEnum p_viewMode)
{
    // Going from VEK_VIEW_MODE_ROWS to another mode raises the flag; a second call with that same
    // mode leaves it alone. setTreeViewMode makes no such check.
    if (p_viewMode != m_viewMode) {
        m_layoutDirty = 1;
    }
    m_viewMode = p_viewMode;
}

// Returns the array as it stands and does not unfold anything itself; it is null on a new or
// cleared element. The caller owes a release only if it passed p_addRef and got an array back.
template <typename T>
IArrayOfObjects* ContainerViewElement2D<T>::getUnfoldedViewItems(bool_t p_addRef)
{
    if (p_addRef && m_unfoldedViewItems != nullptr) {
        m_unfoldedViewItems->addRef();
    }
    return m_unfoldedViewItems;
}

// Follows the same reference rule as getUnfoldedViewItems. release_Backwards gives up the
// element's own reference, so a caller that needs the map beyond a clear must ask for one of its
// own.
template <typename T>
IHashMapOfObjects<GUID_t>* ContainerViewElement2D<T>::getUnfoldedElements(bool_t p_addRef)
{
    if (p_addRef && m_unfoldedElements != nullptr) {
        m_unfoldedElements->addRef();
    }
    return m_unfoldedElements;
}

// The reading and writing, the member paths, the GUID walks and the
// transform reset are compiled with vek_container_view_element_2d_serialization.cpp,
// the unfolding with vek_container_view_element_2d_unfolding.cpp.
template class ContainerViewElement2D<float>;
// The member definitions stand in a source file and not in the header, so other sources link
// against these two instantiations; a third T would compile there but fail to link. The lines must
// stay at the end, because an explicit instantiation covers only members defined before it.
template class ContainerViewElement2D<double>;

}  // namespace vek
