/*
 * Builds the primitive meshes from code and hands them out by type or by name. Each Make function
 * feeds vertices with their normals to a Builder, joins them by index into triangles and ends with
 * Finish, which moves the arrays into a new Mesh. The normals do double duty: they shade the
 * surface and tell Builder which way to wind each triangle. Create makes a fresh mesh at every
 * call, while Shared keeps one per type.
 */
#include "platform/render/MeshPrimitives.h"

#include <array>
#include <cmath>

namespace tg {

namespace {

// One segment spans 18 degrees.
constexpr int kSegments = 20;  // around the vertical axis
// One step spans 15 degrees. MakeCapsule cuts the sphere at step kRings / 2, which is the equator
// only for an even count.
constexpr int kRings = 12;     // pole to pole (even)

// Collects vertices and triangles; every triangle is turned so that it is
// clockwise seen from the side its intended normal points to.
class Builder {
 public:
  uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    v_.push_back(p);
    n_.push_back(n);
    uv_.push_back(uv);
    return static_cast<uint32_t>(v_.size() - 1);
  }

  // Compares the geometric normal with the sum of the three vertex normals and swaps two corners
  // when they oppose, so callers may pass corners in either order. The vertices must already be
  // added with normals that point outward.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    Vec3 face = glm::cross(v_[b] - v_[a], v_[c] - v_[a]);
    // The squared length of the cross product is near zero when two corners coincide; such a
    // triangle has no direction to compare.
    if (glm::length2(face) < 1e-14f) return;  // collapsed at a pole
    Vec3 want = n_[a] + n_[b] + n_[c];
    if (glm::dot(face, want) < 0) std::swap(b, c);
    idx_.insert(idx_.end(), {a, b, c});
  }

  // The corners must run around the outline, as the split follows the diagonal from a to c; either
  // direction will do.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Moves the arrays out, so a Builder makes one mesh and is done.
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v_));
    m->SetNormals(std::move(n_));
    m->SetUV(std::move(uv_));
    m->SetTriangles(std::move(idx_), 0);
    m->RecalculateBounds();
    return m;
  }

 private:
  std::vector<Vec3> v_, n_;
  std::vector<Vec2> uv_;
  std::vector<uint32_t> idx_;
};

Vec3 Around(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }
// Segment 5 of 20 gives a quarter turn, where Around points along +z.
float SegmentAngle(int s) { return 2 * kPi * s / kSegments; }

std::shared_ptr<Mesh> MakeBox() {
  Builder b;
  const std::array<Vec3, 3> axes{kRight, kUp, kForward};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[axis] * sign;
      // The other two axes span the face: for the x axis, u is y and v is z. Four vertices per
      // face, 24 in all, let each face keep its own flat normal.
      Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      Vec3 c = n * 0.5f;
      uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
      uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
      uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
      uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
      b.Quad(i0, i1, i2, i3);
    }
  }
  return b.Finish("Box");
}

// Latitude rings from the top pole down; each ring has its centre height
// and the polar angle of its normal. The capsule doubles the equator ring.
struct Ring {
  float centerY;
  float theta;
};

// Places each ring vertex at its normal times the radius, lifted by the ring's centre height, then
// joins neighbouring rings with quads. It needs at least two rings, since the v coordinate divides
// by their count less one. At a pole one triangle of each quad collapses and Builder drops it,
// which leaves a sphere with 440 triangles.
std::shared_ptr<Mesh> MakeRound(const char* name, const std::vector<Ring>& rings, float radius) {
  Builder b;
  std::vector<uint32_t> start(rings.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    float st = std::sin(rings[r].theta), ct = std::cos(rings[r].theta);
    // Runs one step past the last segment: the 21st vertex lies on the first but has u = 1 instead
    // of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= kSegments; ++s) {
      Vec3 a = Around(SegmentAngle(s));
      Vec3 n{a.x * st, ct, a.z * st};
      uint32_t id = b.Vertex(n * radius + Vec3(0, rings[r].centerY, 0), n,
                             {float(s) / kSegments, 1.0f - float(r) / (rings.size() - 1)});
      if (s == 0) start[r] = id;
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < kSegments; ++s)
      b.Quad(start[r] + s, start[r] + s + 1, start[r + 1] + s + 1, start[r + 1] + s);
  return b.Finish(name);
}

std::shared_ptr<Mesh> MakeSphere() {
  std::vector<Ring> rings;
  for (int r = 0; r <= kRings; ++r) rings.push_back({0, kPi * r / kRings});
  return MakeRound("Sphere", rings, 0.5f);
}

// Both loops include the equator, once at y = 0.5 and once at y = -0.5; the quads between these
// two rings form the straight wall. With the radius of 0.5 the poles end up at y = 1 and y = -1.
std::shared_ptr<Mesh> MakeCapsule() {
  std::vector<Ring> rings;
  for (int r = 0; r <= kRings / 2; ++r) rings.push_back({0.5f, kPi * r / kRings});
  for (int r = kRings / 2; r <= kRings; ++r) rings.push_back({-0.5f, kPi * r / kRings});
  return MakeRound("Capsule", rings, 0.5f);
}

// A flat disc at height y facing `up` (+1) or down (-1).
void Cap(Builder& b, float y, float radius, float facing) {
  // The cap has its own rim vertices because its normal is vertical while the side's points
  // outward; sharing them would smooth the edge.
  Vec3 n{0, facing, 0};
  uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = 0;
  for (int s = 0; s <= kSegments; ++s) {
    Vec3 a = Around(SegmentAngle(s));
    uint32_t id = b.Vertex(a * radius + Vec3(0, y, 0), n, {0.5f + a.x * 0.5f, 0.5f + a.z * 0.5f});
    if (s == 0) first = id;
  }
  for (int s = 0; s < kSegments; ++s) b.Triangle(centre, first + s, first + s + 1);
}

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b;
  // Here h is half the height, so the sides run from y = -1 to y = 1; in MakeCone it is the full
  // height.
  const float r = 0.5f, h = 1.0f;
  uint32_t first = 0;
  for (int s = 0; s <= kSegments; ++s) {
    Vec3 a = Around(SegmentAngle(s));
    uint32_t id = b.Vertex(a * r + Vec3(0, h, 0), a, {float(s) / kSegments, 1});
    b.Vertex(a * r - Vec3(0, h, 0), a, {float(s) / kSegments, 0});
    if (s == 0) first = id;
  }
  for (int s = 0; s < kSegments; ++s) {
    // Top and bottom vertices alternate: with first = 0, segment 3 joins 6 and 7 to 8 and 9.
    uint32_t top = first + 2 * s, bottom = top + 1;
    b.Quad(top, top + 2, bottom + 2, bottom);
  }
  Cap(b, h, r, 1);
  Cap(b, -h, r, -1);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakeCone() {
  Builder b;
  const float r = 0.5f, h = 1.0f;
  // Side normals lean outward by the slope; each facet has its own apex
  // vertex so the shading stays faceted near the tip.
  for (int s = 0; s < kSegments; ++s) {
    float a0 = SegmentAngle(s), a1 = SegmentAngle(s + 1), am = (a0 + a1) * 0.5f;
    // The slope runs r outward for h down, so (h outward, r up) is perpendicular to it;
    // normalized, that is about 0.89 outward and 0.45 up.
    auto slant = [&](float ang) { return glm::normalize(Around(ang) * h + Vec3(0, r, 0)); };
    uint32_t apex = b.Vertex({0, h * 0.5f, 0}, slant(am), {0.5f, 1});
    uint32_t p0 = b.Vertex(Around(a0) * r - Vec3(0, h * 0.5f, 0), slant(a0), {float(s) / kSegments, 0});
    uint32_t p1 =
        b.Vertex(Around(a1) * r - Vec3(0, h * 0.5f, 0), slant(a1), {float(s + 1) / kSegments, 0});
    b.Triangle(apex, p0, p1);
  }
  Cap(b, -h * 0.5f, r, -1);
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  constexpr int kCells = 10;
  const float size = 10.0f;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      b.Vertex({size * (float(x) / kCells - 0.5f), 0, size * (float(z) / kCells - 0.5f)}, kUp,
               {float(x) / kCells, float(z) / kCells});
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Rows hold 11 vertices, one more than the cells: cell x = 2, z = 1 starts at 13 and has the
      // corners 13, 14, 25 and 24.
      uint32_t i = z * (kCells + 1) + x;
      b.Quad(i, i + 1, i + kCells + 2, i + kCells + 1);
    }
  return b.Finish("Plane");
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return MakeBox();
    case PrimitiveType::Sphere: return MakeSphere();
    case PrimitiveType::Cylinder: return MakeCylinder();
    case PrimitiveType::Capsule: return MakeCapsule();
    case PrimitiveType::Cone: return MakeCone();
    case PrimitiveType::Plane: return MakePlane();
  }
  // Reached only by a value outside the enum.
  return MakeBox();
}

std::optional<PrimitiveType> MeshPrimitives::FromName(const std::string& name) {
  if (name == "Box" || name == "Cube") return PrimitiveType::Box;
  if (name == "Sphere") return PrimitiveType::Sphere;
  if (name == "Cylinder") return PrimitiveType::Cylinder;
  if (name == "Capsule") return PrimitiveType::Capsule;
  if (name == "Cone") return PrimitiveType::Cone;
  if (name == "Plane") return PrimitiveType::Plane;
  return std::nullopt;
}

// Gives one name per type, so "Cube" read by FromName comes back as "Box".
const char* MeshPrimitives::Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cone: return "Cone";
    case PrimitiveType::Plane: return "Plane";
  }
  return "Box";
}

std::shared_ptr<Mesh> MeshPrimitives::Shared(PrimitiveType type) {
  // Never freed: meshes are Objects, and the object table may already be
  // gone when function statics are destroyed at exit.
  static auto* cache = new std::array<std::shared_ptr<Mesh>, 6>();
  // The enum value is the index, so a new primitive type also needs a larger array.
  auto& slot = (*cache)[static_cast<size_t>(type)];
  if (!slot) slot = Create(type);
  return slot;
}

}  // namespace tg
