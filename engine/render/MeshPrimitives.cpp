// The primitive builders of Mesh.
#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace eng {
namespace {

// Builds each primitive as rows of vertices around the y axis, or as flat faces, and joins them
// into outward-facing triangles. Round shapes repeat the first column at the end of every row, so
// the texture can run from 0 to 1 without wrapping back. The builders with an axis argument work
// upright throughout and call Orient once all vertices are in place; Finish comes last because the
// bounds depend on the final positions.
constexpr float kTau = 2.0f * kPi;

// Rotation taking the y axis onto axis 0 (x), 1 (y) or 2 (z).
Mat3 AxisFrame(int axis) {
  // Turning by -90 degrees about z takes (0, 1, 0) to (1, 0, 0). A rotation is used rather than
  // swapping coordinates, which would mirror the shape and reverse its winding.
  if (axis == 0) return Mat3(glm::mat4_cast(math::AngleAxis(-90.0f, Vec3(0, 0, 1))));
  if (axis == 2) return Mat3(glm::mat4_cast(math::AngleAxis(90.0f, Vec3(1, 0, 0))));
  return Mat3(1);
}

// Normals can use the same matrix as positions because it is a pure rotation. An axis other than 0
// or 2 leaves the mesh upright.
void Orient(Mesh& m, int axis) {
  if (axis == 1) return;
  const Mat3 r = AxisFrame(axis);
  for (auto& v : m.vertices) v = r * v;
  for (auto& n : m.normals) n = r * n;
}

void Finish(Mesh& m, const char* name) {
  m.name = name;
  // No MarkModified is needed for a new mesh: its version already differs from the uploaded one,
  // so the first Bind uploads it.
  m.RecalculateBounds();
}

// Rows of `cols + 1` vertices; quads between consecutive rows, wound outwards when
// the row index runs against the surface's "up" and the column index around it.
void GridTriangles(Mesh& m, uint32_t base, int rows, int cols, bool flip) {
  const uint32_t stride = static_cast<uint32_t>(cols + 1);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      // a and b are neighbours in one row, c and d lie below them in the next. With 3 columns the
      // stride is 4, so row 1, column 2 gives a = 6, b = 7, c = 10, d = 11, plus base.
      const uint32_t a = base + i * stride + j, b = a + 1, c = a + stride, d = c + 1;
      if (!flip) {
        m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
      } else {
        m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
      }
    }
  }
}

// Appends a flat cap with vertices of its own, so its normals stay vertical and the rim keeps a
// hard edge. It is built across the y axis and therefore has to be added before Orient.
void Disc(Mesh& m, float radius, float y, int segments, bool up) {
  const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  const Vec3 n(0, up ? 1.0f : -1.0f, 0);
  m.vertices.push_back(Vec3(0, y, 0));
  m.normals.push_back(n);
  m.uv.push_back(Vec2(0.5f));
  for (int j = 0; j <= segments; ++j) {
    const float phi = kTau * j / segments;
    const float c = std::cos(phi), s = std::sin(phi);
    m.vertices.push_back(Vec3(radius * c, y, radius * s));
    m.normals.push_back(n);
    m.uv.push_back(Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
  }
  for (int j = 0; j < segments; ++j) {
    const uint32_t p = centre + 1 + j, q = p + 1;
    // The angle runs from +x towards +z, which is clockwise seen from above, so the upper cap
    // takes the rim points in reverse order to face +y.
    if (up) m.indices.insert(m.indices.end(), {centre, q, p});
    else m.indices.insert(m.indices.end(), {centre, p, q});
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // The in-plane vector must not be parallel to the normal, or the cross product below would be
    // zero; the y faces therefore use z.
    const Vec3 v = std::fabs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(0, 1, 0);
    const Vec3 u = glm::cross(v, n);  // u x v = n
    const uint32_t base = static_cast<uint32_t>(m->vertices.size());
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2& c : corners) {
      // For size (2, 4, 6), h is (1, 2, 3); corner (-1, -1) of the +x face has u = (0, 0, -1) and
      // v = (0, 1, 0), giving (1, -2, 3). Each face has its own four vertices, which keeps the
      // edges sharp.
      m->vertices.push_back((n + u * c.x + v * c.y) * h);
      m->normals.push_back(n);
      m->uv.push_back((c + 1.0f) * 0.5f);
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Finish(*m, "Box");
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume, so smaller requests are raised to
  // that.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i <= rings; ++i) {
    // Runs from the +y pole at 0 to the -y pole at pi. Each pole is a whole row of coincident
    // vertices, so every column keeps its own texture coordinate there.
    const float theta = kPi * i / rings;
    for (int j = 0; j <= segments; ++j) {
      const float phi = kTau * j / segments;
      const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      m->vertices.push_back(n * radius);
      m->normals.push_back(n);
      m->uv.push_back(Vec2(static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / rings));
    }
  }
  GridTriangles(*m, 0, rings, segments, false);
  Finish(*m, "Sphere");
  return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int axis, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  auto m = std::make_shared<Mesh>();
  // Half the straight part. Radius 0.5 and height 2 give 0.5; a height below twice the radius
  // gives 0, leaving a plain sphere.
  const float half = std::max(0.0f, height - 2 * radius) * 0.5f;
  const float total = std::max(height, 2 * radius);
  // Top hemisphere rows (pole to equator), then the bottom ones (equator to pole);
  // the two equator rows close the straight part.
  for (int row = 0; row <= 2 * capRings + 1; ++row) {
    const bool top = row <= capRings;
    // With capRings = 3, rows 0 to 3 have angles 0, 30, 60 and 90 degrees, and rows 4 to 7 have
    // 90, 120, 150 and 180. The repeated 90 is shifted by yOffset to either end of the straight
    // part.
    const float theta = top ? 0.5f * kPi * row / capRings : 0.5f * kPi * (1.0f + static_cast<float>(row - capRings - 1) / capRings);
    const float yOffset = top ? half : -half;
    for (int j = 0; j <= segments; ++j) {
      const float phi = kTau * j / segments;
      const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      const Vec3 p = n * radius + Vec3(0, yOffset, 0);
      m->vertices.push_back(p);
      m->normals.push_back(n);
      // The texture's v follows height rather than row number, so it is not squeezed on the caps.
      // It reads p.y, which is along the axis only until Orient runs.
      m->uv.push_back(Vec2(static_cast<float>(j) / segments, p.y / total + 0.5f));
    }
  }
  GridTriangles(*m, 0, 2 * capRings + 1, segments, false);
  Orient(*m, axis);
  Finish(*m, "Capsule");
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int axis, int segments) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  for (int i = 0; i < 2; ++i) {  // row 0 the top, row 1 the bottom
    for (int j = 0; j <= segments; ++j) {
      const float phi = kTau * j / segments;
      const Vec3 n(std::cos(phi), 0, std::sin(phi));
      m->vertices.push_back(Vec3(n.x * radius, i == 0 ? h : -h, n.z * radius));
      m->normals.push_back(n);
      m->uv.push_back(Vec2(static_cast<float>(j) / segments, i == 0 ? 1.0f : 0.0f));
    }
  }
  GridTriangles(*m, 0, 1, segments, false);
  Disc(*m, radius, h, segments, true);
  Disc(*m, radius, -h, segments, false);
  Orient(*m, axis);
  Finish(*m, "Cylinder");
  return m;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int axis, int segments) {
  segments = std::max(3, segments);
  auto m = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  // Tilts the side normals up so they are perpendicular to the slanted surface: radius 0.5 and
  // height 1 give about 26.6 degrees, a normal of 0.894 outwards and 0.447 up.
  const float slope = std::atan2(radius, height);
  for (int i = 0; i < 2; ++i) {  // row 0 the apex (one vertex a column), row 1 the base
    for (int j = 0; j <= segments; ++j) {
      // Apex vertices sit half a column on, so each normal points along the middle of its facet.
      // With 4 segments, the first is at 45 degrees, between base points at 0 and 90.
      const float phi = kTau * (j + (i == 0 ? 0.5f : 0.0f)) / segments;
      const Vec3 n(std::cos(phi) * std::cos(slope), std::sin(slope), std::sin(phi) * std::cos(slope));
      m->vertices.push_back(i == 0 ? Vec3(0, h, 0) : Vec3(std::cos(phi) * radius, -h, std::sin(phi) * radius));
      m->normals.push_back(glm::normalize(n));
      m->uv.push_back(Vec2(static_cast<float>(j) / segments, i == 0 ? 1.0f : 0.0f));
    }
  }
  // Only the triangle (apex, base j, base j + 1) of each quad has area.
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int j = 0; j < segments; ++j) {
    const uint32_t apex = j, b = stride + j, c = b + 1;
    m->indices.insert(m->indices.end(), {apex, c, b});
  }
  Disc(*m, radius, -h, segments, false);
  Orient(*m, axis);
  Finish(*m, "Cone");
  return m;
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i <= sides; ++i) {
    const float theta = kTau * i / sides;
    for (int j = 0; j <= segments; ++j) {
      const float phi = kTau * j / segments;
      const Vec3 out(std::cos(phi), 0, std::sin(phi));
      const Vec3 n = out * std::cos(theta) + Vec3(0, std::sin(theta), 0);
      // radius reaches the centre of the tube, so the defaults 0.5 and 0.1 give an outer radius of
      // 0.6 and a hole of 0.4.
      m->vertices.push_back(out * radius + n * tube);
      m->normals.push_back(n);
      m->uv.push_back(Vec2(static_cast<float>(j) / segments, static_cast<float>(i) / sides));
    }
  }
  // Rows start at the outer edge and climb towards +y, the opposite of the sphere's, hence the
  // flipped winding.
  GridTriangles(*m, 0, sides, segments, true);
  Finish(*m, "Torus");
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(const Vec2& size, int subdivisions) {
  const int n = std::max(1, subdivisions);
  auto m = std::make_shared<Mesh>();
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      const float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
      // size.y is the extent along z. With 2 subdivisions this gives 3 x 3 vertices and 8
      // triangles.
      m->vertices.push_back(Vec3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y));
      m->normals.push_back(Vec3(0, 1, 0));
      m->uv.push_back(Vec2(u, v));
    }
  }
  GridTriangles(*m, 0, n, n, true);
  Finish(*m, "Plane");
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(const Vec2& size) {
  auto m = std::make_shared<Mesh>();
  const Vec2 h = size * 0.5f;
  m->vertices = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
  m->normals.assign(4, Vec3(0, 0, -1));
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The corners run anticlockwise in x-y, which would face +z, so each triangle is listed in
  // reverse to face -z.
  m->indices = {0, 2, 1, 0, 3, 2};
  Finish(*m, "Quad");
  return m;
}

}  // namespace eng
