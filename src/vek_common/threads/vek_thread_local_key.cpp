#include "vek_common/threads/vek_threading.h"

namespace vek {

int ThreadLocalKey::create()
{
    return pthread_key_create(&m_key, nullptr);
}

int ThreadLocalKey::destroy()
{
    return pthread_key_delete(m_key);
}

void* ThreadLocalKey::getValue() const
{
    return pthread_getspecific(m_key);
}

int ThreadLocalKey::setValue(const void* p_value)
{
    return pthread_setspecific(m_key, p_value);
}

}  // namespace vek
