// The objects a walk being recorded read, noted by the engine (which does
// not know the scene's number type) for what it keeps of the walk.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALK_READS_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALK_READS_H

#include "vek_common/containers/vek_array.h"

#include <cstdint>

namespace vek {

class IListOfObjects;
class IObject;

class KeptWalkReads {
public:
    void noteObject(IObject* p_object) { m_objects.pushBack(p_object); }
    void noteList(IListOfObjects* p_list)
    {
        if (p_list != nullptr) {
            m_lists.pushBack(ListRead{p_list, m_current});
        }
    }
    void refuse() { m_refused = true; }

protected:
    struct ListRead {
        IListOfObjects* m_list;
        // The entry walking the element whose list it is (for a walk that
        // notes its entries; else -1).
        int32_t m_entry;
    };
    Array<IObject*> m_objects;
    Array<ListRead> m_lists;
    int32_t m_current = -1;
    bool m_refused = false;
};

}  // namespace vek

#endif
