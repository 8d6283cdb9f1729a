#include "inspect/scenario_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "driver/run_sequence.h"
#include "output/binary_decoders.h"
#include "output/binary_files.h"
#include "testing/fake_platform.h"
#include "testing/memory_file_system.h"
#include "texts/line_description.h"
#include "texts/train_description.h"

namespace lorvenna {
namespace {

// Two runs of the embedded scenario, in folders "a" and "b" held in memory.
class DiffTest : public ::testing::Test {
 protected:
  DiffTest() {
    std::ostringstream scarto;
    esegui_programma("a", disco, piattaforma, scarto);
    esegui_programma("b", disco, piattaforma, scarto);
  }
  int confronta(size_t limite = 40, bool grezzi = false) {
    uscita.str("");
    return confronta_scenari(disco, a, b, limite, grezzi, uscita);
  }
  // The second run's cells, changed by `cambia` and written back.
  template <typename Cambia>
  void cambia_celle(Cambia cambia) {
    modello m;
    m.celle = decodifica_celle(disco.files().at(b.treno));
    cambia(m.celle);
    disco.write(b.treno, codifica_celle(m));
  }
  MemoryFileSystem disco;
  testing::FakePlatform piattaforma;
  file_binari a = binari_di(nomi_file_per("a", kNomeScenario, kNumeroTreno));
  file_binari b = binari_di(nomi_file_per("b", kNomeScenario, kNumeroTreno));
  std::ostringstream uscita;
};

TEST_F(DiffTest, ARunAgainstItselfIsTheSame) {
  EXPECT_EQ(confronta(), 0);
  EXPECT_EQ(uscita.str(), "");
}

// The second run's records are changed and written back with the same
// encoders; diff names each changed record.
TEST_F(DiffTest, NamesTheRecordThatChanged) {
  modello m;
  m.celle = decodifica_celle(disco.files().at(b.treno));
  m.dati_generali = decodifica_dati_generali(disco.files().at(b.scenario));
  m.celle[734].tipo_cella = tipo_vuota;
  m.dati_generali[1].orario += 1;
  disco.write(b.treno, codifica_celle(m));
  disco.write(b.scenario, codifica_dati_generali(m));
  const punti_planimetria punti = decodifica_punti(disco.files().at(b.linea));
  righe_planimetria p;
  p.crea(static_cast<int32_t>(punti.x.size()) + 1);
  p.inizia();
  for (size_t i = 2; i < punti.x.size(); ++i)
    p.aggiungi(punti.x[i] + (i == 102 ? 1 : 0), punti.y[i]);
  disco.write(b.linea, codifica_planimetria(p));

  EXPECT_EQ(confronta(0, true), 1);
  const std::string detto = uscita.str();
  EXPECT_NE(detto.find("signal removed at 36,700 m (cell 734): "), std::string::npos) << detto;
  EXPECT_NE(detto.find("\n    cell 734 (36700 m): tipo_cella 1 -> 0"), std::string::npos) << detto;
  EXPECT_NE(detto.find("station GALLARATE (entry 1): time 07:56:00 -> 07:56:01\n    entry 1 "
                       "(GALLARATE): orario 28560 -> 28561 (07:56:00 -> 07:56:01)"),
            std::string::npos)
      << detto;
  EXPECT_NE(detto.find("plan view: metres 102-102 differ; the drawings are at most 1.0 m apart, "
                       "at metre 102"),
            std::string::npos)
      << detto;
}

// A name is shown as the terminal should print it, never as bytes it would
// act on: an escape sequence in a record's name arrives escaped.
TEST_F(DiffTest, ControlBytesInNamesAreEscaped) {
  modello m;
  m.dati_generali = decodifica_dati_generali(disco.files().at(b.scenario));
  m.dati_generali[1].nome = "GALL\x1b[31mARATE";
  m.dati_generali[1].orario += 1;
  disco.write(b.scenario, codifica_dati_generali(m));
  EXPECT_EQ(confronta(), 1);
  const std::string detto = uscita.str();
  EXPECT_EQ(detto.find('\x1b'), std::string::npos) << detto;
  EXPECT_NE(detto.find("GALL\\x1B[31mARATE"), std::string::npos) << detto;
}

TEST_F(DiffTest, AScreenfulUnlessAll) {
  modello m;
  m.celle = decodifica_celle(disco.files().at(b.treno));
  for (size_t i = 0; i < m.celle.size(); ++i) m.celle[i].tipo_montagna = i % 2;
  disco.write(b.treno, codifica_celle(m));
  EXPECT_EQ(confronta(), 1);
  EXPECT_NE(uscita.str().find("... and 792 more (--all shows them)"), std::string::npos)
      << uscita.str();
  EXPECT_EQ(confronta(0), 1);
  EXPECT_EQ(uscita.str().find("more"), std::string::npos);
}

// Consecutive cells with the same change are one line, with the values in
// an author's units beside the stored ones.
TEST_F(DiffTest, FoldsRunsAndShowsUnits) {
  modello m;
  m.celle = decodifica_celle(disco.files().at(b.treno));
  for (size_t i = 2; i <= 6; ++i) m.celle[i].pendenza = 95;
  disco.write(b.treno, codifica_celle(m));
  EXPECT_EQ(confronta(0), 1);
  EXPECT_EQ(uscita.str(), "gradient 0 -> -5 per mille from 100 m to 300 m (cells 2-6)\n");
  EXPECT_EQ(confronta(0, true), 1);
  EXPECT_EQ(uscita.str(),
            "gradient 0 -> -5 per mille from 100 m to 300 m (cells 2-6)\n"
            "    cells 2-6 (100-300 m): pendenza 100 -> 95 (0 -> -5 per mille)\n");
}

// Marks are told as an author placed them: a signal added, removed, moved
// or changed is one line with its approach cells, as dump names its
// values; a speed changed over a stretch is one line with its metres.
TEST_F(DiffTest, TellsMarksAndStretchesInTheAuthorsTerms) {
  struct caso {
    const char* nome;
    void (*cambia)(std::vector<cella>&);
    std::vector<std::string> righe;
  };
  const caso casi[] = {
      {"removed",
       [](std::vector<cella>& c) {
         c[734] = cella{.velocita_linea = c[734].velocita_linea,
                        .pendenza = c[734].pendenza,
                        .aderenza = c[734].aderenza};
         for (int k = 1; k <= 4; ++k) c[734 - 2 * k].avvicinamento = 0;
       },
       {"signal removed at 36,700 m (cell 734): left_kind 2, right_kind 1, reminder 0, codes "
        "[33,11,0], waiting_time 0; with its approach cells (4 changed)"}},
      {"moved",
       [](std::vector<cella>& c) {
         std::swap(c[734].tipo_cella, c[750].tipo_cella);
         std::swap(c[734].dato_1, c[750].dato_1);
         std::swap(c[734].dato_2, c[750].dato_2);
         std::swap(c[734].dato_3, c[750].dato_3);
         std::swap(c[734].dato_4, c[750].dato_4);
         for (int k = 1; k <= 4; ++k) {
           c[750 - 2 * k].avvicinamento = c[734 - 2 * k].avvicinamento;
           c[734 - 2 * k].avvicinamento = 0;
         }
       },
       {"signal moved from 36,700 m to 37,500 m (cell 734 -> 750): left_kind 2, right_kind 1, "
        "reminder 0, codes [33,11,0], waiting_time 0; with its approach cells (8 changed)"}},
      {"changed",
       [](std::vector<cella>& c) { c[734].dato_3 = 10; },
       {"signal at 36,700 m (cell 734): codes [33,11,0] -> [33,11,10]"}},
      {"speed",
       [](std::vector<cella>& c) {
         for (size_t i = 160; i <= 230; ++i) c[i].velocita_linea += 2;
       },
       {"speed 90 -> 100 km/h from 8,000 m to 11,500 m (cells 160-230)"}},
  };
  for (const caso& c : casi) {
    disco.write(b.treno, disco.files().at(a.treno));
    cambia_celle(c.cambia);
    EXPECT_EQ(confronta(0), 1) << c.nome;
    std::string attese;
    for (const std::string& r : c.righe) attese += r + "\n";
    EXPECT_EQ(uscita.str(), attese) << c.nome;
  }
}

// A damaged file is named with its folder, whichever of the two it is in.
TEST_F(DiffTest, NamesTheDamagedFileOfEitherFolder) {
  disco.write(b.treno, std::string(100, '\0'));
  try {
    confronta();
    FAIL();
  } catch (const DamagedFileError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with(b.treno + ": ")) << e.what();
  }
}

// One signal record moved onto a text board stops the train text there:
// what that changes must fit a screen.
TEST_F(DiffTest, AMovedSignalFitsAScreen) {
  std::string testo;
  for (std::string_view riga : righe_treno()) {
    testo += riga.starts_with("segnale,   70900,")
                 ? "segnale,   4250,   2, 4, 0,  0, 0,    2,  2,0,0, 0"
                 : std::string(riga);
    testo += "\r\n";
  }
  const nomi_file nomi = nomi_file_per("b", kNomeScenario, kNumeroTreno);
  dati_linea(disco, nomi.linea_txt);
  disco.write(nomi.treno_txt, testo);
  const compilazione c =
      memorizza_percorso(/*con_linea=*/true, kNomeScenario, kNumeroTreno, disco, nomi);
  ASSERT_EQ(c.m.codice_errore, codice::segnale_occupato);
  EXPECT_EQ(confronta(0), 1);
  const std::string detto = uscita.str();
  EXPECT_LE(std::count(detto.begin(), detto.end(), '\n'), 60) << detto;
  EXPECT_NE(detto.find("signal removed at 70,950 m (cell 1419): left_kind 2, right_kind 0, "
                       "reminder 0, codes [20,30,10], waiting_time 0; with its approach cells"),
            std::string::npos)
      << detto;
}

}  // namespace
}  // namespace lorvenna
