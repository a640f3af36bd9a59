// GLSL written once for desktop OpenGL 3.3 core and OpenGL ES 3.0: sources carry no #version
// line; it is put in front at compile time, with default precisions for ES.
#pragma once

#include <initializer_list>
#include <string>

namespace platform {

enum class GlslDialect { gl33, es30 };

// "#version 330 core\n", or "#version 300 es\n" and precision statements.
std::string glsl_prelude(GlslDialect dialect);

// A linked program, or 0 with the compiler's or linker's log in `error`. Vertex inputs are bound
// in the order of `attributes` (location 0, 1, ...) when given.
unsigned compile_program(const std::string& vertex_body, const std::string& fragment_body, GlslDialect dialect,
                         std::string* error = nullptr, std::initializer_list<const char*> attributes = {});

}  // namespace platform
