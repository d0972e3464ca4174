// Base of every component. Hooks are called by the engine in this order: Awake
// (once, when the node is first active), OnEnable, Start (once, before the first
// Update, after every Awake of its scene), FixedUpdate, contact and trigger reports,
// Update, LateUpdate, OnDisable, OnDestroy.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace eng {

class Node;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* node() const { return mNode; }
  Transform* transform() const;

  bool enabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual const char* TypeName() const { return "Component"; }
  // The component's authored fields, read from and written to scene files.
  virtual void Describe(FieldVisitor& v) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool focus) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  // A named message (host callbacks, SendMessage); true when handled.
  virtual bool OnMessage(const std::string& method, const std::string& argument) { return false; }
  // Adds this component's fields to the scenario report's `state` object.
  virtual void ReportState(nlohmann::json& state) const {}
  // Screens are listed by type name in the scenario report while active.
  virtual bool IsScreen() const { return false; }
  // Text shown by this component (labels), listed by node path in the scenario report.
  virtual bool ReportText(std::string& text) const { return false; }

  // Timed calls in scaled time, by name; cancelled when the component is destroyed.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  template <class T>
  T* GetComponent() const;

  bool awoken() const { return mAwoken; }
  bool started() const { return mStarted; }

 private:
  friend class Node;
  friend class Engine;
  Node* mNode = nullptr;
  bool mEnabled = true;
  bool mAwoken = false;
  bool mStarted = false;
  bool mEnableCalled = false;  // OnEnable ran without a matching OnDisable
  bool mStartQueued = false;
};

}  // namespace eng

