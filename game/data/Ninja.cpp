/*
 * Pairs each column name of the character table with its kind, integer or text, and the Ninja
 * field it fills.
 */
#include "game/data/Ninja.h"

namespace game {

const DataSchema<Ninja>& Ninja::Schema() {
  using C = DataColumn<Ninja>;
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const DataSchema<Ninja> schema("Ninja", {
                                                     C::Int("id", &Ninja::id),
                                                     C::Text("name", &Ninja::name),
                                                     C::Int("cost", &Ninja::cost),
                                                     C::Int("weapon", &Ninja::weapon),
                                                     C::Int("gender", &Ninja::gender),
                                                 });
  return schema;
}

}  // namespace game
