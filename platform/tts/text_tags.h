#pragma once
// The text tags of the chosen voice: "\Spd=171\", "\Pit=50\", "\Vol=51456\".
#include <cstdint>
#include <string>
#include <vector>

namespace kalvera {

enum class TextTagKind { kSpeed, kPitch, kVolume };

struct TextTag {
  TextTagKind kind = TextTagKind::kSpeed;
  std::uint32_t value = 0;
  bool operator==(const TextTag&) const = default;
};

// The tags found in the text, in order; unknown or malformed ones are skipped.
std::vector<TextTag> ParseTextTags(const std::string& text);

}  // namespace kalvera
