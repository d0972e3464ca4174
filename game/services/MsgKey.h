// Keys of the messages sent on the message bus.
#pragma once

namespace game {

struct MsgKey {
  // Sent with the new gold total (an int) whenever the gold changes.
  static constexpr const char* GOLD_CHANGE = "GoldChange";
};

}  // namespace game
