/*
 * Tests the mesh builders, combining, normal calculation and the JSON descriptions that lead to
 * them. One parameterised test checks every primitive in the table for counts, unit normals,
 * texture coordinates within 0 to 1, bounds and winding. The remaining tests cover facing,
 * mirrored parts and MeshShape, which parses a description, builds the mesh and shares equal ones
 * while an engine is alive. Descriptions that are malformed or too large must be refused with a
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

using namespace eng;

namespace {

// One primitive with its expected result. The counts are those of the stored arrays, so vertices
// doubled at seams and hard edges are included, as are the triangles at the poles that have no
// area.
struct BuilderCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> build;
  int vertices;
  int triangles;
  Vec3 boundsSize;
  bool convex;  // every face turned away from the centre
};

class MeshBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilderTest, CountsNormalsBoundsAndWinding) {
  const BuilderCase& c = GetParam();
  auto m = c.build();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->vertexCount(), c.vertices);
  EXPECT_EQ(m->triangleCount(), c.triangles);
  EXPECT_EQ(m->normals.size(), m->vertices.size());
  EXPECT_EQ(m->uv.size(), m->vertices.size());
  for (const Vec3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  for (const Vec2& t : m->uv) {
    ASSERT_GE(t.x, -1e-5f);
    ASSERT_LE(t.x, 1 + 1e-5f);
    ASSERT_GE(t.y, -1e-5f);
    ASSERT_LE(t.y, 1 + 1e-5f);
  }
  // This must stop the test on failure, because the winding loop below uses these values to index
  // the vertices and normals.
  for (uint32_t i : m->indices) ASSERT_LT(i, static_cast<uint32_t>(m->vertexCount()));
  const Vec3 size = m->bounds().size();
  EXPECT_NEAR(size.x, c.boundsSize.x, 1e-4f);
  EXPECT_NEAR(size.y, c.boundsSize.y, 1e-4f);
  EXPECT_NEAR(size.z, c.boundsSize.z, 1e-4f);
  // Front faces: (b - a) x (c - a) points out, along the vertex normals.
  int checked = 0;
  for (size_t i = 0; i < m->indices.size(); i += 3) {
    const Vec3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]], d = m->vertices[m->indices[i + 2]];
    const Vec3 n = glm::cross(b - a, d - a);
    // The cross product's length is twice the triangle's area. Where a row shrinks to a point it
    // is almost zero and gives no direction to compare.
    if (glm::length(n) < 1e-8f) continue;  // pole triangles
    const Vec3 vn = m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
    ASSERT_GT(glm::dot(n, vn), 0) << c.name << " triangle " << i / 3;
    // Holds only for closed convex shapes. The inner side of a torus faces its centre, and on a
    // flat mesh the centroid lies in the plane of the centre, which gives a product of 0.
    if (c.convex) {
      ASSERT_GT(glm::dot(n, (a + b + d) / 3.0f - m->bounds().center), 0) << c.name << " triangle " << i / 3;
    }
    ++checked;
  }
  // Without this, a mesh made up of nothing but skipped triangles would pass.
  EXPECT_GT(checked, 0);
}

// Rows repeat their first vertex to close the texture seam, so 8 segments take 9 vertices: the
// sphere has 9 columns by 7 rows, 63. A box needs 4 vertices for each of 6 faces, 24. Each
// cylinder cap adds a ring of 9 and a centre, giving 18 + 20 = 38. Capsule height includes the
// caps, and a height below twice the radius counts as that width: radius 0.5 with height 0.5 gives
// a sphere 1 across. The torus measures 2·(0.5 + 0.1) = 1.2.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshBuilderTest,
    ::testing::Values(
        BuilderCase{"box", [] { return Mesh::Box(Vec3(1, 2, 3)); }, 24, 12, Vec3(1, 2, 3), true},
        BuilderCase{"sphere", [] { return Mesh::Sphere(0.5f, 8, 6); }, 9 * 7, 8 * 6 * 2, Vec3(1, 1, 1), true},
        // Capsule along y: 2 * (rings + 1) rows of segments + 1.
        BuilderCase{"capsule y", [] { return Mesh::Capsule(0.25f, 2.0f, 1, 8, 3); }, 8 * 9, 7 * 8 * 2, Vec3(0.5f, 2, 0.5f),
                    true},
        BuilderCase{"capsule x", [] { return Mesh::Capsule(0.05f, 0.4f, 0, 8, 3); }, 8 * 9, 7 * 8 * 2,
                    Vec3(0.4f, 0.1f, 0.1f), true},
        BuilderCase{"capsule z", [] { return Mesh::Capsule(0.05f, 0.4f, 2, 8, 3); }, 8 * 9, 7 * 8 * 2,
                    Vec3(0.1f, 0.1f, 0.4f), true},
        BuilderCase{"capsule shorter than its width", [] { return Mesh::Capsule(0.5f, 0.5f, 1, 8, 3); }, 8 * 9,
                    7 * 8 * 2, Vec3(1, 1, 1), true},
        BuilderCase{"cylinder", [] { return Mesh::Cylinder(0.5f, 2, 1, 8); }, 2 * 9 + 2 * 10, 16 + 16, Vec3(1, 2, 1),
                    true},
        BuilderCase{"cone", [] { return Mesh::Cone(0.5f, 1, 1, 8); }, 2 * 9 + 10, 8 + 8, Vec3(1, 1, 1), true},
        BuilderCase{"torus", [] { return Mesh::Torus(0.5f, 0.1f, 8, 8); }, 9 * 9, 8 * 8 * 2, Vec3(1.2f, 0.2f, 1.2f),
                    false},
        BuilderCase{"plane", [] { return Mesh::Plane(Vec2(10, 4), 2); }, 9, 8, Vec3(10, 0, 4), false},
        BuilderCase{"quad", [] { return Mesh::Quad(Vec2(2, 1)); }, 4, 2, Vec3(2, 1, 0), false}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "capsule y"
      // becomes "capsule_y".
      std::string n = info.param.name;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(MeshTest, PlaneFacesUpAndQuadFacesTheCameraAtMinusZ) {
  EXPECT_EQ(Mesh::Plane()->normals[0], Vec3(0, 1, 0));
  EXPECT_EQ(Mesh::Quad()->normals[0], Vec3(0, 0, -1));
}

TEST(MeshTest, CombineMovesPartsAndKeepsWindingUnderMirroring) {
  auto box = Mesh::Box();
  const Mat4 moved = glm::translate(Mat4(1), Vec3(10, 0, 0));
  // Mirroring reverses the orientation of each triangle. With the index order left alone, the
  // faces would point inwards, against their normals.
  const Mat4 mirrored = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  auto m = Mesh::Combine({{box, Mat4(1)}, {box, moved}, {box, mirrored}});
  // Three boxes of 24 vertices and 12 triangles give 72 and 36. The moved one reaches x = 10 +
  // 0.5.
  EXPECT_EQ(m->vertexCount(), 72);
  EXPECT_EQ(m->triangleCount(), 36);
  EXPECT_NEAR(m->bounds().min().x, -0.5f, 1e-5f);
  EXPECT_NEAR(m->bounds().max().x, 10.5f, 1e-5f);
  for (size_t i = 48; i < m->indices.size(); i += 3) {  // the mirrored copy
    const Vec3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]], c = m->vertices[m->indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m->normals[m->indices[i]]), 0);
  }
}

TEST(MeshTest, RecalculateNormalsFollowsWinding) {
  auto quad = Mesh::Quad();
  // Cleared first, so that the normals checked below can come only from the positions and the
  // index order.
  quad->normals.clear();
  quad->RecalculateNormals();
  for (const Vec3& n : quad->normals) EXPECT_NEAR(glm::distance(n, Vec3(0, 0, -1)), 0, 1e-5f);
}

TEST(MeshShapeTest, DescriptionsBuildMeshesSharedWithinTheEngine) {
  MeshShape a, b;
  std::string error;
  auto engine = std::make_unique<Engine>();
  ASSERT_TRUE(MeshShape::FromJson(nlohmann::json::parse(R"({"shape": "capsule", "radius": 0.05, "height": 0.4, "axis": 1})"),
                                  a, error));
  // b is read from the written form of a, so the equal pointers below prove both the round trip
  // and the sharing by content.
  ASSERT_TRUE(MeshShape::FromJson(a.ToJson(), b, error));
  auto m1 = a.Build(), m2 = b.Build();
  ASSERT_TRUE(m1);
  EXPECT_EQ(m1, m2);
  EXPECT_NEAR(m1->bounds().size().y, 0.4f, 1e-5f);
  // A plain string names a shape with default dimensions, here a sphere of diameter 1. It replaces
  // a, while b remains the capsule for the builds below.
  ASSERT_TRUE(MeshShape::FromJson("sphere", a, error));
  EXPECT_NEAR(a.Build()->bounds().size().x, 1.0f, 1e-5f);
  // With no engine alive each build is the caller's own.
  engine.reset();
  auto m3 = b.Build(), m4 = b.Build();
  ASSERT_TRUE(m3);
  EXPECT_NE(m3, m4);
  // m1 still holds the mesh from the engine's time, so a different pointer shows that the old
  // shared one is not handed out again.
  EXPECT_NE(m3, m1);
}

TEST(MeshShapeTest, BadDescriptionsAreRefused) {
  MeshShape s;
  std::string error;
  EXPECT_FALSE(MeshShape::FromJson("teapot", s, error));
  EXPECT_NE(error.find("teapot"), std::string::npos);
  // A refused description must leave the shape empty, so a caller that misses the return value
  // does not build half of it.
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(MeshShape::FromJson(nlohmann::json::parse(R"({"radius": 1})"), s, error));
  EXPECT_FALSE(MeshShape::FromJson(42, s, error));
  // Members of the wrong kind, and counts that would build a mesh of millions of
  // triangles, refuse the description instead of building something else.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"shape": "sphere", "radius": "big"})", "mesh radius must be a number"},
      {R"({"shape": "sphere", "segments": 1e300})", "mesh segments must be an integer"},
      {R"({"shape": "sphere", "segments": 100000})", "at most 256"},
      {R"({"shape": "plane", "subdivisions": 5000})", "at most 256"},
      {R"({"shape": "box", "size": [1, "2", 3]})", "mesh size must be a number or a list of 2 or 3 numbers"},
      {R"({"shape": "box", "size": {}})", "mesh size must be"},
  };
  for (const auto& [text, message] : cases) {
    // A message left from the previous case could otherwise satisfy the search below.
    error.clear();
    EXPECT_FALSE(MeshShape::FromJson(nlohmann::json::parse(text), s, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    EXPECT_TRUE(s.empty()) << text;
  }
}

}  // namespace
