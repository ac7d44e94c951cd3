/*
 * Keeps a view item's own state and tells three signal lists, for size, tree and layout, what kind
 * of change took place. Public setters either raise a list directly or go through the private
 * part, whose notifySizeChange first drops changes that cannot alter the item's size. The private
 * part works on the item's members through m_object and keeps a lock counter, which holds back
 * notifyLayoutChange and notifySizeChange but not code that raises a list itself. After a change
 * mark, setChanged compares the aspect template's GUID with the last one reported and raises the
 * size and tree lists if they differ.
 */
#include "vek_project/views/vek_view_item.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/views/vek_view_record_members.h"

namespace vek {

namespace {

// Mutable-access bits of the members handed out for writing.
constexpr uint32_t kViewItemBoundaryAccess = 0x01;
// Each member has a bit of its own, so one mask records which of them were handed out: 0x01, 0x20
// and 0x40 together give 0x61.
constexpr uint32_t kViewItemContentRectAccess = 0x20;
constexpr uint32_t kViewItemShortcutWidthAccess = 0x40;

// Field-mask bits of the state styles that change an item's size.
constexpr uint32_t kViewItemSizeStyleFields = 0x170;

// The style set of p_content when it is an item element (of either number
// type); null otherwise.
const GuiItemStyleSet* itemStyleOfContent(IElement* p_content)
{
    // The class GUID does not tell float from double, so it only rules out other elements cheaply;
    // the casts below find the number type.
    if (p_content == nullptr || p_content->getClassGUID() != VEK_ITEM_ELEMENT_2D_CLASS_GUID) {
        return nullptr;
    }
    if (const IItemElement2D<float>* element = dynamic_cast<const IItemElement2D<float>*>(p_content)) {
        return element->getItemStyle();
    }
    if (const IItemElement2D<double>* element = dynamic_cast<const IItemElement2D<double>*>(p_content)) {
        return element->getItemStyle();
    }
    // Callers read null as "style unknown", which makes notifySizeChange raise the signal rather
    // than suppress it.
    return nullptr;
}

// Whether an item drawn with p_style keeps its size whatever its state: no
// state style touches a size-changing field, and the icon is reserved or
// has no area.
bool_t isStateIndependentSize(const GuiItemStyleSet& p_style)
{
    // The seven masks are joined because one state with a size-changing field is enough to make
    // the size depend on the state.
    const uint32_t fields = p_style.styles.selected.mask | p_style.styles.inactive.mask | p_style.styles.hover.mask |
                            p_style.styles.pressed.mask | p_style.styles.disabled.mask |
                            p_style.selectedInactive.mask | p_style.selectedHover.mask;
    // A joined mask of 0x210 gives 0x210 & 0x170 = 0x10, so the size may vary; 0x20F gives 0 and
    // leaves the decision to the icon.
    if ((fields & kViewItemSizeStyleFields) != 0) {
        return 0;
    }
    // The negated comparisons also count a NaN extent as no area. Without reserveIcon, an icon of
    // 16 by 0 keeps the size fixed, while one of 16 by 16 does not.
    return p_style.reserveIcon || !(p_style.iconSize.x > 0.0f) || !(p_style.iconSize.y > 0.0f);
}

}  // namespace

// The private part: the run-time members the container view reads and
// writes, the three signal lists, the layout locks and the steps of the
// item's class level.
template <typename T>
class ViewItemPrivatePart final : public AggregatedTreeNodeClassPart<ViewItem<T>, ViewItemReserved<T>> {
public:
    using AggregatedTreeNodeClassPart<ViewItem<T>, ViewItemReserved<T>>::AggregatedTreeNodeClassPart;
    using ViewItemReserved<T>::m_object;

    // The three flags are written without a comparison, a signal or a change mark; a caller that
    // needs a layout pass afterwards has to ask for it through the notify methods.
    bool_t isReservedFlag1() const override { return m_object->m_reservedFlag1; }
    void setReservedFlag1(bool_t p_flag) override { m_object->m_reservedFlag1 = p_flag; }
    bool_t isReservedFlag2() const override { return m_object->m_reservedFlag2; }
    void setReservedFlag2(bool_t p_flag) override { m_object->m_reservedFlag2 = p_flag; }
    bool_t isReservedFlag3() const override { return m_object->m_reservedFlag3; }
    void setReservedFlag3(bool_t p_flag) override { m_object->m_reservedFlag3 = p_flag; }

    const ObjectGUIDReference& getSecondaryTemplate() const override { return m_object->m_secondaryTemplate; }
    ObjectGUIDReference& getSecondaryTemplate() override { return m_object->m_secondaryTemplate; }
    void setSecondaryTemplate(const ObjectGUIDReference& p_reference) override
    {
        // The argument is the untyped reference, so the assignment goes through that base of the
        // typed member. No list is raised and setChanged does not watch this template.
        static_cast<ObjectGUIDReference&>(m_object->m_secondaryTemplate) = p_reference;
    }

    const Rect<T>& getContentRect() const override { return m_object->m_contentRect; }
    Rect<T>& getMutableContentRect() override
    {
        // Writes through the returned reference cannot be observed, so handing it out counts as
        // the change.
        addMutableAccessFlags(kViewItemContentRectAccess);
        return m_object->m_contentRect;
    }
    void setContentRect(const Rect<T>& p_rect) override
    {
        // The notice goes out while the old rectangle is still stored, and only if the item's
        // boundary adds content width or height. The rectangle itself is stored in either case.
        if (!(p_rect == m_object->m_contentRect)) {
            notifySizeChange(1, 0);
        }
        m_object->m_contentRect = p_rect;
    }

    const T& getShortcutWidth() const override { return m_object->m_shortcutWidth; }
    T& getMutableShortcutWidth() override
    {
        addMutableAccessFlags(kViewItemShortcutWidthAccess);
        return m_object->m_shortcutWidth;
    }
    // A NaN differs from every width, itself included.
    void setShortcutWidth(const T& p_width) override
    {
        // The local copy fixes the value that is both compared and stored, even if p_width refers
        // to storage that changes during the notification.
        const T width = p_width;
        if (!(width == m_object->m_shortcutWidth)) {
            notifySizeChange(1, 0);
        }
        m_object->m_shortcutWidth = width;
    }

    const ItemBoundary<T>& getSecondaryItemBoundary() const override { return m_object->m_secondaryItemBoundary; }
    ItemBoundary<T>& getSecondaryItemBoundary() override { return m_object->m_secondaryItemBoundary; }
    void setSecondaryItemBoundary(const ItemBoundary<T>& p_boundary) override
    {
        m_object->m_secondaryItemBoundary = p_boundary;
    }

    void addLayoutChangeSignal(ObjectChangeSignal* p_signal) override { m_object->m_layoutChangeSignals.add(p_signal); }
    void removeLayoutChangeSignal(ObjectChangeSignal* p_signal) override
    {
        m_object->m_layoutChangeSignals.remove(p_signal);
    }
    void notifyLayoutChange() override
    {
        // A notice that arrives under a lock is dropped, not queued.
        if (m_object->m_layoutChangeLocks == 0) {
            m_object->m_layoutChangeSignals.raise();
        }
    }

    // A listener that registers does not hear of the template it found.
    void addChangeSignals(ObjectChangeSignal* p_sizeSignal, ObjectChangeSignal* p_treeSignal) override
    {
        m_object->m_sizeChangeSignals.add(p_sizeSignal);
        m_object->m_treeChangeSignals.add(p_treeSignal);
        // setChanged compares against this GUID, so the next change mark raises nothing unless the
        // template differs from the one held now.
        m_object->m_reportedTemplateGUID = m_object->m_aspectTemplate.getGUID();
    }
    void removeChangeSignals(ObjectChangeSignal* p_sizeSignal, ObjectChangeSignal* p_treeSignal) override
    {
        m_object->m_sizeChangeSignals.remove(p_sizeSignal);
        m_object->m_treeChangeSignals.remove(p_treeSignal);
    }

    // Nothing while locked; with p_contentSizeOnly, nothing unless the
    // item's size follows its content; with p_checkTemplate, nothing when
    // the item element the aspect template shows keeps its size in every
    // state.
    void notifySizeChange(bool_t p_contentSizeOnly, bool_t p_checkTemplate) override
    {
        if (m_object->m_layoutChangeLocks != 0) {
            return;
        }
        const ItemBoundary<T>& boundary = m_object->m_itemBoundary;
        // Example: with addContentWidth and addContentHeight both off, a new shortcut width ends
        // here, whereas with either of them on it goes on to the signal.
        if (p_contentSizeOnly && !boundary.addContentWidth && !boundary.addContentHeight) {
            return;
        }
        if (p_checkTemplate) {
            IObject* object = m_object->m_aspectTemplate.getObject();
            // An unresolved template or an object of another class leaves templateObject null. The
            // style then stays unknown and the signal is raised, so a doubtful case costs an extra
            // layout instead of a stale size.
            ITemplate* templateObject = object != nullptr && object->getClassGUID() == VEK_TEMPLATE_2D_CLASS_GUID
                                            ? dynamic_cast<ITemplate*>(object)
                                            : nullptr;
            // Only the first content element is looked at; its style stands for the whole
            // template.
            const GuiItemStyleSet* style =
                templateObject != nullptr ? itemStyleOfContent(templateObject->getContent(0)) : nullptr;
            if (style != nullptr && isStateIndependentSize(*style)) {
                return;
            }
        }
        m_object->m_sizeChangeSignals.raise();
    }

    uint32_t getMutableAccessFlags() const override { return m_object->m_mutableAccessFlags; }
    void addMutableAccessFlags(uint32_t p_flags) override
    {
        // Only bits not yet recorded count. With 0x20 recorded, asking for 0x20 again returns
        // here, while asking for 0x40 makes the mask 0x60 and raises the size list once. Neither
        // the lock nor the content-size filter applies.
        if ((p_flags & ~m_object->m_mutableAccessFlags) == 0) {
            return;
        }
        m_object->m_mutableAccessFlags |= p_flags;
        m_object->m_sizeChangeSignals.raise();
    }

    // An unlock sends nothing that was held back.
    void lockLayoutChanges(bool_t p_lock) override
    {
        // Locks are counted, so nested callers can each hold one; notices pass again after the
        // last unlock.
        if (p_lock) {
            ++m_object->m_layoutChangeLocks;
            return;
        }
        // Each unlock needs an earlier lock. The counter is unsigned, so a decrement from 0 would
        // wrap to 4294967295 and keep the notices locked.
        VEK_ASSERT(m_object->m_layoutChangeLocks != 0);
        --m_object->m_layoutChangeLocks;
    }
};

// Lifetime and identity.

template <typename T>
ViewItem<T>::ViewItem()
    : WTreeNodeListOfObjects(),
      m_reportedTemplateGUID(),
      m_mutableAccessFlags(0),
      m_layoutChangeLocks(0),
      m_name(),
      m_index(0),
      m_column(),
      m_enabled(1),
      m_visible(1),
      m_hidden(0),
      m_opened(0),
      m_alwaysOpened(0),
      m_itemBoundary(),
      m_cells(nullptr),
      m_cellData(),
      m_aspectVariables(nullptr),
      m_selectedAspectFeature(),
      m_selectedAspectState(),
      m_selectedAspectAction(),
      m_aspectTemplate(),
      m_level(0),
      m_reservedFlag1(1),
      m_reservedFlag2(1),
      m_reservedFlag3(0),
      m_secondaryTemplate(),
      m_contentRect(),
      m_shortcutWidth(T(0)),
      m_secondaryItemBoundary(),
      m_reservedViewItem(nullptr)
{
    WTreeNodeListOfObjects::initObjectInterface();
    // The part is created before init_Backwards, so the class step and every later setter find
    // m_reservedViewItem set; the setters use it without a null test.
    m_reservedViewItem = new ViewItemPrivatePart<T>(this);
    init_Backwards();
}

// The signal lists give up their signals as members, after the part.
template <typename T>
ViewItem<T>::~ViewItem()
{
    // The reverse of the constructor's order: the class step releases its members while the
    // private part still exists.
    release_Backwards();
    m_reservedViewItem->destroy();
    m_reservedViewItem = nullptr;
}

// The part remains the item's property and is destroyed with it, so the pointer must not outlive
// the item.
template <typename T>
ViewItemReserved<T>* ViewItem<T>::getViewItemReserved()
{
    return m_reservedViewItem;
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(ViewItem, WTreeNodeListOfObjects, IViewItem, VEK_VIEW_ITEM_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(ViewItem)

// A new aspect template reaches the size and tree listeners once, at the
// first change mark after it came.
template <typename T>
void ViewItem<T>::setChanged(bool_t p_changed)
{
    WTreeNodeListOfObjects::setChanged(p_changed);
    // Clearing the flag reports nothing; a template that is still unreported waits for the next
    // call with true.
    if (!p_changed) {
        return;
    }
    const GUID_t& guid = m_aspectTemplate.getGUID();
    if (guid == m_reportedTemplateGUID) {
        return;
    }
    // The GUID is recorded before the lists are raised, so a change mark set during the raise
    // finds it equal and does not report the same template twice.
    m_reportedTemplateGUID = guid;
    m_sizeChangeSignals.raise();
    m_treeChangeSignals.raise();
}

// Name, index, column.

template <typename T>
const String& ViewItem<T>::getName() const
{
    return m_name;
}

template <typename T>
void ViewItem<T>::setName(const String& p_name)
{
    // The address test settles the case of the item's own string, as getName returns it, without
    // comparing characters.
    if (&p_name == &m_name || p_name == m_name) {
        return;
    }
    // The layout list is raised while the old name is still in place, and directly, so a layout
    // lock does not hold it back. setIndex and setColumn keep the same order.
    m_layoutChangeSignals.raise();
    m_name = p_name;
    markChanged();
}

template <typename T>
uint32_t ViewItem<T>::getIndex() const
{
    return m_index;
}

template <typename T>
void ViewItem<T>::setIndex(uint32_t p_index)
{
    if (p_index == m_index) {
        return;
    }
    m_layoutChangeSignals.raise();
    m_index = p_index;
    markChanged();
}

template <typename T>
const String& ViewItem<T>::getColumn() const
{
    return m_column;
}

template <typename T>
void ViewItem<T>::setColumn(const String& p_column)
{
    if (&p_column == &m_column || p_column == m_column) {
        return;
    }
    m_layoutChangeSignals.raise();
    m_column = p_column;
    markChanged();
}

// Item boundary.

template <typename T>
const ItemBoundary<T>& ViewItem<T>::getItemBoundary() const
{
    return m_itemBoundary;
}

template <typename T>
ItemBoundary<T>& ViewItem<T>::getMutableItemBoundary()
{
    // The first call raises the size list; later calls find the bit set and stay silent. Code that
    // keeps the reference and writes again must announce that change itself, for instance through
    // setItemBoundary or notifySizeChange.
    m_reservedViewItem->addMutableAccessFlags(kViewItemBoundaryAccess);
    return m_itemBoundary;
}

template <typename T>
void ViewItem<T>::setItemBoundary(const ItemBoundary<T>& p_boundary)
{
    if (p_boundary == m_itemBoundary) {
        return;
    }
    m_itemBoundary = p_boundary;
    // Raised directly because the content filter would ask the new boundary: if addContentWidth
    // has just gone from 1 to 0 with height off too, notifySizeChange(1, 0) would return although
    // the size has changed.
    m_sizeChangeSignals.raise();
    markChanged();
}

// Flags.

template <typename T>
bool_t ViewItem<T>::isEnabled() const
{
    return m_enabled;
}

template <typename T>
void ViewItem<T>::setEnabled(bool_t p_enabled)
{
    if (p_enabled == m_enabled) {
        return;
    }
    // Being enabled can alter the size only through the styles or content shown, so both filters
    // apply: a boundary that ignores content, or an item element of state-independent size, raises
    // nothing here. The layout list below is raised regardless.
    m_reservedViewItem->notifySizeChange(1, 1);
    m_layoutChangeSignals.raise();
    m_enabled = p_enabled;
    markChanged();
}

template <typename T>
bool_t ViewItem<T>::isVisible() const
{
    return m_visible;
}

template <typename T>
void ViewItem<T>::setVisible(bool_t p_visible)
{
    if (p_visible == m_visible) {
        return;
    }
    m_layoutChangeSignals.raise();
    m_visible = p_visible;
    // Visibility affects the room taken whatever the boundary or template says, so no filter is
    // applied. The list is raised after the store, and setHidden does the same.
    m_sizeChangeSignals.raise();
    markChanged();
}

template <typename T>
bool_t ViewItem<T>::isHidden() const
{
    return m_hidden;
}

template <typename T>
void ViewItem<T>::setHidden(bool_t p_hidden)
{
    if (p_hidden == m_hidden) {
        return;
    }
    m_layoutChangeSignals.raise();
    m_hidden = p_hidden;
    m_sizeChangeSignals.raise();
    markChanged();
}

template <typename T>
bool_t ViewItem<T>::isOpened() const
{
    return m_opened;
}

template <typename T>
void ViewItem<T>::setOpened(bool_t p_opened)
{
    if (p_opened == m_opened) {
        return;
    }
    m_layoutChangeSignals.raise();
    m_opened = p_opened;
    // Opening changes which children show, not this item's own size, so the tree list is raised in
    // place of the size list.
    m_treeChangeSignals.raise();
    markChanged();
}

template <typename T>
bool_t ViewItem<T>::isAlwaysOpened() const
{
    return m_alwaysOpened;
}

template <typename T>
void ViewItem<T>::setAlwaysOpened(bool_t p_alwaysOpened)
{
    if (p_alwaysOpened == m_alwaysOpened) {
        return;
    }
    // Only the layout list hears of this flag; unlike setOpened, the tree list is left alone.
    m_layoutChangeSignals.raise();
    m_alwaysOpened = p_alwaysOpened;
    markChanged();
}

// Selected aspect: each setter answers true, also when nothing changed.

template <typename T>
const String& ViewItem<T>::getSelectedAspectFeature() const
{
    return m_selectedAspectFeature;
}

template <typename T>
bool_t ViewItem<T>::setSelectedAspectFeature(const String& p_feature)
{
    if (&p_feature == &m_selectedAspectFeature || p_feature == m_selectedAspectFeature) {
        return 1;
    }
    m_selectedAspectFeature = p_feature;
    // The new feature may select another appearance, so the size is checked through both filters,
    // after the string is stored. The layout list is not raised; the state and action setters
    // follow the same path.
    m_reservedViewItem->notifySizeChange(1, 1);
    markChanged();
    return 1;
}

template <typename T>
const String& ViewItem<T>::getSelectedAspectState() const
{
    return m_selectedAspectState;
}

template <typename T>
bool_t ViewItem<T>::setSelectedAspectState(const String& p_state)
{
    if (&p_state == &m_selectedAspectState || p_state == m_selectedAspectState) {
        return 1;
    }
    m_selectedAspectState = p_state;
    m_reservedViewItem->notifySizeChange(1, 1);
    markChanged();
    return 1;
}

template <typename T>
const String& ViewItem<T>::getSelectedAspectAction() const
{
    return m_selectedAspectAction;
}

template <typename T>
bool_t ViewItem<T>::setSelectedAspectAction(const String& p_action)
{
    if (&p_action == &m_selectedAspectAction || p_action == m_selectedAspectAction) {
        return 1;
    }
    m_selectedAspectAction = p_action;
    m_reservedViewItem->notifySizeChange(1, 1);
    markChanged();
    return 1;
}

// Aspect template: the change mark reports a new GUID to the listeners.

VEK_DEFINE_VIEW_RECORD_TEMPLATE_MEMBERS(ViewItem)

// Level.

template <typename T>
uint32_t ViewItem<T>::getLevel() const
{
    return m_level;
}

template <typename T>
void ViewItem<T>::setLevel(uint32_t p_level)
{
    if (p_level == m_level) {
        return;
    }
    // The level raises no list; the change mark is the only trace of it.
    m_level = p_level;
    markChanged();
}

// Fonts: a plain item draws no text of its own.

template <typename T>
const FontDescription& ViewItem<T>::getFont() const
{
    // One default-built font is shared by all items of the same T, built at the first call, so the
    // returned reference does not depend on the item's lifetime.
    static const FontDescription s_font;
    return s_font;
}

template <typename T>
const FontDescription& ViewItem<T>::getDefaultFont() const
{
    static const FontDescription s_font;
    return s_font;
}

// The argument is dropped, so getFont answers the default font afterwards too and hasOwnFont stays
// false.
template <typename T>
void ViewItem<T>::setFont(const FontDescription&)
{
}

template <typename T>
bool_t ViewItem<T>::hasOwnFont() const
{
    return 0;
}

template <typename T>
void ViewItem<T>::setFontOverridden(bool_t)
{
}

// Instantiates the members defined above for both number types; the header's extern declarations
// keep other sources from doing so themselves. Members defined in other sources need
// instantiations there.
template class ViewItem<float>;
template class ViewItem<double>;

}  // namespace vek
