/*
 * Converts a level's progress to and from its comma-separated text. ToString and
 * ConstructFormString must keep the same five-part order, or saved records would be read into the
 * wrong fields.
 */
#include "game/data/LevelInfo.h"


#include "game/data/DataExtension.h"

namespace game {

void LevelInfo::SetSpecial(int i, bool done) {
  switch (i) {
    case 0: special1 = done; break;
    case 1: special2 = done; break;
    case 2: special3 = done; break;
    default: break;
  }
}

bool LevelInfo::GetSpecial(int i) const {
  switch (i) {
    case 0: return special1;
    case 1: return special2;
    case 2: return special3;
    default: return false;
  }
}

std::string LevelInfo::ToString() const {
  auto flag = [](bool b) { return b ? "1" : "0"; };
  return std::string(flag(hasUnlocked)) + "," + std::to_string(maxScore) + "," + flag(special1) + "," +
         flag(special2) + "," + flag(special3);
}

LevelInfo LevelInfo::ConstructFormString(std::string_view text) {
  LevelInfo info;
  constexpr size_t PARTS = 5;
  std::string_view parts[PARTS];
  size_t count = 0;
  size_t from = 0;
  // Ends at the fifth part or at the piece with no comma after it, so the array cannot overflow.
  // "1,250,1,0" leaves count at 4 and gives a fresh record.
  while (count < PARTS) {
    const size_t comma = text.find(',', from);
    parts[count++] = text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (text.empty() || count < PARTS) return info;
  // "1,250,1,0,0" becomes unlocked, best score 250, with only the first mission done.
  info.hasUnlocked = DataExtension::ParseInt(parts[0]) != 0;
  info.maxScore = DataExtension::ParseInt(parts[1]);
  info.special1 = DataExtension::ParseInt(parts[2]) != 0;
  info.special2 = DataExtension::ParseInt(parts[3]) != 0;
  info.special3 = DataExtension::ParseInt(parts[4]) != 0;
  return info;
}

}  // namespace game
