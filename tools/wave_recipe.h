#pragma once
// The description of the wave bank (data/sounds.txt): one recipe a line.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvera {

enum class RecipeKind {
  kSet,    // the looped voices snd1<set> .. snd8<set>: one cycle in 64 samples
  kTone,   // a tone played once
  kClick,  // a short struck sound played once
};

struct WaveRecipe {
  RecipeKind kind = RecipeKind::kTone;
  std::string name;  // the wave's name; for a set, its digit
  std::map<std::string, std::vector<double>> values;
  int line = 0;
};

// A description that cannot be made into waves: the message names the line.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lines are "KIND NAME key=value[,value...] ..."; "#" starts a comment.
std::vector<WaveRecipe> ParseRecipes(const std::string& text);

}  // namespace kalvera
