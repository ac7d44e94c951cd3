#include "game/support/quorvantis_fatal.h"

#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/text/vek_string.h"

#include <cstdio>

namespace quorvantis {

void endOnLostDisplay()
{
    vek::String reason;
    const vek::String message = vek_getLostDisplayConnectionReason(reason)
                                    ? vek::String::format("The display connection was lost: %s", reason.getData())
                                    : vek::String("The display connection was lost");
    std::fprintf(stderr, "Quorvantis: %s\n", message.getData());
    std::fflush(stderr);
    QUORVANTIS_FATAL("%s", message.getData());
}

}  // namespace quorvantis
