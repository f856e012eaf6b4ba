#include "platform/backends/gl/GlProgram.h"

#include <vector>

namespace platform {

namespace {

std::string Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\n";
}

std::string ShaderLog(const GlFunctions& gl, GLuint shader) {
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

std::string ProgramLog(const GlFunctions& gl, GLuint program) {
  GLint length = 0;
  gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

GLuint Compile(const GlFunctions& gl, GLenum kind, const std::string& source, std::string* error) {
  GLuint shader = gl.CreateShader(kind);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint compiled = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  if (error) {
    *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + ShaderLog(gl, shader);
  }
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

GLuint GlProgram::Build(const GlFunctions& gl, bool gles, std::string_view vertexBody,
                        std::string_view fragmentBody, std::span<const char* const> attributes,
                        std::string* error) {
  GLuint vertex = Compile(gl, GL_VERTEX_SHADER, Header(gles) + std::string(vertexBody), error);
  if (!vertex) return 0;
  GLuint fragment =
      Compile(gl, GL_FRAGMENT_SHADER, Header(gles) + std::string(fragmentBody), error);
  if (!fragment) {
    gl.DeleteShader(vertex);
    return 0;
  }
  GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    gl.BindAttribLocation(program, static_cast<GLuint>(i), attributes[i]);
  }
  gl.LinkProgram(program);
  // The program keeps what it needs; the shaders go once it is linked.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  if (error) *error = "shader program does not link: " + ProgramLog(gl, program);
  gl.DeleteProgram(program);
  return 0;
}

}  // namespace platform
