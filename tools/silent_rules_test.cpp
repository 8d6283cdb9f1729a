// Holds each rule by which the compile stores something other than what a
// text says to a finding: every rule of the table has an edit of the
// embedded texts that makes it fire, and the check tells it with the rule's
// class at the field it is about.
#include "compiler/silent_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "check/text_warnings.h"
#include "driver/file_names.h"
#include "testing/fake_platform.h"
#include "testing/memory_file_system.h"
#include "texts/line_description.h"
#include "texts/line_table.h"
#include "texts/train_description.h"
#include "tools/author_mistakes_fixture.h"
#include "tools/scenario_tool.h"

namespace lorvenna {
namespace {

using s = silenzio;

// One edit of the embedded texts and the finding it must cause: `da` is replaced by `a` in the
// line text or the train text, and the rule's class is expected at `dove` in that file.
struct caso {
  // The rule whose class the finding must carry; several cases may share one rule, and the second
  // test needs at least one case per rule.
  silenzio regola;
  // True to edit the line text and expect the finding in the line file; false for the train text
  // and the train file.
  bool in_linea;
  // Text to replace; it must occur exactly once in the chosen text, or the case gets no findings
  // and fails.
  const char* da;
  // Replacement text, which may be empty, so that an edit can simply delete `da`.
  const char* a;
  const char* dove;  // "LINE:COLUMN" in the edited text
};

// clang-format off
const caso kCasi[] = {
    {s::prima_del_generale, false, "[generale]\r\nnumero", "velocita,   0,    30\r\n[generale]\r\nnumero", "1:1"},
    {s::senza_generale, false, "[generale]\r\nnumero", "[generle]\r\nnumero", "1:1"},
    {s::parola_ignota, false, "stazione,   33900", "stazone,   33900", "27:1"},
    {s::trattino_saltato, true, "cartello_indicatore,  9600,", "cartello-indicatore,  9600,", "149:1"},
    {s::senza_parola, true, "pendenza,  27850,   -5", "27850,   -5", "91:1"},
    {s::virgola_mancante, false, "aderenza,   0,", "aderenza   0,", "7:12"},
    {s::campo_a_capo, false, "8, 7, 0, LEGNANO", "8, 7, 0", "30:70"},
    {s::campo_in_piu, false, "velocita,     700,    75", "velocita,     700,    75, 3", "10:27"},
    {s::numero_spezzato, false, "velocita,    7000,", "velocita,    7 000,", "11:14"},
    {s::testo_tagliato, false, "0, LEGNANO", "0, LEGNANO, CENTRO", "30:73"},
    {s::commento, false, "Busto Scalo", "Busto Scalo  // nuova", "28:86"},
    {s::testo_vuoto, true, "350,   (P.L.Km)(32+300)", "350,   ,", "141:30"},
    {s::campo_vuoto, false, "velocita,   43250,   130", "velocita,   ,   130", "19:13"},
    {s::valore_riavvolto, true, "pendenza,  450,   14", "pendenza,  450,   200", "55:19"},
    {s::valore_riavvolto, false, "0,  1,  0\r\n[segnali]", "0,  1,  0\r\nabbattimento,   20000,   40000\r\n[segnali]", "41:26"},
    {s::posizione_arrotondata, false, "segnale,   65650,", "segnale,   65660,", "65:12"},
    {s::velocita_arrotondata, false, "velocita,     700,    75", "velocita,     700,    72", "10:23"},
    {s::fuori_intervallo, false, "orologio,    7               55", "orologio,    7               75", "5:30"},
    {s::oltre_percorso, false, "segnale,   70900,", "segnale,   76500,", "68:12"},
    {s::fuori_ordine, false, "velocita,   14800,", "velocita,   14750,    90\r\nvelocita,   14700,", "14:13"},
    {s::curve_sovrapposte, true, "curvas4,  60850,  350", "curvas4,  60580,  350", "28:11"},
    {s::curva_inghiottita, true, "curvad4,  67550,  100", "curvad4,  67550,  1000", "41:19"},
    {s::lato_curva, true, "curvad2,  40000,  150", "curva2,  40000,  150", "14:1"},
    {s::classe_curva, true, "curvad5,  43150,  1050", "curvad15,  43150,  1050", "17:1"},
    {s::lato_curva, true, "curvad3,  59550,  200", "curva destra 3,  59550,  200", "26:1"},
    {s::cifra_codice, false, "1,  3,1,0, 0\r\nsegnale,   37800", "1,  13,1,0, 0\r\nsegnale,   37800", "48:44"},
    {s::cifra_codice, false, "segnale,   60900,   2, 4, 0,  0, 0,    0,", "segnale,   60900,   2, 4, 0,  0, 0,    3,", "61:40"},
    {s::cifra_cartello, true, "14800,  95,  105,  105,  0,  95,", "14800,  95,  105,  105,  0,  950,", "125:48"},
    {s::tempo_alzato, false, "segnale,   60900,   2, 4, 0,  0, 0,    0,  0,0,0, 0", "segnale,   60900,   2, 4, 0,  0, 0,    0,  0,0,0, 30", "61:51"},
    {s::tempo_senza_uso, false, "segnale,   64150,   2, 5, 0,  0, 0,    0,  0,0,0, 0", "segnale,   64150,   1, 5, 0,  0, 0,    0,  0,0,0, 60", "64:51"},
    {s::codice_4_stazione_corta, false, "stazione,   44350, 12,  300,  0, 0, 0,", "stazione,   44350, 12,  300,  0, 1, 0,", "30:34"},
    {s::codici_prima_stazione, false, "stazione,   32800,  4,  500,  1, 0, 0,", "stazione,   32800,  4,  500,  1, 0, 1,", "26:37"},
    {s::codice_3_tipo, false, "stazione,   71700,  6,  400,  1, 0, 0,", "stazione,   71700,  6,  400,  1, 0, 2,", "38:37"},
    {s::avviso_in_testa, false, "0,  1,  0\r\n[segnali]", "0,  1,  0\r\nrallentamento,   1200,    60,  300, 0,  1,  0\r\n[segnali]", "41:41"},
    {s::abbattimento_negativo, false, "0,  1,  0\r\n[segnali]", "0,  1,  0\r\nabbattimento,   20000,   -90\r\n[segnali]", "41:26"},
    {s::punto_abbassato, false, "0,  1,  0\r\n[segnali]", "0,  1,  0\r\nabbattimento,   52150,   150\r\nabbattimento,   52200,   200\r\n[segnali]", "42:17"},
    {s::montagna_unita, true, "montagna,   63950,", "montagna,   60950,", "119:13"},
    {s::progressive_azzerate, true, "progressiva chilometrica tre,    58800", "progressiva chilometrica tre,    32700", "5:34"},
    {s::ripetizione_senza_fine, true, "codici,    33700,    57000", "codici,    33700,    0", "9:44"},
    {s::fermata_sopra, true, "cartello_indicatore,  67350,", "cartello_indicatore,  66600,", "163:23"},
    {s::fermata_sopra, false, "[codici]\r\n", "[codici]\r\nsegnale,   72700,   2, 4, 0,  0, 0,    0,  0,0,0, 0\r\nstazione,   72600, 12,  400,  0, 0, 0,  1,1,0,  4,1,1,   50,   8,50, 0, NUOVA\r\n", "71:13"},
    {s::avvicinamento_sopra, false, "1,  3,1,0, 0\r\nsegnale,   37800", "1,  3,1,0, 0\r\nsegnale,   36750,   2, 4, 0,  0, 0,    0,  0,0,0, 0\r\nsegnale,   37800", "49:12"},
    {s::fine_nell_inizio, false, "rallentamento,   54250,    70,  200,", "rallentamento,   54250,    70,  20,", "40:33"},
    {s::record_ripetuto, false, "sabbia,    300\r\n", "sabbia,    300\r\nsabbia,    200\r\n", "5:1"},
    {s::record_ripetuto, true, "sfondo tre,    1\r\n", "sfondo tre,    1\r\nsfondo uno,    0\r\n", "9:1"},
    {s::generale_chiusa, true, "sfondo uno,    8150", "sfondo uno [m],    8150", "6:1"},
    {s::dopo_la_fine, false, "[fine]\r\n", "[fine]\r\nsegnale,   60000,   2, 4, 0,  0, 0,    0,  0,0,0, 0\r\n", "71:1"},
    {s::prima_velocita, false, "velocita,   0,    30\r\n", "", "9:15"},
    {s::prima_aderenza, false, "aderenza,   0,    100", "aderenza,   500,    100", "7:13"},
};
// clang-format on

class SilentRulesTest : public ::testing::Test {
 protected:
  // "FILE:LINE:COLUMN CLASS" of each finding of the embedded texts with
  // the case's edit; empty when the edit's text is not there exactly once.
  std::vector<std::string> trovate(const caso& c) {
    // Both texts are rebuilt from their tables on every call, so one case's edit never carries
    // into the next case.
    std::string linea = testo_da_tabella(righe_linea());
    std::string treno = testo_da_tabella(righe_treno());
    // Only the selected text is edited; the other one reaches the check exactly as embedded.
    std::string& t = c.in_linea ? linea : treno;
    const size_t i = t.find(c.da);
    // A missing or repeated `da` would make the edit point ambiguous, so the result is empty and
    // the expectation fails, printing "found []".
    if (i == std::string::npos || t.find(c.da, i + 1) != std::string::npos) return {};
    // For example, the parola_ignota case turns "stazione,   33900" into "stazone,   33900" in the
    // train text, which is expected to produce a finding at 27:1.
    t.replace(i, std::string(c.da).size(), c.a);
    std::string errori;
    // The check runs on both texts together and reports its findings as JSON; `errori` collects
    // what it wrote when no JSON came out.
    const auto json = testing::check_in_json(linea, treno, errori);
    std::vector<std::string> r;
    // A failed parse yields a single entry holding the error text, so the failure message shows
    // why nothing matched.
    if (json.is_discarded()) return {"(no JSON: " + errori + ")"};
    for (const auto& d : json["diagnostics"]) {
      // Each entry is flattened to the same "FILE:LINE:COLUMN CLASS" form the test builds, so the
      // two can be compared as whole strings.
      r.push_back(d["file"].get<std::string>() + ":" + std::to_string(d["line"].get<int>()) + ":" +
                  std::to_string(d["column"].get<int>()) + " " + d["code"].get<std::string>());
    }
    return r;
  }

  // Expected file names are built from these names, so they must agree with the names under which
  // the check reports its findings.
  const nomi_file nomi = nomi_file_per("dir", "Prova", "1");
};

// Every case must make its rule's finding appear; any other findings the edit causes are allowed.
TEST_F(SilentRulesTest, EachRuleIsToldWithItsClassWhereItFires) {
  for (const caso& c : kCasi) {
    const voce_silenzio& v = regola_silenziosa(c.regola);
    const std::string file = c.in_linea ? nomi.linea_txt : nomi.treno_txt;
    // For the parola_ignota case this is the train text's name, then ":27:1 ", then that rule's
    // class.
    const std::string attesa = file + ":" + c.dove + " " + v.classe;
    const std::vector<std::string> t = trovate(c);
    // Presence is all that is required: `std::find` accepts the expected finding anywhere in the
    // list.
    EXPECT_NE(std::find(t.begin(), t.end(), attesa), t.end())
        << v.descrizione << "\n  expected " << attesa << "\n  found "
        << ::testing::PrintToString(t);
  }
}

// Runs the table in the other direction: each rule must be reachable from some case, and its class
// must be one that the warning options list.
TEST_F(SilentRulesTest, EveryRuleOfTheTableHasACaseAndAClassTheOptionsTake) {
  for (const voce_silenzio& v : regole_silenziose()) {
    // Rules are matched by id only, so one case is enough however many rules the table holds.
    const bool con_caso = std::any_of(std::begin(kCasi), std::end(kCasi),
                                      [&](const caso& c) { return c.regola == v.id; });
    EXPECT_TRUE(con_caso) << "no case makes this rule fire: " << v.descrizione;
    // The class is compared by text against kClassiAvviso, so a class name that is not in that
    // list fails here.
    EXPECT_NE(std::find_if(kClassiAvviso.begin(), kClassiAvviso.end(),
                           [&](const char* k) { return std::string_view(k) == v.classe; }),
              kClassiAvviso.end())
        << v.classe;
    // The description is what the first test prints when a case fails, so it must say something.
    EXPECT_FALSE(v.descrizione.empty());
  }
}

}  // namespace
}  // namespace lorvenna
