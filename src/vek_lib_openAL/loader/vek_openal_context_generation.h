// Which OpenAL context is current for the process. Every context made
// current gets a new generation number; 0 means none is current or the
// library is closed. OpenAL names (buffers, sources) belong to the context
// of their generation: an object whose generation has ended makes no more
// OpenAL calls for them.
#ifndef VEK_LIB_OPENAL_LOADER_VEK_OPENAL_CONTEXT_GENERATION_H
#define VEK_LIB_OPENAL_LOADER_VEK_OPENAL_CONTEXT_GENERATION_H

#include <cstdint>

namespace vek {

// The current generation, 0 when none.
uint64_t openALCurrentContextGeneration();

// A context has just been made current: starts and returns a new generation.
uint64_t openALBeginContextGeneration();

// The current context goes (or the library closes): the generation ends.
void openALEndContextGeneration();

}  // namespace vek

#endif
