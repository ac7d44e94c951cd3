/*
 * Keeps programs under their own names in one reference-counted map, held through m_programs.
 * Adding a program or asking for the mutable map creates it, and removing the last program or
 * clearing releases it. Lookups and removals therefore treat a null map as an empty one.
 */
#include "vek_language/programs/vek_program_map.h"

#include "vek_common/base/vek_log.h"

namespace vek {

void ProgramMap::create()
{
    if (m_programs == nullptr) {
        m_programs = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_programs != NULL);
    }
}

bool_t ProgramMap::insert(IProgram* p_program)
{
    // Checked before create(), so a refused program does not leave an empty map behind.
    if (p_program == nullptr || p_program->getName().isEmpty()) {
        return 0;
    }
    create();
    return m_programs->pushBack(p_program->getName(), p_program, nullptr);
}

bool_t ProgramMap::remove(const String& p_name)
{
    if (m_programs == nullptr || !m_programs->remove(p_name)) {
        return 0;
    }
    if (m_programs->isEmpty()) {
        clear();
    }
    return 1;
}

IProgram* ProgramMap::get(bool_t p_addReference, const String& p_name)
{
    if (m_programs == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<String>::iterator found = m_programs->find(p_name);
    if (found == m_programs->end()) {
        return nullptr;
    }
    // An entry that is no IProgram gives null, just like a missing name, and no reference is added
    // for it.
    IProgram* program = dynamic_cast<IProgram*>(found->m_second);
    if (p_addReference && program != nullptr) {
        program->addRef();
    }
    return program;
}

IHashMapOfObjects<String>* ProgramMap::getMutableMap(bool_t p_addReference)
{
    create();
    if (p_addReference) {
        m_programs->addRef();
    }
    return m_programs;
}

void ProgramMap::clear()
{
    if (m_programs != nullptr) {
        m_programs->release();
        m_programs = nullptr;
    }
}

void ProgramMap::cloneFrom(const ProgramMap& p_src)
{
    // Stops the map from being copied onto itself.
    if (&p_src == this) {
        return;
    }
    if (p_src.m_programs == nullptr) {
        clear();
        return;
    }
    create();
    m_programs->copy(p_src.m_programs, 1);
}

}  // namespace vek
