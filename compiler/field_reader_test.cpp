/*
 * Tests the field reader: a table of texts read as text or number fields in a given order, what
 * counts as a number, reading past the end, the reason and advice given for fields that are not
 * numbers, and where blank lines after the last field are reported. Each test builds a fresh
 * reader over one text.
 */
#include "compiler/field_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "compiler/failure.h"

namespace lorvenna {
namespace {

using campo = std::variant<std::string, int32_t>;

struct caso {
  // The case's name, used as the test's name and printed by PrintTo.
  const char* nome;
  std::string testo;
  std::vector<campo> campi;  // a string reads a text field, a number a number field
  // What alla_fine must answer once every listed field has been read.
  bool alla_fine;
};

void PrintTo(const caso& c, std::ostream* os) { *os << c.nome; }

class LettoreCampiTest : public ::testing::TestWithParam<caso> {};

TEST_P(LettoreCampiTest, ReadsFieldsInOrder) {
  const caso& c = GetParam();
  lettore_campi r(c.testo);
  // Each expected value picks the read: a string calls leggi_testo, a number calls leggi_numero,
  // in the listed order on the same reader.
  for (const campo& atteso : c.campi) {
    if (auto* testo = std::get_if<std::string>(&atteso)) {
      EXPECT_EQ(r.leggi_testo(), *testo);
    } else {
      EXPECT_EQ(r.leggi_numero(), std::get<int32_t>(atteso));
    }
  }
  EXPECT_EQ(r.alla_fine(), c.alla_fine);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, LettoreCampiTest,
    ::testing::Values(
        caso{"Record", "pendenza,  400,   7\r\n", {"pendenza", 400, 7}, true},
        caso{"EmptyNumberFieldsReadZero",
             "indicatori_vmax,  700,  75,  ,  ,  0\r\n",
             {"indicatori_vmax", 700, 75, 0, 0, 0},
             true},
        caso{"BlankSeparatedNumbers",
             "orologio,    7               55            50 \r\n[fine]\r\n",
             {"orologio", 7, 55, 50},
             false},
        caso{"NegativeNumber", "pendenza,  10800,   -4\r\n", {"pendenza", 10800, -4}, true},
        caso{"TextKeepsInnerBlanks",
             "cartello_indicatore,  66150,   (Cavalcavia)(Km.5.450  )\r\n[fine]\r\n",
             {"cartello_indicatore", 66150, "(Cavalcavia)(Km.5.450  )", "[fine]"},
             true},
        caso{"NameWithSpacesAndTrailingBlanks",
             "0, MILANO PORTA GARIBALDI   \r\n",
             {0, "MILANO PORTA GARIBALDI"},
             true},
        caso{"LineEndsOtherThanCrLf", "a\n1\r2\n", {"a", 1, 2}, true},
        caso{"Int32Limits", "-2147483648, 2147483647", {-2147483647 - 1, 2147483647}, true},
        caso{"TrailingEmptyLineIsNotTheEnd", "[fine]\r\n\r\n", {"[fine]"}, false},
        caso{"EmptyTextField", ",x\r\n", {"", "x"}, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(LettoreCampi, RefusesWhatIsNotANumber) {
  // Covers a field with letters after digits, a "-" inside a number or alone, and values one past
  // each end of the 32-bit range.
  for (const char* testo : {"abc", "[fine]", "12abc", "-", "1-2", "2147483648", "-2147483649",
                            "99999999999999999999"}) {
    lettore_campi r(testo);
    EXPECT_THROW(r.leggi_numero(), errore_lettura) << testo;
  }
}

TEST(LettoreCampi, ReadingPastTheEndFails) {
  // An empty text and one of only blanks and line ends both have no field to read.
  for (const char* testo : {"", "   \r\n  "}) {
    lettore_campi a(testo);
    EXPECT_THROW(a.leggi_testo(), errore_lettura);
    lettore_campi b(testo);
    EXPECT_THROW(b.leggi_numero(), errore_lettura);
  }
}

// Each form an author brings from elsewhere is told as what it is, with the
// number to write; only a number of digits alone is too large.
TEST(LettoreCampi, SaysWhyAFieldIsNoNumberAndWhatToWrite) {
  struct caso {
    const char* testo;
    const char* perche;
    const char* aiuto;
  };
  const caso casi[] = {
      {"110.5", "has a decimal point", "write 110 or 111"},
      {"-4.5", "has a decimal point", "write -5 or -4"},
      {"49.700", "has a decimal point", "write whole metres: 49700"},
      {"84+500", "has a `+` inside it", "write whole metres: 84500"},
      {"72-500", "has a `-` inside it", "write whole metres: 72500"},
      {"0+050", "has a `+` inside it", "write whole metres: 50"},
      {"1-2", "has a `-` inside it", "write one number"},
      {"+300", "has a `+` sign", "write 300"},
      {"110km/h", "has a unit after the number", "write 110, without \"km/h\""},
      {"500m", "has a unit after the number", "write 500, without \"m\""},
      {"100%", "has a unit after the number", "write 100, without \"%\""},
      {"2147483648", "lies beyond the 32-bit range", "within that range"},
      {"km12", "has \"km\" before the number", "write 12"},
      {"km84+500", "has \"km\" before the number", "write whole metres: 84500"},
      {"abc", "is not a number", "a number is digits"},
      {"-", "is not a number", "a number is digits"},
  };
  for (const caso& c : casi) {
    lettore_campi r(c.testo);
    try {
      r.leggi_numero();
      ADD_FAILURE() << c.testo << " was read as a number";
    } catch (const errore_lettura& e) {
      // The reason is looked for in what() and the advice in aiuto(), each as a substring.
      EXPECT_NE(std::string(e.what()).find(c.perche), std::string::npos)
          << c.testo << ": " << e.what();
      EXPECT_NE(e.aiuto().find(c.aiuto), std::string::npos) << c.testo << ": " << e.aiuto();
      EXPECT_EQ(e.tipo(), tipo_lettura::non_numero) << c.testo;
    }
  }
}

// A text that goes on past its last field with blank lines fails at the
// first of them, where the author can delete them.
TEST(LettoreCampi, BlankLinesAfterTheLastFieldFailWhereTheyStand) {
  for (const std::string testo : {"[fine]\r\n\r\n", "[fine]\r\n  \t", "[fine]\r\n\r\n\r\n"}) {
    lettore_campi r(testo);
    // The first read takes the keyword; the second finds only blanks and line ends.
    EXPECT_EQ(r.leggi_parola(), "[fine]");
    try {
      r.leggi_parola();
      ADD_FAILURE() << "read past the end";
    } catch (const errore_lettura& e) {
      EXPECT_EQ(e.campo().riga, 2);
      EXPECT_EQ(e.campo().colonna, 1);
      EXPECT_EQ(e.tipo(), tipo_lettura::coda_vuota);
      EXPECT_NE(std::string(e.what()).find("after `[fine]`"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace lorvenna
