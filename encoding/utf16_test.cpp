/*
 * Tests the UTF-8 and UTF-16 conversions, and the helper that finds how much of a UTF-8 buffer
 * ends on a whole character. Each test is a table of cases checked in a loop, and a failing check
 * names its case.
 */
#include "encoding/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace lorvenna {
namespace {

TEST(Utf8AUtf16, KeepsEveryCharacterAndMarksEachStrayByte) {
  struct caso {
    const char* nome;
    std::string utf8;
    std::u16string utf16;
  };
  const caso casi[] = {
      {"ascii", "Prova_1-.txt", u"Prova_1-.txt"},
      {"accented", "Citt\xC3\xA0 \xE2\x82\xAC", u"Citt\u00E0 \u20AC"},
      {"beyond the first plane", "\xF0\x9F\x9A\x86", u"\U0001F686"},
      {"a Windows-1252 byte", "Citt\xE0!", u"Citt\uFFFD!"},
      {"cut short", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
  };
  for (const caso& c : casi) EXPECT_EQ(utf8_a_utf16(c.utf8), c.utf16) << c.nome;
  // Only well-formed text goes round the trip, because a stray byte comes back as U+FFFD and not
  // as itself.
  for (const std::string s : {"Prova", "Citt\xC3\xA0 \xE2\x82\xAC", "\xF0\x9F\x9A\x86"}) {
    EXPECT_EQ(utf16_a_utf8(utf8_a_utf16(s)), s);
  }
  // A lone surrogate has no UTF-8 form, so it comes out as EF BF BD, the UTF-8 of U+FFFD.
  EXPECT_EQ(utf16_a_utf8(u"a\xD800"
                         u"b"),
            "a\xEF\xBF\xBD"
            "b")
      << "a lone surrogate";
}

TEST(FinoACarattereIntero, HoldsBackOnlyACharacterStillComing) {
  struct caso {
    std::string utf8;
    size_t intero;
  };
  // Each case gives how many leading bytes end on a whole character. "Citt\xC3" gives 4 because
  // 0xC3 still waits for one byte, while "x\xFF" gives 2.
  const caso casi[] = {
      {"", 0},
      {"abc", 3},
      {"Citt\xC3\xA0", 6},
      {"Citt\xC3", 4},
      {"x\xE2\x82", 1},
      {"x\xF0\x9F\x9A", 1},
      {"x\xF0\x9F\x9A\x86", 5},
      // Bytes that no more bytes can finish go on as they are.
      {"x\xFF", 2},
      {"x\x80\x80\x80\x80", 5},
  };
  for (const caso& c : casi) EXPECT_EQ(fino_a_carattere_intero(c.utf8), c.intero) << c.utf8;
}

}  // namespace
}  // namespace lorvenna
