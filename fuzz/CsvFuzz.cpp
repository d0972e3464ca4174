// Feeds arbitrary bytes to the data-file record reader, to the table binding of the
// level, character and weapon rows and to the parser of a saved level-progress text,
// and checks what must hold for any input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCommon.h"
#include "game/data/CsvReader.h"
#include "game/data/DataReader.h"
#include "game/data/Level.h"
#include "game/data/LevelInfo.h"
#include "game/data/Ninja.h"
#include "game/data/Weapon.h"

// Bad cells and malformed tables are expected here.
FUZZ_QUIET_INITIALIZER()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::Bytes(data, size);

  game::CsvReader reader(bytes);
  std::vector<std::string> fields;
  int lastLine = 0;
  while (reader.Next(fields)) {
    // Records go forwards through the text.
    fuzzing::Check(reader.recordLine() > lastLine);
    lastLine = reader.recordLine();
    for (const std::string& field : fields) {
      // Carriage returns always end lines, and every field is valid UTF-8.
      fuzzing::Check(field.find('\r') == std::string::npos);
      fuzzing::Check(game::CsvReader::DecodeUtf8(field) == field);
    }
  }

  // Binding must never fail hard, whatever the cells hold.
  if (auto rows = game::DataReader::ReadTable<game::Level>(bytes, "Fuzz")) {
    for (const game::Level& row : *rows) {
      for (int i = 0; i < 6; ++i) (void)row.GetText(i);
    }
  }

  (void)game::DataReader::ReadTable<game::Ninja>(bytes, "Fuzz");
  if (auto weapons = game::DataReader::ReadTable<game::Weapon>(bytes, "Fuzz")) {
    (void)game::DataReader::LoadTable<int, game::Weapon>(weapons.get(), "id");
  }

  const game::LevelInfo info = game::LevelInfo::ConstructFormString(bytes);
  fuzzing::Check(game::LevelInfo::ConstructFormString(info.ToString()) == info);
  return 0;
}
