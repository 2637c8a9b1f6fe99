/*
 * Compiles and links a pair of shaders into a program and remembers its uniform locations.
 * Failures are reported as text with the driver's log, and leave no GL object behind.
 */
#include "engine/render/gl/gl_program.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine::gl {
namespace {

// The reported length includes the closing zero. The buffer holds at least one zero byte, so an
// empty log gives an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, const char* name, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  error = std::string("RENDER: the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
          " shader does not compile: " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// A program that was not built makes no GL call here; a built one needs its context current.
Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

// Meant for one call per object. id_ stays 0 after a failure, and `error` is written only then.
bool Program::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion, and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string("RENDER: the ") + name + " program does not link: " + InfoLog(id_, true);
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

void Program::Use() const { glUseProgram(id_); }

// Call only after a successful Build. A name the program does not use is cached as -1, which the
// glUniform calls silently ignore, so callers may set uniforms that a variant lacks.
int Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int location = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine::gl
