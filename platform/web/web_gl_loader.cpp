#include "platform/web/web_gl_loader.hpp"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <cstring>

namespace platform {

namespace {
void clear_depth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
void depth_range(double n, double f) { glDepthRangef(static_cast<GLfloat>(n), static_cast<GLfloat>(f)); }
// WebGL 2 cannot map buffers; mapping fails as GL lets it (null, then false), and callers
// upload with glBufferSubData instead.
void* map_buffer_range(GLenum, GLintptr, GLsizeiptr, GLbitfield) { return nullptr; }
GLboolean unmap_buffer(GLenum) { return GL_FALSE; }
}  // namespace

void* web_gl_proc(const char* name) {
    if (std::strcmp(name, "glClearDepth") == 0) return reinterpret_cast<void*>(&clear_depth);
    if (std::strcmp(name, "glDepthRange") == 0) return reinterpret_cast<void*>(&depth_range);
    if (std::strcmp(name, "glMapBufferRange") == 0) return reinterpret_cast<void*>(&map_buffer_range);
    if (std::strcmp(name, "glUnmapBuffer") == 0) return reinterpret_cast<void*>(&unmap_buffer);
    return emscripten_webgl_get_proc_address(name);
}

}  // namespace platform
