// Resource and UI names, grouped by what they name; joined to a ResPath folder (and
// for numbered resources a two-digit number) they give a resource path.
#pragma once

namespace game {

struct Name {
  static constexpr const char* NINJA = "Ninja_";
  static constexpr const char* SCENE = "Scene_";
  static constexpr const char* WEAPON = "Weapon_";

  // Screens are authored into their scenes, so these are names only.
  struct Panel {
    static constexpr const char* PAUSE = "Pause";
    static constexpr const char* EXIT = "Exit";
    static constexpr const char* LOADING = "Loading";
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* SETTING = "Setting";
    static constexpr const char* DAILY_BONUS = "DailyBonus";
    static constexpr const char* SPECIAL_OFFER = "SpecialOffer";
    static constexpr const char* RATE = "Rate";
  };

  struct Dialog {};

  struct Widget {
    static constexpr const char* JUICE = "Juice";
  };

  struct Effect {
    static constexpr const char* HIT = "Hit_";
    static constexpr const char* LAND = "Land_";
    static constexpr const char* BOX = "Box";
    static constexpr const char* WEAPON = "Weapon";
  };

  struct UI {
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* LINE = "Line";
    static constexpr const char* NINJA = "Ninja";
    static constexpr const char* WEAPON = "Weapon";
  };

  struct Display {
    static constexpr const char* PLANE = "Plane";
    static constexpr const char* CHEST = "Chest";
    static constexpr const char* CARD = "Card";
  };
};

}  // namespace game
