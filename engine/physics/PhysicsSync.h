// Keeps nodes and Bullet in step around each physics step. Before it: works out
// which colliders belong to which body, pushes nodes that game code moved (bodies,
// static colliders, triggers) and rebuilds changed shapes. After it: writes dynamic
// bodies back to their nodes, parents before children, and notes the versions it
// wrote so that only moves by game code are pushed next time.
#pragma once

namespace eng {

class Collider;
class PhysicsWorld;
class Rigidbody;

class PhysicsSync {
 public:
  explicit PhysicsSync(PhysicsWorld& world) : mWorld(world) {}

  void BeforeStep(float dt);
  // Attachments and shapes as they would be at the next step.
  void Prepare();
  void AfterStep();
  // A body was teleported by code: write its node; bodies nested under it keep
  // their world poses.
  void WriteTeleport(Rigidbody* body);

 private:
  void ResolveAttachments();
  void SortBodies();
  Rigidbody* FindOwner(const Collider* collider) const;
  void WriteNode(Rigidbody* body);
  void NoteColliderVersions(Rigidbody* body);

  PhysicsWorld& mWorld;
};

}  // namespace eng
