#pragma once
// The wave bank that the build made (sounds.dat in the run folder).
#include <string>
#include <vector>

#include "platform/audio/wave.h"
#include "platform/audio/wave_bank_file.h"
#include "support/run_dir.h"

namespace kalvera {

inline std::string BuiltWaveBankPath() { return RunDir() + "/sounds.dat"; }
inline std::vector<Wave> BuiltWaveBank() { return ReadWaveBankFile(BuiltWaveBankPath()); }

}  // namespace kalvera
