#pragma once
// The one place where the machine's outlets are registered, in the order they
// receive each event. A new outlet (a Braille display) is a folder under
// outlets/ and one more line in ConnectOutlets.
#include "host/outlets.h"

namespace kalvera {

// screen_view: the window's text screen, which marks the cursor; nullptr
// without a window. Replaces whatever was registered before.
void ConnectOutlets(Outlet* screen_view);

}  // namespace kalvera
