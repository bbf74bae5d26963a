/*
 * Builds a GLSL program from two sources and looks up its uniforms by name. The constructor
 * compiles each stage on its own and then links them; a stage that fails to compile or link has
 * its OpenGL objects deleted before the exception leaves.
 */
#include "Engine/Backend/Shader.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <vector>

namespace Engine::Backend
{
namespace
{
GLuint Compile(GLenum type, const char* source, const std::string& name)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed char keeps the text terminated, and valid as an empty string when the
        // driver reports a length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("Shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " +
                                 log.data());
    }
    return shader;
}
} // namespace

Shader::Shader(const char* vertexSource, const char* fragmentSource, const std::string& name) : _name(name)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fragment = 0;
    try
    {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    }
    catch (...)
    {
        // Nothing else holds the vertex shader yet, so it would leak if the fragment stage threw.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Shaders still attached are only flagged here; OpenGL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(_program, length, nullptr, log.data());
        // The destructor does not run for a constructor that throws.
        glDeleteProgram(_program);
        throw std::runtime_error("Shader " + name + " (link): " + log.data());
    }
}

Shader::~Shader() { glDeleteProgram(_program); }

void Shader::Use() const { glUseProgram(_program); }

int Shader::Uniform(const char* name) const
{
    const GLint location = glGetUniformLocation(_program, name);
    // A uniform that is declared but unused may be dropped by the GLSL compiler, and then throws
    // here too.
    if (location < 0)
        throw std::runtime_error("Shader " + _name + ": no uniform " + name);
    return location;
}
} // namespace Engine::Backend
