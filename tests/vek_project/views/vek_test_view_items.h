// What the view item tests share: items of both number types made through
// the project module's factory, their private part, three change signals
// (size, tree, layout) registered with an item and read as bumps since the
// last look, and a wrapper that counts the change marks it receives.
#ifndef VEK_TEST_VIEW_ITEMS_H
#define VEK_TEST_VIEW_ITEMS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/elements/vek_w_view_item.h"
#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_test_owned.h"

namespace vek_test {

// "float" or "double": the type name and the class name's parameter.
template <typename T>
const char* itemTypeWord()
{
    return sizeof(T) == sizeof(float) ? "float" : "double";
}

// A new item (count 0), made through the factory entry of its number type.
template <typename T>
vek::IViewItem<T>* newViewItem()
{
    vek::IViewItem<T>* item = vek_createObject<vek::IViewItem<T>>();
    EXPECT_NE(nullptr, item);
    return item;
}

// A new item with a name and an index.
template <typename T>
vek::IViewItem<T>* newViewItem(const char* p_name, uint32_t p_index = 0)
{
    vek::IViewItem<T>* item = newViewItem<T>();
    if (item != nullptr) {
        item->setName(vek::String(p_name));
        item->setIndex(p_index);
    }
    return item;
}

template <typename T>
vek::ViewItemReserved<T>* reservedOf(vek::IViewItem<T>* p_item)
{
    vek::ViewItemReserved<T>* reserved = p_item->getViewItemReserved();
    EXPECT_NE(nullptr, reserved);
    return reserved;
}

// Bumps of the three lists.
struct SignalBumps {
    uint64_t m_size;
    uint64_t m_tree;
    uint64_t m_layout;

    bool operator==(const SignalBumps& p_other) const
    {
        return m_size == p_other.m_size && m_tree == p_other.m_tree && m_layout == p_other.m_layout;
    }
    bool operator!=(const SignalBumps& p_other) const { return !(*this == p_other); }
};

inline std::ostream& operator<<(std::ostream& p_stream, const SignalBumps& p_bumps)
{
    return p_stream << "{size " << p_bumps.m_size << ", tree " << p_bumps.m_tree << ", layout " << p_bumps.m_layout
                    << "}";
}

// Three signals held by the fixture (their count 0 is the fixture's own
// reference), registered with one item: size and tree through
// addChangeSignals, layout through addLayoutChangeSignal. take() answers
// the bumps since the last take (or the registration) and starts again.
// The fixture may go before or after the item.
template <typename T>
class ItemSignals {
public:
    ItemSignals()
        : m_size(new vek::ObjectChangeSignal()),
          m_tree(new vek::ObjectChangeSignal()),
          m_layout(new vek::ObjectChangeSignal()),
          m_seen{1, 1, 1}
    {
    }
    explicit ItemSignals(vek::IViewItem<T>* p_item) : ItemSignals() { attach(p_item); }
    ~ItemSignals()
    {
        m_size->release();
        m_tree->release();
        m_layout->release();
    }
    ItemSignals(const ItemSignals&) = delete;
    ItemSignals& operator=(const ItemSignals&) = delete;

    void attach(vek::IViewItem<T>* p_item)
    {
        vek::ViewItemReserved<T>* reserved = reservedOf(p_item);
        if (reserved == nullptr) {
            return;
        }
        reserved->addChangeSignals(m_size, m_tree);
        reserved->addLayoutChangeSignal(m_layout);
        take();
    }
    void detach(vek::IViewItem<T>* p_item)
    {
        vek::ViewItemReserved<T>* reserved = reservedOf(p_item);
        if (reserved == nullptr) {
            return;
        }
        reserved->removeChangeSignals(m_size, m_tree);
        reserved->removeLayoutChangeSignal(m_layout);
    }

    SignalBumps take()
    {
        const SignalBumps now = current();
        const SignalBumps bumps{now.m_size - m_seen.m_size, now.m_tree - m_seen.m_tree,
                                now.m_layout - m_seen.m_layout};
        m_seen = now;
        return bumps;
    }
    SignalBumps current() const { return {m_size->m_changeCount, m_tree->m_changeCount, m_layout->m_changeCount}; }

    vek::ObjectChangeSignal* m_size;
    vek::ObjectChangeSignal* m_tree;
    vek::ObjectChangeSignal* m_layout;

private:
    SignalBumps m_seen;
};

// The public wrapper counting the change marks it receives (true ones).
// Call initObjectInterface before use: it makes the item behind it.
template <typename T>
class MarkCountingItemWrapper : public vek::WViewItem<T> {
public:
    void setChanged(bool_t p_changed) override
    {
        m_marks += p_changed ? 1 : 0;
        vek::WViewItem<T>::setChanged(p_changed);
    }
    int m_marks = 0;
};

}  // namespace vek_test

#endif
