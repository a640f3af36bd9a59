/*
 * Looks up each GL function by name through the caller's loader and stores it in the pointers that
 * drawing code calls.
 */
#include "platform/gl/gl.hpp"

namespace platform::gl {

bool load_functions(ProcLoader loader, std::string* missing) {
    bool ok = true;
// Only the first missing name is kept; loading goes on after it, so the other pointers are still
// filled.
#define FABRICA_GL_LOAD(type, name)               \
    name = reinterpret_cast<type>(loader(#name)); \
    if (!name && ok) {                            \
        ok = false;                               \
        if (missing) *missing = #name;            \
    }
    FABRICA_GL_FUNCTIONS(FABRICA_GL_LOAD)
#undef FABRICA_GL_LOAD
    glMultiDrawElements = reinterpret_cast<PFNGLMULTIDRAWELEMENTSPROC>(loader("glMultiDrawElements"));
    // Not checked, so a null here leaves the result true.
    glDrawElementsBaseVertex = reinterpret_cast<PFNGLDRAWELEMENTSBASEVERTEXPROC>(loader("glDrawElementsBaseVertex"));
    glMultiDrawElementsBaseVertex =
        reinterpret_cast<PFNGLMULTIDRAWELEMENTSBASEVERTEXPROC>(loader("glMultiDrawElementsBaseVertex"));
    return ok;
}

}  // namespace platform::gl
