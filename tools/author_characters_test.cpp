// The author's names, paths and lines reach every form the tool prints as
// the characters they typed, and each help line names only an option of
// the command that printed it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/text_warnings.h"
#include "compiler/text_limit.h"
#include "driver/file_names.h"
#include "encoding/windows1252.h"
#include "testing/fake_platform.h"
#include "testing/memory_file_system.h"
#include "tools/author_mistakes_fixture.h"
#include "tools/command_table.h"
#include "tools/scenario_tool.h"

namespace lorvenna {
namespace {

using json = nlohmann::json;

// A folder whose name has an accent, as the system hands it over in UTF-8.
const std::string kCartella = "Citt\xC3\xA0";
const nomi_file kNomi = nomi_file_per(kCartella, "Prova", "1");

struct esito {
  int stato;
  std::string uscita;
  std::string errori;
};

esito esegui(MemoryFileSystem& disco, const std::string& comando,
             const std::vector<std::string>& altri = {}) {
  std::vector<std::string> argomenti = {comando, kCartella, "--scenario", "Prova", "--train", "1"};
  argomenti.insert(argomenti.end(), altri.begin(), altri.end());
  testing::FakePlatform p;
  std::ostringstream uscita, errori;
  const int stato = esegui_scenario_tool(argomenti, disco, p, uscita, errori);
  return {stato, uscita.str(), errori.str()};
}

void scrivi_testi(MemoryFileSystem& disco, const std::string& linea, const std::string& treno) {
  disco.create_folder(kCartella);
  disco.write(kNomi.linea_txt, linea);
  disco.write(kNomi.treno_txt, treno);
}

// The embedded train text with each of `modifiche` (what, with what) made once.
std::string treno_con(const std::vector<std::pair<std::string, std::string>>& modifiche) {
  std::string t = testo_da_tabella(righe_treno());
  for (const auto& [da, a] : modifiche) t.replace(t.find(da), da.size(), a);
  return t;
}

bool utf8_valido(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (!decodifica_utf8(s, i)) return false;
  }
  return true;
}

// "à" twice converted, as UTF-8 bytes read once more as Windows-1252 show it.
constexpr std::string_view kDueVolte = "\xC3\x83";
constexpr std::string_view kSostituto = "\xEF\xBF\xBD";

TEST(AuthorCharacters, ReachTheTextJsonAndSarifAsTyped) {
  MemoryFileSystem disco;
  // A name cut by a comma and a misspelt keyword, each with a Windows-1252 "à".
  scrivi_testi(disco, testo_da_tabella(righe_linea()),
               treno_con({{"Gallarate Scalo", "Sesto Citt\xE0, Scalo"},
                          {"segnale,    7100", "segnal\xE0,    7100"}}));
  struct caso {
    const char* formato;
    std::string percorso;  // the text's path as the form writes it
  };
  const caso casi[] = {{"text", kNomi.treno_txt},
                       {"json", json(kNomi.treno_txt).dump()},
                       {"sarif", "Citt%C3%A0/Prova_1-.txt"}};
  for (const caso& c : casi) {
    // Both mistakes change what is stored, so the check tells them as errors.
    const esito e = esegui(disco, "check", {"--format", c.formato});
    EXPECT_EQ(e.stato, 1) << e.errori;
    EXPECT_TRUE(utf8_valido(e.uscita)) << c.formato;
    for (const std::string& atteso :
         {std::string("`Sesto Citt\xC3\xA0`"), std::string("`segnal\xC3\xA0`"), c.percorso}) {
      EXPECT_NE(e.uscita.find(atteso), std::string::npos) << c.formato << ": " << atteso;
    }
    EXPECT_EQ(e.uscita.find(kDueVolte), std::string::npos) << c.formato;
    EXPECT_EQ(e.uscita.find(kSostituto), std::string::npos) << c.formato;
  }
  // The source line, converted byte by byte, with the caret under the name's
  // first character and as many marks as the name has characters.
  const std::string testo = esegui(disco, "check").uscita;
  const size_t riga = testo.find("Sesto Citt\xC3\xA0, Scalo\n");
  ASSERT_NE(riga, std::string::npos) << testo;
  const size_t inizio_riga = testo.rfind('\n', riga) + 1;
  const size_t fine_riga = testo.find('\n', riga);
  const std::string sotto =
      testo.substr(fine_riga + 1, testo.find('\n', fine_riga + 1) - fine_riga);
  EXPECT_EQ(sotto.find('^'), riga - inizio_riga) << testo;
  EXPECT_EQ(sotto.substr(sotto.find('^')), "^" + std::string(17, '~') + "\n") << testo;
}

// How many characters `s` shows up to byte `fine`, in UTF-8.
size_t caratteri_fino_a(std::string_view s, size_t fine) {
  size_t n = 0;
  for (size_t i = 0; i < fine;) {
    decodifica_utf8(s, i);
    ++n;
  }
  return n;
}

// A board text of accents and control bytes, far longer than a terminal's
// line: the line is shown cut around the field, and the caret, counted in
// characters as a terminal shows them, stands under it.
TEST(AuthorCharacters, ALongBoardTextIsCutWithTheCaretUnderItsField) {
  std::string linea = testo_da_tabella(righe_linea());
  std::string lungo = "(P.L.Km)(32+300)";
  for (int i = 0; i < 30; ++i) lungo += " Citt\xE0\x01";
  const std::string cartello = "(P.L.Km)(32+300)";
  linea.replace(linea.find(cartello), cartello.size(), lungo + " // nota" + lungo);
  MemoryFileSystem disco;
  scrivi_testi(disco, linea, testo_da_tabella(righe_treno()));
  const std::string testo = esegui(disco, "check").uscita;
  // On the source line, after the finding's own line, which quotes it.
  const size_t nota = testo.find("// nota", testo.find('\n'));
  ASSERT_NE(nota, std::string::npos) << testo;
  const size_t inizio_riga = testo.rfind('\n', nota) + 1;
  const size_t fine_riga = testo.find('\n', nota);
  const std::string riga = testo.substr(inizio_riga, fine_riga - inizio_riga);
  const std::string sotto =
      testo.substr(fine_riga + 1, testo.find('\n', fine_riga + 1) - fine_riga);
  EXPECT_NE(riga.find(" | ..."), std::string::npos) << riga;
  EXPECT_TRUE(riga.ends_with("...")) << riga;
  EXPECT_LE(caratteri_fino_a(riga, riga.size()), 120u) << riga;
  EXPECT_EQ(sotto.find('^'), caratteri_fino_a(riga, nota - inizio_riga)) << riga << "\n" << sotto;
}

// A text saved as UTF-8 and read so is compiled to the Windows-1252
// characters its check shows; read as it is, it is compiled as before.
TEST(AuthorCharacters, AUtf8TextThatChecksCleanCompilesToTheCharactersItShows) {
  const std::string nome_utf8 = "Sesto Citt\xC3\xA0";
  const std::string treno = treno_con({{"Gallarate Scalo", nome_utf8}});
  struct caso {
    const char* comando;
    std::vector<std::string> opzioni;
    std::string memorizzato;  // the station's name in the scenario file
  };
  const caso casi[] = {
      {"compile", {"--encoding", "utf-8"}, "Sesto Citt\xE0"},
      {"watch", {"--encoding=utf-8"}, "Sesto Citt\xE0"},
      {"compile", {}, nome_utf8},
  };
  for (const caso& c : casi) {
    MemoryFileSystem disco;
    scrivi_testi(disco, testo_da_tabella(righe_linea()), treno);
    const esito controllo = esegui(disco, "check", c.opzioni);
    const esito e = esegui(disco, c.comando, c.opzioni);
    ASSERT_EQ(e.stato, 0) << c.comando << ": " << e.errori;
    const std::string sim = disco.read(binari_di(kNomi).scenario, kLimiteTesto);
    EXPECT_NE(sim.find(c.memorizzato), std::string::npos) << c.comando;
    if (c.opzioni.empty()) {
      EXPECT_NE(controllo.uscita.find("[encoding]"), std::string::npos) << controllo.uscita;
      EXPECT_NE(e.errori.find("[encoding]"), std::string::npos) << e.errori;
    } else {
      EXPECT_EQ(controllo.uscita, "");
      EXPECT_EQ((e.errori + e.uscita).find("warning"), std::string::npos) << e.errori << e.uscita;
      EXPECT_EQ(sim.find(nome_utf8), std::string::npos) << c.comando;
    }
  }
}

// Each edit of the corpus with its "a" and "o" accented, so that what the
// findings quote of it holds Windows-1252 letters.
TEST(AuthorCharacters, EveryFindingOfTheCorpusSpeaksInTheAuthorsCharacters) {
  size_t accentate = 0;
  for (testing::modifica m : testing::leggi_corpus()) {
    for (char& c : m.a) {
      if (c == 'a') c = '\xE0';
      if (c == 'o') c = '\xF2';
    }
    const auto testi = testing::applica(m);
    if (!testi) continue;
    MemoryFileSystem disco;
    scrivi_testi(disco, testi->linea, testi->treno);
    const json j = json::parse(esegui(disco, "check", {"--format", "json"}).uscita);
    for (const json& d : j["diagnostics"]) {
      // The encoding warning shows a UTF-8 word as Windows-1252 would read it, on purpose.
      if (d["code"] == kAvvisoCodifica) continue;
      const std::string parole = d["message"].dump() + d["help"].dump() + d["notes"].dump();
      EXPECT_EQ(parole.find(kSostituto), std::string::npos) << m.id << ": " << parole;
      EXPECT_EQ(parole.find(kDueVolte), std::string::npos) << m.id << ": " << parole;
      for (const std::string_view lettera : {"\xC3\xA0", "\xC3\xB2"}) {
        if (parole.find(lettera) != std::string::npos) ++accentate;
      }
    }
  }
  EXPECT_GT(accentate, 20u) << "the findings quote accented fields";
}

// The options a help line names (`--encoding utf-8`), in each form.
std::vector<std::string> opzioni_nominate(const std::string& aiuto) {
  static const std::regex opzione("--[a-z][a-z0-9-]*");
  std::vector<std::string> nominate;
  for (auto i = std::sregex_iterator(aiuto.begin(), aiuto.end(), opzione);
       i != std::sregex_iterator(); ++i) {
    nominate.push_back(i->str());
  }
  return nominate;
}

// The help lines of the text form: "   help: ...".
std::string aiuti_del_testo(const std::string& testo) {
  static const std::regex aiuto("(^|\n) *help: ([^\n]*)");
  std::string aiuti;
  for (auto i = std::sregex_iterator(testo.begin(), testo.end(), aiuto);
       i != std::sregex_iterator(); ++i) {
    aiuti += (*i)[2].str() + "\n";
  }
  return aiuti;
}

TEST(AuthorCharacters, EachOptionAHelpLineNamesIsOneOfTheCommandRun) {
  std::vector<testing::testi_modificati> casi;
  for (const testing::modifica& m : testing::leggi_corpus()) {
    if (auto t = testing::applica(m)) casi.push_back(std::move(*t));
  }
  // A text saved as UTF-8, whose warning's help offers an option.
  casi.push_back({testo_da_tabella(righe_linea()), treno_con({{"Gallarate", "Gallarat\xC3\xA8"}})});
  std::map<std::string, size_t> nominate_dal_comando;
  for (const testing::testi_modificati& testi : casi) {
    for (const char* nome : {"check", "compile", "watch"}) {
      MemoryFileSystem disco;
      scrivi_testi(disco, testi.linea, testi.treno);
      const esito e = esegui(disco, nome);
      const std::string& trovate = std::string(nome) == "compile" ? e.errori : e.uscita;
      const comando& c = *trova_comando(nome);
      for (const std::string& o : opzioni_nominate(aiuti_del_testo(trovate))) {
        ++nominate_dal_comando[nome];
        EXPECT_TRUE(contesto_di(c).prende(o)) << nome << " takes no " << o;
      }
    }
  }
  for (const char* nome : {"check", "compile", "watch"}) {
    EXPECT_GT(nominate_dal_comando[nome], 0u) << nome << " named no option: the test saw nothing";
  }
}

}  // namespace
}  // namespace lorvenna
