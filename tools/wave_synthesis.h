#pragma once
// Makes the waves of the bank from their recipes.
#include <vector>

#include "platform/audio/wave.h"
#include "tools/wave_recipe.h"

namespace kalvera {

// A set's wave holds one cycle in this many samples: played at rate f x 64 it sounds at f Hz.
inline constexpr int kCycleSamples = 64;
inline constexpr int kSetVoices = 8;
inline constexpr int kOneShotRateHz = 48000;

// Throws RecipeError for a value that is missing, unknown or out of range.
std::vector<Wave> SynthesizeWaves(const std::vector<WaveRecipe>& recipes);

}  // namespace kalvera
