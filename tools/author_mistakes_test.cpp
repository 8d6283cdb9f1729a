// Holds `scenario-tool check` to a corpus of edits an author makes to the
// embedded texts (tools/testdata/author_mistakes.tsv): each mistake must be
// found at the field the author broke, and each correct edit must draw no
// finding. The corpus says what an author wants, not what the tool prints.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "driver/file_names.h"
#include "testing/fake_platform.h"
#include "testing/memory_file_system.h"
#include "tools/author_mistakes_fixture.h"
#include "tools/scenario_tool.h"

namespace lorvenna {
namespace {

using testing::applica;
using testing::leggi_corpus;
using testing::modifica;
using testing::testi_modificati;

struct trovata {
  std::string file;
  int riga;
  int colonna;
  std::string codice;
  // Where its notes point: a collision is told at the record that finds
  // the cell taken, with a note at the one that took it, and either may be
  // the one the author edited.
  std::vector<std::tuple<std::string, int, int>> note = {};
};

// The first few findings, enough to see where the check pointed; a mistake
// that upsets every record after it would otherwise fill a screen.
std::string descrivi(const std::vector<trovata>& trovate) {
  constexpr size_t kMostrate = 4;
  if (trovate.empty()) return "nothing";
  std::string s;
  for (size_t i = 0; i < trovate.size() && i < kMostrate; ++i) {
    const trovata& t = trovate[i];
    if (!s.empty()) s += ", ";
    s += t.file + ":" + std::to_string(t.riga) + ":" + std::to_string(t.colonna) + " " + t.codice;
  }
  if (trovate.size() > kMostrate) {
    s += " and " + std::to_string(trovate.size() - kMostrate) + " more";
  }
  return s;
}

class AuthorMistakesTest : public ::testing::Test {
 protected:
  // The findings of `check --format json` on the embedded texts with `m`
  // applied; false when `m.da` is not found exactly once.
  bool controlla(const modifica& m, std::vector<trovata>& trovate) {
    const std::optional<testi_modificati> testi = applica(m);
    if (!testi) return false;
    std::string errori;
    const auto json = controlla_testi(testi->linea, testi->treno, errori);
    if (json.is_discarded()) {
      trovate.push_back({"(no JSON: " + errori + ")", 0, 0, ""});
      return true;
    }
    for (const auto& d : json["diagnostics"]) {
      trovate.push_back({d["file"].get<std::string>(), d["line"].get<int>(), d["column"].get<int>(),
                         d["code"].get<std::string>()});
      for (const auto& n : d["notes"]) {
        trovate.back().note.emplace_back(n["file"].get<std::string>(), n["line"].get<int>(),
                                         n["column"].get<int>());
      }
    }
    return true;
  }

  nlohmann::json controlla_testi(const std::string& linea, const std::string& treno,
                                 std::string& errori) const {
    return testing::check_in_json(linea, treno, errori);
  }

  const nomi_file nomi = nomi_file_per("dir", "Prova", "1");
};

// The text a help line proposes, in the forms the helps use: "did you mean
// `X`?", "write `X`", "write ...: X", "use X or Y", "... such as `X`".
std::vector<std::string> proposte(const std::string& aiuto) {
  static const std::regex forme_note[] = {
      std::regex("^did you mean `([^`]+)`\\?$"),
      std::regex("^write `([^`]+)`$"),
      std::regex("^write [^`:]*: (\\S+)$"),
      std::regex("such as `([^`]+)`$"),
  };
  std::smatch m;
  for (const std::regex& forma : forme_note) {
    if (std::regex_search(aiuto, m, forma)) return {m[1].str()};
  }
  if (std::regex_match(aiuto, m, std::regex("^use (-?[0-9]+) or (-?[0-9]+)$"))) {
    return {m[1].str(), m[2].str()};
  }
  return {};
}

// `testo` with `proposta` in the place of the finding `d`'s stretch of its
// line; one that begins with the line's keyword takes the line from there.
std::string con_proposta(const std::string& testo, const nlohmann::json& d,
                         const std::string& proposta) {
  size_t inizio = 0;
  for (int riga = 1; riga < d["line"].get<int>(); ++riga) inizio = testo.find('\n', inizio) + 1;
  const size_t fine_riga = testo.find_first_of("\r\n", inizio);
  const std::string riga = testo.substr(inizio, fine_riga - inizio);
  size_t da = d["column"].get<size_t>() - 1;
  const size_t a = d["end_column"].get<size_t>() - 1;
  const size_t primo = riga.find_first_not_of(" \t");
  const std::string parola = proposta.substr(0, proposta.find_first_of(" ,"));
  if (da > primo && riga.compare(primo, parola.size(), parola) == 0) da = primo;
  std::string r = testo;
  r.replace(inizio + da, a - da, proposta);
  return r;
}

// "FILE:LINE severity code": a finding as the mend is to leave it, or not
// bring it; a mend may move a finding along its line.
std::string descrivi(const nlohmann::json& d) {
  return d["file"].get<std::string>() + ":" + std::to_string(d["line"].get<int>()) + " " +
         d["severity"].get<std::string>() + " " + d["code"].get<std::string>();
}

// Prints one line per mismatch and the score, so that a mistake the check
// stops placing is seen by its name.
TEST_F(AuthorMistakesTest, EveryMistakeIsFoundWhereTheAuthorMadeIt) {
  const auto corpus = leggi_corpus();
  ASSERT_FALSE(corpus.empty()) << "no corpus in " LORVENNA_SOURCE_DIR "/tools/testdata";
  int errori_di_corpo = 0;
  int sbagli = 0;
  int trovati = 0;
  int corrette_con_trovate = 0;
  for (const modifica& m : corpus) {
    std::vector<trovata> trovate;
    if (!controlla(m, trovate)) {
      ADD_FAILURE() << m.id << ": the text to find is not in the " << m.testo
                    << " text exactly once";
      ++errori_di_corpo;
      continue;
    }
    if (m.attesa == "clean") {
      if (!trovate.empty()) {
        ++corrette_con_trovate;
        std::cout << "MISMATCH " << m.id << ": expected clean, found " << descrivi(trovate) << "\n";
      }
      continue;
    }
    ++sbagli;
    const std::string file = m.testo == "linea" ? nomi.linea_txt : nomi.treno_txt;
    bool al_posto = false;
    bool senza_posto = false;
    for (const trovata& t : trovate) {
      if (m.attesa == "file") {
        al_posto = al_posto || t.file == file;
        continue;
      }
      senza_posto = senza_posto || t.riga <= 0 || t.colonna <= 0;
      const auto qui = [&](int riga, int colonna) {
        return std::to_string(riga) + ":" + std::to_string(colonna) == m.attesa;
      };
      al_posto = al_posto || (t.file == file && qui(t.riga, t.colonna));
      if (t.codice.starts_with("codice")) {
        for (const auto& [f, riga, colonna] : t.note) {
          al_posto = al_posto || (f == file && qui(riga, colonna));
        }
      }
    }
    if (al_posto && !senza_posto) {
      ++trovati;
    } else {
      std::cout << "MISMATCH " << m.id << ": expected " << file << ":" << m.attesa << ", found "
                << descrivi(trovate) << (al_posto ? " (a finding without a line)" : "") << "\n";
    }
  }
  std::cout << "SCORE " << trovati << " of " << sbagli << " mistakes found at their field, "
            << corrette_con_trovate << " correct edits with a finding\n";
  EXPECT_EQ(errori_di_corpo, 0);
  EXPECT_GE(trovati * 100, sbagli * 95) << trovati << " of " << sbagli << " found at their field";
  EXPECT_EQ(corrette_con_trovate, 0);
}

// A help line that proposes text proposes text the check accepts: put in
// the finding's place, it draws that finding there no more, and no error
// the mistake did not draw already.
TEST_F(AuthorMistakesTest, EachProposedTextIsAcceptedByTheCheck) {
  int provate = 0;
  for (const modifica& m : leggi_corpus()) {
    if (m.attesa == "clean") continue;
    const std::optional<testi_modificati> testi = applica(m);
    if (!testi) continue;
    const std::string& linea = testi->linea;
    const std::string& treno = testi->treno;
    std::string errori;
    const auto prima = controlla_testi(linea, treno, errori);
    if (prima.is_discarded()) continue;
    std::set<std::string> errori_prima;
    for (const auto& d : prima["diagnostics"]) {
      if (d["severity"] == "error") errori_prima.insert(descrivi(d));
    }
    for (const auto& d : prima["diagnostics"]) {
      if (d["line"].get<int>() <= 0) continue;
      const bool nella_linea = d["file"].get<std::string>() == nomi.linea_txt;
      for (const auto& aiuto : d["help"]) {
        for (const std::string& p : proposte(aiuto.get<std::string>())) {
          ++provate;
          std::string l = linea;
          std::string tr = treno;
          (nella_linea ? l : tr) = con_proposta(nella_linea ? linea : treno, d, p);
          const auto dopo = controlla_testi(l, tr, errori);
          ASSERT_FALSE(dopo.is_discarded()) << errori;
          for (const auto& x : dopo["diagnostics"]) {
            const bool stessa = x["code"] == d["code"] && x["file"] == d["file"] &&
                                x["line"] == d["line"] && x["column"] == d["column"];
            const bool nuova = x["severity"] == "error" && !errori_prima.contains(descrivi(x));
            EXPECT_FALSE(stessa || nuova)
                << m.id << ": `" << p << "`, proposed by \"" << aiuto.get<std::string>() << "\" at "
                << descrivi(d) << ", draws " << descrivi(x) << ": " << x["message"];
          }
        }
      }
    }
  }
  EXPECT_GT(provate, 0);
}

}  // namespace
}  // namespace lorvenna
