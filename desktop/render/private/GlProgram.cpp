/*
 * Compiles and links a vertex and fragment pair, then lists the active uniforms to be filled by
 * name from shared values. Build does this listing once, keeping name, type and location in
 * globals_, and ApplyGlobals walks the list whenever a pass or a draw needs the values set. A
 * failure at any stage passes on the driver's log and frees what that call created.
 */
#include "desktop/render/private/GlProgram.h"

#include "desktop/render/Shaders.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderValues.h"

#include <glm/gtc/type_ptr.hpp>

#include <string_view>

namespace desktop {
namespace {

// GL's length counts the terminating null, so trailing nulls and newlines are trimmed. A length of
// 0 still gets a one-character buffer and comes back empty.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Returns a shader the caller must delete, or 0 with the log filled in; 0 is never a valid shader
// name.
GLuint Compile(GLenum stage, const std::string& source, std::string* log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertex, const char* fragment,
                      const std::string& defines, std::string* error) {
    // GLSL ES wants #version on the first line, so the defines can only follow it.
    const std::string header = std::string("#version 300 es\n") + defines;
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, &log);
    if (!vs) {
        if (error) *error = name + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, &log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = name + " fragment shader: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The program keeps its attached shaders alive; deleting here only marks them to go when it
    // does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = name + " program: " + InfoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }

    // Uniforms the linked code does not use are not reported, so they cost nothing in
    // ApplyGlobals.
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
        if (length <= 0 || std::string_view(buffer, static_cast<size_t>(length)).starts_with("u_")) continue;
        // Other types, such as vec2, vec3 or int, stay out of the list and are never set by
        // ApplyGlobals.
        if (type != GL_FLOAT && type != GL_FLOAT_VEC4 && type != GL_BOOL) continue;
        globals_.push_back(
            {std::string(buffer, static_cast<size_t>(length)), type, glGetUniformLocation(program_, buffer)});
    }
    return true;
}

void GlProgram::ApplyGlobals(const engine::ShaderValues& values, const engine::Material* material) const {
    for (const Global& global : globals_) {
        if (global.Type == GL_BOOL) {
            glUniform1i(global.Location, values.IsOn(global.Name) ? 1 : 0);
            continue;
        }
        const glm::vec4 fallback = GlobalDefault(global.Name);
        if (global.Type == GL_FLOAT) {
            // A float tries the draw's material, then the shared values, then the default's x;
            // vectors skip the material.
            const float* own = material ? material->FindFloat(global.Name) : nullptr;
            glUniform1f(global.Location, own ? *own : values.Float(global.Name, fallback.x));
        } else {
            glUniform4fv(global.Location, 1, glm::value_ptr(values.Vector(global.Name, fallback)));
        }
    }
}

} // namespace desktop
