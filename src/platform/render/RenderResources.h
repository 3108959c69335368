// Loaders of the render resources, by name, from data/resources/:
//   Texture            textures/<name>.png
//   Sprite             sprites/<name>.png, with optional sprites/<name>.json
//                      {"pivot": [0.5, 0.5], "pixelsPerUnit": 100,
//                       "border": [l, b, r, t], "rectPosition": [x, y],
//                       "rectSize": [w, h], "pointFilter": false}
//   SpriteSet          spritesets/<name>.json {"sprites": ["coin", ...]}
//   Material           materials/<name>.json
//                      {"shader": "Lit", "renderQueue": -1, "color": "#FFCC00",
//                       "colors": {...}, "floats": {...}, "vectors": {...},
//                       "textures": {"_MainTex": {"texture": "grass",
//                                    "offset": [0, 0], "scale": [1, 1]}}}
//   Mesh               a primitive name ("Box", "Sphere", ...), a model
//                      meshes/<name>.glb or .gltf (see GltfImport.h), or
//                      meshes/<name>.json {"vertices": [[x, y, z], ...],
//                       "normals": [...], "uv": [...], "subMeshes": [[0, 1, 2], ...]}
//                      (normals are computed when absent)
//   Font               "DejaVuSans", "DejaVuSans-Bold", or fonts/<name>.ttf
//   AnimatorController animators/<name>.json (see AnimatorController.h)
// A missing or malformed file is a DataError naming the file.
#pragma once

namespace tg {

class Resources;

void RegisterRenderLoaders(Resources& resources);

}  // namespace tg
