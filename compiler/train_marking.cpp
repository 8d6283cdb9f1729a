/*
 * Marks a train description's signals and slowdowns on the model's track cells. Each marker works
 * out its cells from the record, refuses a taken cell by leaving a code on the model, and
 * otherwise writes types and packed values. The cell indexes are used directly, so the parser must
 * pass a record through segnale_nel_tracciato or rallentamento_nel_tracciato first. While a
 * listener is given, values stored otherwise than written are reported to it at the record's
 * field. celle_segnate and cella_trovata_presa recompute the same cells through celle_di, so the
 * parser can name them.
 */
#include "compiler/train_marking.h"

#include <string>
#include <tuple>

#include "compiler/cell.h"
#include "compiler/integer_widths.h"
#include "compiler/record_outcome.h"

namespace lorvenna {
namespace {

// A valid cell index runs from 0 to ultima_cella inclusive; the int64_t parameter lets callers
// pass differences such as c - 8 without wrapping.
bool dentro(const modello& m, int64_t i) { return i >= 0 && i <= m.ultima_cella(); }

// Every helper gets a slowdown's cells from celle_di, so checking, marking and naming agree on
// them.
struct celle_rallentamento {
  int32_t avviso;          // a
  int32_t inizio;          // s
  int32_t fine;            // e
  int32_t prima_numerata;  // b, the numbered cell next to the warning
  bool con_avviso;
  bool con_numerate;
};

// For example, x 2000 and l 300 give the warning at cella_di(800), the start at cella_di(2000) and
// the end at cella_di(2300); x 1500 gets no warning, since the test is strict, and numbered cells
// need both a warning and a nonzero f_ta.
celle_rallentamento celle_di(int32_t x, int32_t l, int32_t f_ta) {
  const double inizio_avviso = static_cast<double>(x) - kAnticipoAvviso;
  celle_rallentamento c{};
  c.avviso = cella_di(inizio_avviso);
  c.inizio = cella_di(x);
  c.fine = cella_di(static_cast<double>(x) + l);
  c.prima_numerata = cella_che_inizia_in(inizio_avviso);
  c.con_avviso = x > kMinimoPerAvviso;
  c.con_numerate = c.con_avviso && f_ta != 0;
  return c;
}

// What a slowdown leaves out without a fault: the warning near the route's
// start, the end that shares the start's cell.
void rallentamento_taciuto(const rallentamento_letto& r, const celle_rallentamento& c,
                           testimone_silenzi silenzi) {
  // The field told is f_ta (5) when the numbered cells are lost as well, else the position (1).
  if (!c.con_avviso) {
    silenzi({silenzio::avviso_in_testa, r.f_ta != 0 ? size_t{5} : size_t{1},
             "slowdown at " + std::to_string(r.x) + " m gets no warning board" +
                 (r.f_ta != 0 ? std::string(" and no numbered cells, as if f_ta were 0") : "") +
                 ": a slowdown starting within " + std::to_string(kMinimoPerAvviso) +
                 " m of the route's start has none",
             "start it past " + std::to_string(kMinimoPerAvviso) +
                 " m for a warning board 1200 m before it"});
  }
  // The end is written before the start, so the start's type takes the shared cell; the report
  // goes to the length field (3).
  if (c.inizio == c.fine) {
    silenzi({silenzio::fine_nell_inizio, 3,
             "slowdown at " + std::to_string(r.x) + " m, " + std::to_string(r.lunghezza) +
                 " m long, starts and ends in cell " + std::to_string(c.inizio) +
                 ": the start takes the cell and the end mark is lost",
             "a slowdown ends in a later cell than it starts: make it longer"});
  }
}

// dato_2 is written only for a nonzero d_v and otherwise keeps what the cell held.
void scrivi_estremo(cella& c, uint8_t tipo, const rallentamento_letto& r) {
  c.tipo_cella = tipo;
  if (r.d_v != 0) c.dato_2 = bassi_16(r.d_v);
  c.dato_1 = bassi_16(r.v);
  c.dato_3 = bassi_16(r.f_tt);
}

// Tests cells b, b-1, b-2 and b-3; rallentamento_nel_tracciato has already checked that b-3 is not
// below 0.
bool numerate_libere(const modello& m, int32_t b) {
  for (int32_t k = 0; k < 4; ++k) {
    if (!cella_libera(m.celle[b - k])) return false;
  }
  return true;
}

// Cell b gets number 1 and b-3 gets 4; dato_2 repeats the number only when d_v is set.
void scrivi_numerate(modello& m, int32_t b, int32_t d_v) {
  for (int32_t k = 0; k < 4; ++k) {
    cella& c = m.celle[b - k];
    c.tipo_cella = tipo_prima_avviso;
    c.dato_1 = static_cast<int16_t>(k + 1);
    if (d_v != 0) c.dato_2 = static_cast<int16_t>(k + 1);
  }
}

std::string n(int64_t v) { return std::to_string(v); }

// A signal's codes pair a left and a right value as tens and units: a right
// value outside one digit reads back as another pair.
void cifre_dei_codici(const segnale_letto& s, testimone_silenzi silenzi) {
  // Fields 8 to 10 are d1 to d3 in record order. For example, s1 3 with d1 12 is kept as 42 and
  // read back as s1 4 and d1 2.
  struct coppia {
    const char* sinistra;
    const char* destra;
    int32_t s, d;
    size_t campo;
  };
  const coppia coppie[] = {
      {"s1", "d1", s.s1, s.d1, 8}, {"s2", "d2", s.s2, s.d2, 9}, {"s3", "d3", s.s3, s.d3, 10}};
  for (const coppia& c : coppie) {
    if (c.d >= 0 && c.d <= 9) continue;
    const int64_t tenuto = int64_t{c.s} * 10 + c.d;
    silenzi({silenzio::cifra_codice, c.campo,
             std::string(c.destra) + " " + n(c.d) + " does not fit its digit: the cell keeps " +
                 c.sinistra + " x 10 + " + c.destra + " = " + n(tenuto) + ", read as " +
                 c.sinistra + " " + n(tenuto / 10) + " and " + c.destra + " " + n(tenuto % 10),
             std::string(c.destra) + " is one digit, 0 to 9"});
  }
  // sx and dx are packed as sx x 3 + dx, which is unique only for 0 to 2; sx 1 with dx 3 gives 6,
  // the same as sx 2 with dx 0.
  for (const auto& [nome, v, campo] :
       {std::tuple{"sx", s.sx, size_t{2}}, {"dx", s.dx, size_t{7}}}) {
    if (v >= 0 && v <= 2) continue;
    silenzi({silenzio::cifra_codice, campo,
             std::string(nome) + " " + n(v) +
                 " lies outside 0 to 2: the cell keeps the kinds as sx x 3 + dx = " +
                 n(int64_t{s.sx} * 3 + s.dx) + ", read as another pair",
             std::string(nome) + " is 0, 1 or 2"});
  }
}

// The simulator reads a waiting time of 1 to 100 as 101, and only a signal
// whose left side is 2 keeps one.
void tempo_del_segnale(const segnale_letto& s, testimone_silenzi silenzi) {
  // A waiting time of 0 is stored as written and is not reported.
  if (s.tempo == 0) return;
  if (s.sx != 2) {
    silenzi({silenzio::tempo_senza_uso, 11,
             "waiting time " + n(s.tempo) + " s is stored as 0: only a signal with sx 2 keeps one",
             "write 0, or sx 2 for a signal that holds the train"});
  } else if (s.tempo >= 1 && s.tempo <= 100) {
    silenzi({silenzio::tempo_alzato, 11,
             "waiting time " + n(s.tempo) +
                 " s is raised to 101 s: a signal holds the train 0 s, "
                 "or 101 s and more",
             "write 0 for no wait, or 101 to 255 s"});
  }
}

}  // namespace

// The listener hears only when a different nonzero code is replaced; writing the same code again
// is silent.
void avvicinamento_su(modello& m, int32_t cella, uint8_t codice, size_t campo,
                      testimone_silenzi silenzi) {
  const uint8_t prima = m.celle[cella].avvicinamento;
  if (silenzi && prima != 0 && prima != codice) {
    silenzi({silenzio::avvicinamento_sopra, campo,
             "approach code " + n(prima) + " in cell " + n(cella) + " (" + n(inizio_cella(cella)) +
                 " m), put there by an earlier record, is overwritten by " + n(codice),
             "keep the signals and stations far enough apart that their approach cells do not meet",
             -1});
  }
  m.celle[cella].avvicinamento = codice;
}

bool segnale_nel_tracciato(const modello& m, int32_t posizione) {
  const int32_t c = cella_di(posizione);
  // The signal's cell and its farthest approach cell, eight cells back, are both checked; the
  // nearer approach cells lie between them.
  return dentro(m, c) && dentro(m, int64_t{c} - 2 * kPassiAvvicinamento);
}

bool rallentamento_nel_tracciato(const modello& m, const rallentamento_letto& r) {
  const celle_rallentamento c = celle_di(r.x, r.lunghezza, r.f_ta);
  if (!dentro(m, c.inizio) || !dentro(m, c.fine)) return false;
  if (c.con_avviso && !dentro(m, c.avviso)) return false;
  // Checking b and b-3 covers the two numbered cells between them.
  if (c.con_numerate && !(dentro(m, c.prima_numerata) && dentro(m, c.prima_numerata - 3))) {
    return false;
  }
  return true;
}

void memo_segnale(modello& m, const segnale_letto& s, testimone_silenzi silenzi) {
  const int32_t c = cella_di(s.posizione);
  cella& segnale = m.celle[c];
  // On a taken cell cella_presa leaves the code and nothing is written, approach cells included.
  if (!cella_libera(segnale)) {
    cella_presa(m, codice::segnale_occupato, c);
    return;
  }
  segnale.tipo_cella = tipo_segnale;
  // With sx and dx in range the kinds value is one digit; rapp 1, sx 2 and dx 1 give 17.
  segnale.dato_4 = bassi_16(int64_t{s.rapp} * 10 + int64_t{s.sx} * 3 + s.dx);
  segnale.dato_1 = bassi_16(int64_t{s.s1} * 10 + s.d1);
  segnale.dato_2 = bassi_16(int64_t{s.s2} * 10 + s.d2);
  segnale.dato_3 = bassi_16(int64_t{s.s3} * 10 + s.d3);

  // The simulator reads a waiting time of 1 to 100 as 101.
  const int32_t tempo = s.tempo >= 1 && s.tempo <= 100 ? 101 : s.tempo;
  // A signal whose sx is not 2 keeps no waiting time at all.
  segnale.tempo_segnale = s.sx == 2 ? bassi_8(tempo) : 0;
  // The checks run after the cell is written and only report.
  if (silenzi) {
    cifre_dei_codici(s, silenzi);
    tempo_del_segnale(s, silenzi);
  }

  // The approach cells are overwritten whatever they hold: a station's or an
  // earlier signal's approach codes give way to this signal's.
  const int64_t tipi = (int64_t{s.sx} * 3 + s.dx) * 10;
  // The code is tipi + k; sx 2 and dx 1 give 70, so cells c-2, c-4, c-6 and c-8 get 71 to 74, each
  // told at the position field.
  for (int32_t k = 1; k <= kPassiAvvicinamento; ++k) {
    avvicinamento_su(m, c - 2 * k, bassi_8(tipi + k), 1, silenzi);
  }
}

// Lists the cells memo_rallentamento would write: end, start, then the warning and the four
// numbered cells when present.
std::vector<cella_segnata> celle_segnate(const rallentamento_letto& r) {
  const celle_rallentamento c = celle_di(r.x, r.lunghezza, r.f_ta);
  std::vector<cella_segnata> celle = {{c.fine, "end of a slowdown"},
                                      {c.inizio, "start of a slowdown"}};
  if (c.con_avviso) celle.push_back({c.avviso, "warning board of a slowdown"});
  if (c.con_numerate) {
    for (int32_t k = 0; k < 4; ++k) {
      celle.push_back({c.prima_numerata - k, "numbered cell before a slowdown's warning board"});
    }
  }
  return celle;
}

int32_t cella_trovata_presa(const modello& m, const rallentamento_letto& r) {
  const celle_rallentamento c = celle_di(r.x, r.lunghezza, r.f_ta);
  switch (m.codice_errore) {
    case codice::avviso_occupato:
      return c.avviso;
    case codice::inizio_occupato:
      return c.inizio;
    case codice::fine_occupata:
      return c.fine;
    case codice::numerate_occupate:
      // The scan reads the model as memo_rallentamento left it, so a cell it had just written
      // counts as taken.
      for (int32_t k = 0; k < 4; ++k) {
        if (!cella_libera(m.celle[c.prima_numerata - k])) return c.prima_numerata - k;
      }
      return -1;
    default:
      return -1;
  }
}

void memo_rallentamento(modello& m, const rallentamento_letto& r, testimone_silenzi silenzi) {
  const celle_rallentamento c = celle_di(r.x, r.lunghezza, r.f_ta);
  // Codes 17 to 19 are found before anything is written.
  if (c.con_avviso && !cella_libera(m.celle[c.avviso])) {
    m.codice_errore = codice::avviso_occupato;
    return;
  }
  if (!cella_libera(m.celle[c.inizio])) {
    m.codice_errore = codice::inizio_occupato;
    return;
  }
  if (!cella_libera(m.celle[c.fine])) {
    m.codice_errore = codice::fine_occupata;
    return;
  }

  // Reported only once all three cells are known to be free, so a refused slowdown produces no
  // notes.
  if (silenzi) rallentamento_taciuto(r, c, silenzi);
  // End before start, so that a slowdown within one cell leaves a start.
  scrivi_estremo(m.celle[c.fine], tipo_fine_rallentamento, r);
  scrivi_estremo(m.celle[c.inizio], tipo_inizio_rallentamento, r);
  if (c.con_avviso) {
    cella& avviso = m.celle[c.avviso];
    // The warning cell gets the speed and d_v, but not f_tt.
    avviso.tipo_cella = tipo_avviso_rallentamento;
    if (r.d_v != 0) avviso.dato_2 = bassi_16(r.d_v);
    avviso.dato_1 = bassi_16(r.v);
  }
  // A slowdown without numbered cells ends here with no code left.
  if (!c.con_numerate) return;

  // Found after the start, end and warning are written; those stay.
  if (!numerate_libere(m, c.prima_numerata)) {
    m.codice_errore = codice::numerate_occupate;
    return;
  }
  scrivi_numerate(m, c.prima_numerata, r.d_v);
}

}  // namespace lorvenna
