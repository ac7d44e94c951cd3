/*
 * Keeps uniform locations in one small array per program, searched by name, so that repeated draws
 * do not ask GL again.
 */
#include "vek_lib_openGL/device/vek_opengl_program_locations.h"

namespace vek {

GLint OpenGLProgramLocations::uniform(GLuint p_program, const char* p_name)
{
    if (!m_keeping) {
        return glGetUniformLocation(p_program, p_name);
    }
    // Answered without asking GL, and no entry is made for program 0.
    if (p_program == 0 || p_name == nullptr) {
        return -1;
    }
    HashMap<GLuint, Array<OpenGLProgramLocation>>::iterator it = m_programs.find(p_program);
    if (it == m_programs.end()) {
        // The map is searched again after the insert to get an iterator to the new entry.
        m_programs.insert(p_program, Array<OpenGLProgramLocation>());
        it = m_programs.find(p_program);
    }
    Array<OpenGLProgramLocation>& locations = it->m_second;
    for (size_t i = 0; i < locations.getSize(); ++i) {
        if (locations.getData()[i].m_name == p_name) {
            return locations.getData()[i].m_location;
        }
    }
    // A location of -1 is kept too, so a uniform the program lacks is asked for once.
    const GLint location = glGetUniformLocation(p_program, p_name);
    locations.pushBack(OpenGLProgramLocation{String(p_name), location});
    return location;
}

void OpenGLProgramLocations::forget(GLuint p_program)
{
    m_programs.remove(p_program);
}

void OpenGLProgramLocations::clear()
{
    m_programs.clear();
}

}  // namespace vek
