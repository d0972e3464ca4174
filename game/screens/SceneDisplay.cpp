/*
 * Fills a stage's page by giving its level tiles their stage and level indices, the drag target
 * and the click callback.
 */
#include "game/screens/SceneDisplay.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Label.h"
#include "game/screens/LevelDisplay.h"
#include "game/ui/EventTransmiter.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(SceneDisplay)

void SceneDisplay::Describe(eng::FieldVisitor& v) {
  v.Field("levels", levels);
  v.Field("title", title);
}

void SceneDisplay::Init(int id, const std::string& sceneName, eng::EventListener* target,
                        const std::function<void(int, int)>& onClickLevel) {
  mId = id;
  WidgetExtension::SetText(title.get(), sceneName);
  for (size_t k = 0; k < levels.size(); ++k) {
    LevelDisplay* tile = levels[k].get();
    if (!tile) continue;
    // The slot number is the level index, so an empty slot is skipped without renumbering the
    // tiles after it.
    tile->Init(id, static_cast<int>(k));
    // A tile without an EventTransmiter still gets its click.
    if (auto* forward = tile->node()->GetComponent<EventTransmiter>()) forward->target = target;
    tile->onClickLevel = onClickLevel;
  }
}

}  // namespace game
