#pragma once
// Speech as the machine's outlet: what PRINT writes is said, and the host
// learns from it whether voices can be listed.
#include <string>

#include "host/host.h"

namespace kalvera {

class SpeechOutlet final : public Outlet, public VoiceCatalogue {
 public:
  // A pause of kPunctuationPauseMs for each leading ". , ; ?", then the rest
  // is said; returns when it was said.
  void Printed(const std::string& text) override;
  bool VoicesCanBeListed() override;
};

}  // namespace kalvera
