// The operations of the objects that keep programs by name (the executable
// program compiler and the program launcher), in order.
#ifndef VEK_COMMON_LANGUAGE_VEK_PROGRAM_MAP_OPERATIONS_H
#define VEK_COMMON_LANGUAGE_VEK_PROGRAM_MAP_OPERATIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/language/vek_i_program.h"
#include "vek_common/text/vek_string.h"

// The map goes from a program's name at insertion to the program, in
// insertion order, holding one reference to each; it exists from the first
// valid insertion (or getMutablePrograms) until its last program is removed,
// clearPrograms, clear or destruction.
//
// Other names met for the same operations:
//   getMutableProgram    getProgram
//   removeAllPrograms    clearPrograms
#define VEK_PROGRAM_MAP_OPERATIONS(X)                                                                            \
    /* Adds the program under its name, taking a reference: 1. A null program,                                  \
       an empty name or a name already held gives 0 and changes nothing. */                                     \
    X(bool_t, insertProgram, (IProgram* p_program), (p_program), )                                              \
    /* Releases and removes the program of that name: 1; 0 when there is none. */                               \
    X(bool_t, removeProgram, (const String& p_name), (p_name), )                                                \
    /* The program of that name or null; with p_addReference 1 the caller                                       \
       receives a reference of its own. */                                                                      \
    X(IProgram*, getProgram, (bool_t p_addReference, const String& p_name), (p_addReference, p_name), )         \
    /* The map, or null while there is none; no reference added. */                                             \
    X(const IHashMapOfObjects<String>*, getPrograms, (), (), )                                                  \
    /* The map, created when missing; with p_addReference 1 the caller                                          \
       receives a reference of its own. */                                                                      \
    X(IHashMapOfObjects<String>*, getMutablePrograms, (bool_t p_addReference), (p_addReference), )              \
    /* Releases the map. */                                                                                     \
    X(void, clearPrograms, (), (), )

#endif
