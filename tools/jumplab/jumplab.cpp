// jumplab SCENE_INDEX LEVEL "d:0.5 u:0.8 d:1.4 u:2.0" [--gainer] [--trace]
// jumplab --sweep SCENE_INDEX LEVEL[,LEVEL...] [--gainer] [--fine] [--squats S,S,...]
// Plays one attempt on a level scene: presses (d) and releases (u) at times after
// the ninja has settled, and prints the outcome. A sweep plays a grid of squat
// lengths, tuck starts and tuck lengths (and no tuck) and prints one line per
// attempt followed by a summary: landings, their flips, landings behind the launch
// spot and crashes that leave the world.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIGame.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"

using namespace game;

namespace {

using Inputs = std::vector<std::pair<float, bool>>;

// What one attempt produced. The other fields describe a finished attempt only when ok is true; a
// flight of -1 means no touchdown was seen, and peak starts at 0, so it cannot report a height
// below that.
struct Outcome {
  bool ok = false;
  bool landed = false, crashed = false;
  int flips = 0, tucks = 0, score = 0;
  float wait = -1, mul = 1, landDst = 0, crashDst = 0, flight = -1, peak = 0;
  float landZ = 0;          // the feet at touchdown along the ninja's forward axis from its start
  eng::Vec3 endPelvis{0};   // a second after the results opened
  bool offWorld = false;    // the pelvis fell below the ground it started on
};

// Builds its own Engine on each call, brings the scene to the wanted level, then steps it 1/60 s
// at a time while feeding the inputs and watching the player's state. ok stays false when there is
// no level controller or no player at the end.
Outcome Attempt(int scene, int level, const Inputs& inputs, bool gainer, bool trace) {
  Outcome out;
  eng::EngineConfig config;
  config.logEchoMinimum = eng::LogLevel::Warning;
  eng::Engine engine(config);
  engine.scenes().LoadNow(scene);
  engine.Frame(1.0f / 60);
  GameManager* game = GameManager::Instance();
  if (!game) {
    std::fprintf(stderr, "no level controller in scene %d\n", scene);
    return out;
  }
  // The level counts from the one the scene opens on: 0 stays there, 3 moves on three times.
  for (int i = 0; i < level; ++i) game->NextLevel();
  if (gainer) {
    UIManager* ui = UIManager::Instance();
    if (!ui) ui = eng::Node::Create("UIManager")->AddComponent<UIManager>();
    engine.Frame(1.0f / 60);
    ui->isGainer = true;
    // The retry comes after the flag is set, so the attempt restarts with gainer already chosen.
    game->Retry();
  }
  engine.Run(1.0f);  // settle
  // Input times count from here, after the settling second, so d:0 presses on the first frame of
  // the loop.
  const float t0 = eng::Time::time();
  size_t next = 0;
  float flightStart = -1, flightEnd = -1, resultsAt = -1;
  float groundY = 0;
  if (Player* p = game->curPlayer(); p && p->pelvis_rb) groundY = p->transform()->position().y;
  // At most 840 frames, 14 seconds, for an attempt that meets none of the exits below.
  for (int f = 0; f < 60 * 14; ++f) {
    const float t = eng::Time::time() - t0;
    // Delivers every input that is due before the frame runs. Only the next one is looked at, so
    // the list has to be in time order: in "u:0.8 d:0.5" the press would wait until 0.8.
    while (next < inputs.size() && inputs[next].first <= t) {
      if (inputs[next].second) {
        game->TouchDown();
      } else {
        game->TouchUp();
      }
      ++next;
    }
    engine.Frame(1.0f / 60);
    Player* p = game->curPlayer();
    if (!p) break;
    if (flightStart < 0 && p->state() == PlayerState::Jumped) flightStart = t;
    if (p->pelvis_rb) {
      out.endPelvis = p->pelvis_rb->node()->transform()->position();
      out.peak = std::max(out.peak, out.endPelvis.y);
      // The margin of one unit keeps a body lying at ground level from counting as out of the
      // world.
      if (out.endPelvis.y < groundY - 1.0f) out.offWorld = true;
    }
    // Landed counts only once a jump has been seen, so a ninja standing at the start does not end
    // the flight.
    if (flightEnd < 0 && p->state() == PlayerState::Landed && flightStart >= 0) {
      flightEnd = t;
      out.landZ = p->transform()->InverseTransformPoint(p->rig().FeetCenter()).z;
    }
    // Every third frame gives 20 trace lines per simulated second.
    if (trace && f % 3 == 0 && p->pelvis_rb) {
      const eng::Vec3 pos = p->pelvis_rb->node()->transform()->position();
      const eng::Vec3 w = p->pelvis_rb->angularVelocity();
      const eng::Vec3 v = p->pelvis_rb->velocity();
      const eng::Vec3 fl = p->foot_l_rb->node()->transform()->position();
      const eng::Vec3 hd = p->head->transform()->position();
      std::printf(
          "t=%5.2f state=%d pelvis=(%.2f %.2f %.2f) v=(%.2f %.2f) w=%.2f flips=%d footL=(%.3f %.2f) head=(%.2f "
          "%.2f)\n",
          t, static_cast<int>(p->state()), pos.x, pos.y, pos.z, v.y, v.z, w.x, p->flipCount(), fl.y, fl.z, hd.y, hd.z);
    }
    UIManager* ui = UIManager::Instance();
    if (resultsAt < 0 && ui && ui->uiFinal && ui->uiFinal->isOpen()) resultsAt = t;
    // A second past the results shows where a crashed body comes to rest.
    if (resultsAt >= 0 && t > resultsAt + 1.0f) break;
    // Ends an attempt whose results never open, 3.2 seconds after touchdown, but not while inputs
    // are still waiting to be played.
    if (next >= inputs.size() && flightEnd >= 0 && t > flightEnd + 3.2f) break;
  }
  Player* p = game->curPlayer();
  if (!p) return out;
  out.ok = true;
  // landed and crashed are read separately, and both can be false, as when time runs out in the
  // air.
  out.landed = p->isLand() && p->state() == PlayerState::Landed;
  out.crashed = p->isCrashed();
  out.flips = p->flipCount();
  out.tucks = p->tuckCount();
  out.wait = p->waitTime();
  out.mul = p->mul();
  out.landDst = p->landDst();
  out.crashDst = p->crashDst();
  out.flight = flightEnd >= 0 ? flightEnd - flightStart : -1.0f;
  out.score = game->GetScore();
  return out;
}

// Turns "d:0.5 u:0.8" into {0.5, true} and {0.8, false}: the number starts at the third character,
// and a first letter other than d means release. The order is kept as written, not sorted.
Inputs Parse(const std::string& text) {
  Inputs inputs;
  std::stringstream ss(text);
  std::string tok;
  while (ss >> tok) inputs.push_back({std::strtof(tok.c_str() + 2, nullptr), tok[0] == 'd'});
  return inputs;
}

// The grid: squat lengths, and for each no tuck or a tuck at each start for each length.
int Sweep(int scene, const std::vector<int>& levels, bool gainer, bool fine, std::vector<float> squats) {
  std::vector<float> starts, lengths;
  // Two flips take a tuck of about a second and a half; --fine halves every step.
  const float step = fine ? 0.5f : 1.0f;
  if (squats.empty()) {
    // Without --fine this gives 0.1 to 1.0; the limit lies half a step further, so rounding in the
    // repeated sum cannot lose the last value.
    for (float s = 0.1f; s < 1.05f; s += 0.1f * step) squats.push_back(s);
  }
  for (float s = 0.2f; s < 1.25f; s += 0.2f * step) starts.push_back(s);
  for (float s = 0.1f; s < 2.05f; s += 0.15f * step) lengths.push_back(s);
  int attempts = 0, landings = 0, crashes = 0, behind = 0, offWorld = 0, ringed = 0;
  std::map<int, int> flipsOfLandings;
  for (int level : levels) {
    for (float squat : squats) {
      std::vector<Inputs> schedules;
      // The schedule without a tuck has two inputs and those with one have four, which is how the
      // loop below tells them apart.
      schedules.push_back({{0.0f, true}, {squat, false}});
      for (float start : starts) {
        for (float len : lengths) {
          // The tuck start counts from the release: squat 0.5, start 0.2 and length 0.4 press at
          // 0, release at 0.5, press at 0.7 and release at 1.1.
          schedules.push_back({{0.0f, true}, {squat, false}, {squat + start, true}, {squat + start + len, false}});
        }
      }
      for (const Inputs& in : schedules) {
        const Outcome o = Attempt(scene, level, in, gainer, false);
        // One attempt without a result abandons the whole sweep, with no summary printed.
        if (!o.ok) return 1;
        ++attempts;
        // Printed as tuckAt=-1 and tuckFor=0 when there is no tuck.
        const float start = in.size() > 2 ? in[2].first - squat : -1;
        const float len = in.size() > 2 ? in[3].first - in[2].first : 0;
        std::printf("level=%d squat=%.2f tuckAt=%.2f tuckFor=%.2f landed=%d flips=%d mul=%.1f landZ=%.2f end=(%.2f %.2f %.2f)%s\n",
                    level, squat, start, len, o.landed, o.flips, o.mul, o.landZ, o.endPelvis.x, o.endPelvis.y,
                    o.endPelvis.z, o.offWorld ? " OFFWORLD" : "");
        // An attempt that neither landed nor crashed adds to attempts alone, so landings and
        // crashes may sum to less. The offWorld total takes in crashes only, while the OFFWORLD
        // mark is printed for any attempt.
        if (o.landed) {
          ++landings;
          ++flipsOfLandings[o.flips];
          if (o.landZ < 0) ++behind;
          if (o.mul > 1.1f) ++ringed;
        } else if (o.crashed) {
          ++crashes;
          if (o.offWorld) ++offWorld;
        }
      }
    }
  }
  std::printf("SUMMARY %s attempts=%d landings=%d crashes=%d behind=%d inRing=%d offWorld=%d flips:", gainer ? "gainer" : "normal",
              attempts, landings, crashes, behind, ringed, offWorld);
  // Pairs of flips and landings in rising order of flips: " 1:12 2:3" means twelve landings with
  // one flip and three with two.
  for (const auto& [flips, n] : flipsOfLandings) std::printf(" %d:%d", flips, n);
  std::printf("\n");
  return 0;
}

}  // namespace

// Flags are found anywhere, but --sweep and the scene, level and inputs are read by position and
// have to come first. Returns 2 for wrong usage, 1 when an attempt gives no result and 0
// otherwise, crashes included.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool gainer = std::find(args.begin(), args.end(), "--gainer") != args.end();
  const bool trace = std::find(args.begin(), args.end(), "--trace") != args.end();
  const bool fine = std::find(args.begin(), args.end(), "--fine") != args.end();
  if (!args.empty() && args[0] == "--sweep") {
    if (args.size() < 3) {
      std::fprintf(stderr, "usage: jumplab --sweep SCENE LEVEL[,LEVEL...] [--gainer] [--fine]\n");
      return 2;
    }
    std::vector<int> levels;
    std::stringstream ss(args[2]);
    std::string tok;
    while (std::getline(ss, tok, ',')) levels.push_back(std::atoi(tok.c_str()));
    std::vector<float> squats;
    // Stops one short of the end because the value follows its flag. Repeated --squats add to one
    // list, and a list that is not empty replaces the default squat grid in Sweep.
    for (size_t i = 3; i + 1 < args.size(); ++i) {
      if (args[i] != "--squats") continue;
      std::stringstream sq(args[i + 1]);
      while (std::getline(sq, tok, ',')) squats.push_back(std::strtof(tok.c_str(), nullptr));
    }
    return Sweep(std::atoi(args[1].c_str()), levels, gainer, fine, squats);
  }
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: jumplab SCENE LEVEL \"d:T u:T ...\" [--gainer] [--trace]\n");
    return 2;
  }
  const Outcome o = Attempt(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), Parse(args[2]), gainer, trace);
  if (!o.ok) return 1;
  std::printf(
      "landed=%d crashed=%d flips=%d tucks=%d wait=%.2f mul=%.2f landDst=%.2f landZ=%.2f crashDst=%.2f flight=%.2f "
      "score=%d peak=%.2f end=(%.2f %.2f %.2f)%s\n",
      o.landed, o.crashed, o.flips, o.tucks, o.wait, o.mul, o.landDst, o.landZ, o.crashDst, o.flight, o.score, o.peak,
      o.endPelvis.x, o.endPelvis.y, o.endPelvis.z, o.offWorld ? " OFFWORLD" : "");
  return 0;
}
