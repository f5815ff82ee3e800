/*
 * Splits the description into lines, drops everything after '#', and turns each non-empty line
 * into a WaveRecipe of kind, name and a map from key to number list, counting lines from 1. A
 * malformed line throws RecipeError through Fail, whose message begins with that line number.
 */
#include "tools/wave_recipe.h"

#include <cstdlib>
#include <sstream>

namespace kalvera {

namespace {

// [[noreturn]] lets ParseKind end without a return after its last call.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw RecipeError("line " + std::to_string(line) + ": " + what);
}

std::vector<double> ParseNumbers(const std::string& text, int line, const std::string& key) {
  std::vector<double> numbers;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    const double value = std::strtod(item.c_str(), &end);
    // strtod must consume the whole item; '1,,2' yields an empty middle item.
    if (item.empty() || end != item.c_str() + item.size()) Fail(line, key + ": '" + item + "' is not a number");
    numbers.push_back(value);
  }
  // 'pitch_hz=' leaves an empty list and lands here.
  if (numbers.empty()) Fail(line, key + " has no value");
  return numbers;
}

RecipeKind ParseKind(const std::string& word, int line) {
  if (word == "set") return RecipeKind::kSet;
  if (word == "tone") return RecipeKind::kTone;
  if (word == "click") return RecipeKind::kClick;
  Fail(line, "unknown kind '" + word + "' (set, tone or click)");
}

}  // namespace

std::vector<WaveRecipe> ParseRecipes(const std::string& text) {
  std::vector<WaveRecipe> recipes;
  std::stringstream lines(text);
  std::string raw;
  int line = 0;
  while (std::getline(lines, raw)) {
    ++line;
    // With no '#', find gives npos and substr keeps the whole line.
    const std::string content = raw.substr(0, raw.find('#'));
    std::stringstream words(content);
    std::string kind;
    if (!(words >> kind)) continue;
    WaveRecipe recipe;
    recipe.kind = ParseKind(kind, line);
    recipe.line = line;
    if (!(words >> recipe.name)) Fail(line, "the " + kind + " has no name");
    std::string pair;
    while (words >> pair) {
      const std::size_t equals = pair.find('=');
      // equals == 0 rejects a pair such as '=5' that has no key.
      if (equals == std::string::npos || equals == 0) Fail(line, "'" + pair + "' is not key=value");
      const std::string key = pair.substr(0, equals);
      if (recipe.values.count(key) != 0) Fail(line, key + " is given twice");
      recipe.values[key] = ParseNumbers(pair.substr(equals + 1), line, key);
    }
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

}  // namespace kalvera
