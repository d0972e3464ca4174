/*
 * Turns a scenario's JSON text into checked steps, preferences, seed and host settings, or into
 * one short message about the first fault found. Parse refuses by size and nesting before it
 * builds the document, then reads the top-level fields and hands each entry of steps to a
 * StepReader. Built-in kinds come from a table of fields, so one reader serves them all, while
 * game kinds bring their own check. After a failure the output may be partly filled and must not
 * be used.
 */
#include "engine/app/Scenario.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/host/DesktopHost.h"

namespace eng {
namespace {

using Json = nlohmann::json;
using Step = Scenario::Step;

// Messages stay one short line whatever the input holds.
constexpr size_t kShownChars = 48;
constexpr size_t kParseMessageChars = 200;

// The result may be three bytes longer than most, for the dots. If an é fills bytes 47 and 48 and
// most is 48, the cut would split it, so end steps back to 47 and the whole letter goes.
std::string Cut(std::string text, size_t most) {
  if (text.size() <= most) return text;
  size_t end = most;
  // Never end inside a UTF-8 sequence.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text + "...";
}

// Deepest nesting of arrays and objects, counted on the text (strings skipped) so that
// deep input is refused before anything walks it recursively; stops once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  // A bracket inside a string does not count: {"a":[1,"]"]} is 2 deep. A surplus closer can take
  // depth below zero, but JSON parsing refuses the text at that closer.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// How one field of a step is read.
enum class Type {
  Seconds,    // a number from 0 to kMaxSeconds
  Pixels,     // a number from -kMaxPixels to kMaxPixels
  Text,       // a string
  Choice,     // one of the listed strings
  Condition,  // {"scene": build index} and/or {"screen": name}
  HostState,  // the desktop host's settings
};

struct Field {
  const char* name;
  Type type;
  std::vector<const char*> choices = {};
};

// A built-in step kind: the first field is named after the kind; the others may be left out.
struct StepShape {
  Step::Kind kind;
  std::vector<Field> fields;
};

// Read finds a kind by its map key and its value by the field of that name, so both must match: a
// row where they differ would refuse its own steps for an unknown field. The table is built once,
// on the first call.
const std::map<std::string, StepShape>& BuiltInKinds() {
  static const std::map<std::string, StepShape> kinds = {
      {"run", {Step::Kind::Run, {{"run", Type::Seconds}}}},
      {"runUntil", {Step::Kind::RunUntil, {{"runUntil", Type::Condition}, {"timeout", Type::Seconds}}}},
      {"touch", {Step::Kind::Touch, {{"touch", Type::Choice, {"down", "up"}}}}},
      {"press", {Step::Kind::Press, {{"press", Type::Text}}}},
      {"release", {Step::Kind::Release, {{"release", Type::Text}}}},
      {"click", {Step::Kind::Click, {{"click", Type::Text}}}},
      {"drag", {Step::Kind::Drag, {{"drag", Type::Text}, {"dx", Type::Pixels}, {"dy", Type::Pixels}}}},
      {"key", {Step::Kind::Key, {{"key", Type::Choice, {"back"}}}}},
      {"host", {Step::Kind::Host, {{"host", Type::Text}}}},
      {"set", {Step::Kind::Set, {{"set", Type::HostState}}}},
      {"report", {Step::Kind::Report, {{"report", Type::Text}}}},
  };
  return kinds;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Reads one step: finds its kind, then reads each field of the kind through ReadField,
// the one place that checks a field's type and range. The first fault ends the step.
class StepReader {
 public:
  StepReader(const Json& step, size_t index, const Scenario::StepKinds& game)
      : mStep(step), mWhere("steps[" + std::to_string(index) + "]"), mGame(game) {}

  bool Read(Step& out, std::string& error) {
    if (!mStep.is_object())
      return Fail(error, "a step must be an object such as {\"run\": 1}, not " + Scenario::Shown(mStep));
    if (mStep.empty()) return Fail(error, "the step is empty");
    std::string kind;
    // Keys that name no kind are passed over here and refused further down. {"run": 1, "click":
    // "A"} fails as having two kinds. For the same reason a game kind must not be called dx, dy or
    // timeout, or a built-in step with that field would count as two.
    for (auto it = mStep.begin(); it != mStep.end(); ++it) {
      if (!BuiltInKinds().count(it.key()) && !mGame.count(it.key())) continue;
      if (!kind.empty()) return Fail(error, Quoted(kind) + " and " + Quoted(it.key()) + " in one step");
      kind = it.key();
    }
    if (kind.empty()) return Fail(error, "unknown step kind " + Scenario::Shown(mStep.begin().key()));
    mWhere += " (" + kind + ")";
    out.name = kind;
    // Looked up first, so a game kind with a built-in's name takes its place.
    auto game = mGame.find(kind);
    if (game != mGame.end()) return ReadGameStep(game->second, out, error);

    const StepShape& shape = BuiltInKinds().at(kind);
    out.kind = shape.kind;
    // Set before the fields are read, so that a given timeout overwrites it; both land in the same
    // member.
    if (shape.kind == Step::Kind::RunUntil) out.seconds = Scenario::kDefaultTimeout;
    for (auto it = mStep.begin(); it != mStep.end(); ++it) {
      const bool known =
          std::any_of(shape.fields.begin(), shape.fields.end(), [&](const Field& f) { return it.key() == f.name; });
      if (!known) return Fail(error, "unknown field " + Scenario::Shown(it.key()));
    }
    for (const Field& f : shape.fields) {
      auto it = mStep.find(f.name);
      if (it != mStep.end() && !ReadField(f, *it, out, error)) return false;
    }
    return true;
  }

 private:
  bool Fail(std::string& error, const std::string& what) const {
    error = mWhere + ": " + what;
    return false;
  }

  bool ReadGameStep(const Scenario::StepKind& kind, Step& out, std::string& error) const {
    if (mStep.size() != 1) return Fail(error, "a " + Quoted(out.name) + " step has no other fields");
    const Json& value = mStep.begin().value();
    // Without a check any value passes; a check answers with a fault, or an empty text for none.
    const std::string fault = kind.check ? kind.check(value) : std::string();
    if (!fault.empty()) return Fail(error, fault);
    out.kind = Step::Kind::Game;
    out.value = value;
    return true;
  }

  bool ReadField(const Field& f, const Json& v, Step& out, std::string& error) const {
    const std::string name = Quoted(f.name);
    const std::string notThis = ", not " + Scenario::Shown(v);
    switch (f.type) {
      case Type::Seconds: {
        // The type is tested first because get throws on a value of another type. The message
        // spells the limits out, so they must be changed together with the constant.
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > Scenario::kMaxSeconds) {
          return Fail(error, name + " must be a number of seconds from 0 to 3600" + notThis);
        }
        out.seconds = v.get<double>();
        return true;
      }
      case Type::Pixels: {
        if (!v.is_number() || std::fabs(v.get<double>()) > Scenario::kMaxPixels) {
          return Fail(error, name + " must be a number of pixels from -10000 to 10000" + notThis);
        }
        // Every pixel field but dx lands in dy, so a third one would need a target of its own.
        float& target = std::string(f.name) == "dx" ? out.dx : out.dy;
        target = v.get<float>();
        return true;
      }
      case Type::Text:
        if (!v.is_string()) return Fail(error, name + " must be a text" + notThis);
        out.text = v.get<std::string>();
        return true;
      case Type::Choice: {
        // Collects the choices while testing them, so a touch of "left" is told it must be "down"
        // or "up".
        std::string options;
        for (const char* c : f.choices) {
          if (v.is_string() && v.get<std::string>() == c) {
            out.text = c;
            return true;
          }
          options += (options.empty() ? "" : " or ") + Quoted(c);
        }
        return Fail(error, name + " must be " + options + notThis);
      }
      case Type::Condition:
        return ReadCondition(v, out, error);
      case Type::HostState: {
        const std::string fault = DesktopHost::CheckSettings(v);
        if (!fault.empty()) return Fail(error, fault);
        out.value = v;
        return true;
      }
    }
    return Fail(error, name + " cannot be read");
  }

  bool ReadCondition(const Json& v, Step& out, std::string& error) const {
    if (!v.is_object() || v.empty()) {
      return Fail(error, "\"runUntil\" must be an object with \"scene\" and/or \"screen\", not " + Scenario::Shown(v));
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "scene") {
        // FitsInt comes first because get<int> would narrow a larger number without a word.
        if (!Scenario::FitsInt(*it) || it->get<int>() < 0) {
          return Fail(error, "\"runUntil\" \"scene\" must be a build index (a whole number from 0), not " +
                                 Scenario::Shown(*it));
        }
        out.untilScene = it->get<int>();
      } else if (it.key() == "screen") {
        if (!it->is_string()) return Fail(error, "\"runUntil\" \"screen\" must be a text, not " + Scenario::Shown(*it));
        out.untilScreen = it->get<std::string>();
      } else {
        return Fail(error, "\"runUntil\" has an unknown field " + Scenario::Shown(it.key()));
      }
    }
    out.value = v;
    return true;
  }

  const Json& mStep;
  std::string mWhere;
  const Scenario::StepKinds& mGame;
};

bool ReadSeed(const Json& v, Scenario& out, std::string& error) {
  // The parser keeps a whole number without a minus as unsigned. -1 is signed, 1.0 and anything
  // past the 64-bit range are floating point, and all of these are refused.
  if (!v.is_number_unsigned()) {
    error = "\"seed\" must be a whole number from 0 to 18446744073709551615, not " + Scenario::Shown(v);
    return false;
  }
  out.seed = v.get<uint64_t>();
  return true;
}

// Each preference as the store holds it: a 32-bit int, a float or a text. A value the
// store cannot hold as it is written is refused, never narrowed.
bool ReadPrefs(const Json& v, Scenario& out, std::string& error) {
  if (!v.is_object()) {
    error = "\"prefs\" must be an object of keys and values, not " + Scenario::Shown(v);
    return false;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    const Json& value = *it;
    const std::string where = "prefs " + Scenario::Shown(it.key()) + ": ";
    if (value.is_boolean()) {
      out.prefs.emplace_back(it.key(), value.get<bool>() ? 1 : 0);
    } else if (value.is_number_integer()) {
      if (!Scenario::FitsInt(value)) {
        error = where + Scenario::Shown(value) + " does not fit a 32-bit integer";
        return false;
      }
      out.prefs.emplace_back(it.key(), value.get<int>());
    } else if (value.is_number_float()) {
      const double d = value.get<double>();
      // Only the range is tested: 1e39 is past FLT_MAX and refused, while 0.1 passes and is
      // rounded to the nearest float.
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        error = where + Scenario::Shown(value) + " does not fit a float";
        return false;
      }
      out.prefs.emplace_back(it.key(), static_cast<float>(d));
    } else if (value.is_string()) {
      out.prefs.emplace_back(it.key(), value.get<std::string>());
    } else {
      error = where + "the store holds whole numbers, numbers, texts, true and false, not " + Scenario::Shown(value);
      return false;
    }
  }
  return true;
}

}  // namespace

bool Scenario::FitsInt(const Json& v) {
  // is_number_integer is true for unsigned values too, so these are compared first, as unsigned:
  // read as int64_t, 18446744073709551615 would come out as -1 and seem to fit.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
  if (v.is_number_integer()) return v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
  return false;
}

std::string Scenario::Shown(const Json& v) {
  // JSON escapes line breaks, and the ASCII setting accented letters too, which keeps the message
  // on one line. Bytes that are not UTF-8 are replaced instead of throwing.
  return Cut(v.dump(-1, ' ', true, Json::error_handler_t::replace), kShownChars);
}

bool Scenario::Parse(std::string_view text, const StepKinds& gameSteps, Scenario& out, std::string& error) {
  // Starts afresh, so fields the text leaves out hold their defaults and nothing of an earlier
  // scenario remains.
  out = Scenario();
  if (text.size() > kMaxBytes) {
    error = "larger than 16 MB";
    return false;
  }
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
    error = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
    return false;
  }
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    error = Cut(std::string("not valid JSON: ") + e.what(), kParseMessageChars);
    return false;
  }
  if (!doc.is_object()) {
    error = "a scenario must be a JSON object, not " + Shown(doc);
    return false;
  }
  // nlohmann::json sorts an object's keys, so host, prefs and seed are read in that order whatever
  // the file says, and the first fault found follows it. steps is only let through here, as it is
  // read after the loop.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (key == "seed") {
      if (!ReadSeed(*it, out, error)) return false;
    } else if (key == "prefs") {
      if (!ReadPrefs(*it, out, error)) return false;
    } else if (key == "host") {
      const std::string fault = DesktopHost::CheckSettings(*it);
      if (!fault.empty()) {
        error = "\"host\": " + fault;
        return false;
      }
      out.host = *it;
    } else if (key != "steps") {
      error = "unknown field " + Shown(key) + " (a scenario has \"seed\", \"prefs\", \"host\" and \"steps\")";
      return false;
    }
  }
  auto steps = doc.find("steps");
  if (steps == doc.end()) return true;
  if (!steps->is_array()) {
    error = "\"steps\" must be a list, not " + Shown(*steps);
    return false;
  }
  out.steps.reserve(steps->size());
  int reports = 0;
  for (size_t i = 0; i < steps->size(); ++i) {
    Step step;
    if (!StepReader((*steps)[i], i, gameSteps).Read(step, error)) return false;
    // The count rises only for report steps, and the kMaxReports-th still passes.
    if (step.kind == Step::Kind::Report && ++reports > kMaxReports) {
      error = "steps[" + std::to_string(i) + "] (report): more than " + std::to_string(kMaxReports) + " report steps";
      return false;
    }
    out.steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace eng
