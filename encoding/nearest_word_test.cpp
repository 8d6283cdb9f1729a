#include "encoding/nearest_word.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace lorvenna {
namespace {

// One slip in a short word, about one in three in a longer one, without
// regard to case; a word farther from every candidate is offered nothing.
TEST(ParolaPiuVicina, OffersTheWordMeantWithinAFewEdits) {
  const std::vector<std::string_view> comandi = {"compile", "check", "watch", "init", "diff"};
  const std::pair<std::string_view, std::string_view> casi[] = {
      {"chek", "check"}, {"CHECK", "check"}, {"comple", "compile"},
      {"dif", "diff"},   {"inti", "init"},   {"fly", ""},
      {"", ""},          {"verify", ""},     {"compilation", ""},
  };
  for (const auto& [parola, attesa] : casi) {
    EXPECT_EQ(parola_piu_vicina(parola, comandi), attesa) << parola;
  }
  EXPECT_EQ(distanza("segnal", "segnale"), 1u);
  EXPECT_EQ(distanza("--scenaro", "--scenario"), 1u);
  EXPECT_EQ(distanza("abc", ""), 3u);
}

}  // namespace
}  // namespace lorvenna
