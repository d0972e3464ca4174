// Feeds arbitrary texts to everything that reads a saved game: the comma lists
// (integer lists and flag arrays), the level records, the progress store's checked
// reads, and a whole wake-up and start-up repair of the progress store over a save
// made of those texts, then checks what must hold for any save.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "fuzz/FuzzCommon.h"
#include "game/core/GameMain.h"
#include "game/data/Data.h"
#include "game/data/DataExtension.h"
#include "game/data/LevelInfo.h"
#include "game/data/PrefsKey.h"
#include "game/data/PrefsManager.h"
#include "game/data/PrefsStore.h"
#include "game/services/MsgCenter.h"
#include "game/services/Tools.h"

namespace {

std::unique_ptr<eng::Engine> gEngine;
game::GameMain* gGameMain = nullptr;

std::string Join(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out;
}

// The keys a line of the input is stored under, in order: the texts first, then the
// numbers (a line that is not a number is stored as a text, a value of the wrong kind).
const char* const kTextKeys[] = {"CharacterUnlock", "DecUnlock",       "RescaledFinals",  "LevelInfo_0_0",
                                 "LevelInfo_0_6",   "LevelInfo_8_6",   "LevelInfo_9_6",   "LevelInfo_16_6",
                                 "LevelInfo_3_2",   "LevelInfo_11_6"};
const char* const kNumberKeys[] = {"Gold",         "CurStage",  "CurLevel",     "CurCharacter",  "CurDec",
                                   "CurUnlockDec", "CurDrats",  "FirstOpen",    "IsNewB",        "IsFirstInstall",
                                   "HasEnterFinal", "SkipCount", "PassLevelCount", "FirstPlayDarts", "isGainer"};

void Seed(eng::Prefs& prefs, std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t from = 0;
  for (;;) {
    const size_t nl = bytes.find('\n', from);
    lines.push_back(bytes.substr(from, nl == std::string_view::npos ? nl : nl - from));
    if (nl == std::string_view::npos) break;
    from = nl + 1;
  }
  size_t i = 0;
  for (const char* key : kTextKeys) {
    if (i < lines.size()) prefs.SetString(key, std::string(lines[i++]));
  }
  for (const char* key : kNumberKeys) {
    if (i >= lines.size()) break;
    int32_t n = 0;
    if (game::DataExtension::TryParseInt(lines[i], n)) {
      prefs.SetInt(key, n);
    } else {
      prefs.SetString(key, std::string(lines[i]));
    }
    ++i;
  }
  // The rest of the input, newlines and all, is the record of a level in some stages.
  if (i >= lines.size()) return;
  const std::string rest(bytes.substr(static_cast<size_t>(lines[i].data() - bytes.data())));
  for (int s = 0; s < game::PrefsManager::MAX_STAGE; s += 4) prefs.SetString(game::PrefsKey::LevelInfoKey(s, 1), rest);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Damaged values are expected here and logged.
  eng::EngineConfig config;
  config.logEcho = false;
  gEngine = std::make_unique<eng::Engine>(config);
  game::Data::Init(false);
  // A game-flow controller that never starts (it would load scenes): it only answers
  // the test type.
  gGameMain = eng::Node::Create("GameMain")->AddComponent<game::GameMain>();
  gGameMain->SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::Bytes(data, size);

  // The comma lists: the saved text of a parsed list reads back as the same list.
  if (auto list = game::Tools::ParseIntArr(bytes)) {
    fuzzing::Check(!list->empty());
    fuzzing::Check(game::Tools::ParseIntArr(Join(*list)) == list);
  } else {
    fuzzing::Check(bytes.empty() || bytes.front() == ',');
  }
  const game::LevelInfo info = game::LevelInfo::ConstructFormString(bytes);
  fuzzing::Check(game::LevelInfo::ConstructFormString(info.ToString()) == info);

  eng::Prefs& prefs = gEngine->prefs();
  prefs.DeleteAll();
  prefs.SetString("whole", std::string(bytes));
  const std::vector<bool> flags = game::PrefsStore::ReadBoolArr("whole", 16);
  fuzzing::Check(flags.size() == 16);
  fuzzing::Check(game::PrefsStore::ReadIntList("whole") == game::Tools::ParseIntArr(bytes).value_or(std::vector<int>{}));

  // A whole save made of the input: the store wakes, repairs, answers and changes. The
  // first byte chooses a test group that migrates the earlier level set, or not.
  gGameMain->testType = size > 0 && (data[0] & 1) ? 0 : 2;
  prefs.DeleteAll();
  Seed(prefs, bytes);
  eng::Node* node = eng::Node::Create("PrefsManager");
  game::PrefsManager& p = *node->AddComponent<game::PrefsManager>();
  p.CoverFix();
  fuzzing::Check(p.curStage() >= 0 && p.curStage() < game::PrefsManager::MAX_STAGE);
  fuzzing::Check(p.curLevel() >= 0 && p.curLevel() < game::PrefsManager::MAX_LEVEL);
  fuzzing::Check(p.curCharacter() >= 0 && p.curCharacter() < game::PrefsManager::MAX_CHARACTER);
  fuzzing::Check(p.characterUnlock()[0]);
  fuzzing::Check(p.gold() >= 0);
  fuzzing::Check(p.curDec() >= -1 && p.curDec() <= game::PrefsManager::DEC_COUNT);
  fuzzing::Check(p.GetLevelInfo(0, 0)->hasUnlocked);
  const game::LevelPos furthest = p.maxUnlockLevel();
  fuzzing::Check(p.GetLevelInfo(furthest.scene, furthest.level) != nullptr);
  (void)p.isLastUnlock();
  (void)p.CanShowHint();
  (void)p.curLevelData();
  (void)p.curNinja();
  (void)p.GetCurUnlockProgress(true);
  (void)p.GetPreUnlockProgress();
  (void)p.HasUnlockDec();
  (void)p.GetUnlockArr1();
  (void)p.GetUnlockArr2();
  const int next = p.GetRandomUnlockNinja();
  fuzzing::Check(next >= -1 && next < game::PrefsManager::MAX_CHARACTER);
  p.UnlockNextLevel();
  p.UnlockDec();
  fuzzing::Check(p.curUnlockDec() >= -1 && p.curUnlockDec() <= game::PrefsManager::DEC_COUNT);
  p.RandomUnlockNinja();
  (void)p.AddGold(1);
  (void)p.AddDarts(1);
  p.AddPassLevelCount();
  // What it wrote reads back the same at the next wake-up.
  const std::string records = p.GetLevelInfo(8, 6)->ToString();
  gEngine->DestroyNodeNow(node);
  game::MsgCenter::Clear();
  eng::Node* again = eng::Node::Create("PrefsManager");
  game::PrefsManager& q = *again->AddComponent<game::PrefsManager>();
  fuzzing::Check(q.GetLevelInfo(8, 6)->ToString() == records);
  gEngine->DestroyNodeNow(again);
  // No frame runs here: drop the start requests of the destroyed components, as a
  // frame would, so that nothing piles up from one input to the next.
  gEngine->FlushStarts();
  return 0;
}
