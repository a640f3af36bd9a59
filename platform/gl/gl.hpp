// OpenGL 3.3 core functions, loaded at run time from the context (SDL_GL_GetProcAddress).
//
// The pointers live in namespace platform::gl under their usual names, so drawing code reads
// like any GL code after `using namespace platform::gl;`. Include this header instead of
// <GL/gl.h> or SDL_opengl.h: those declare the same names globally and make calls ambiguous.
// Only functions that OpenGL ES 3.0 has as well are listed (ES 3.0 has no glClearDepth; it is
// listed because 3.3 core has no glClearDepthf), so that the renderer ports to phones and the web.
#pragma once

#include <GL/glcorearb.h>

#include <string>

// The one list of required functions, expanded once below to declare the pointers and once in
// load_functions() to fill them, so a new function takes one line here. The name is also turned
// into the string handed to the loader and must be the exact GL name. The type must belong to that
// function, because the loader's result is cast and the compiler cannot notice a mismatch. A
// function that some contexts lack does not belong here, as one null makes loading fail. A //
// comment inside would swallow the lines after it, since each backslash joins the next line on.
#define FABRICA_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGETERRORPROC, glGetError)                                             \
    X(PFNGLGETSTRINGPROC, glGetString)                                           \
    X(PFNGLGETSTRINGIPROC, glGetStringi)                                         \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
    X(PFNGLGETFLOATVPROC, glGetFloatv)                                           \
    X(PFNGLENABLEPROC, glEnable)                                                 \
    X(PFNGLDISABLEPROC, glDisable)                                               \
    X(PFNGLISENABLEDPROC, glIsEnabled)                                           \
    X(PFNGLVIEWPORTPROC, glViewport)                                             \
    X(PFNGLSCISSORPROC, glScissor)                                               \
    X(PFNGLCLEARPROC, glClear)                                                   \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
    X(PFNGLCLEARDEPTHPROC, glClearDepth)                                         \
    X(PFNGLCLEARSTENCILPROC, glClearStencil)                                     \
    X(PFNGLCLEARBUFFERFVPROC, glClearBufferfv)                                   \
    X(PFNGLCOLORMASKPROC, glColorMask)                                           \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
    X(PFNGLDEPTHRANGEPROC, glDepthRange)                                         \
    X(PFNGLCULLFACEPROC, glCullFace)                                             \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                   \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc)                                       \
    X(PFNGLSTENCILOPPROC, glStencilOp)                                           \
    X(PFNGLSTENCILMASKPROC, glStencilMask)                                       \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                   \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate)                   \
    X(PFNGLBLENDCOLORPROC, glBlendColor)                                         \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                         \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                       \
    X(PFNGLFLUSHPROC, glFlush)                                                   \
    X(PFNGLFINISHPROC, glFinish)                                                 \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
    X(PFNGLDETACHSHADERPROC, glDetachShader)                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                         \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
    X(PFNGLGETATTRIBLOCATIONPROC, glGetAttribLocation)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex)                     \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding)                       \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
    X(PFNGLUNIFORM1IVPROC, glUniform1iv)                                         \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                           \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                         \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv)                                         \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                         \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
    X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                 \
    X(PFNGLBINDBUFFERRANGEPROC, glBindBufferRange)                               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                   \
    X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                                 \
    X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, glVertexAttribIPointer)                     \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                       \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                 \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
    X(PFNGLDRAWRANGEELEMENTSPROC, glDrawRangeElements)                           \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                   \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                   \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D)                                         \
    X(PFNGLTEXSUBIMAGE3DPROC, glTexSubImage3D)                                   \
    X(PFNGLCOPYTEXSUBIMAGE3DPROC, glCopyTexSubImage3D)                           \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
    X(PFNGLTEXPARAMETERFPROC, glTexParameterf)                                   \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                     \
    X(PFNGLFRAMEBUFFERTEXTURELAYERPROC, glFramebufferTextureLayer)               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                               \
    X(PFNGLCOPYBUFFERSUBDATAPROC, glCopyBufferSubData)

namespace platform::gl {

// For glClear this makes `inline PFNGLCLEARPROC glClear = nullptr;`. Being inline, the variable is
// one and the same in every source file that includes this header; without the word, each of them
// would define its own and the program would not link. The semicolon is part of the macro because
// the list puts nothing between its entries. The pointers start out null, so a GL call made before
// load_functions() has run calls through a null pointer.
#define FABRICA_GL_DECLARE(type, name) inline type name = nullptr;
// Expanded inside the namespace, so the names here do not clash with global ones unless another
// header declares those. Code either opens the namespace with a using directive or writes
// gl::glReadPixels in full. There is one set of pointers for the whole process, not one per
// context: calling load_functions() again overwrites each of them, with null where the new loader
// finds nothing. On platforms where function addresses depend on the context, the pointers suit
// the context that was current when they were loaded.
FABRICA_GL_FUNCTIONS(FABRICA_GL_DECLARE)
#undef FABRICA_GL_DECLARE

// Desktop GL only (OpenGL ES 3.0 lacks them): null where the context has none.
inline PFNGLMULTIDRAWELEMENTSPROC glMultiDrawElements = nullptr;
// Adds a base to each index before the vertex is fetched: index 3 with base 100 reads vertex 103.
// Meshes can so share one vertex buffer while each keeps indices that count from 0, and 16-bit
// indices can reach vertices beyond 65535. Test the pointer before calling it, since
// load_functions() returns true even when this one is null. Where it is null, the same picture
// needs indices with the base already added, or attribute pointers moved to the mesh's first
// vertex.
inline PFNGLDRAWELEMENTSBASEVERTEXPROC glDrawElementsBaseVertex = nullptr;
// Draws several index ranges in one call, each with a base of its own: with bases 0 and 4, index 0
// of the second range reads vertex 4. It is looked up separately from the two above, so finding
// one of them says nothing about this one, and it needs its own null test. Where it is null but
// glDrawElementsBaseVertex is not, a loop over the ranges draws the same thing at the price of
// more calls.
inline PFNGLMULTIDRAWELEMENTSBASEVERTEXPROC glMultiDrawElementsBaseVertex = nullptr;

using ProcLoader = void* (*)(const char* name);

// Fills every pointer above from the current context. False, naming the first function that is
// missing in `missing`, when the context cannot serve them all.
bool load_functions(ProcLoader loader, std::string* missing = nullptr);

}  // namespace platform::gl
