#pragma once
// TTTSNotifySink: what the chosen voice tells the program. Its calls arrive on
// the UI thread while it processes messages.
#include <cstdint>

#include "platform/tts/chosen_voice.h"

namespace kalvera {

class TTTSNotifySink final : public ChosenVoiceSink {
 public:
  void AttribChanged(std::uint32_t /*attribute*/) {}
  void AudioStart() override;
  void AudioStop() override;
  void Visual() {}
};

}  // namespace kalvera
