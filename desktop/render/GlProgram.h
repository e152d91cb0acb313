#pragma once
// A linked GL shader program, with the locations of its uniforms looked up
// once, and the global shader values (Graphics) it declares.
//
// Uniforms whose names start with '_' are global values: each frame, Apply
// sets them from the world's Graphics module by name (floats and vec4s), or to their
// built-in default when the game has not set them.

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Graphics;
}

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
    // Sets the declared global values; the program must be in use.
    void ApplyGlobals(const engine::Graphics& graphics) const;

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
