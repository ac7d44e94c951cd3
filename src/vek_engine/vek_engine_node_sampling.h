// The key-track sampling of animation nodes, for code outside the engine
// module (the game's model bounds and muzzle placement).
#ifndef VEK_ENGINE_VEK_ENGINE_NODE_SAMPLING_H
#define VEK_ENGINE_VEK_ENGINE_NODE_SAMPLING_H

#include "vek_engine/animation/vek_animation_node_sampling.h"

#endif
