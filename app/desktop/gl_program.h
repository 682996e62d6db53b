#pragma once
// A linked OpenGL shader program with cached uniform locations.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/render/color.h"

namespace wk::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false with the driver's log in `*error`.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  // Keyed by the name's address: pass string literals.
  GLint Location(const char* uniform);
  void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
  void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
  void Set(const char* uniform, Vector2 v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
  void Set(const char* uniform, const Matrix4x4& m) { glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m); }
  // The upper 3x3 of `m`.
  void SetMatrix3(const char* uniform, const Matrix4x4& m);

 private:
  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace wk::desktop
