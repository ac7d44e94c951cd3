// Compiled here so that the instances log under this module's name.
#include "vek_lib_openAL/loader/vek_openal_containers.h"

namespace vek {

template class List<SoundBuffer*>;
template class HashMapBase<unsigned int, SoundSource*, Hash<unsigned int>, EqualTo<unsigned int>>;
template class HashMap<unsigned int, SoundSource*>;

}  // namespace vek
