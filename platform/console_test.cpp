#include "platform/console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lorvenna {
namespace {

// A standard stream that keeps each write, as a console (UTF-16) or as a
// pipe (bytes), and refuses every write once told to.
class scritture : public StandardStream {
 public:
  explicit scritture(bool console) : console_(console) {}
  bool terminal() const override { return console_; }
  bool takes_utf16() const override { return console_; }
  bool write_bytes(std::string_view b) override {
    byte.emplace_back(b);
    return !rifiuta;
  }
  bool write_utf16(std::u16string_view t) override {
    if (!console_) return StandardStream::write_utf16(t);
    caratteri.emplace_back(t);
    return !rifiuta;
  }
  bool flush() override { return !rifiuta; }

  std::vector<std::string> byte;
  std::vector<std::u16string> caratteri;
  bool rifiuta = false;

 private:
  bool console_;
};

TEST(ConsoleBuffer, AConsoleGetsWholeLinesOfCharactersAndAPipeTheBytes) {
  for (const bool console : {true, false}) {
    scritture s(console);
    {
      ConsoleBuffer b(s);
      std::ostream out(&b);
      // "Città" with its "à" split across two writes, as a stream may cut it.
      out << "Citt\xC3";
      out << "\xA0/Prova_1-.txt:3:1: warning\n";
      out << "\xE2\x82\xAC " << 5 << std::flush;
      out << "\xF0\x9F\x9A";
    }
    if (console) {
      EXPECT_TRUE(s.byte.empty());
      ASSERT_EQ(s.caratteri.size(), 3u);
      EXPECT_EQ(s.caratteri[0], u"Citt\u00E0/Prova_1-.txt:3:1: warning\n");
      EXPECT_EQ(s.caratteri[1], u"\u20AC 5");
      EXPECT_EQ(s.caratteri[2], u"\uFFFD\uFFFD\uFFFD") << "a character never finished";
    } else {
      EXPECT_TRUE(s.caratteri.empty());
      std::string tutto;
      for (const std::string& b : s.byte) tutto += b;
      EXPECT_EQ(tutto, "Citt\xC3\xA0/Prova_1-.txt:3:1: warning\n\xE2\x82\xAC 5\xF0\x9F\x9A");
    }
  }
}

TEST(ConsoleBuffer, AWriteTheSystemRefusesFailsTheStreamAndNoMore) {
  for (const bool console : {true, false}) {
    scritture s(console);
    s.rifiuta = true;
    ConsoleBuffer b(s);
    std::ostream out(&b);
    out << "Citt\xC3\xA0\n" << std::flush;
    EXPECT_TRUE(out.bad()) << console;
  }
}

}  // namespace
}  // namespace lorvenna
