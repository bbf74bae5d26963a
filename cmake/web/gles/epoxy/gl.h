// Stands in for libepoxy in the web build: WebGL2 is OpenGL ES 3.0, whose entry points emscripten
// links directly. The renderer is written against OpenGL 3.3 core and uses nothing ES 3.0 lacks,
// except the shading language's header, which is rewritten here as each shader is handed over.
#pragma once

#include <GLES3/gl3.h>

#include <cstring>
#include <string>

// The multisample switch of desktop GL; WebGL decides multisampling when the context is made.
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

// What epoxy_gl_version would report for a context that runs the desktop renderer's shaders.
inline int epoxy_gl_version() { return 33; }

// "#version 330 core" becomes "#version 300 es" with the precision ES requires stated once.
inline void petshop_web_shader_source(GLuint shader, GLsizei count, const GLchar* const* sources, const GLint* lengths)
{
    constexpr const char* DESKTOP = "#version 330 core";
    if (count == 1 && lengths == nullptr && std::strncmp(sources[0], DESKTOP, std::strlen(DESKTOP)) == 0)
    {
        const std::string source = std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") +
                                   (sources[0] + std::strlen(DESKTOP));
        const GLchar* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        return;
    }
    glShaderSource(shader, count, sources, lengths);
}
#define glShaderSource petshop_web_shader_source
