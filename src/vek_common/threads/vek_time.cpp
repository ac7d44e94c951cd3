#include "vek_common/threads/vek_threading.h"

#include <cerrno>

namespace {

constexpr long NANOSECONDS_PER_SECOND = 1000000000L;

struct timespec microsecondsToTime(uint32_t p_microseconds)
{
    struct timespec time;
    time.tv_sec = static_cast<time_t>(p_microseconds / 1000000u);
    time.tv_nsec = static_cast<long>(p_microseconds % 1000000u) * 1000L;
    return time;
}

}  // namespace

void vek_addMillisecondsToTime(struct timespec* p_time, uint32_t p_milliseconds)
{
    p_time->tv_sec += static_cast<time_t>(p_milliseconds / 1000u);
    p_time->tv_nsec += static_cast<long>(p_milliseconds % 1000u) * 1000000L;
    if (p_time->tv_nsec >= NANOSECONDS_PER_SECOND) {
        p_time->tv_sec += 1;
        p_time->tv_nsec -= NANOSECONDS_PER_SECOND;
    }
}

uint64_t vek_getMonotonicTimeNanoseconds()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

int vek_sleepMicroseconds(uint32_t p_microseconds)
{
    struct timespec duration = microsecondsToTime(p_microseconds);
    return nanosleep(&duration, nullptr);
}

int vek_sleepMicrosecondsFully(uint32_t p_microseconds)
{
    struct timespec duration = microsecondsToTime(p_microseconds);
    struct timespec remaining;
    while (nanosleep(&duration, &remaining) != 0) {
        if (errno != EINTR) {
            return -1;
        }
        duration = remaining;
    }
    return 0;
}
