#include "vek_common/system/vek_lost_display_connection.h"

#include "vek_common/threads/vek_threading.h"

namespace {

struct LostDisplayConnection {
    vek::Mutex m_mutex;
    vek::String m_reason;
};

// Never destroyed: a connection may be found lost while the process exits.
LostDisplayConnection& lostConnection()
{
    static LostDisplayConnection* s_lost = new LostDisplayConnection;
    return *s_lost;
}

}  // namespace

void vek_setLostDisplayConnectionReason(const vek::String& p_reason)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    lost.m_reason = p_reason;
    lost.m_mutex.unlock();
}

bool_t vek_getLostDisplayConnectionReason(vek::String& p_reason)
{
    LostDisplayConnection& lost = lostConnection();
    lost.m_mutex.lock();
    p_reason = lost.m_reason;
    lost.m_mutex.unlock();
    return p_reason.isEmpty() ? 0 : 1;
}
