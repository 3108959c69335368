/*
 * Flattens a glTF file into one mesh. ImportGltfMesh parses the file and walks the node tree with
 * a Collector, which bakes each node's world matrix into the positions and normals and mirrors x.
 * Every accepted triangle primitive becomes one submesh, and all of them share the same vertex
 * arrays. Accessors that don't fit their buffer read as empty, and the callers treat empty as
 * absent.
 */
#include "platform/render/GltfImport.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

namespace tg {

namespace {

// The accessor's elements as floats, `components` per element; empty when
// the accessor is not of that shape.
std::vector<float> ReadFloats(const tinygltf::Model& m, int accessorIndex, int components) {
  std::vector<float> out;
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m.accessors.size())) return out;
  const tinygltf::Accessor& a = m.accessors[accessorIndex];
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || tinygltf::GetNumComponentsInType(a.type) != components ||
      a.bufferView < 0)
    return out;
  const tinygltf::BufferView& view = m.bufferViews[a.bufferView];
  const tinygltf::Buffer& buffer = m.buffers[view.buffer];
  // Interleaved data has a stride larger than the element; otherwise elements follow each other
  // directly.
  const size_t stride = a.ByteStride(view) > 0 ? static_cast<size_t>(a.ByteStride(view)) : components * sizeof(float);
  const size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride. Three Vec3 at stride 32 from
  // offset 0 need 2 * 32 + 12 = 76 bytes, not 96.
  if (a.count > 0 && start + stride * (a.count - 1) + components * sizeof(float) > buffer.data.size()) return out;
  out.resize(a.count * components);
  for (size_t i = 0; i < a.count; ++i)
    std::memcpy(&out[i * components], &buffer.data[start + i * stride], components * sizeof(float));
  return out;
}

// Widens 1, 2 and 4 byte indices to 32 bits. An unusable accessor gives an empty list, which later
// yields a submesh without triangles.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int accessorIndex, size_t vertexCount) {
  std::vector<uint32_t> out;
  if (accessorIndex < 0) {  // not indexed: the vertices in order
    for (uint32_t i = 0; i < vertexCount; ++i) out.push_back(i);
    return out;
  }
  if (accessorIndex >= static_cast<int>(m.accessors.size())) return out;
  const tinygltf::Accessor& a = m.accessors[accessorIndex];
  if (a.bufferView < 0) return out;
  const tinygltf::BufferView& view = m.bufferViews[a.bufferView];
  const tinygltf::Buffer& buffer = m.buffers[view.buffer];
  const size_t size = tinygltf::GetComponentSizeInBytes(a.componentType);
  const size_t stride = a.ByteStride(view) > 0 ? static_cast<size_t>(a.ByteStride(view)) : size;
  const size_t start = view.byteOffset + a.byteOffset;
  if (size == 0 || (a.count > 0 && start + stride * (a.count - 1) + size > buffer.data.size())) return out;
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = &buffer.data[start + i * stride];
    uint32_t v = 0;
    if (size == 1) v = p[0];
    // glTF stores the low byte first: 34 12 reads as 0x1234.
    if (size == 2) v = static_cast<uint32_t>(p[0] | p[1] << 8);
    if (size == 4) std::memcpy(&v, p, 4);
    out.push_back(v);
  }
  return out;
}

// A full matrix wins over separate parts. Otherwise the result is translation * rotation * scale,
// so scale acts on a point first; absent parts count as identity.
Mat4 NodeMatrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    Mat4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[i]);
    return m;
  }
  Mat4 m(1);
  if (n.translation.size() == 3) m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
  // glTF orders a quaternion x, y, z, w, while this constructor takes w first.
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(Quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2])));
  if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// The vertices, normals and uv arrays grow together, one entry each per vertex, so a single index
// addresses all three.
struct Collector {
  const tinygltf::Model& model;
  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uv;
  std::vector<std::vector<uint32_t>> subMeshes;
  // One primitive without normals sets this for the whole mesh, and the import then recalculates
  // normals once at the end.
  bool missingNormals = false;

  // The depth limit ends the recursion even if child lists form a cycle.
  void Node(int index, const Mat4& parent, int depth) {
    if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) return;
    const tinygltf::Node& n = model.nodes[index];
    const Mat4 world = parent * NodeMatrix(n);
    if (n.mesh >= 0 && n.mesh < static_cast<int>(model.meshes.size()))
      for (const tinygltf::Primitive& p : model.meshes[n.mesh].primitives) Primitive(p, world);
    for (int child : n.children) Node(child, world, depth + 1);
  }

  void Primitive(const tinygltf::Primitive& p, const Mat4& world) {
    // A mode of -1 means the file named none, and glTF's default is triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return;
    auto find = [&](const char* attribute) {
      auto it = p.attributes.find(attribute);
      return it == p.attributes.end() ? -1 : it->second;
    };
    const std::vector<float> pos = ReadFloats(model, find("POSITION"), 3);
    // Returning before anything is appended means a skipped primitive takes no submesh number.
    if (pos.empty()) return;
    const std::vector<float> nrm = ReadFloats(model, find("NORMAL"), 3);
    const std::vector<float> tex = ReadFloats(model, find("TEXCOORD_0"), 2);
    const size_t count = pos.size() / 3;
    std::vector<uint32_t> indices = ReadIndices(model, p.indices, count);
    // Taken before this primitive's vertices are appended, since its indices count from 0.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const bool hasNormals = nrm.size() == pos.size();
    missingNormals |= !hasNormals;
    for (size_t i = 0; i < count; ++i) {
      Vec3 v = Vec3(world * Vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1));
      vertices.push_back({-v.x, v.y, v.z});
      // The up vector only fills the slot, keeping normals as long as vertices.
      Vec3 nn = hasNormals ? glm::normalize(normalMatrix * Vec3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2])) : Vec3(0, 1, 0);
      normals.push_back({-nn.x, nn.y, nn.z});
      // Flips v to count from the bottom: 0.25 becomes 0.75. Missing or mismatched coordinates
      // become zero.
      uv.push_back(tex.size() == count * 2 ? Vec2(tex[i * 2], 1.0f - tex[i * 2 + 1]) : Vec2(0));
    }
    std::vector<uint32_t> list;
    // One or two leftover indices are dropped, so 8 indices give 2 triangles. A triangle with an
    // index past this primitive's vertices is skipped alone.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      if (indices[t] >= count || indices[t + 1] >= count || indices[t + 2] >= count) continue;
      // Mirroring x turns every triangle around; a node that mirrors the
      // model itself turns it back.
      const bool flip = glm::determinant(glm::mat3(world)) >= 0;
      // Swapping the last two corners reverses the winding: with base 100, triangle 0 1 2 is
      // stored as 100 102 101 when flipped.
      list.insert(list.end(), {base + indices[t], base + indices[flip ? t + 2 : t + 1], base + indices[flip ? t + 1 : t + 2]});
    }
    subMeshes.push_back(std::move(list));
  }
};

}  // namespace

// Returns nullptr with error set when the file can't be read or holds no usable triangles.
std::shared_ptr<Mesh> ImportGltfMesh(const std::string& path, const std::string& name, std::string& error) {
  tinygltf::Model model;
  tinygltf::TinyGLTF loader;
  std::string warning;
  // The ending is compared case-sensitively; every other name is parsed as JSON glTF.
  const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                         : loader.LoadASCIIFromFile(&model, &error, &warning, path);
  if (!ok) {
    if (error.empty()) error = "not a readable glTF file";
    return nullptr;
  }
  Collector c{model, {}, {}, {}, {}};
  if (!model.scenes.empty()) {
    // A missing or out-of-range default scene falls back to the first one.
    const int scene = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                          ? model.defaultScene
                          : 0;
    for (int node : model.scenes[scene].nodes) c.Node(node, Mat4(1), 0);
  } else {
    // Without scenes no node places the meshes, so each is taken once, untransformed.
    for (const tinygltf::Mesh& m : model.meshes)
      for (const tinygltf::Primitive& p : m.primitives) c.Primitive(p, Mat4(1));
  }
  if (c.vertices.empty()) {
    error = "no triangle meshes";
    return nullptr;
  }
  // The arrays are moved out of the collector, so the vertex check has to come before this.
  // Normals are recalculated only after the triangles are set.
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(std::move(c.vertices));
  mesh->SetNormals(std::move(c.normals));
  mesh->SetUV(std::move(c.uv));
  for (size_t i = 0; i < c.subMeshes.size(); ++i) mesh->SetTriangles(std::move(c.subMeshes[i]), static_cast<int>(i));
  if (c.missingNormals) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace tg
