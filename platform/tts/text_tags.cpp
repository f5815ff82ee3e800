/*
 * Scans a string for tags made of a backslash, a name, a decimal number and a closing backslash,
 * and returns each recognised speed, pitch or volume tag with its value, in the order they appear.
 */
#include "platform/tts/text_tags.h"

#include <charconv>
#include <string_view>

namespace kalvera {

namespace {

struct TagName {
  std::string_view name;
  TextTagKind kind;
};
constexpr TagName kTagNames[] = {
    {"Spd=", TextTagKind::kSpeed}, {"Pit=", TextTagKind::kPitch}, {"Vol=", TextTagKind::kVolume}};

}  // namespace

std::vector<TextTag> ParseTextTags(const std::string& text) {
  std::vector<TextTag> tags;
  const std::string_view rest_of_text(text);
  std::size_t start = rest_of_text.find('\\');
  while (start != std::string_view::npos) {
    const std::size_t end = rest_of_text.find('\\', start + 1);
    if (end == std::string_view::npos) break;
    // The body lies between the two backslashes: for "\Pit=50\" it is "Pit=50".
    const std::string_view body = rest_of_text.substr(start + 1, end - start - 1);
    bool matched = false;
    for (const TagName& tag_name : kTagNames) {
      if (body.substr(0, tag_name.name.size()) != tag_name.name) continue;
      const std::string_view digits = body.substr(tag_name.name.size());
      std::uint32_t value = 0;
      const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      // The digits must fill the rest of the body and fit in 32 bits, so "Spd=12x", "Spd=",
      // "Spd=-5" and a number over 4294967295 all leave the tag unmatched.
      if (error == std::errc() && ptr == digits.data() + digits.size() && !digits.empty()) {
        tags.push_back({tag_name.kind, value});
        matched = true;
      }
    }
    // A matched tag is closed by its second backslash; otherwise that backslash may open the next tag.
    start = matched ? rest_of_text.find('\\', end + 1) : end;
  }
  return tags;
}

}  // namespace kalvera
