// A saved game under test: a headless engine over the shipped data files (or fixture
// tables in front of them), a preference file of its own that can be seeded before it is
// read and reopened by a second engine, and a desktop host that records the analytics
// triples. The whole progress store, or one of its parts, reads the file.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/host/DesktopHost.h"
#include "game/core/GameMain.h"
#include "game/data/Data.h"
#include "game/data/Economy.h"
#include "game/data/LevelProgress.h"
#include "game/data/PrefsKey.h"
#include "game/data/PrefsManager.h"
#include "support/TempDir.h"

namespace game::test {

class SavedGameFixture : public ::testing::Test {
 protected:
  using Triple = eng::DesktopHost::Triple;

  SavedGameFixture() { StartEngine(); }
  ~SavedGameFixture() override {
    progress.reset();
    economy.reset();
    engine.reset();
  }

  // A fresh engine on the same preference file; the store is not woken yet.
  void StartEngine() {
    engine.reset();
    eng::EngineConfig config;
    config.logEcho = false;
    config.prefsPath = dir.File("prefs.db");
    if (!fixtureRoot.empty()) {
      config.resourceRoots = {fixtureRoot, DOJOFLIP_CONTENT_DIR};
    }
    engine = std::make_unique<eng::Engine>(config);
    auto desktop = std::make_unique<eng::DesktopHost>();
    host = desktop.get();
    engine->SetHost(std::move(desktop));
  }

  // Loads the data tables, then lets the store wake on a node of its own.
  PrefsManager& Wake() {
    Data::Init(false);
    EXPECT_NE(Data::NinjaList(), nullptr) << "the shipped character table did not load";
    store = eng::Node::Create("PrefsManager")->AddComponent<PrefsManager>();
    EXPECT_EQ(PrefsManager::Instance(), store);
    return *store;
  }

  // The next start of the game: a new engine over the saved file, woken store.
  PrefsManager& Restart() {
    StartEngine();
    return Wake();
  }

  // The level records alone, read as the store's wake-up reads them.
  LevelProgress& ReadProgress() {
    Data::Init(false);
    progress = std::make_unique<LevelProgress>();
    progress->ReadRecords();
    progress->ReadMarks();
    return *progress;
  }

  // The economy alone, read as the store's wake-up reads it.
  Economy& ReadEconomy() {
    Data::Init(false);
    EXPECT_NE(Data::NinjaList(), nullptr) << "the shipped character table did not load";
    economy = std::make_unique<Economy>();
    economy->InitCharacter();
    economy->ReadGoldAndGainer();
    economy->ReadSkipsAndRating();
    economy->ReadRewards();
    return *economy;
  }

  // A game-flow controller that never ticks (its start-up would load scenes).
  GameMain& AddGameMain(int testType = 2) {
    GameMain* g = eng::Node::Create("GameMain")->AddComponent<GameMain>();
    g->testType = testType;
    return *g;
  }

  // Serves every later engine's level tables from `files` (name -> CSV text), the
  // other data files from the shipped tree.
  void UseTables(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, text] : files) tables.Write("Data/" + name + ".csv", text);
    fixtureRoot = tables.path();
    StartEngine();
  }

  eng::Prefs& prefs() { return engine->prefs(); }

  void SeedLevel(int stage, int level, const std::string& text) {
    prefs().SetString(PrefsKey::LevelInfoKey(stage, level), text);
  }
  // A saved game of an earlier run: not the first launch, both migrations done.
  void SeedReturningPlayer() {
    prefs().SetInt(PrefsKey::FIRST_OPEN, 0);
    prefs().SetInt(PrefsKey::IS_New_B, 1);
    prefs().SetInt(PrefsKey::IS_FIRST_INSTALL, 1);
  }
  // Unlocks every level from [0, 0] up to and including [stage, level] with `score`.
  void SeedUnlockedThrough(int stage, int level, int score = 0) {
    for (int s = 0; s <= stage; ++s) {
      for (int l = 0; l < LevelProgress::MAX_LEVEL && (s < stage || l <= level); ++l) {
        SeedLevel(s, l, "1," + std::to_string(score) + ",0,0,0");
      }
    }
  }

  std::set<std::string> Keys() {
    std::set<std::string> keys;
    for (const auto& entry : prefs().all()) keys.insert(entry.first);
    return keys;
  }
  std::vector<Triple> Analytics() const { return host->analytics(); }
  void ClearAnalytics() { analyticsSeen = host->analytics().size(); }
  // Triples sent since the last ClearAnalytics.
  std::vector<Triple> NewAnalytics() const {
    const auto& all = host->analytics();
    return std::vector<Triple>(all.begin() + static_cast<long>(analyticsSeen), all.end());
  }

  testsupport::TempDir dir;
  testsupport::TempDir tables;
  std::string fixtureRoot;
  std::unique_ptr<eng::Engine> engine;
  eng::DesktopHost* host = nullptr;
  PrefsManager* store = nullptr;
  std::unique_ptr<LevelProgress> progress;
  std::unique_ptr<Economy> economy;
  size_t analyticsSeen = 0;
};

// A level table of 119 rows in which every level's thresholds are 100, 200 and 300
// unless one of `overrides` names the stage and level.
struct LevelRow {
  int stage, level, score1, score2, score3;
};
inline std::string LevelTable(const std::vector<LevelRow>& overrides = {}) {
  std::string text = "levels\n*,scene,level,score1,score2,score3,challenge1,challenge2,challenge3\n";
  for (int s = 0; s < 17; ++s) {
    for (int l = 0; l < 7; ++l) {
      LevelRow row{s, l, 100, 200, 300};
      for (const LevelRow& o : overrides) {
        if (o.stage == s && o.level == l) row = o;
      }
      text += "*," + std::to_string(s) + "," + std::to_string(l) + "," + std::to_string(row.score1) + "," +
              std::to_string(row.score2) + "," + std::to_string(row.score3) + ",m1,m2,m3\n";
    }
  }
  return text;
}

}  // namespace game::test
