// Turns the contact manifolds of a step into reports. Two colliders touch while a
// point between them is closer than CONTACT_TOLERANCE; their pair is compared with
// the previous step's pairs to give Enter, Stay and Exit (Enter and Exit for
// triggers), and each report goes to the components of each collider's node and of
// its rigidbody's node. Pairs are reported in the order of the colliders'
// registration, so that runs repeat exactly.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace eng {

class Collider;

class ContactReporter {
 public:
  // Resting contacts hover around zero distance; a point this close still touches.
  static constexpr float CONTACT_TOLERANCE = 0.001f;
  // A pair in contact stays in contact until its points are this far apart.
  static constexpr float KEEP_TOLERANCE = 0.02f;
  // Steps a pair may go without points before it exits.
  static constexpr int GRACE_STEPS = 1;

  // After a step: reads the manifolds and queues the reports.
  void Gather(btCollisionDispatcher& dispatcher);
  // Delivers the queued reports. Components may destroy anything meanwhile.
  void Dispatch();
  // A collider leaves the simulation: its pairs end without reports.
  void Forget(const Collider* collider);

 private:
  enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };
  struct Point {
    uint64_t key;
    Collider* a;  // the lower registration serial
    Collider* b;
    ContactPoint forA;
    bool touching = false;
  };
  struct Pair {
    uint64_t key;
    Ref<Collider> a, b;
    bool trigger;
    int missedSteps;
  };
  struct Side {
    Ref<Node> colliderNode;
    Ref<Node> bodyNode;  // null when the same as colliderNode or without a body
    Collision collision;
  };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
    Side sideA, sideB;
  };
  Side MakeSide(Collider* self, Collider* other, const Point* first, const Point* last, bool flip) const;
  void Queue(Kind kind, const Pair& pair, const Point* first, const Point* last);
  static void Deliver(Kind kind, Side& side, Collider* other);

  std::vector<Point> mPoints;
  std::vector<Pair> mPairs;
  std::vector<Pair> mNextPairs;
  std::vector<Event> mEvents;
};

}  // namespace eng
