/*
 * Converts between Windows-1250 bytes and Unicode code points, and between Windows-1250 and UTF-8
 * text. Both directions rest on two tables built on first use by asking the system iconv to turn
 * each of the 256 bytes into UTF-32LE. A byte that iconv cannot convert keeps its own value as its
 * code point, so the reverse map still takes it back to the same byte. Utf8ToCp1250 decodes UTF-8
 * by hand and looks each code point up, and Cp1250ToUtf8 looks each byte up and encodes it by
 * hand.
 */
#include "platform/cp1250.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <unordered_map>

namespace kalvera {

namespace {

struct Cp1250Tables {
  std::array<char32_t, 256> to_unicode{};
  std::unordered_map<char32_t, unsigned char> from_unicode;
};

// The upper half is taken from the system's iconv once; the lower half is ASCII.
const Cp1250Tables& Tables() {
  // A function-local static is built once; if iconv_open throws, the next call tries to build it
  // again.
  static const Cp1250Tables tables = [] {
    Cp1250Tables t;
    iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("Windows-1250 conversion is not available");
    for (unsigned b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      std::array<unsigned char, 4> out{};
      char* in_ptr = &in;
      auto* out_ptr = reinterpret_cast<char*>(out.data());
      std::size_t in_left = 1;
      std::size_t out_left = out.size();
      // Resets the conversion state so each byte is converted on its own.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const std::size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
      char32_t cp = static_cast<char32_t>(b);  // undefined bytes keep their C1 control
      // Only a full 4 bytes written, which is exactly one UTF-32 code point, counts as a result.
      if (r != static_cast<std::size_t>(-1) && out_left == 0)
        cp = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
      t.to_unicode[b] = cp;
      // emplace keeps the first byte stored for a code point, so were two bytes to decode to the
      // same one, the lower byte would win.
      t.from_unicode.emplace(cp, static_cast<unsigned char>(b));
    }
    iconv_close(cd);
    return t;
  }();
  return tables;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    // U+010D becomes 0xC0|4 = C4, then 0x80|0x0D = 8D.
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char CodePointToCp1250(char32_t code_point) {
  const auto& map = Tables().from_unicode;
  const auto it = map.find(code_point);
  return it == map.end() ? '?' : static_cast<char>(it->second);
}

char32_t Cp1250ToCodePoint(unsigned char byte) { return Tables().to_unicode[byte]; }

std::string Utf8ToCp1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      out += '?';  // a stray continuation or invalid lead byte
      ++i;
      continue;
    }
    // Too few bytes remain for the continuations, for example a two-byte lead as the last byte;
    // one '?' ends the output.
    if (i + static_cast<std::size_t>(extra) >= utf8.size()) {
      out += '?';  // a sequence cut off at the end
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Six bits from each continuation: C4 8D gives (0x04 << 6) | 0x0D = 0x10D.
      cp = (cp << 6) | (cont & 0x3F);
    }
    if (!valid) {
      out += '?';
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded again as a
      // lead.
      ++i;
      continue;
    }
    out += CodePointToCp1250(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  out.reserve(cp1250.size() * 2);
  for (const char c : cp1250) AppendUtf8(out, Cp1250ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace kalvera
