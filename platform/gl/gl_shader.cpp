/*
 * Builds linked GL programs from shader bodies that carry no version line. compile_program puts
 * the same prelude in front of both bodies, compiles each stage and links them, deleting what it
 * made so far when a step fails. The error string is written only on failure, so after a success
 * it still holds whatever the caller had in it.
 */
#include "platform/gl/gl_shader.hpp"

#include <vector>

#include "platform/gl/gl.hpp"

namespace platform {

using namespace platform::gl;

std::string glsl_prelude(GlslDialect dialect) {
    if (dialect == GlslDialect::gl33) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
}

namespace {

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that an object without a log still gives a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error)
            *error =
                std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + info_log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned compile_program(const std::string& vertex_body, const std::string& fragment_body, GlslDialect dialect,
                         std::string* error, std::initializer_list<const char*> attributes) {
    const std::string prelude = glsl_prelude(dialect);
    GLuint vs = compile(GL_VERTEX_SHADER, prelude + vertex_body, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, prelude + fragment_body, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bound locations take effect at the next link, so this has to come before glLinkProgram.
    GLuint location = 0;
    for (const char* name : attributes) glBindAttribLocation(program, location++, name);
    glLinkProgram(program);
    // Deleting a shader that is still attached only marks it; detached first, it goes at once.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "link: " + info_log(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform
