// jumplab SCENE_INDEX LEVEL "d:0.5 u:0.8 d:1.4 u:2.0" [--gainer] [--trace]
// Plays one attempt on a level scene: presses (d) and releases (u) at times after
// the ninja has settled, and prints the outcome.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: jumplab SCENE LEVEL \"d:T u:T ...\" [--trace]\n");
    return 2;
  }
  const int scene = std::atoi(argv[1]);
  const int level = std::atoi(argv[2]);
  std::vector<std::pair<float, bool>> inputs;
  std::stringstream ss(argv[3]);
  std::string tok;
  while (ss >> tok) inputs.push_back({std::strtof(tok.c_str() + 2, nullptr), tok[0] == 'd'});
  bool trace = false, gainer = false;
  for (int i = 4; i < argc; ++i) {
    trace = trace || std::string(argv[i]) == "--trace";
    gainer = gainer || std::string(argv[i]) == "--gainer";
  }

  eng::Log::SetEcho(true, eng::LogLevel::Warning);
  eng::Engine engine;
  engine.scenes().LoadNow(scene);
  engine.Frame(1.0f / 60);
  GameManager* game = GameManager::Instance();
  if (!game) {
    std::fprintf(stderr, "no level controller in scene %d\n", scene);
    return 1;
  }
  for (int i = 0; i < level; ++i) game->NextLevel();
  if (gainer) {
    UIManager* ui = UIManager::Instance();
    if (!ui) ui = eng::Node::Create("UIManager")->AddComponent<UIManager>();
    engine.Frame(1.0f / 60);
    ui->isGainer = true;
    game->Retry();
  }
  engine.Run(1.0f);  // settle
  const float t0 = eng::Time::time();
  size_t next = 0;
  float flightStart = -1, flightEnd = -1, peak = 0;
  eng::Vec3 endPelvis(0);
  for (int f = 0; f < 60 * 12; ++f) {
    const float t = eng::Time::time() - t0;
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
      endPelvis = p->pelvis_rb->node()->transform()->position();
      peak = std::max(peak, endPelvis.y);
    }
    if (flightEnd < 0 && p->state() == PlayerState::Landed && flightStart >= 0) flightEnd = t;
    if (trace && f % (trace ? 3 : 6) == 0 && p->pelvis_rb) {
      const eng::Vec3 pos = p->pelvis_rb->node()->transform()->position();
      const eng::Vec3 w = p->pelvis_rb->angularVelocity();
      const eng::Vec3 fl = p->foot_l_rb->node()->transform()->position();
      const eng::Vec3 hd = p->head->transform()->position();
      std::printf("t=%5.2f state=%d pelvis=(%.2f %.2f %.2f) w=%.2f flips=%d footL=(%.2f %.3f %.2f) head=(%.2f %.2f)\n", t,
                  static_cast<int>(p->state()), pos.x, pos.y, pos.z, w.x, p->flipCount(), fl.x, fl.y, fl.z, hd.y, hd.z);
    }
    if (UIManager* ui = UIManager::Instance(); ui && ui->uiFinal && ui->uiFinal->isOpen()) break;
    if (next >= inputs.size() && flightEnd >= 0 && t > flightEnd + 2.2f) break;
  }
  Player* p = game->curPlayer();
  if (!p) return 1;
  std::printf(
      "landed=%d crashed=%d flips=%d tucks=%d wait=%.2f mul=%.2f landDst=%.2f crashDst=%.2f flight=%.2f score=%d "
      "peak=%.2f endz=%.2f\n",
      p->isLand(), p->isCrashed(), p->flipCount(), p->tuckCount(), p->waitTime(), p->mul(), p->landDst(), p->crashDst(),
      flightEnd >= 0 ? flightEnd - flightStart : -1.0f, game->GetScore(), peak, endPelvis.z);
  return 0;
}
