// Meshes from glTF 2.0 files (.gltf or .glb), for modelled content.
//
// Every triangle primitive of every mesh in the file's default scene becomes
// one sub-mesh, in file order, placed by its node's transform. glTF counts
// +X to the left of a model that faces +Z; our +X is to the right, so x is
// mirrored on the way in and every triangle's order reversed, which keeps
// its front face (glTF's counter-clockwise fronts become our clockwise ones).
// Texture coordinates are flipped to count v upward. Normals missing from the file are computed. Materials stay in the
// data (one per sub-mesh on the MeshRenderer).
#pragma once

#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace tg {

// nullptr with `error` set when the file cannot be read or holds no
// triangles.
std::shared_ptr<Mesh> ImportGltfMesh(const std::string& path, const std::string& name, std::string& error);

}  // namespace tg
