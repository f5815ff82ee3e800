#include "runtime/primitives.h"

#include "platform/message_pump.h"
#include "runtime/screen.h"

namespace kalvera {

std::string KeyBuffer;
std::string TypedChar;
std::array<std::uint8_t, kRamSize> MachineRam{};

std::string INKEY() {
  Pump().ProcessPending();
  std::string key;
  key.swap(KeyBuffer);
  return key;
}

std::uint8_t PEEK(double /*address*/) { return 0; }
double RND(double /*x*/) { return 0.0; }
std::string MID(const std::string& /*s*/, double /*start*/, double /*count*/) { return {}; }
void ResetRuntime() { scrcursor.setcol(0); }
void LoadRamImage() {}
void SaveRamImage() {}
void OpenDataFile() {}
void CloseDataFile() {}

}  // namespace kalvera
