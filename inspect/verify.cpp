/*
 * Checks one compiled scenario's three files against each other and against the scenario and train
 * names given, writing one line per finding. verifica reads the train cells, the general entries
 * and the plan view, then runs the length, mark, cell and station checks in turn. Every check
 * reports through one rapporto, whose count decides the result: 0 with a closing "consistent" line
 * when nothing was found, 1 otherwise. Damaged files end the run before any check reads the
 * containers they would have filled.
 */
#include "inspect/verify.h"

#include <algorithm>
#include <array>

#include "compiler/cell.h"
#include "compiler/compile.h"
#include "compiler/line_parser.h"
#include "compiler/scenario_codes.h"
#include "encoding/quoted.h"
#include "encoding/windows1252.h"
#include "output/compiled_scenario.h"

namespace lorvenna {
namespace {

// The cell types a compile can leave.
constexpr std::array<uint8_t, 12> kTipiCella = {tipo_vuota,
                                                tipo_segnale,
                                                tipo_fine_rallentamento,
                                                tipo_inizio_rallentamento,
                                                tipo_avviso_rallentamento,
                                                tipo_prima_avviso,
                                                tipo_indicatori_vmax,
                                                tipo_fermata,
                                                tipo_marcatore_montagna,
                                                tipo_abbattimento,
                                                tipo_abbattimento_senza_valore,
                                                tipo_cartello};

// Collects the findings of one verification: each call writes one line and counts it, and verifica
// reads the count to choose its result and whether to print the all-clear line.
class rapporto {
 public:
  explicit rapporto(std::ostream& out) : out_(out) {}
  void trovato(const std::string& file, const std::string& cosa) {
    // A path or a name from the files may hold control bytes: none reaches the terminal.
    out_ << senza_controlli(file) << ": " << senza_controlli(cosa) << "\n";
    ++trovati_;
  }
  // The reader's message names the file already.
  void danneggiato(const std::string& messaggio) {
    out_ << messaggio << "\n";
    ++trovati_;
  }
  int trovati() const { return trovati_; }

 private:
  std::ostream& out_;
  // Counts ordinary findings and damaged files alike, so a damaged read alone makes trovati()
  // nonzero.
  int trovati_ = 0;
};

// Names cell i for a message both by index and by the metre where inizio_cella says it starts.
std::string cella_n(size_t i) {
  return "cell " + std::to_string(i) + " (" + std::to_string(inizio_cella(i)) + " m)";
}

// Checks every cell on its own: its type must be one of kTipiCella, and a stop or text-board mark
// must point at a general entry that holds a name.
void verifica_celle(const modello& m, const std::string& file, rapporto& r) {
  const auto& celle = m.celle;
  for (size_t i = 0; i < celle.size(); ++i) {
    const cella& c = celle[i];
    if (std::find(kTipiCella.begin(), kTipiCella.end(), c.tipo_cella) == kTipiCella.end()) {
      r.trovato(file, cella_n(i) + " has the unknown type " + std::to_string(c.tipo_cella));
    }
    // The range tests come first and short-circuit, so an index outside them is reported without
    // being used to read dati_generali; only an in-range index is looked up for its name.
    if (c.tipo_cella == tipo_fermata &&
        (c.dato_1 < 1 || c.dato_1 >= kPrimoCartello || m.dati_generali[c.dato_1].nome.empty())) {
      r.trovato(file, cella_n(i) + ": its stop mark points at entry " + std::to_string(c.dato_1) +
                          ", which holds no station");
    }
    // The same test for boards, except that the upper bound here admits kPrimoCartello itself,
    // where the stop test above refuses it.
    if (c.tipo_cella == tipo_cartello &&
        (c.dato_1 < 1 || c.dato_1 > kPrimoCartello || m.dati_generali[c.dato_1].nome.empty())) {
      r.trovato(file, cella_n(i) + ": its text board points at entry " + std::to_string(c.dato_1) +
                          ", which holds no text");
    }
  }
}

// Compares the fixed marks and the scenario codes held by the scenario entry and by cell 1; cell 1
// exists because verifica refuses fewer than two cells before calling this.
void verifica_segni(const modello& m, const std::string& scenario_file,
                    const std::string& treno_file, rapporto& r) {
  const voce_generale& s = m.dati_generali[kVoceScenario];
  const cella& prima = m.celle[1];
  if (s.valore_1 != kMarcaScenario) {
    r.trovato(scenario_file, "entry 85 holds the mark " + std::to_string(s.valore_1) + ", not 610");
  }
  if (prima.dato_1 != kMarcaCella) {
    r.trovato(treno_file, "cell 1 holds the mark " + std::to_string(prima.dato_1) + ", not 5121");
  }
  // Each code is computed from the model and compared with what the file stores; a mismatch is
  // reported against the file that holds the stored value.
  if (s.orario != codice_gara_st(m)) {
    r.trovato(scenario_file, "entry 85 holds the scenario code " + std::to_string(s.orario) +
                                 "; its names give " + std::to_string(codice_gara_st(m)));
  }
  if (prima.dato_2 != codice_gara_og(m)) {
    r.trovato(treno_file, "cell 1 holds the scenario code " + std::to_string(prima.dato_2) +
                              "; the names give " + std::to_string(codice_gara_og(m)));
  }
}

// Stations fill entries 1 upward; their areas must lie on the track.
void verifica_stazioni(const modello& m, const std::string& file, rapporto& r) {
  // The track ends where the cell m.ultima_cella() names starts; a station area may reach that
  // metre but not pass it.
  const int64_t fine_tracciato = inizio_cella(int64_t{m.ultima_cella()});
  // Stops at the first entry with an empty name or at kPrimoCartello, whichever comes first, so
  // entries after a gap are not checked.
  for (int i = 1; i < kPrimoCartello && !m.dati_generali[i].nome.empty(); ++i) {
    const voce_generale& v = m.dati_generali[i];
    if (v.inizio < 0 || v.fine > fine_tracciato) {
      // The name is converted from Windows-1252 for the message; rapporto then escapes any control
      // bytes it holds.
      r.trovato(file, "entry " + std::to_string(i) + " (" + windows1252_a_utf8(v.nome) +
                          ") runs from " + std::to_string(v.inizio) + " to " +
                          std::to_string(v.fine) + " m, past the track's " +
                          std::to_string(fine_tracciato) + " m");
    }
  }
}

// Checks both track lengths against the route's end, taken from the train entry and extended by
// kMargineTracciato: the number of cells and the number of plan-view metres.
void verifica_lunghezze(const modello& m, const riassunto_planimetria& p, const file_binari& f,
                        rapporto& r) {
  const int64_t lunghezza_estesa = int64_t{m.dati_generali[kVoceTreno].fine} + kMargineTracciato;
  // The track's length rounded as the line parser rounds it, halves to even.
  const auto celle_attese =
      static_cast<size_t>(cella_che_inizia_in(static_cast<double>(lunghezza_estesa))) + 1;
  // The expected count is the index of the cell starting at the extended length plus one, since
  // cells count from 0.
  if (m.celle.size() != celle_attese) {
    r.trovato(f.treno, std::to_string(m.celle.size()) + " cells; a route of " +
                           std::to_string(m.dati_generali[kVoceTreno].fine) + " m has " +
                           std::to_string(celle_attese));
  }
  // One plan-view metre for each whole metre from 0 to the extended length inclusive, hence the
  // +1: an extended length of 1200 m needs 1201 metres.
  if (p.metri != static_cast<size_t>(lunghezza_estesa) + 1) {
    r.trovato(f.linea, std::to_string(p.metri) + " plan-view metres; the route needs " +
                           std::to_string(lunghezza_estesa + 1));
  }
}

}  // namespace

// Reads the three files and reports every finding instead of stopping at the first.
int verifica(FileSystem& fs, const file_binari& file, const std::string& scenario,
             const std::string& treno, std::ostream& uscita) {
  rapporto r(uscita);
  modello m;
  riassunto_planimetria piano;
  // Each file is read in its own try, so one damaged file does not hide damage in the others.
  try {
    m.celle = leggi_celle(fs, file.treno);
  } catch (const DamagedFileError& e) {
    r.danneggiato(e.what());
  }
  try {
    m.dati_generali = leggi_dati_generali(fs, file.scenario);
  } catch (const DamagedFileError& e) {
    r.danneggiato(e.what());
  }
  try {
    piano = leggi_planimetria(fs, file.linea).riassunto;
  } catch (const DamagedFileError& e) {
    r.danneggiato(e.what());
  }
  // Returns before any check once a read failed: the checks index into the containers a failed
  // read left empty.
  if (r.trovati() > 0) return 1;
  // verifica_segni reads cell 1, so a model with fewer than two cells is reported here and no
  // further check runs.
  if (m.celle.size() < 2) {
    r.trovato(file.treno, "holds fewer than two cells");
    return 1;
  }
  const voce_generale& s = m.dati_generali[kVoceScenario];
  const voce_generale& t = m.dati_generali[kVoceRipetizione];
  // The names as the files hold them, in Windows-1252.
  if (s.nome != scenario) {
    // The stored name is compared in its stored encoding; only the message converts it for
    // display.
    r.trovato(file.scenario, "entry 85 names the scenario " + windows1252_a_utf8(s.nome));
  }
  if (t.nome != treno) {
    r.trovato(file.scenario, "entry 86 names the train " + windows1252_a_utf8(t.nome));
  }
  // The checks only append findings, so the output lists length problems first, then marks, cells
  // and stations.
  verifica_lunghezze(m, piano, file, r);
  verifica_segni(m, file.scenario, file.treno, r);
  verifica_celle(m, file.treno, r);
  verifica_stazioni(m, file.scenario, r);
  // The all-clear line is written only when neither a finding nor a damaged file was reported.
  if (r.trovati() == 0) uscita << "consistent\n";
  return r.trovati() == 0 ? 0 : 1;
}

}  // namespace lorvenna
