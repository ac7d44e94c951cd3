/*
 * Words the warning for an anchor code that vek_solveExtRect cannot resolve; the solver calls it
 * just before returning false and passes its own caller's signature through.
 */
#include "vek_common/geometry/vek_rect_solver.h"

#include "vek_common/base/vek_log.h"

void vek_logUnknownRectAnchor(const char* p_signature, vek::RectSolverAnchorEnum p_which, uint8_t p_code)
{
    const int code = p_code;
    // There is no default: a p_which outside the four enumerators logs nothing.
    switch (p_which) {
    case vek::VEK_RECT_SOLVER_WIDTH:
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_signature, "Unknown width anchor type:%d", code);
        break;
    case vek::VEK_RECT_SOLVER_HEIGHT:
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_signature, "Unknown height anchor type:%d", code);
        break;
    case vek::VEK_RECT_SOLVER_X:
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_signature, "Unknown x anchor type:%d", code);
        break;
    case vek::VEK_RECT_SOLVER_Y:
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_signature, "Unknown y anchor type:%d", code);
        break;
    }
}
