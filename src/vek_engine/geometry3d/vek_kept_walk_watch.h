// The objects one kept walk of the transform pass read, each watched with
// the walk's own signal: the elements through their walk signals, the child
// lists through theirs. Each watched object holds one reference of the
// watch until it is no longer read or the watch is withdrawn.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALK_WATCH_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALK_WATCH_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_object_casts.h"

#include <cstdint>

namespace vek {

class IListOfObjects;

class KeptWalkWatch {
public:
    // p_flagsOnly: of the handed-out state only the flags are compared (a
    // walk that reads no transform or matrix).
    explicit KeptWalkWatch(bool p_flagsOnly = false);
    ~KeptWalkWatch();
    KeptWalkWatch(const KeptWalkWatch&) = delete;
    KeptWalkWatch& operator=(const KeptWalkWatch&) = delete;

    // Nothing watched changed since the walk under way began, and the
    // handed-out state it read or wrote has the bytes it had after it.
    bool isQuiet() const
    {
        return m_signal->m_changeCount == m_seenCount && (m_handedOut.getSize() == 0 || handedOutStayed());
    }

    // A walk begins: what it reads is gathered until end.
    void begin();
    // The walk read p_object (its top-level interface): false when the
    // object raises no walk signals (it is wrapped or of another kind).
    bool watchElement(IObject* p_object, ObjectCasts<IWalkChangeSignalSource>& p_casts);
    // A list without a private part raises no signals: false.
    bool watchList(IListOfObjects* p_list);
    // The walk ended: what it read is watched from now on, what it no
    // longer read is let go. True when it read nothing new.
    bool end();
    // The walk ended having read what the last one read (it was not
    // gathered): the same objects stay watched. p_handedOutSame: none of
    // them handed out a piece since the last walk (only the bytes are read
    // again).
    void endAsBefore(bool p_handedOutSame);
    // Every watched object let go; the arrays keep their storage.
    void withdraw();

private:
    struct Watched {
        IObject* m_object;
        IWalkChangeSignalSource* m_source;
        IListOfObjects* m_list;
    };
    bool handedOutStayed() const;
    // The handed-out state of the watched objects and its bytes, now.
    void noteHandedOut();
    static const void* keyOf(const Watched& p_watched);
    void add(const Watched& p_watched);
    void let(const Watched& p_watched);

    ObjectChangeSignal* m_signal;
    uint64_t m_seenCount;
    bool m_flagsOnly;
    // By key (see keyOf).
    Array<Watched> m_watched;
    // In the order read, with repeats, until end.
    Array<Watched> m_read;
    // The handed-out state of the watched objects, and its bytes.
    Array<HandedOutWalkState> m_handedOut;
    Array<unsigned char> m_handedOutBytes;
};

}  // namespace vek

#endif
