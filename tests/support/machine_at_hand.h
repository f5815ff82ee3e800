#pragma once
// The machine as the main window creates it, without a window: the stub host
// in place, the creation steps run in Czech, the sounds recorded, the cursor
// at the top and nothing typed yet; an error box is a failure. A fixture adds
// its recorders and keyboard as members after it.
#include "support/stub_host.h"

namespace kalvera::test {

class MachineAtHand {
 public:
  MachineAtHand();

  StubHost host_;

 private:
  struct Created {
    Created();
  } created_;
};

}  // namespace kalvera::test
