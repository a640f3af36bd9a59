// GL function addresses for platform::gl::load_functions in a browser.
#pragma once

namespace platform {

// WebGL 2's functions by their GL names; glClearDepth and glDepthRange, which OpenGL ES has
// only as glClearDepthf and glDepthRangef, are served by small adapters, and buffer mapping,
// which WebGL lacks, always fails.
void* web_gl_proc(const char* name);

}  // namespace platform
