/*
 * Renders the opaque meshes near the view camera into a depth texture as a directional light sees
 * them, and returns the matrix that finds a world point in it. Create builds the depth-only
 * program, the texture and the framebuffer, and leaves the storage to Resize. Render fits a box in
 * front of the camera, keeps the meshes that can touch it, groups equal ones into instanced draws
 * and then puts the caller's framebuffer and viewport back. Bind afterwards offers the texture to
 * the shader that looks shadows up.
 */
#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuffers.h"
#include "platform/render/RenderLog.h"

namespace tg {

namespace {

// A mat4 attribute takes four consecutive locations, so aModel fills 4 to 7.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Nothing is written here: the rasteriser stores the depth by itself, and the framebuffer has no
// colour attachment.
const char* const kDepthFragment = R"(
void main() {}
)";

// Whether the item's mesh can reach into the light's box: `radius` across
// around `centre`, three times that along the light each way. What lies
// outside casts nothing the map keeps.
bool InLightBox(const DrawItem& item, const Quat& toLight, Vec3 centre, float radius) {
  const Bounds& local = item.mesh->GetBounds();
  const Vec3 middle = Vec3(item.model * Vec4(local.center, 1));
  // The longest model axis gives the largest scale, so reach is the radius of a sphere that holds
  // the mesh however it is turned. The test may keep a mesh that just misses the box, which costs
  // a draw but loses no shadow.
  const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                glm::length(Vec3(item.model[2]))});
  const float reach = glm::length(local.extents) * scale;
  const Vec3 offset = toLight * (middle - centre);
  return std::abs(offset.x) <= radius + reach && std::abs(offset.y) <= radius + reach &&
         std::abs(offset.z) <= 3 * radius + reach;
}

// Casters drawn as one: the same sub-mesh and winding.
bool SameShape(const DrawItem& a, const DrawItem& b) {
  // A negative determinant means the model mirrors the mesh and reverses its winding. Front-face
  // order is set once per batch, so mirrored and plain copies cannot share one.
  return a.mesh == b.mesh && a.subMesh == b.subMesh &&
         (glm::determinant(glm::mat3(a.model)) < 0) == (glm::determinant(glm::mat3(b.model)) < 0);
}

}  // namespace

int ShadowMap::SizeFor(int pixels) {
  // A longer side of 960 stays at 512, since 1024 is not below 960; 1920 doubles once to 1024 and
  // stops at kLargest.
  int size = kSmallest;
  while (size < kLargest && size * 2 < pixels) size *= 2;
  return size;
}

std::unique_ptr<ShadowMap> ShadowMap::Create(int size) {
  auto program = ShaderProgram::Build("shadow depth", kDepthVertex, kDepthFragment);
  if (!program) return nullptr;
  std::unique_ptr<ShadowMap> s(new ShadowMap());
  s->viewProjectionLoc_ = program->Uniform("uViewProjection");
  s->program_ = std::move(program);
  gl::GenTextures(1, &s->depth_);
  gl::BindTexture(GL_TEXTURE_2D, s->depth_);
  // With the compare mode below, linear filtering blends the results of four depth comparisons,
  // not the depths themselves, so one lookup already gives a softened edge.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &s->fbo_);
  // size_ is still 0 here, so Resize does not take its early return and the texture gets its first
  // storage. On failure the destructor frees what was made so far.
  if (!s->Resize(size)) return nullptr;
  return s;
}

bool ShadowMap::Resize(int size) {
  if (size == size_) return true;
  gl::BindTexture(GL_TEXTURE_2D, depth_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // The caller may be in the middle of drawing to another target, so its framebuffer is remembered
  // and bound again before the result is judged.
  GLint previous = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  // Without a colour attachment, colour drawing and reading are switched off, as some GL
  // implementations otherwise call the framebuffer incomplete.
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    RenderLog("shadow map " + std::to_string(size) + "x" + std::to_string(size) + " not supported; no shadows");
    return false;
  }
  size_ = size;
  return true;
}

ShadowMap::~ShadowMap() {
  if (!gl::Available()) return;
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (depth_) gl::DeleteTextures(1, &depth_);
}

Mat4 ShadowMap::Render(const CameraPass& pass, Vec3 direction, float distance) {
  // A light camera looking along the light over a box centred half the
  // shadow distance in front of the view camera.
  const float radius = distance * 0.6f;
  // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
  // light takes kForward.
  const Quat lightRotation = LookRotation(direction, std::abs(direction.y) > 0.99f ? kForward : kUp);
  const Vec3 eye = pass.projection.position;
  Vec3 centre = eye + pass.projection.rotation * kForward * (distance * 0.5f);
  // Whole texels in the light's plane.
  Vec3 local = glm::inverse(lightRotation) * centre;
  // The box is 2 * radius wide. With distance 40 and size_ 512, radius is 24 and a texel 48 / 512
  // = 0.09375; a local.x of 1.0 is 10.67 texels and snaps down to 10, or 0.9375. Depth along the
  // light needs no snapping.
  const float texel = 2 * radius / size_;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = lightRotation * local;

  CameraProjection light;
  light.orthographic = true;
  light.orthographicSize = radius;
  light.screenSize = {1, 1};
  light.rotation = lightRotation;
  // The light stands three radii behind the centre and sees six deep, which matches the depth
  // range InLightBox accepts. For radius 24 that is 72 back and 144 deep, so casters between the
  // sun and the box still count.
  light.position = centre - direction * (radius * 3);
  light.nearClipPlane = 0.1f;
  light.farClipPlane = radius * 6;
  const Mat4 viewProjection = light.ViewProjection();

  GLint previousFbo = 0, viewport[4] = {0, 0, 0, 0};
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  gl::GetIntegerv(GL_VIEWPORT, viewport);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::Viewport(0, 0, size_, size_);
  gl::Enable(GL_DEPTH_TEST);
  // Clearing obeys the depth mask, so writes must be on before the clear or the last map's depths
  // would remain.
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  // Back faces into the map keep lit faces from shadowing themselves.
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_FRONT);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more on steep faces, against false shadows
  // from rounding.
  gl::PolygonOffset(1.5f, 2.0f);
  program_->Use();
  gl::UniformMatrix4fv(viewProjectionLoc_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const Quat toLight = glm::inverse(lightRotation);
  casters_ = 0;
  // These pointers lead into pass.items, so they and the batches made from them hold only while
  // the pass lives.
  casterItems_.clear();
  for (const DrawItem& item : pass.items) {
    if (!item.mesh || !item.material || item.material->IsTransparent()) continue;
    if (InLightBox(item, toLight, centre, radius)) casterItems_.push_back(&item);
  }
  GatherBatches(casterItems_, &SameShape, false, batches_, instanceData_);
  // All instances go up in one buffer before the first draw; each batch then picks its own range
  // by start and count.
  instances_.Upload(instanceData_);
  for (const DrawBatch& batch : batches_) {
    MeshBuffers* buffers = MeshBuffers::Prepare(*batch.first->mesh);
    if (!buffers) continue;
    // Mirrored models turn their triangles round, so the front order is swapped to keep culling
    // the same side.
    gl::FrontFace(glm::determinant(glm::mat3(batch.first->model)) < 0 ? GL_CCW : GL_CW);
    buffers->Draw(batch.first->subMesh, instances_, batch.start, batch.count);
    casters_ += batch.count;
  }
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  // Back-face culling and clockwise fronts are what the scene's draws expect, so both are set
  // again after the reversed culling.
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
  gl::Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);

  // Clip space (-1..1) to map coordinates (0..1).
  const Mat4 toMap = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  // Scaling comes first, then the shift: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and then
  // 1.
  return toMap * viewProjection;
}

void ShadowMap::Bind(int unit) const {
  gl::ActiveTexture(GL_TEXTURE0 + unit);
  gl::BindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace tg
