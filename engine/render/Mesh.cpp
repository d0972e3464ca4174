/*
 * Holds triangle geometry in CPU arrays and mirrors it into OpenGL buffers the first time it is
 * drawn. Editors change the public arrays and then call MarkModified, which raises a version
 * number; Bind compares that number with the last uploaded one and repacks everything when they
 * differ. GL object names are valid only for the device generation they were made under, so both
 * Bind and ReleaseGpu check it before using them. Combining works on the CPU arrays alone and
 * needs no GL context.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/render/GraphicsDevice.h"

namespace eng {
namespace {

// Interleaved vertex: position, normal, uv, colour (bytes).
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
// The attribute pointers in Bind and the raw upload rely on there being no padding: 12 + 12 + 8 +
// 4 = 36 bytes.
static_assert(sizeof(PackedVertex) == 36, "vertex layout");

uint8_t Byte(float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() {
  // After a context change the old numbers may name somebody else's objects, so they are deleted
  // only within their own generation and otherwise just forgotten.
  if (GraphicsDevice::available() && mGeneration == GraphicsDevice::generation()) {
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mIbo) glDeleteBuffers(1, &mIbo);
  }
  mVao = mVbo = mIbo = 0;
  mVboBytes = mIboBytes = 0;
  // mVersion starts at 1, so 0 marks the mesh as never uploaded.
  mUploadedVersion = 0;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    mBounds = Bounds();
    return;
  }
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  mBounds = Bounds::FromMinMax(lo, hi);
}

// Smooths across triangles that share a vertex. It leaves the version alone, so call MarkModified
// afterwards to refresh the GPU copy.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // A triangle with an index out of range is skipped rather than read past the array.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, so large faces weigh
    // more in the sum.
    const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = math::SafeNormalize(n);
}

void Mesh::MarkModified() {
  RecalculateBounds();
  ++mVersion;
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts) {
  std::vector<PlacedMesh> placed;
  placed.reserve(parts.size());
  for (const auto& p : parts) {
    // Entries without a mesh are dropped here, since CombineInto dereferences each pointer. The
    // raw pointers stay valid because parts holds the meshes during the call.
    if (p.mesh) placed.push_back({p.mesh.get(), p.transform});
  }
  auto out = std::make_shared<Mesh>();
  out->name = "Combined Mesh";
  CombineInto(*out, placed);
  return out;
}

// The output must not be among the parts, because its arrays are emptied before the parts are
// read. Clearing keeps their capacity for the next merge.
void Mesh::CombineInto(Mesh& out, const std::vector<PlacedMesh>& parts) {
  out.vertices.clear();
  out.normals.clear();
  out.uv.clear();
  out.colors.clear();
  out.indices.clear();
  bool anyColor = false;
  // One coloured part is enough to give the result colours; vertices without one then get white,
  // which keeps the array parallel to vertices.
  for (const auto& p : parts) anyColor |= !p.mesh->colors.empty();
  for (const auto& p : parts) {
    const Mesh& m = *p.mesh;
    // Indices count from the part's own first vertex. After a part of 24 vertices, index 5 of the
    // next becomes 29.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0) before normalising.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(p.transform)));
    // A mirroring transform turns the winding inside out; swap it back.
    const bool mirrored = glm::determinant(Mat3(p.transform)) < 0;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      out.vertices.push_back(Vec3(p.transform * Vec4(m.vertices[i], 1.0f)));
      out.normals.push_back(i < m.normals.size() ? math::SafeNormalize(normalMatrix * m.normals[i]) : Vec3(0, 1, 0));
      out.uv.push_back(i < m.uv.size() ? m.uv[i] : Vec2(0));
      if (anyColor) out.colors.push_back(i < m.colors.size() ? m.colors[i] : Color::White());
    }
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      out.indices.push_back(base + m.indices[i]);
      out.indices.push_back(base + m.indices[mirrored ? i + 2 : i + 1]);
      out.indices.push_back(base + m.indices[mirrored ? i + 1 : i + 2]);
    }
  }
  out.MarkModified();
}

bool Mesh::Bind() {
  if (!GraphicsDevice::available() || vertices.empty() || indices.empty()) return false;
  if (mGeneration != GraphicsDevice::generation()) {
    // Made under a context that is gone: its objects went with it.
    mVao = mVbo = mIbo = 0;
    mVboBytes = mIboBytes = 0;
    mUploadedVersion = 0;
    mGeneration = GraphicsDevice::generation();
  }
  if (!mVao) {
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glGenBuffers(1, &mIbo);
    // The vertex array must be bound first: it records the attribute layout and the index buffer,
    // so later calls restore both by binding it alone.
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps bytes 0 to 255 onto 0 to 1 in the shader.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  } else {
    glBindVertexArray(mVao);
  }
  if (mUploadedVersion != mVersion) {
    std::vector<PackedVertex> packed(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      PackedVertex& p = packed[i];
      std::memcpy(p.position, &vertices[i].x, sizeof(p.position));
      const Vec3 n = i < normals.size() ? normals[i] : Vec3(0, 1, 0);
      std::memcpy(p.normal, &n.x, sizeof(p.normal));
      const Vec2 t = i < uv.size() ? uv[i] : Vec2(0);
      std::memcpy(p.uv, &t.x, sizeof(p.uv));
      const Color c = i < colors.size() ? colors[i] : Color::White();
      p.color[0] = Byte(c.r);
      p.color[1] = Byte(c.g);
      p.color[2] = Byte(c.b);
      p.color[3] = Byte(c.a);
    }
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const size_t vbytes = packed.size() * sizeof(PackedVertex);
    const size_t ibytes = indices.size() * sizeof(uint32_t);
    // The array buffer binding is not part of the vertex array's state, so it has to be set again
    // before uploading.
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    // mVboBytes is the allocated size, not the last upload's. A dynamic mesh allocated for 100
    // vertices (3600 bytes) overwrites in place for 80 (2880) and reallocates for 120 (4320).
    if (dynamic && vbytes <= mVboBytes) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), packed.data());
    } else {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), packed.data(), usage);
      mVboBytes = vbytes;
    }
    if (dynamic && ibytes <= mIboBytes) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    } else {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices.data(), usage);
      mIboBytes = ibytes;
    }
    mUploadedVersion = mVersion;
  }
  return true;
}

}  // namespace eng
