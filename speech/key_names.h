#pragma once
// The spoken names of characters and the capital-letter test.
namespace kalvera {

void LoadKeyNames();

}  // namespace kalvera
