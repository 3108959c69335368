/*
 * Turns one entity into many short-lived ones inside a single routine. Split starts it; after a
 * frame's wait it checks its inputs, then builds, pushes and schedules the removal of the
 * triangles without another wait, so they appear together. Only then is the original hidden, and a
 * second wait precedes its own removal.
 */
#include "combat/TriangleExplosion.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Fault.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

namespace {

constexpr const char* kParticleLayer = "Particle";
constexpr float kBlastRadius = 5;
constexpr float kShortestLife = 5;
// Added at random on top of the shortest life: a draw of 2.5 gives 7.5 s.
constexpr float kLongestExtraLife = 5;
constexpr float kHiddenBeforeDestroy = 1;

// Lets a mesh without normals or texture coordinates split: a missing entry reads as zero.
template <class T>
T At(const std::vector<T>& list, uint32_t index) {
  return index < list.size() ? list[index] : T(0);
}

}  // namespace

void TriangleExplosion::Describe(TypeBuilder<TriangleExplosion>& t) {
  t.Name("TriangleExplosion").Message("SplitMesh", &TriangleExplosion::Split);
}

void TriangleExplosion::Split() { StartRoutine(SplitMesh(true), "SplitMesh"); }

Routine TriangleExplosion::SplitMesh(bool destroy) {
  // Our renderers are never skinned, so the mesh is read a frame later, as
  // for every entity that is not both filtered and skinned.
  co_await Wait::Frame();
  Entity& self = GetEntity();
  // Switched off before bodies are created where the entity stands.
  if (Collider* collider = self.GetComponent<Collider>()) collider->SetEnabled(false);

  MeshFilter* filter = self.GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) throw Fault("no mesh to split");
  MeshRenderer* renderer = self.GetComponent<MeshRenderer>();
  // Without a renderer the list is empty, and the first sub-mesh raises the fault below.
  const std::vector<std::shared_ptr<Material>> materials =
      renderer ? renderer->materials() : std::vector<std::shared_ptr<Material>>{};
  const int layer = GetEngine().LayerFromName(kParticleLayer);
  if (layer < 0) throw Fault(std::string("no physics layer named \"") + kParticleLayer + "\"");

  Scene& scene = GetScene();
  Random& random = GetEngine().random;
  const Vec3 position = self.Position();
  const Quat rotation = self.Rotation();
  for (int s = 0; s < mesh->SubMeshCount(); ++s) {
    if (static_cast<size_t>(s) >= materials.size())
      throw Fault("sub-mesh " + std::to_string(s) + " has no material to split with");
    const std::vector<uint32_t>& indices = mesh->GetTriangles(s);
    // Steps by whole triangles; one or two leftover indices are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      auto triangle = std::make_shared<Mesh>(mesh->name);
      std::vector<Vec3> vertices, normals;
      std::vector<Vec2> uv;
      for (size_t c = 0; c < 3; ++c) {
        vertices.push_back(At(mesh->Vertices(), indices[i + c]));
        normals.push_back(At(mesh->Normals(), indices[i + c]));
        uv.push_back(At(mesh->UV(), indices[i + c]));
      }
      triangle->SetVertices(std::move(vertices));
      triangle->SetNormals(std::move(normals));
      triangle->SetUV(std::move(uv));
      // Both faces, so a tumbling triangle never disappears edge-on.
      triangle->SetTriangles({0, 1, 2, 2, 1, 0}, 0);
      triangle->RecalculateBounds();

      Entity& piece = scene.CreateEntity("Triangle " + std::to_string(i / 3));
      piece.SetActive(false);
      piece.SetLayer(layer);
      // The vertices keep their mesh coordinates, so every piece stands at the entity's own
      // position instead of at its triangle.
      piece.SetPosition(position);
      piece.SetRotation(rotation);
      piece.AddComponent<MeshRenderer>().SetMaterial(materials[static_cast<size_t>(s)]);
      piece.AddComponent<MeshFilter>().SetMesh(triangle);
      piece.AddComponent<BoxCollider>();
      Rigidbody& body = piece.AddComponent<Rigidbody>();
      piece.SetActive(true);
      const float force = static_cast<float>(random.Range(300, 500));
      // The blast point is drawn anew for each triangle, up to 0.5 sideways and 0 to 0.5 above the
      // entity's position, so neighbours fly apart differently.
      const float x = random.Range(-0.5f, 0.5f);
      const float y = random.Range(0.0f, 0.5f);
      const float z = random.Range(-0.5f, 0.5f);
      body.AddExplosionForce(force, position + Vec3(x, y, z), kBlastRadius);
      scene.Destroy(piece, kShortestLife + random.Range(0.0f, kLongestExtraLife));
    }
  }

  if (renderer) renderer->SetEnabled(false);
  co_await Wait::Seconds(kHiddenBeforeDestroy);
  // With `destroy` false the entity remains, hidden and with its collider off.
  if (destroy) scene.Destroy(self);
}

}  // namespace tg
