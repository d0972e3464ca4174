// Twelve 0.3 m links lying end to end along x at height `y`, each hinged to the next
// about z with a spring holding it straight and limits of 90 degrees either way: the
// jointed chain of the physics tests and the physics benchmark.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace testsupport {

constexpr int kChainLinks = 12;

inline std::vector<eng::Node*> HingedChain(float y = 0.05f) {
  using namespace eng;
  std::vector<Node*> links;
  for (int i = 0; i < kChainLinks; ++i) {
    Node* n = Node::Create("Link" + std::to_string(i));
    n->transform()->SetPosition(Vec3(0.3f * i, y, 0));
    n->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f, 0.1f, 0.1f));
    n->AddComponent<Rigidbody>()->SetMass(0.5f);
    links.push_back(n);
  }
  for (int i = 0; i + 1 < kChainLinks; ++i) {
    auto* j = links[i]->AddComponent<HingeJoint>();
    j->SetConnectedBody(links[i + 1]->GetComponent<Rigidbody>());
    j->SetAnchor(Vec3(0.15f, 0, 0));
    j->SetAxis(Vec3(0, 0, 1));
    j->SetUseSpring(true);
    j->SetSpring({100, 1, 0});
    j->SetUseLimits(true);
    j->SetLimits({-90, 90, 0});
  }
  return links;
}

}  // namespace testsupport
