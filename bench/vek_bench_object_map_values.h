// What the benchmarks of the keyed object maps share: resource-like names
// and GUIDs as keys, and value objects made before timing, for both the
// framework's side and the standard library's.
#ifndef VEK_BENCH_OBJECT_MAP_VALUES_H
#define VEK_BENCH_OBJECT_MAP_VALUES_H

#include "vek_common/base/vek_types.h"
#include "vek_core/object/vek_object.h"

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace vek_bench {

// Resource-like names of 16 to 30 characters, and GUIDs.
inline std::string makeName(size_t p_index, std::mt19937& p_rng)
{
    static const char* const s_prefixes[] = {"textures/wall_", "sfx/", "materials/m", "templates/enemy_"};
    std::string name = s_prefixes[p_rng() % 4];
    name += std::to_string(p_index);
    name += '_';
    name += std::to_string(p_rng() % 100000);
    return name;
}

inline GUID_t makeGUID(std::mt19937& p_rng)
{
    GUID_t guid{};
    for (uint8_t& byte : guid.m_bytes) {
        byte = static_cast<uint8_t>(p_rng());
    }
    return guid;
}

// The value objects of both sides, made once per size.
struct Values {
    std::vector<vek::IObject*> m_objects;
    std::vector<std::shared_ptr<vek::Object>> m_shared;
};

inline const Values& getValues(size_t p_count)
{
    static std::unordered_map<size_t, Values> s_values;
    Values& values = s_values[p_count];
    if (values.m_objects.empty()) {
        for (size_t index = 0; index < p_count; ++index) {
            values.m_objects.push_back((new vek::Object())->addRef());
            values.m_shared.push_back(std::make_shared<vek::Object>());
        }
    }
    return values;
}

}  // namespace vek_bench

#endif
