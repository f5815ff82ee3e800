/*
 * Table test of ParseTextTags. Backslash-delimited Spd, Vol and Pit tags with decimal values
 * become kind/value pairs in text order. A tag with an empty or non-numeric value, an unknown tag
 * such as Rst, or a tag without its closing backslash gives no entry, while well-formed tags after
 * a bad one still parse.
 */
#include "platform/tts/text_tags.h"

#include <gtest/gtest.h>

namespace kalvera {
namespace {

struct TagCase {
  const char* text;
  std::vector<TextTag> tags;
};

TEST(TextTags, ParsedInOrderAndMalformedOnesSkipped) {
  const TagCase cases[] = {
      {"\\Spd=171\\", {{TextTagKind::kSpeed, 171}}},
      {"\\Vol=51456\\", {{TextTagKind::kVolume, 51456}}},
      {"\\Pit=0\\\\Spd=80\\", {{TextTagKind::kPitch, 0}, {TextTagKind::kSpeed, 80}}},
      {"\\Spd=\\", {}},
      {"\\Spd=12x\\\\Pit=7\\", {{TextTagKind::kPitch, 7}}},
      {"\\Rst\\", {}},
      {"\\Spd=171", {}},
      {"", {}},
  };
  for (const TagCase& c : cases) EXPECT_EQ(ParseTextTags(c.text), c.tags) << c.text;
}

}  // namespace
}  // namespace kalvera
