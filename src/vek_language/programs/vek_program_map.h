// The program map of the executable program compiler and the program
// launcher: programs by name in an object map that exists only while
// needed.
#ifndef VEK_LANGUAGE_PROGRAMS_VEK_PROGRAM_MAP_H
#define VEK_LANGUAGE_PROGRAMS_VEK_PROGRAM_MAP_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/language/vek_i_program.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// The operations of vek_program_map_operations.h; the owner holds the one
// reference to the map. Creating a map that the core module cannot make
// ends the process.
class ProgramMap {
public:
    ProgramMap() : m_programs(nullptr) {}
    ~ProgramMap() { clear(); }

    ProgramMap(const ProgramMap&) = delete;
    ProgramMap& operator=(const ProgramMap&) = delete;

    bool_t insert(IProgram* p_program);
    bool_t remove(const String& p_name);
    IProgram* get(bool_t p_addReference, const String& p_name);
    const IHashMapOfObjects<String>* getMap() const { return m_programs; }
    IHashMapOfObjects<String>* getMutableMap(bool_t p_addReference);
    void clear();
    // Holds a clone of every program of p_src's, under the same names in the
    // same order, or no map when p_src has none. Programs held before are
    // released: the copy step of a wrapper runs without clearing first.
    void cloneFrom(const ProgramMap& p_src);

    IHashMapOfObjects<String>* m_programs;

private:
    void create();
};

}  // namespace vek

// The six program map operations of p_class over its ProgramMap p_member.
#define VEK_DEFINE_PROGRAM_MAP_OPERATIONS(p_class, p_member)                         \
    bool_t p_class::insertProgram(IProgram* p_program)                               \
    {                                                                                \
        return p_member.insert(p_program);                                           \
    }                                                                                \
    bool_t p_class::removeProgram(const String& p_name)                              \
    {                                                                                \
        return p_member.remove(p_name);                                              \
    }                                                                                \
    IProgram* p_class::getProgram(bool_t p_addReference, const String& p_name)       \
    {                                                                                \
        return p_member.get(p_addReference, p_name);                                 \
    }                                                                                \
    const IHashMapOfObjects<String>* p_class::getPrograms()                          \
    {                                                                                \
        return p_member.getMap();                                                    \
    }                                                                                \
    IHashMapOfObjects<String>* p_class::getMutablePrograms(bool_t p_addReference)    \
    {                                                                                \
        return p_member.getMutableMap(p_addReference);                               \
    }                                                                                \
    void p_class::clearPrograms()                                                    \
    {                                                                                \
        p_member.clear();                                                            \
    }

#endif
