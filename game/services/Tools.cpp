/*
 * Thin wrappers that let game code use engine services without repeating null checks and
 * conversions. Lists travel through the preference store as text: Join writes them and ParseIntArr
 * reads them back, with the bool forms built on the int forms. The timer helpers pass their work
 * to the running engine's DelayCalls, and the node helpers forward to eng::Node once their pointer
 * is known to be set.
 */
#include "game/services/Tools.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/core/Resources.h"
#include "game/core/CurrentLocal.h"
#include "game/data/DataExtension.h"
#include "game/services/DelayCalls.h"

namespace game {
namespace {
// Requires a running engine: the pointer is used untested, unlike in the timer helpers below.
eng::Prefs& Store() { return eng::Engine::Current()->prefs(); }


// {3, 0, 12} becomes "3,0,12". An empty list becomes an empty text, which ParseIntArr reads back
// as nullopt.
template <class T>
std::string Join(const std::vector<T>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(static_cast<int>(values[i]));
  }
  return out;
}
}  // namespace

// A stored number other than 1, such as 2, reads as false whatever the default is.
bool Tools::GetBool(const std::string& key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }

void Tools::SetBool(const std::string& key, bool flag) { Store().SetInt(key, flag ? 1 : 0); }

void Tools::AddKey(const std::string& key) { Store().SetInt(key, 1); }

bool Tools::HasKey(const std::string& key) { return Store().HasKey(key); }

std::optional<std::vector<int>> Tools::GetIntArr(const std::string& key) {
  return ParseIntArr(Store().GetString(key, ""));
}

std::optional<std::vector<int>> Tools::ParseIntArr(std::string_view text) {
  // Only the first element can make the result nullopt: ",5" stops here, while "5,,7" goes on with
  // an empty middle element.
  if (text.empty() || text.front() == ',') return std::nullopt;
  std::vector<int> out;
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    // Without a further comma the length is npos and substr takes the rest: "4,15" yields "4" from
    // 0, then "15" from 2. After a trailing comma, from equals the text's size, which substr
    // allows, and one empty element is added.
    out.push_back(DataExtension::ParseInt(text.substr(from, comma == std::string_view::npos ? comma : comma - from)));
    if (comma == std::string_view::npos) return out;
    from = comma + 1;
  }
}

// An absent key and a saved empty list both come back as an empty vector.
std::vector<int> Tools::GetIntList(const std::string& key) { return GetIntArr(key).value_or(std::vector<int>{}); }

void Tools::SetList(const std::string& key, const std::vector<int>& list) { Store().SetString(key, Join(list)); }

void Tools::SetBoolArr(const std::string& key, const std::vector<bool>& array) {
  std::vector<int> ints(array.begin(), array.end());
  Store().SetString(key, Join(ints));
}

std::optional<std::vector<bool>> Tools::GetBoolArr(const std::string& key) {
  auto ints = GetIntArr(key);
  if (!ints) return std::nullopt;
  std::vector<bool> out;
  for (int v : *ints) out.push_back(v > 0);
  return out;
}

std::vector<bool> Tools::GetBoolArr(const std::string& key, int length) {
  // A negative length counts as 0; cast directly it would ask for a huge vector.
  std::vector<bool> out(static_cast<size_t>(length < 0 ? 0 : length), false);
  if (auto stored = GetBoolArr(key)) {
    // Stored "1,0,1" gives true, false for length 2, and true, false, true, false for length 4.
    for (size_t i = 0; i < stored->size() && i < out.size(); ++i) out[i] = (*stored)[i];
  }
  return out;
}

int Tools::ParseInt(const std::string& text) { return text.empty() ? 0 : DataExtension::ParseInt(text); }

float Tools::ParseFloat(const std::string& text) { return text.empty() ? 0.0f : DataExtension::ParseFloat(text); }

// Here a negative number is true as well, whereas GetBool accepts 1 alone and GetBoolArr needs a
// value above 0.
bool Tools::ParseBool(const std::string& text) { return !text.empty() && DataExtension::ParseInt(text) != 0; }

void Tools::Active(eng::Node* node, bool flag) {
  if (node && node->activeInHierarchy() != flag) node->SetActive(flag);
}

void Tools::ActiveGO(eng::Component* component, bool flag) {
  if (component) Active(component->node(), flag);
}

eng::Node* Tools::Instantiate(const eng::Node* original) { return eng::Node::Instantiate(original); }

eng::Node* Tools::Instantiate(const eng::Node* original, const eng::Vec3& position, const eng::Quat& rotation) {
  eng::Node* copy = eng::Node::Instantiate(original);
  if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

eng::Node* Tools::Destroy(eng::Node* node, float delay) {
  if (node) eng::Node::Destroy(node, delay);
  return nullptr;
}

std::vector<eng::Node*> Tools::Destroy(const std::vector<eng::Node*>& nodes, float delay) {
  // Going through the single-node form skips null entries.
  for (eng::Node* n : nodes) Destroy(n, delay);
  return {};
}

void Tools::DestroyNodeOf(eng::Component* component, float delay) {
  if (component) Destroy(component->node(), delay);
}

std::shared_ptr<const eng::Template> Tools::LoadTemplate(const std::string& path) {
  return eng::Engine::Current()->resources().LoadTemplate(path);
}

eng::Node* Tools::InstantiateRes(const std::string& path) {
  return eng::Engine::Current()->resources().Instantiate(path);
}

void Tools::DelayCall(std::function<void()> action, float delay, bool ignoreTimeScale) {
  if (DelayCalls* calls = DelayCalls::Current()) calls->Add(std::move(action), delay, 1, ignoreTimeScale);
}

void Tools::RepeatCall(std::function<void()> action, float delay, float, int loops, bool ignoreTimeScale) {
  if (DelayCalls* calls = DelayCalls::Current()) calls->Add(std::move(action), delay, loops, ignoreTimeScale);
}

bool Tools::DelayCall(const std::string& tag, std::function<void()> action, float delay, bool ignoreTimeScale) {
  DelayCalls* calls = DelayCalls::Current();
  return calls && calls->Add(std::move(action), delay, 1, ignoreTimeScale, tag);
}

bool Tools::RepeatCall(const std::string& tag, std::function<void()> action, float delay, float, int loops,
                       bool ignoreTimeScale) {
  DelayCalls* calls = DelayCalls::Current();
  return calls && calls->Add(std::move(action), delay, loops, ignoreTimeScale, tag);
}

bool Tools::IsDelayCalling(const std::string& tag) {
  // A query or a cancel only looks the timers up, so it does not create them where none were made.
  const DelayCalls* calls = FindCurrentLocal<DelayCalls>();
  return calls && calls->IsPending(tag);
}

void Tools::CancelDelayCalls(const std::string& tag) {
  if (DelayCalls* calls = FindCurrentLocal<DelayCalls>()) calls->Cancel(tag);
}

void Tools::CancelDelayCalls() {
  if (DelayCalls* calls = FindCurrentLocal<DelayCalls>()) calls->CancelAll();
}

void Tools::KillTweens(std::vector<eng::Tween>* tweens) {
  if (!tweens) return;
  // The vector is not cleared; the IsActive test passes over handles whose tween is no longer
  // live.
  for (auto& t : *tweens) {
    if (t.IsActive()) t.Kill(false);
  }
}

}  // namespace game
