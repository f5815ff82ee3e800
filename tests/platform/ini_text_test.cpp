#include "platform/profile/ini_text.h"

#include <gtest/gtest.h>

namespace kalvera {
namespace {

struct FindCase {
  const char* text;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

TEST(FindIniValue, NamesMatchWithoutCaseAndTheFirstOneCounts) {
  const FindCase cases[] = {
      {"[voice]\nvoiceallowed=1\n", "voice", "voiceallowed", "1"},
      {"[voice]\nSAPI5=1\n", "Voice", "sapi5", "1"},
      {"[VOICE]\r\nSapi5 = 0 \r\n", "voice", "SAPI5", "0"},
      {"[ sounds ]\nsndvolume=-2500", "sounds", "sndvolume", "-2500"},
      {"[a]\nk=1\n[b]\nk=2\n", "b", "k", "2"},
      {"[a]\nk=1\n[A]\nk=2\n", "a", "k", "1"},
      {"[a]\nk=1\nk=2\n", "a", "k", "1"},
      {"[a]\nk=x=y\n", "a", "k", "x=y"},
      {"[a]\nk=\n", "a", "k", ""},
      {"k=1\n[a]\n", "a", "k", std::nullopt},
      {"[a]\nother=1\n", "a", "k", std::nullopt},
      {"[b]\nk=1\n", "a", "k", std::nullopt},
      {"[a]\nk\n", "a", "k", std::nullopt},
      {"", "a", "k", std::nullopt},
      {"[environment]\nlanguage=2000\n[voice]\nperson=Jan Nov\xE1k\n", "Voice", "person", "Jan Nov\xE1k"},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(FindIniValue(c.text, c.section, c.key), c.expected) << c.text << " [" << c.section << "] " << c.key;
}

struct SetCase {
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

TEST(SetIniValue, ReplacesInPlaceOrAddsToItsSectionOrAddsTheSectionAtTheEnd) {
  const SetCase cases[] = {
      // A new file holds the section and the key only.
      {"", "voice", "voiceallowed", "1", "[voice]\nvoiceallowed=1\n"},
      // Into the section as first written, whatever the case asked for.
      {"[voice]\nvoiceallowed=1\n", "Voice", "SAPI5", "1", "[voice]\nvoiceallowed=1\nSAPI5=1\n"},
      // Replaced in place; the key keeps its spelling, the other lines their order.
      {"[voice]\nSAPI5=1\nperson=x\n", "Voice", "sapi5", "0", "[voice]\nSAPI5=0\nperson=x\n"},
      {"; mine\n[a]\nk = 5\n\n[b]\nq=1\n", "A", "K", "6", "; mine\n[a]\nk=6\n\n[b]\nq=1\n"},
      // Added after the section's last key, before the blank line and the next section.
      {"[a]\nx=1\n\n[b]\ny=2\n", "a", "k", "3", "[a]\nx=1\nk=3\n\n[b]\ny=2\n"},
      {"[a]\n[b]\ny=2\n", "a", "k", "3", "[a]\nk=3\n[b]\ny=2\n"},
      // A missing section goes at the end, also after a last line without a break.
      {"[a]\nx=1\n", "sounds", "sndvolume", "-2500", "[a]\nx=1\n[sounds]\nsndvolume=-2500\n"},
      {"[a]\nx=1", "a", "k", "2", "[a]\nx=1\nk=2\n"},
      {"[a]\nx=1", "b", "k", "2", "[a]\nx=1\n[b]\nk=2\n"},
      // Windows line breaks stay, and new lines get them too.
      {"[a]\r\nx=1\r\n", "a", "k", "2", "[a]\r\nx=1\r\nk=2\r\n"},
      {"[a]\r\nx=1\r\n", "a", "x", "2", "[a]\r\nx=2\r\n"},
      // A file cut after the CR of its last line break gets the LF back.
      {"[a]\r\nx=1\r", "a", "k", "2", "[a]\r\nx=1\r\nk=2\r\n"},
      {"[a]\nx=1\r", "sounds", "sndvolume", "0", "[a]\nx=1\r\n[sounds]\nsndvolume=0\n"},
      // Only the first of two equal keys is replaced.
      {"[a]\nk=1\nk=2\n", "a", "k", "9", "[a]\nk=9\nk=2\n"},
      // Windows-1250 text is stored byte for byte; a line break cannot get in.
      {"", "Voice", "person", "Zden\xECk", "[Voice]\nperson=Zden\xECk\n"},
      {"", "a", "k", "one\r\ntwo", "[a]\nk=one  two\n"},
  };
  for (const SetCase& c : cases)
    EXPECT_EQ(SetIniValue(c.before, c.section, c.key, c.value), c.after)
        << c.before << " [" << c.section << "] " << c.key << "=" << c.value;
}

TEST(SetIniValue, WhatIsWrittenIsReadBack) {
  std::string text;
  text = SetIniValue(text, "environment", "language", "3000");
  text = SetIniValue(text, "voice", "voiceallowed", "0");
  text = SetIniValue(text, "Voice", "person", "Anna");
  text = SetIniValue(text, "ENVIRONMENT", "LANGUAGE", "2000");
  EXPECT_EQ(FindIniValue(text, "environment", "language"), "2000");
  EXPECT_EQ(FindIniValue(text, "voice", "voiceallowed"), "0");
  EXPECT_EQ(FindIniValue(text, "voice", "person"), "Anna");
  EXPECT_EQ(text, "[environment]\nlanguage=2000\n[voice]\nvoiceallowed=0\nperson=Anna\n");
}

}  // namespace
}  // namespace kalvera
