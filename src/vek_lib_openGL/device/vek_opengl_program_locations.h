// The uniform locations of the device's linked programs, each asked of GL
// once per program and name and kept until the program's name is linked
// again (GL gives a deleted program's name to a later program) or the
// device's resources go.
#ifndef VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_PROGRAM_LOCATIONS_H
#define VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_PROGRAM_LOCATIONS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

namespace vek {

struct OpenGLProgramLocation {
    String m_name;
    GLint m_location;
};

class OpenGLProgramLocations {
public:
    // The uniform's location in p_program (-1 when it has none), asked of GL
    // on the first request for the pair.
    GLint uniform(GLuint p_program, const char* p_name);
    // The locations kept for p_program go (its name is about to be reused).
    void forget(GLuint p_program);
    void clear();

    // Off (only in tests), every request asks GL.
    bool_t m_keeping = 1;

private:
    HashMap<GLuint, Array<OpenGLProgramLocation>> m_programs;
};

}  // namespace vek

#endif
