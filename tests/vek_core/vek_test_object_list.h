// A plain list of objects for the tests of code that keeps its objects in an
// IListOfObjects: it fills the core factory's list slot when the build has
// no list class there yet.
#ifndef VEK_TEST_OBJECT_LIST_H
#define VEK_TEST_OBJECT_LIST_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_list.h"
#include "vek_core/object/vek_object.h"

namespace vek_test {

// Holds one reference to each non-null entry; no change signals, no
// copying or storing of its entries.
class TestObjectList : public vek::Object, public virtual vek::IListOfObjects {
public:
    using vek::Object::copy;
    using vek::Object::getReserved;

    ~TestObjectList() override { releaseAll(); }

    void clear() override
    {
        releaseAll();
        vek::Object::clear();
    }

    void copy(const vek::IListOfObjects* p_src, bool_t p_deep) override
    {
        releaseAll();
        for (const_iterator it = p_src->begin(); it != p_src->end(); ++it) {
            vek::IObject* entry = *it == nullptr ? nullptr : p_deep ? (*it)->clone() : (*it)->addRef();
            m_list.pushBack(entry);
        }
    }
    iterator begin() override { return m_list.begin(); }
    const_iterator begin() const override { return m_list.begin(); }
    iterator end() override { return m_list.end(); }
    const_iterator end() const override { return m_list.end(); }
    bool_t isEmpty() const override { return m_list.isEmpty(); }
    uint64_t getCount() const override { return m_list.getSize(); }
    vek::IObject* front() override { return m_list.isEmpty() ? nullptr : m_list.front(); }
    vek::IObject* front() const override { return m_list.isEmpty() ? nullptr : m_list.front(); }
    vek::IObject* back() override { return m_list.isEmpty() ? nullptr : m_list.back(); }
    vek::IObject* back() const override { return m_list.isEmpty() ? nullptr : m_list.back(); }
    bool_t pushFront(vek::IObject* p_object) override
    {
        m_list.pushFront(p_object != nullptr ? p_object->addRef() : nullptr);
        return 1;
    }
    void popFront() override { m_list.popFront(); }
    bool_t pushBack(vek::IObject* p_object) override
    {
        m_list.pushBack(p_object != nullptr ? p_object->addRef() : nullptr);
        return 1;
    }
    void popBack() override { m_list.popBack(); }
    void insert(const iterator& p_position, bool_t p_after, vek::IObject* p_object) override
    {
        m_list.insertAtPosition(p_position, p_after, p_object != nullptr ? p_object->addRef() : nullptr);
    }
    void remove(iterator& p_position) override
    {
        if (p_position.m_node != nullptr && *p_position != nullptr) {
            (*p_position)->release();
        }
        m_list.remove(p_position);
    }
    void remove(iterator& p_first, iterator& p_last) override
    {
        iterator it = p_first;
        while (it.m_node != nullptr) {
            iterator next = it;
            ++next;
            const bool last = it.m_node == p_last.m_node;
            remove(it);
            if (last) {
                break;
            }
            it = next;
        }
    }
    void swap(vek::IListOfObjects* p_other) override { m_list.swap(dynamic_cast<TestObjectList*>(p_other)->m_list); }
    iterator find(vek::IObject* p_object) override
    {
        iterator it = m_list.begin();
        while (it != m_list.end() && *it != p_object) {
            ++it;
        }
        return it;
    }
    const_iterator find(vek::IObject* p_object) const override
    {
        const_iterator it = m_list.begin();
        while (it != m_list.end() && *it != p_object) {
            ++it;
        }
        return it;
    }
    uint64_t countOf(vek::IObject* p_object) const override
    {
        uint64_t count = 0;
        for (const_iterator it = m_list.begin(); it != m_list.end(); ++it) {
            count += *it == p_object ? 1 : 0;
        }
        return count;
    }
    vek::ListOfObjectsReserved* getReserved() override { return nullptr; }

private:
    void releaseAll()
    {
        for (iterator it = m_list.begin(); it != m_list.end(); ++it) {
            if (*it != nullptr) {
                (*it)->release();
            }
        }
        m_list.clear();
    }

    vek::List<vek::IObject*> m_list;
};

inline vek::IListOfObjects* createTestObjectList()
{
    return new TestObjectList();
}

// Fills the list slot of the core table unless a list class fills it.
inline void provideObjectList(vek::ApplicationData* p_data)
{
    typedef vek::IListOfObjects* (*CreateList)();
    if (p_data->m_core->getEntry<CreateList>(vek::VEK_CORE_SLOT_LIST_OF_OBJECTS) != nullptr) {
        return;
    }
    p_data->m_core->m_lock.writeLock();
    p_data->m_core->setEntry(vek::VEK_CORE_SLOT_LIST_OF_OBJECTS, &createTestObjectList);
    p_data->m_core->m_lock.unlock();
}

}  // namespace vek_test

#endif
