#include "platform/backends/gl/GlShaderSources.h"

namespace platform::GlShaderSources {

const char* const kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
const int kMaxLocalLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uLocalCount;
uniform vec3 uLocalPosition[kMaxLocalLights];
uniform vec3 uLocalDirection[kMaxLocalLights];
uniform vec3 uLocalColor[kMaxLocalLights];
// x: range, y: cosine of the cone's edge, z: cosine where the fade to the edge starts.
uniform vec3 uLocalShape[kMaxLocalLights];
// 0: none, 1: linear, 2: exponential, 3: exponential squared.
uniform int uFogMode;
uniform vec3 uFogColor;
// x: density, y: start, z: end.
uniform vec3 uFogParams;
uniform vec3 uCameraPosition;
out vec4 fragColor;

vec3 Lighting(vec3 normal) {
  vec3 light = uAmbient + uSunColor * max(dot(normal, -uSunDirection), 0.0);
  for (int i = 0; i < uLocalCount; ++i) {
    vec3 toLight = uLocalPosition[i] - vWorld;
    float distance = length(toLight);
    vec3 direction = toLight / max(distance, 1e-4);
    float reach = clamp(1.0 - distance / uLocalShape[i].x, 0.0, 1.0);
    float cone = smoothstep(uLocalShape[i].y, uLocalShape[i].z,
                            dot(-direction, uLocalDirection[i]));
    light += uLocalColor[i] * max(dot(normal, direction), 0.0) * reach * reach * cone;
  }
  return light;
}

// 1: clear air, 0: all fog.
float Visibility(float distance) {
  if (uFogMode == 1) {
    return clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  }
  float thickness = uFogParams.x * distance;
  if (uFogMode == 2) return exp(-thickness);
  if (uFogMode == 3) return exp(-thickness * thickness);
  return 1.0;
}

void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 rgb = base.rgb;
  if (uLit == 1) rgb *= Lighting(normalize(vNormal));
  rgb = mix(uFogColor, rgb, Visibility(distance(vWorld, uCameraPosition)));
  fragColor = vec4(rgb, base.a);
}
)";

const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  // One clockwise triangle that covers the viewport.
  vec2 corner = vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(vDirection);
  vec3 rgb;
  if (uTextured == 1) {
    // All round the camera: longitude across, latitude up.
    vec2 uv = vec2(atan(direction.x, direction.z) / 6.2831853 + 0.5,
                   asin(clamp(direction.y, -1.0, 1.0)) / 3.1415927 + 0.5);
    rgb = texture(uTexture, uv).rgb * uTop;
  } else if (direction.y >= 0.0) {
    rgb = mix(uHorizon, uTop, sqrt(direction.y));
  } else {
    rgb = mix(uHorizon, uBottom, sqrt(-direction.y));
  }
  fragColor = vec4(rgb, 1.0);
}
)";

const char* const kColoredVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kColoredFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace platform::GlShaderSources
