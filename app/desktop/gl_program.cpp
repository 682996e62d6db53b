/*
 * Builds a program from a vertex and a fragment source, then sets its uniforms by name. Build
 * passes both sources through Compile, links the two shaders and keeps the program's name in id_,
 * which the destructor deletes. Location remembers what the driver answered for a name, and the
 * setters go through it. glUniform calls act on the program in use, so Use has to come before a
 * setter.
 */
#include "desktop/gl_program.h"

#include <vector>

namespace wk::desktop {
namespace {
GLuint Compile(GLenum kind, const char* source, std::string* log) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one byte, so that text.data() is a valid empty string when the driver reports a log
    // length of 0.
    std::vector<char> text(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    *log = text.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &log);
  if (!vs) {
    *error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
  if (!fs) {
    glDeleteShader(vs);
    *error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting only flags an attached shader: the driver keeps it while the program holds it, so the
  // shaders go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(id_, len, nullptr, text.data());
    *error = std::string(name) + " link: " + text.data();
    glDeleteProgram(id_);
    // Back to 0, so the destructor does not delete the same name a second time.
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // A name that is not an active uniform gives -1, which is cached too; glUniform calls silently
  // ignore location -1.
  GLint loc = glGetUniformLocation(id_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

void GlProgram::SetMatrix3(const char* uniform, const Matrix4x4& m) {
  // OpenGL reads the nine floats column by column, so n[0..2] is column 0 and m.at(0, 1) lands in
  // n[3].
  const float n[9] = {m.at(0, 0), m.at(1, 0), m.at(2, 0), m.at(0, 1), m.at(1, 1), m.at(2, 1), m.at(0, 2), m.at(1, 2), m.at(2, 2)};
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, n);
}

}  // namespace wk::desktop
