/*
 * Converts between UTF-8 and UTF-16 one code point at a time, writing U+FFFD for what does not
 * decode. It also finds where a UTF-8 buffer ends on a whole character, so that a split sequence
 * can wait for its remaining bytes.
 */
#include "encoding/utf16.h"

#include <cstdint>
#include <optional>

#include "encoding/windows1252.h"

namespace lorvenna {
namespace {

constexpr char32_t kSostituto = 0xFFFD;

void aggiungi_utf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
    return;
  }
  // Above U+FFFF the value less 0x10000 splits into two ten-bit halves: U+1F600 gives 0xF600, so
  // D83D then DE00.
  cp -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// How many bytes the sequence that byte `b` starts has; 0 for a byte that
// starts none.
size_t lunghezza_sequenza(uint8_t b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b < 0xE0) return 2;
  if (b >= 0xE0 && b < 0xF0) return 3;
  if (b >= 0xF0 && b < 0xF5) return 4;
  return 0;
}

}  // namespace

std::u16string utf8_a_utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t da = i;
    const std::optional<char32_t> cp = decodifica_utf8(utf8, i);
    // On a failed decode only one byte is passed, whatever i was left at, so each bad byte gets
    // its own U+FFFD.
    if (!cp) i = da + 1;
    aggiungi_utf16(out, cp.value_or(kSostituto));
  }
  return out;
}

std::string utf16_a_utf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    char32_t cp = u;
    if (u >= 0xD800 && u <= 0xDFFF) {
      // A high surrogate counts only with a low one right after it; a low one first, or a high one
      // at the end, is lone.
      const bool coppia =
          u < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
      cp = coppia ? 0x10000 + ((char32_t{u} - 0xD800) << 10) + (utf16[++i] - 0xDC00) : kSostituto;
    }
    aggiungi_utf8(out, cp);
  }
  return out;
}

size_t fino_a_carattere_intero(std::string_view utf8) {
  // The last byte that starts a sequence, within the longest one's reach.
  for (size_t indietro = 1; indietro <= 4 && indietro <= utf8.size(); ++indietro) {
    const auto b = static_cast<uint8_t>(utf8[utf8.size() - indietro]);
    if ((b & 0xC0) == 0x80) continue;
    const size_t serve = lunghezza_sequenza(b);
    // A buffer ending in E2 82 finds E2 two back needing three bytes, so those two are held back;
    // a complete or invalid tail is passed whole.
    return serve > indietro ? utf8.size() - indietro : utf8.size();
  }
  // An empty buffer, or four continuation bytes in a row, leaves nothing to wait for.
  return utf8.size();
}

}  // namespace lorvenna
