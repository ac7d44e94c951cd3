// The alien and demon enemy models (rig takes, 188.8 units tall, facing
// +z, each with its "Muzzle"): the alien warrior ALN1, the alien brute
// ALN2, the demon DEV1 and the arch-demon DEV2.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMIES_ALIENS_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMIES_ALIENS_H

#include "tools/demo_data/quorvantis_demo_model_parts.h"

namespace quorvantis::demo {

// A hunched green insectoid on bird legs, with a tail, a crested head and a
// bio-cannon on its right arm.
void alienWarrior(ModelBuilder& p_model);
// A bulky purple four-armed brute with a bone crest that spits from its jaws.
void alienBrute(ModelBuilder& p_model);
// A red horned demon on goat legs that throws fire from its right hand.
void demon(ModelBuilder& p_model);
// A black and bronze arch-demon with ram horns, folded wings and a staff.
void archDemon(ModelBuilder& p_model);

}  // namespace quorvantis::demo

#endif
