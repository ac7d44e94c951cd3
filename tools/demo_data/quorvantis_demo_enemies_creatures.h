// The named-clip creature enemies beside the spider: the flying skull, the
// two-legged mech walker and the floating eye, each with the clips "Idle",
// "Walk", "Run", "Shoot" and "Death" and an element "Muzzle".
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMIES_CREATURES_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMIES_CREATURES_H

#include "tools/demo_data/quorvantis_demo_model_parts.h"

namespace quorvantis::demo {

// "SKUL": a bone skull on two jets, floating its own height above the floor
// (the game does not lift it).
void flyingSkull(ModelBuilder& p_model);
// "WALK": a boxy cockpit with a gun on each side on two bird-like legs.
void mechWalker(ModelBuilder& p_model);
// "EYE1": an eyeball under a fleshy lid with fins and hanging tentacles,
// standing from y 0 (the game lifts it).
void floatingEye(ModelBuilder& p_model);

}  // namespace quorvantis::demo

#endif
