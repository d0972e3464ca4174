// Reading descriptions: strict JSON field readers that name the place of any mistake
// ("layers[1].envelope.attack: ..."), and the parts shared by sounds and music
// (instruments, pitches, echo and reverb).
#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Effects.h"
#include "Instrument.h"

namespace soundgen {

using Json = nlohmann::json;

class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Field names an instrument may carry; callers append their own.
extern const std::vector<std::string> INSTRUMENT_KEYS;

void CheckKeys(const Json& object, const std::vector<std::string>& allowed, const std::string& where);
const Json& Object(const Json& parent, const char* key, const std::string& where);
float Number(const Json& object, const char* key, float fallback, float min, float max, const std::string& where);
// A frequency: Hz as a number or a note name.
double Pitch(const Json& value, const std::string& where);
Instrument ReadInstrument(const Json& object, const std::string& where);
EchoParams ReadEcho(const Json& object, const std::string& where);
ReverbParams ReadReverb(const Json& object, const std::string& where);

}  // namespace soundgen
