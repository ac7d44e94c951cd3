// ListOfObjects: a linked sequence of objects that copies, clears and
// stores its values ("guid", then "objects"), passes the GUID walks on to
// them and reports every change through its changed flag.
#ifndef VEK_CORE_COLLECTIONS_VEK_LIST_OF_OBJECTS_H
#define VEK_CORE_COLLECTIONS_VEK_LIST_OF_OBJECTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/collections/vek_object_change_signal_registry.h"
#include "vek_common/containers/vek_list.h"
#include "vek_core/collections/vek_container_part_reserved.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

#include <cstdint>

namespace vek {

class ListOfObjects;

// The private part: its hooks run the owner's steps; the wrappers reach it as
// ListOfObjectsReserved. release_This releases and removes every value (the
// changed flag and the Object part stay); copy_This appends the source's
// values without setting the owner changed.
class ListOfObjectsCoreReserved final
    : public SerializableContainerPartReserved<ListOfObjects, IListOfObjects,
                                               ListOfObjectsReserved> {
public:
    using SerializableContainerPartReserved::SerializableContainerPartReserved;

    // Registers or withdraws a signal of the owner (see ObjectChangeSignalRegistry).
    void addChangeSignal(ObjectChangeSignal* p_signal) override;
    void removeChangeSignal(ObjectChangeSignal* p_signal) override;
};

// Values live in m_list, with the default allocator.
class ListOfObjects : public Object, public virtual IListOfObjects {
public:
    ListOfObjects();
    ~ListOfObjects() override;

    VEK_OBJECT_IDENTITY(ListOfObjects)
    VEK_OBJECT_SERIALIZING(ListOfObjects)

    // Sets the list changed, releases every value, then clears the Object
    // part.
    void clear() override;
    void init_Backwards();
    void release_Backwards();

    // A deep copy (copy with p_deep set) and a new list filled by one.
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;

    // The Object part first, then every non-null value head to tail.
    void collectResourceGUIDReferences(bool_t p_recursive,
                                       HashMultiSet<String, GUID_t>& p_references) const override;
    void collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const override;
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

    // Stores the flag; a set flag raises every registered change signal.
    void setChanged(bool_t p_changed) override;

    // IListOfObjects.
    using Object::copy;
    using Object::getReserved;
    void copy(const IListOfObjects* p_src, bool_t p_deep) override;
    iterator begin() override;
    const_iterator begin() const override;
    iterator end() override;
    const_iterator end() const override;
    bool_t isEmpty() const override;
    uint64_t getCount() const override;
    IObject* front() override;
    IObject* front() const override;
    IObject* back() override;
    IObject* back() const override;
    bool_t pushFront(IObject* p_value) override;
    void popFront() override;
    bool_t pushBack(IObject* p_value) override;
    void popBack() override;
    void insert(const iterator& p_position, bool_t p_after, IObject* p_value) override;
    void remove(iterator& p_position) override;
    void remove(iterator& p_first, iterator& p_last) override;
    void swap(IListOfObjects* p_other) override;
    iterator find(IObject* p_value) override;
    const_iterator find(IObject* p_value) const override;
    uint64_t countOf(IObject* p_value) const override;
    // The core part, which also registers change signals.
    ListOfObjectsCoreReserved* getReserved() override;

    // Appends the source's values (the Object part copied first); the source
    // must be a ListOfObjects or a wrapper of one.
    void copy_Backwards(const IListOfObjects* p_src, bool_t p_deep);

    const ObjectChangeSignalRegistry& getChangeSignals() const { return m_changeSignals; }

protected:
    friend class ListOfObjectsCoreReserved;

    List<IObject*> m_list;
    // Declared after m_list: the signals are given up before the list's
    // remaining nodes are freed.
    ObjectChangeSignalRegistry m_changeSignals;
    ListOfObjectsCoreReserved* m_listOfObjectsReserved;

private:
    // Whether a position names this list; warns when it does not.
    bool_t isOwnPosition(const iterator& p_position) const;
};

}  // namespace vek

#endif
