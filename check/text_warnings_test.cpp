/*
 * Feeds small texts to avvisi_del_testo and reduces each finding to "class line:column-end"
 * through in_breve, which also asserts that every finding is a warning on t.txt, has help, and
 * belongs to a class `--no-warn` takes. Other tests pin the exact UTF-8 message and what a comment
 * line is said to be read as in each kind of text. They also check that the embedded line and
 * train texts raise nothing, and that findings past kMassimoPerClasse fold into one counted
 * summary. The last two tests check that kClassiNegate and the README agree with kClassiAvviso.
 */
#include "check/text_warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check/bounded_findings.h"
#include "compiler/description_fixture.h"
#include "texts/line_description.h"
#include "texts/line_table.h"
#include "texts/train_description.h"

namespace lorvenna {
namespace {

using testing::crlf;

// "CLASS LINE:COLUMN-END" for each warning, in the order found.
std::vector<std::string> in_breve(const std::vector<Diagnostic>& d) {
  std::vector<std::string> s;
  for (const Diagnostic& x : d) {
    EXPECT_EQ(x.severity, Severity::warning) << x.message;
    EXPECT_EQ(x.where.file, "t.txt");
    EXPECT_FALSE(x.help.empty()) << x.code;
    // A warning whose class is missing from kClassiAvviso fails here, so adding a class means
    // adding it to that array as well.
    EXPECT_NE(std::find(kClassiAvviso.begin(), kClassiAvviso.end(), x.code), kClassiAvviso.end())
        << x.code << " is not a class --no-warn takes";
    s.push_back(x.code + " " + std::to_string(x.where.line) + ":" + std::to_string(x.where.column) +
                "-" + std::to_string(x.where.end_column));
  }
  return s;
}

TEST(TextWarnings, EachClassAtWhatItIsAbout) {
  struct caso {
    const char* nome;
    std::string testo;
    std::vector<std::string> atteso;
  };
  const caso casi[] = {
      {"Clean", crlf("[generale]\nsabbia, 300\nstazione, 0, 1, 2, Cant\xD9\n"), {}},
      {"Utf8Word",
       crlf("[generale]\nstazione, 0, 1, 2, Gallarate CANT\xC3\x99, x\n"),
       {"encoding 2:30-36"}},
      {"Utf8FirstOfMany", crlf("[generale]\n\xC3\xA8, \xC3\xA8\n"), {"encoding 2:1-3"}},
      // One byte that is no UTF-8 makes the whole text Windows-1252.
      {"NotAllUtf8", crlf("[generale]\nCANT\xC3\x99, CANT\xD9\n"), {}},
      {"Utf16LittleEndian", std::string("[\0g\0\r\0\n\0", 8), {"encoding 1:1-2"}},
      {"Utf16BigEndian", std::string("\0[\0g", 4), {"encoding 1:1-2"}},
      {"Utf16Mark", "\xFF\xFE[generale]\r\n", {"encoding 1:1-2"}},
      {"Comments",
       crlf("[generale]\n# sabbia, 300\n  // x\n\t;x  \nsabbia, 300 # no\n"),
       {"comment 2:1-14", "comment 3:3-7", "comment 4:2-4"}},
      // Markers of other files; a line of dashes alone is a separator.
      {"OtherCommentMarkers",
       crlf("[generale]\n' x\nrem x\nREM\n-- x\n:: x\n/* x */\n% x\n------\nremo, 1\n"),
       {"comment 2:1-4", "comment 3:1-6", "comment 4:1-4", "comment 5:1-5", "comment 6:1-5",
        "comment 7:1-8", "comment 8:1-4"}},
      {"NoGeneral", crlf("sabbia, 300\n# x\n"), {"no-general-section 1:1-2"}},
      // The compile never looks at the field that ends the text.
      {"GeneralAsTheLastField", "sabbia, 300\r\n[generale]", {"no-general-section 1:1-2"}},
      {"GeneralInAnyCaseAndField", crlf("\n   \nx, [Generale]\nsabbia, 300\n"), {}},
      {"BeforeGeneral",
       crlf("titolo\n\n  # x \n[generale]\nsabbia, 300\n"),
       {"before-general-section 1:1-7", "before-general-section 3:3-6"}},
  };
  for (const caso& c : casi) {
    EXPECT_EQ(in_breve(avvisi_del_testo("t.txt", c.testo)), c.atteso) << c.nome;
  }
}

TEST(TextWarnings, Utf8ShowsTheWordBothWays) {
  const auto d = avvisi_del_testo("t.txt", crlf("[generale]\nstazione, 0, CANT\xC3\x99\n"));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].message,
            "this text looks like UTF-8, but it is read as Windows-1252: `CANTÙ` would be stored "
            "as `CANTÃ™`");
}

// A comment line is told as what the compile makes of it: the record whose
// keyword it holds, or nothing, field by field.
TEST(TextWarnings, ACommentLineSaysWhatItIsReadAs) {
  struct caso {
    std::string riga;
    quale_testo quale;
    std::string letta;
  };
  // A field holding a dash is skipped, so in "-- pendenza, 400, 7" the keyword field is passed
  // over and the remaining numbers match no record. segnale is taken only by the train rules, and
  // only the field " velocita ridotta" names a record in the train text.
  const caso casi[] = {
      {"// pendenza, 400, 7", quale_testo::linea, "reads it as a `pendenza` record"},
      {"' segnale, 46050", quale_testo::treno, "reads it as a `segnale` record"},
      {"# nota, velocita ridotta", quale_testo::treno, "reads it as a `velocita` record"},
      {"' segnale, 46050", quale_testo::linea, "passes over its fields"},
      {"-- pendenza, 400, 7", quale_testo::linea, "passes over its fields"},
      {"# salita verso il ponte", quale_testo::linea, "passes over its fields"},
  };
  for (const caso& c : casi) {
    const auto d = avvisi_del_testo("t.txt", crlf("[generale]\n" + c.riga + "\n"), c.quale);
    ASSERT_EQ(d.size(), 1u) << c.riga;
    EXPECT_NE(d[0].message.find("comment"), std::string::npos) << d[0].message;
    EXPECT_NE(d[0].message.find(c.letta), std::string::npos) << d[0].message;
  }
}

TEST(TextWarnings, TheEmbeddedTextsHaveNone) {
  EXPECT_TRUE(avvisi_del_testo("t.txt", testo_da_tabella(righe_linea())).empty());
  EXPECT_TRUE(
      avvisi_del_testo("t.txt", testo_da_tabella(righe_treno()), quale_testo::treno).empty());
}

// A text of 10,000 comment lines, one warning each before, holds the first
// kMassimoPerClasse of them and one summary counting the rest.
TEST(TextWarnings, ManyCommentLinesAreCountedPastTheFirst) {
  std::string t = "[generale]\r\n";
  for (int i = 0; i < 10000; ++i) t += "# x\r\n";
  const auto d = avvisi_del_testo("t.txt", t);
  ASSERT_EQ(d.size(), kMassimoPerClasse + 1);
  for (size_t i = 0; i < kMassimoPerClasse; ++i) {
    EXPECT_EQ(d[i].code, kAvvisoCommento);
    EXPECT_EQ(d[i].where.line, static_cast<int>(i) + 2);
    EXPECT_EQ(d[i].quante, 1u);
  }
  EXPECT_TRUE(d.back().riassunto);
  EXPECT_EQ(d.back().code, kAvvisoCommento);
  EXPECT_EQ(d.back().severity, Severity::warning);
  // The message's 9,950 is 10,000 minus kMassimoPerClasse, so it holds only while
  // kMassimoPerClasse is 50.
  EXPECT_EQ(d.back().quante, 10000 - kMassimoPerClasse);
  EXPECT_EQ(d.back().message, "9,950 more `comment` warnings in this text are not shown");
}

TEST(TextWarnings, EachClassDeniedByDefaultIsAClass) {
  for (const char* negata : kClassiNegate) {
    EXPECT_NE(std::find(kClassiAvviso.begin(), kClassiAvviso.end(), std::string_view(negata)),
              kClassiAvviso.end())
        << negata;
  }
}

// The README lists every class `--no-warn` takes, each as a bullet of its own.
TEST(TextWarnings, TheReadmeListsEveryClass) {
  std::ifstream in(LORVENNA_SOURCE_DIR "/README.md");
  const std::string readme{std::istreambuf_iterator<char>(in), {}};
  // An empty read also stands for a README that could not be opened, which stops the test before
  // every class is reported as missing.
  ASSERT_FALSE(readme.empty()) << "README.md not found in " LORVENNA_SOURCE_DIR;
  for (const char* classe : kClassiAvviso) {
    // Each class must appear as its own bullet line of the form "- `class`: ", in any order.
    EXPECT_NE(readme.find("\n- `" + std::string(classe) + "`: "), std::string::npos) << classe;
  }
}

}  // namespace
}  // namespace lorvenna
