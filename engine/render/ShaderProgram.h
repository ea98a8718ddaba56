// A linked GLES program and its uniform locations, looked up once by name.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the compiler's message in the log, when it does not build.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    const std::string& Name() const { return name_; }
    // Lets go of the program without deleting it: its context is gone.
    void Forget() { program_ = 0; locations_.clear(); }
    GLuint Id() const { return program_; }
    // -1 when the program has no such uniform (it was optimised away or never declared).
    GLint Uniform(std::string_view name);

private:
    struct Location {
        std::string name;
        GLint location;
    };
    std::string name_;
    GLuint program_ = 0;
    std::vector<Location> locations_;
};

}  // namespace engine
