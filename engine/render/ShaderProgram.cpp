// Shader compilation and linking.
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {
namespace {

// Returns 0 on failure, after logging the stage's message and deleting the shader object, so the
// caller has nothing to free.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Debug::Log("ShaderProgram: " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

// Zeroing the source's handle leaves its destructor nothing to delete, so a vector of programs can
// grow without destroying live ones.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : name_(std::move(other.name_)), program_(std::exchange(other.program_, 0)),
      locations_(std::move(other.locations_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (program_ != 0) {
            glDeleteProgram(program_);
        }
        name_ = std::move(other.name_);
        program_ = std::exchange(other.program_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

// Any program from an earlier Build stays usable until the new one has linked; each failure
// returns before program_ is touched.
bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    name_ = name;
    if (vertexSource == nullptr || fragmentSource == nullptr) {
        Debug::Log("ShaderProgram: " + name + " has no source");
        return false;
    }
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one call logs the errors of both.
    // glDeleteShader ignores 0, so the stage that failed needs no check.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; GL frees them when the program
    // itself is deleted, whether the link succeeded or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        Debug::Log("ShaderProgram: " + name + " does not link: " + message);
        glDeleteProgram(program);
        return false;
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    program_ = program;
    // Locations hold for one linked program only, so those cached from the previous one must not
    // survive.
    locations_.clear();
    return true;
}

// Searches the cache in order and asks GL only on the first request for a name. A missing
// uniform's -1 is cached too, so it isn't looked up again.
GLint ShaderProgram::Uniform(std::string_view name) {
    for (const Location& l : locations_) {
        if (l.name == name) {
            return l.location;
        }
    }
    // A string_view need not end in a null, which glGetUniformLocation requires; the copy then
    // becomes the cache entry's name.
    std::string key(name);
    const GLint location = glGetUniformLocation(program_, key.c_str());
    locations_.push_back({std::move(key), location});
    return location;
}

}  // namespace engine
