#pragma once

#include <string>

namespace Engine::Backend
{
// A linked GLSL program. Needs a current OpenGL context; compile and link errors throw
// std::runtime_error with the driver's log.
class Shader
{
public:
    Shader(const char* vertexSource, const char* fragmentSource, const std::string& name);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    unsigned int Id() const { return _program; }
    void Use() const;
    // The uniform's location; throws when the program has no such uniform.
    int Uniform(const char* name) const;

private:
    unsigned int _program = 0;
    std::string _name;
};
} // namespace Engine::Backend
