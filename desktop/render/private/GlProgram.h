#pragma once
// A linked GL shader program, with the locations of its uniforms looked up
// once, and the shared shader values (Graphics) it declares.
//
// The renderer names its own uniforms u_...; every other uniform is a shared
// value, set by ApplyGlobals from the frame's shared values by name: floats
// and vec4s from its values (a draw's material values first, for floats), or
// their built-in default when nothing has set them; bools from its keywords.

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class ShaderValues;
struct Material;
} // namespace engine

namespace desktop {

// GL takes buffer offsets as pointers.
inline const void* ByteOffset(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Enables a vertex attribute read from the bound array buffer.
inline void VertexAttribute(GLuint location, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                            size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, stride, ByteOffset(offset));
}

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` go after the version line ("#define SHADOWS 1\n").
    bool Build(const std::string& name, const char* vertex, const char* fragment, const std::string& defines,
               std::string* error);
    GLuint Id() const { return program_; }
    GLint Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
    // Binds the program.
    void Use() const { glUseProgram(program_); }
    // Sets the declared shared values; the program must be in use.
    void ApplyGlobals(const engine::ShaderValues& values, const engine::Material* material = nullptr) const;

private:
    struct Global {
        std::string Name;
        GLenum Type;
        GLint Location;
    };
    GLuint program_ = 0;
    std::vector<Global> globals_;
};

} // namespace desktop
