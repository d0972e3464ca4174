// Triangle geometry: positions, normals, UVs, optional vertex colours and 32-bit
// indices, with primitive builders and merging. The GPU copy is made on first draw,
// so meshes cost no GL work in headless runs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"

namespace eng {

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Color> colors;  // empty: white
  std::vector<uint32_t> indices;
  // Rewritten every frame (particles): uploaded as dynamic buffers.
  bool dynamic = false;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  const Bounds& bounds() const { return mBounds; }
  void RecalculateBounds();
  void RecalculateNormals();
  // Call after editing the arrays: bounds are recomputed and the GPU copy refreshed.
  void MarkModified();
  unsigned version() const { return mVersion; }

  // Primitives, centred on the origin, outward normals, front faces wound so that
  // (b - a) x (c - a) points out of the surface.
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  // Total height (caps included) along axis 0 = x, 1 = y, 2 = z.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int axis = 1, int segments = 12,
                                       int capRings = 3);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int axis = 1, int segments = 16);
  // Base at -height/2, apex at +height/2 along the axis.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int axis = 1, int segments = 16);
  // Lies in the x-z plane around the y axis.
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.1f, int segments = 24, int sides = 10);
  // In the x-z plane facing +y, `size` x by z, split into `subdivisions` cells a side.
  static std::shared_ptr<Mesh> Plane(const Vec2& size = Vec2(1), int subdivisions = 1);
  // In the x-y plane facing -z (towards a camera that looks along +z).
  static std::shared_ptr<Mesh> Quad(const Vec2& size = Vec2(1));

  struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1};
  };
  // One mesh holding every instance, each moved by its transform (normals too).
  static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts);
  // The same into an existing mesh, whose arrays are reused (and which is marked
  // modified); for geometry merged again every frame.
  struct PlacedMesh {
    const Mesh* mesh;
    Mat4 transform;
  };
  static void CombineInto(Mesh& out, const std::vector<PlacedMesh>& parts);

  // Renderer internals: binds the vertex array, uploading first when needed. False
  // without a GL context or for an empty mesh.
  bool Bind();

 private:
  void ReleaseGpu();

  Bounds mBounds;
  unsigned mVersion = 1;
  unsigned mUploadedVersion = 0;
  unsigned mGeneration = 0;
  unsigned mVao = 0, mVbo = 0, mIbo = 0;
  size_t mVboBytes = 0, mIboBytes = 0;
};

}  // namespace eng
