/*
 * Draws one camera's pass: Draw settles the shadows, picks the matching shader variant, uploads
 * the frame's uniforms, sorts the items and issues them in instanced batches. shadowLight_ links
 * the steps, as it selects the variant and marks which uploaded light casts the shadow. current_
 * must be set and its program in use before SetFrameUniforms or DrawBatch run, since both write
 * through its uniform locations. The shadow state outlives a call, so a later Draw can reuse it.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlApi.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuffers.h"
#include "platform/render/TextureBuffers.h"

namespace tg {

namespace {

// Whether `light` adds anything inside `view`: it shines, and a point
// light's reach touches the volume.
bool Shines(const LightData& light) { return light.intensity > 0 && Vec3(light.color) != Vec3(0); }

bool Lights(const LightData& light, const Frustum& view) {
  if (!Shines(light)) return false;
  if (light.type == LightType::Directional) return true;
  // The reach is tested as a box around the light's sphere. That can keep a light that just misses
  // the view, but does not drop one that reaches into it.
  return light.range > 0 && view.Intersects(Bounds{light.position, Vec3(light.range)});
}

// Opaque draws that can go as one instanced draw: the same sub-mesh, look and
// winding. Blended ones stay apart, drawn from back to front.
bool SameOpaqueLook(const DrawItem& a, const DrawItem& b) {
  // Meshes, materials and textures are compared by address, so two equal copies of a material do
  // not join. Winding has to match because DrawBatch sets the front face once, from the first
  // item. Both materials must be non-null, which Draw sees to before batching.
  return a.mesh == b.mesh && a.subMesh == b.subMesh && a.material == b.material && a.texture == b.texture &&
         a.uvRect == b.uvRect && !a.material->IsTransparent() && !b.material->IsTransparent() &&
         (glm::determinant(glm::mat3(a.model)) < 0) == (glm::determinant(glm::mat3(b.model)) < 0);
}

}  // namespace

bool SceneRenderer::Variant::Build(const std::string& defines) {
  // The defines go in front of the shared source, which is how one fragment shader yields the
  // three variants.
  const std::string fragment = defines + kSceneFragmentShader;
  program = ShaderProgram::Build("scene", kSceneVertexShader, fragment.c_str());
  if (!program) return false;
  ShaderProgram& p = *program;
  // Filled by position, so the order here must match the order of the members of Locations.
  loc = Locations{p.Uniform("uViewProjection"), p.Uniform("uMainTexST"),
                  p.Uniform("uMainTex"),
                  p.Uniform("uLit"),            p.Uniform("uClipPlane"),
                  p.Uniform("uCameraPosition"), p.Uniform("uAmbientSky"),
                  p.Uniform("uAmbientGround"),  p.Uniform("uLightCount"),
                  p.Uniform("uLightPosition"),  p.Uniform("uLightColor"),
                  p.Uniform("uFog"),            p.Uniform("uFogColor"),
                  p.Uniform("uShadowMatrix"),   p.Uniform("uShadowMap"),
                  p.Uniform("uShadow"),         p.Uniform("uShadowLight")};
  return true;
}

std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
  std::unique_ptr<SceneRenderer> r(new SceneRenderer());
  // The three variants are built up front, so a shader failure shows as a null result here and not
  // in the middle of a frame.
  if (!r->noShadows_.Build("#define NO_SHADOWS\n") || !r->hardShadows_.Build("") ||
      !r->softShadows_.Build("#define SOFT_SHADOWS\n"))
    return nullptr;
  r->white_ = Texture::Solid(Color(1), "white");
  // One texel: the nearest one is the cheapest to sample, and the same.
  r->white_->pointFilter = true;
  return r;
}

void SceneRenderer::SetFrameUniforms(const CameraPass& pass, const std::vector<LightData>& lights,
                                     const RenderSettings& s, const Mat4& clip) {
  const Locations& l = current_->loc;
  // `clip` is applied after the camera's own projection; the light culling below uses the camera's
  // whole volume regardless of it.
  Mat4 vp = clip * pass.projection.ViewProjection();
  gl::UniformMatrix4fv(l.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  gl::Uniform3fv(l.cameraPosition, 1, glm::value_ptr(pass.projection.position));
  Vec3 sky(s.ambientSky), ground(s.ambientGround), fogColor(s.fogColor);
  gl::Uniform3fv(l.ambientSky, 1, glm::value_ptr(sky));
  gl::Uniform3fv(l.ambientGround, 1, glm::value_ptr(ground));
  Vec4 fog(s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f, 0);
  gl::Uniform4fv(l.fog, 1, glm::value_ptr(fog));
  gl::Uniform3fv(l.fogColor, 1, glm::value_ptr(fogColor));

  // Every light costs each pixel the same: the shader only gets those that
  // can add anything to what this camera shows.
  const Frustum view = pass.projection.ViewVolume();
  Vec4 positions[kMaxLights], colors[kMaxLights];
  int count = 0, shadowSlot = -1;
  // Lights are taken in list order, not by strength, and those past kMaxLights are dropped.
  for (size_t i = 0; i < lights.size() && count < kMaxLights; ++i) {
    const LightData& light = lights[i];
    if (!Lights(light, view)) continue;
    // Skipped lights leave no gap, so list index and slot can differ: if light 0 is skipped and
    // light 1 casts the shadow, shadowSlot is 0.
    if (static_cast<int>(i) == shadowLight_) shadowSlot = count;
    if (light.type == LightType::Directional) {
      // The vector is turned to point towards the light, with w 0 for a direction and 1 for a
      // position. Direction (0, -2, 0) becomes (0, 1, 0); a zero direction cannot be normalised
      // and falls back to kUp.
      Vec3 d = glm::length2(light.direction) > 0 ? -glm::normalize(light.direction) : kUp;
      positions[count] = Vec4(d, 0);
    } else {
      positions[count] = Vec4(light.position, 1);
    }
    colors[count] = Vec4(Vec3(light.color) * light.intensity, light.range);
    ++count;
  }
  gl::Uniform1i(l.lightCount, count);
  if (count) {
    gl::Uniform4fv(l.lightPosition, count, glm::value_ptr(positions[0]));
    gl::Uniform4fv(l.lightColor, count, glm::value_ptr(colors[0]));
  }
  gl::Uniform1i(l.mainTex, 0);
  gl::Uniform1i(l.shadowMap, 1);
  gl::Uniform1i(l.shadowLight, shadowSlot);
  gl::UniformMatrix4fv(l.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
  // The first component switches the shadow on. It is 0 when the shadow light was not among the
  // uploaded ones, even if a shadow variant is in use.
  Vec4 shadow(shadowSlot >= 0 ? 1.0f : 0.0f, s.shadowStrength, shadowMap_ ? shadowMap_->TexelSize() : 0.0f, 0);
  gl::Uniform4fv(l.shadow, 1, glm::value_ptr(shadow));
  // Unit 1 matches the sampler uniform set above; unit 0 belongs to the texture of each batch.
  if (shadowMap_) shadowMap_->Bind(1);
}

void SceneRenderer::PrepareShadows(const CameraPass& pass, const std::vector<LightData>& lights,
                                   const RenderSettings& s, int targetPixels) {
  // Reset first, so each early return below means a frame without shadows.
  shadowLight_ = -1;
  if (!s.shadows || s.shadowStrength <= 0) return;
  int sun = -1;
  // Only the first shining directional light casts a shadow.
  for (int i = 0; i < static_cast<int>(lights.size()) && sun < 0; ++i)
    if (lights[i].type == LightType::Directional && Shines(lights[i])) sun = i;
  if (sun < 0) return;
  const int size = ShadowMap::SizeFor(targetPixels);
  // A failed creation or resize is remembered, so the allocation is not tried again every frame.
  if (!shadowMap_ && !shadowMapFailed_) {
    shadowMap_ = ShadowMap::Create(size);
    shadowMapFailed_ = !shadowMap_;
  } else if (shadowMap_ && !shadowMap_->Resize(size)) {
    shadowMap_.reset();
    shadowMapFailed_ = true;
  }
  // The limit is on the squared length, so directions shorter than about 1e-6 are not normalised.
  if (!shadowMap_ || glm::length2(lights[sun].direction) < 1e-12f) return;
  shadowMatrix_ = shadowMap_->Render(pass, glm::normalize(lights[sun].direction), s.shadowDistance);
  // Set only once the map is rendered: Draw uses shadowMap_ without a null check whenever this is
  // not -1.
  shadowLight_ = sun;
  stats_.shadowCasters = shadowMap_->LastCasters();
}

void SceneRenderer::DrawBatch(const tg::DrawBatch& batch) {
  // The first item speaks for the whole batch, because only items that passed SameOpaqueLook share
  // one.
  const DrawItem& item = *batch.first;
  MeshBuffers* buffers = MeshBuffers::Prepare(*item.mesh);
  if (!buffers) return;
  const Material& m = *item.material;
  const Locations& l = current_->loc;

  // Scale in x and y, offset in z and w; this default shows the whole texture once.
  Vec4 st(1, 1, 0, 0);
  const Texture* texture = white_.get();
  if (item.texture) {
    texture = item.texture;
    // The item's own texture wins, and the material's tiling is then ignored. A uvRect of (0.5, 0,
    // 1, 0.25) gives scale (0.5, 0.25) and offset (0.5, 0).
    st = Vec4(item.uvRect.z - item.uvRect.x, item.uvRect.w - item.uvRect.y, item.uvRect.x, item.uvRect.y);
  } else if (const TextureProperty* tex = m.FindTexture("_MainTex")) {
    st = Vec4(tex->scale, tex->offset);
    if (tex->texture) texture = tex->texture.get();
  }
  gl::Uniform4fv(l.mainTexST, 1, glm::value_ptr(st));
  TextureBuffers::Bind(*texture, 0);
  Vec4 plane = m.VectorOr("_Plane", Vec4(0, 0, 0, 1));
  gl::Uniform4fv(l.clipPlane, 1, glm::value_ptr(plane));
  gl::Uniform1f(l.lit, m.shader == "Unlit" || m.shader == "Sprite" ? 0.0f : 1.0f);

  // Sprites are drawn from both sides. Culling is set for each batch, so nothing carries over from
  // the one before.
  const bool twoSided = m.shader == "Sprite";
  if (twoSided) {
    gl::Disable(GL_CULL_FACE);
  } else {
    gl::Enable(GL_CULL_FACE);
    // A mirrored model turns its triangles around.
    gl::FrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CCW : GL_CW);
  }
  stats_.triangles += buffers->Draw(item.subMesh, instances_, batch.start, batch.count);
  ++stats_.drawCalls;
}

void SceneRenderer::Draw(const CameraPass& pass, const std::vector<LightData>& lights,
                         const RenderSettings& settings, const Mat4& clip, int targetPixels,
                         ShadowPass shadows) {
  // Cleared before PrepareShadows, which writes the caster count into it.
  stats_ = {};
  // Without ShadowPass::Draw the earlier map, matrix and shadowLight_ stay in force. The caller
  // must then pass the same lights in the same order, as shadowLight_ is an index into them.
  if (shadows == ShadowPass::Draw) PrepareShadows(pass, lights, settings, targetPixels);
  current_ = shadowLight_ < 0 ? &noShadows_ : shadowMap_->Soft() ? &softShadows_ : &hardShadows_;
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // Depth writes must be on before the clear, because GL applies the depth mask to clearing too.
  gl::DepthMask(GL_TRUE);
  if (pass.clearColor) {
    gl::ClearColor(pass.background.x, pass.background.y, pass.background.z, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }

  // GL uniforms go to the program in use, so this precedes the uploads.
  current_->program->Use();
  SetFrameUniforms(pass, lights, settings, clip);

  const Vec3 eye = pass.projection.position;
  const Vec3 forward = pass.projection.rotation * kForward;
  sorted_.clear();
  for (const DrawItem& item : pass.items) {
    if (!item.mesh || !item.material) continue;
    // Distance along the view direction to the model's origin, not straight-line distance: an
    // origin 10 ahead and 3 to the side has depth 10.
    float depth = glm::dot(Vec3(item.model[3]) - eye, forward);
    sorted_.push_back({&item, depth, item.material->IsTransparent()});
  }
  // Opaque draws front to back: the rasteriser then skips the hidden pixels
  // of what comes later before shading them.
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
    // Opaque items go before transparent ones, and the blending switch below relies on it. Depths
    // 2 and 5 are drawn as 2, 5 when opaque and as 5, 2 when transparent. Ties are ordered by
    // material and mesh, which puts like items side by side.
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.depth != b.depth) return a.transparent ? a.depth > b.depth : a.depth < b.depth;
    if (a.item->material != b.item->material) return a.item->material < b.item->material;
    return a.item->mesh < b.item->mesh;
  });

  order_.clear();
  for (const Sorted& s : sorted_) order_.push_back(s.item);
  GatherBatches(order_, &SameOpaqueLook, true, batches_, instanceData_);
  // The batches index into this data by start and count, so it is uploaded before the first
  // DrawBatch.
  instances_.Upload(instanceData_);

  gl::Disable(GL_BLEND);
  bool blending = false;
  for (const tg::DrawBatch& batch : batches_) {
    // Switched on at the first transparent batch and left on, as no opaque batch follows.
    if (batch.first->material->IsTransparent() && !blending) {
      blending = true;
      gl::Enable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: 0.25 over 1 gives 0.25 +
      // 0.75 = 1.
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended draws are still tested against depth but do not write it, so they cannot hide one
      // another.
      gl::DepthMask(GL_FALSE);
    }
    DrawBatch(batch);
  }
  // Puts the state back for whatever draws next; with depth writes left off, a later depth clear
  // would do nothing.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Enable(GL_CULL_FACE);
  gl::FrontFace(GL_CW);
}

}  // namespace tg
