// The module's container instances: a sound source's queued buffers, oldest
// first, and the device's sound sources by identifier. They hold pointers
// only; the owners hold the references.
#ifndef VEK_LIB_OPENAL_LOADER_VEK_OPENAL_CONTAINERS_H
#define VEK_LIB_OPENAL_LOADER_VEK_OPENAL_CONTAINERS_H

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"

namespace vek {

class SoundBuffer;
class SoundSource;

extern template class List<SoundBuffer*>;
extern template class HashMapBase<unsigned int, SoundSource*, Hash<unsigned int>, EqualTo<unsigned int>>;
extern template class HashMap<unsigned int, SoundSource*>;

}  // namespace vek

#endif
