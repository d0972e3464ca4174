// Resource folders from which the game composes resource paths.
#pragma once

namespace game {

struct ResPath {
  static constexpr const char* AUDIO = "Audio/";
  static constexpr const char* MUSIC = "Audio/Music/";
  static constexpr const char* SOUND = "Audio/Sound/";
  // Kept for completeness; the data tables are read from "Data/".
  static constexpr const char* CSV = "CSV/";
  static constexpr const char* UI = "UI/";
  static constexpr const char* UI_DIALOG = "UI/Dialog/";
  static constexpr const char* UI_PANEL = "UI/Panel/";
  static constexpr const char* UI_WIDGET = "UI/Widget/";
  static constexpr const char* UI_EFFECT = "UI/Effect/";
  static constexpr const char* TEXTURE = "Texture/";
  static constexpr const char* LEVEL = "Game/Level/";
  static constexpr const char* EFFECT = "Game/Effect/";
  static constexpr const char* GAME = "Game/";
  static constexpr const char* CHARACTER = "Game/Character/";
  static constexpr const char* DISPLAY = "Game/Display/";
  static constexpr const char* SCENE = "Game/Scene/";
  static constexpr const char* WEAPON = "Game/Weapon/";
};

}  // namespace game
