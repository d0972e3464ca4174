// Shared static helpers: typed access to the preference store (booleans as 1/0,
// lists as comma-joined decimal texts), text parsing, null-safe node and callback
// helpers, template loading, shuffling and timed callbacks.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace eng {
class Node;
class Tween;
class Component;
struct Template;
}  // namespace eng

namespace game {

class Tools {
 public:
  // ---- preferences ----
  // The stored integer compared with 1, or the default when absent.
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool flag);
  // Stores the integer 1 (only the key's presence matters).
  static void AddKey(const std::string& key);
  static bool HasKey(const std::string& key);
  // The stored text split at ","; nullopt when its first element is empty (absent key
  // or empty text). Unparsable elements read as 0.
  static std::optional<std::vector<int>> GetIntArr(const std::string& key);
  // The same for a saved text itself: one element for each comma and one more.
  static std::optional<std::vector<int>> ParseIntArr(std::string_view text);
  static std::vector<int> GetIntList(const std::string& key);
  static void SetList(const std::string& key, const std::vector<int>& list);
  static void SetArr(const std::string& key, const std::vector<int>& array) { SetList(key, array); }
  static void SetBoolArr(const std::string& key, const std::vector<bool>& array);
  // Element true when its number is above 0; nullopt as for GetIntArr.
  static std::optional<std::vector<bool>> GetBoolArr(const std::string& key);
  // Always `length` elements: the stored ones first, the rest false.
  static std::vector<bool> GetBoolArr(const std::string& key, int length);

  // ---- text ----
  static int ParseInt(const std::string& text);
  static float ParseFloat(const std::string& text);
  static bool ParseBool(const std::string& text);

  // ---- nodes and callbacks ----
  static void ExecuteAction(const std::function<void()>& action) {
    if (action) action();
  }
  template <class A>
  static void ExecuteAction(const std::function<void(A)>& action, A a) {
    if (action) action(a);
  }
  template <class A, class B>
  static void ExecuteAction(const std::function<void(A, B)>& action, A a, B b) {
    if (action) action(a, b);
  }
  // Changes the node's active state only when it exists and differs from `flag`.
  static void Active(eng::Node* node, bool flag);
  static void ActiveGO(eng::Component* component, bool flag);

  // A copy of the node and its subtree as a root of the active scene (null for null).
  static eng::Node* Instantiate(const eng::Node* original);
  static eng::Node* Instantiate(const eng::Node* original, const eng::Vec3& position, const eng::Quat& rotation);
  // Destroy the node (or every node of the list, or the component's node) when it
  // exists, and return null so that callers clear their reference in one statement:
  // `mEffect = Tools::Destroy(mEffect);`.
  static eng::Node* Destroy(eng::Node* node, float delay = 0);
  static std::vector<eng::Node*> Destroy(const std::vector<eng::Node*>& nodes, float delay = 0);
  template <class C>
  static C* DestroyGO(C* component, float delay = 0) {
    DestroyNodeOf(component, delay);
    return nullptr;
  }

  // A node template straight from the resource loader (no cache of the game's own);
  // null when missing.
  static std::shared_ptr<const eng::Template> LoadTemplate(const std::string& path);
  // Builds the template as a root of the active scene; null when missing.
  static eng::Node* InstantiateRes(const std::string& path);
  // Kills every live tween of the list without completing it; a null list is ignored.
  static void KillTweens(std::vector<eng::Tween>* tweens);

  // Components 0-255 times 0.003922; alpha 1 in the three-component form.
  static eng::Color NewColor(int r, int g, int b) { return NewColor(r, g, b, 255); }
  static eng::Color NewColor(int r, int g, int b, int a) {
    return eng::Color(r * 0.003922f, g * 0.003922f, b * 0.003922f, a * 0.003922f);
  }

  // For i in 0..n-1, swap element i with one drawn from the whole array.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& array) {
    const int n = static_cast<int>(array.size());
    for (int i = 0; i < n; ++i) {
      const int j = eng::Random::Range(0, n);
      std::swap(array[i], array[j]);
    }
    return array;
  }

  // ---- timed callbacks (run-wide; scaled time unless ignoreTimeScale) ----
  // They belong to the running engine; with no engine nothing is scheduled (false).
  // Calls `action` once after `delay` seconds.
  static void DelayCall(std::function<void()> action, float delay, bool ignoreTimeScale = false);
  // Calls `action` after each of `loops` intervals of `delay` seconds (-1: without
  // end). `period` is accepted for the callers' convenience and not used.
  static void RepeatCall(std::function<void()> action, float delay, float period, int loops,
                         bool ignoreTimeScale = false);
  // The same under a tag, which stays present until the last call has run. A tag
  // that is already present is refused (false).
  static bool DelayCall(const std::string& tag, std::function<void()> action, float delay,
                        bool ignoreTimeScale = false);
  static bool RepeatCall(const std::string& tag, std::function<void()> action, float delay, float period, int loops,
                         bool ignoreTimeScale = false);
  static bool IsDelayCalling(const std::string& tag);
  // Drop timers without calling them: the tagged one, or every timer.
  static void CancelDelayCalls(const std::string& tag);
  static void CancelDelayCalls();

 private:
  static void DestroyNodeOf(eng::Component* component, float delay);
};

}  // namespace game
