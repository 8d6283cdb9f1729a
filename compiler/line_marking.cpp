/*
 * Places marks from a line description on the model. progressive_ordina reorders the three
 * progressive-section entries of dati_generali and extends the ends flagged 1. memo_montagna
 * writes stretch types over cells, and tratti_montagna carries the previous stretch's end between
 * calls so that close stretches are joined. memo_indicatori_v_max packs each pair of left and
 * right speeds into a code through codice_velocita and stores three codes and a stripe count in a
 * free cell.
 */
#include "compiler/line_marking.h"

#include <array>
#include <limits>

#include "compiler/cell.h"
#include "compiler/cell_access.h"
#include "compiler/failure.h"
#include "compiler/record_outcome.h"
#include "compiler/rounding.h"

namespace lorvenna {
namespace {

struct sezione {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
};

// The three fields of a general entry that describe a progressive section.
sezione leggi_sezione(const voce_generale& v) { return {v.inizio, v.fine, v.posizione}; }

void scrivi_sezione(voce_generale& v, const sezione& s) {
  v.inizio = s.inizio;
  v.fine = s.fine;
  v.posizione = s.posizione;
}

// The order of the three sections (tre, due, uno) when their starts sum to a
// value other than 0: greatest start first; a tie for the greatest clears all.
std::array<sezione, 3> ordina_per_inizio(const sezione& t, const sezione& d, const sezione& u) {
  if (t.inizio > d.inizio && t.inizio > u.inizio) {
    // The greatest start must be strictly greater than both others. With t = 500, d = 900, u =
    // 100, d comes first and t second, since 500 > 100.
    return d.inizio > u.inizio ? std::array{t, d, u} : std::array{t, u, d};
  }
  if (d.inizio > t.inizio && d.inizio > u.inizio) {
    return t.inizio > u.inizio ? std::array{d, t, u} : std::array{d, u, t};
  }
  if (u.inizio > t.inizio && u.inizio > d.inizio) {
    return t.inizio > d.inizio ? std::array{u, t, d} : std::array{u, d, t};
  }
  // No start is strictly greatest, so all three come back with zero start, end and position.
  return {};
}

// When the starts sum to 0 the sections are told apart by their ends.
std::array<sezione, 3> ordina_per_fine(const sezione& t, const sezione& d, const sezione& u) {
  // The first section with an end above 0, checked in the order u, d, t, decides the order
  // returned.
  if (u.fine > 0) return {u, d, t};
  if (d.fine > 0) return {d, t, u};
  if (t.fine > 0) return {t, d, u};
  return {};
}

}  // namespace

int16_t codice_velocita(int32_t lato_s, int32_t lato_d) {
  // The left side's part is worked out in 64 bits so that an overflow can be refused before
  // conversion. With s = 60 and d = 75: 1200 + 15 = 1215, which decodes as 60 and 75 km/h.
  int64_t decine = int64_t{lato_s} * 20;
  if (decine > std::numeric_limits<int32_t>::max() ||
      decine < std::numeric_limits<int32_t>::min()) {
    throw errore_lettura("speed " + std::to_string(lato_s) + " is too large for a speed board");
  }
  return arrotonda_integer(lato_d / 5.0 + static_cast<double>(decine));
}

bool progressive_ordina(modello& m) {
  auto& g = m.dati_generali;
  const sezione t = leggi_sezione(g[kVoceProgressivaTre]);
  const sezione d = leggi_sezione(g[kVoceProgressivaDue]);
  const sezione u = leggi_sezione(g[kVoceProgressivaUno]);

  const int64_t somma = int64_t{t.inizio} + d.inizio + u.inizio;
  const auto ordinate = somma != 0 ? ordina_per_inizio(t, d, u) : ordina_per_fine(t, d, u);
  // The sorted values are written back to three consecutive entries starting at
  // kVoceProgressivaTre.
  for (int i = 0; i < 3; ++i) scrivi_sezione(g[kVoceProgressivaTre + i], ordinate[i]);
  const auto vuota = [](const sezione& x) { return x.inizio == 0 && x.fine == 0; };
  // True when the first slot comes out with start and end 0 although at least one section held
  // values, as after a tie for the greatest start.
  const bool azzerate = vuota(ordinate[0]) && !(vuota(t) && vuota(d) && vuota(u));

  for (int i = kVoceProgressivaTre; i <= kVoceProgressivaUno; ++i) {
    voce_generale& v = g[i];
    // Runs over the sorted values just written, so the +100 follows each section to its new slot.
    if (v.posizione != 1) continue;
    if (v.fine > std::numeric_limits<int32_t>::max() - 100) {
      throw errore_lettura("progressive section end " + std::to_string(v.fine) + " is too large");
    }
    v.fine += 100;
  }
  return azzerate;
}

intervallo_celle celle_montagna(int32_t inizio, int32_t fine) {
  return {cella_che_inizia_in(inizio), arrotonda_long(in_celle(fine) - 1)};
}

void memo_montagna(modello& m, tratti_montagna& tratti, int32_t inizio, int32_t fine, int32_t tipo,
                   testimone_silenzi silenzi) {
  bool marcatori = false;
  // A type above 10 asks for markers and is stored 10 lower: 12 gives markers and type 2.
  if (tipo > 10) {
    marcatori = true;
    tipo -= 10;
  }
  // Every stretch is counted, but only those after the first can be joined. The difference is
  // taken in 64 bits, and a negative one (an overlap) also counts as within 150 m.
  if (++tratti.numero > 1 && int64_t{inizio} - tratti.fine_precedente <= 150) {
    // A stretch already of type 3 is not reported, since joining does not change it.
    if (silenzi && tipo != 3) {
      const int64_t distanza = int64_t{inizio} - tratti.fine_precedente;
      const std::string dove = distanza < 0
                                   ? "inside the one before, which ends at "
                                   : std::to_string(distanza) + " m after the one before ends, at ";
      silenzi({silenzio::montagna_unita, 1,
               "type " + std::to_string(tipo) + " is stored as 3: the stretch starts " + dove +
                   std::to_string(tratti.fine_precedente) +
                   " m, and stretches within 150 m are joined as type 3",
               "start it more than 150 m after the stretch before, or write type 3"});
    }
    tipo = 3;
  }
  // Updated for every stretch, joined or not, so the next one is measured from this end.
  tratti.fine_precedente = fine;

  const intervallo_celle celle = celle_montagna(inizio, fine);
  int32_t conteggio = 0;
  for (int32_t c = celle.prima; c <= celle.ultima; ++c) {
    cella& cl = cella_in(m, c);
    ++conteggio;
    cl.tipo_montagna = static_cast<uint8_t>(tipo);
    // conteggio starts at 1 on the first cell, so markers go on the 4th, 8th and later cells, and
    // only on cells still empty: cells 10 to 17 get them on 13 and 17.
    if (marcatori && conteggio % 4 == 0 && cl.tipo_cella == tipo_vuota) {
      cl.tipo_cella = tipo_marcatore_montagna;
    }
  }
}

namespace {

// A speed code keeps the right side's speed, in 5 km/h steps, in its last
// two digits: from 500 km/h on it spills into the left side's.
void lati_traboccati(const indicatori_letti& v, testimone_silenzi silenzi) {
  const int32_t destra[] = {v.vad, v.vbd, v.vcd};
  const int32_t sinistra[] = {v.vas, v.vbs, v.vcs};
  const char* nomi[] = {"vad", "vbd", "vcd"};
  for (size_t i = 0; i < 3; ++i) {
    // A right-side speed of 0 to 499 fits the last two digits. For vas = 60 and vad = 500 the code
    // is 1200 + 100 = 1300, which reads as 65 km/h left and 0 right.
    if (destra[i] >= 0 && destra[i] < 500) continue;
    const int32_t codice = codice_velocita(sinistra[i], destra[i]);
    silenzi({silenzio::cifra_cartello, 6 + i,
             std::string(nomi[i]) + " " + std::to_string(destra[i]) +
                 " km/h does not fit the code's last two digits: the board keeps " +
                 std::to_string(codice) + ", read as " + std::to_string(codice / 100 * 5) +
                 " km/h on the left and " + std::to_string(codice % 100 * 5) + " on the right",
             "a speed board's speeds are 0 to 495 km/h"});
  }
}

}  // namespace

void memo_indicatori_v_max(modello& m, const indicatori_letti& v, testimone_silenzi silenzi) {
  const int32_t indice = cella_di(v.posizione);
  cella& c = cella_in(m, indice);
  // A taken cell is reported through cella_presa and left unchanged.
  if (!cella_libera(c)) {
    cella_presa(m, codice::indicatori_occupati, indice);
    return;
  }
  // A code that overflows leaves the ones before it written.
  c.tipo_cella = tipo_indicatori_vmax;
  c.dato_1 = codice_velocita(v.vas, v.vad);
  c.dato_2 = codice_velocita(v.vbs, v.vbd);
  c.dato_3 = codice_velocita(v.vcs, v.vcd);
  // Notices come only after all three codes are written, so a throw above leaves none.
  if (silenzi) lati_traboccati(v, silenzi);
  // Left stripes are the tens, right stripes the units: 2 and 3 give 23. The product cannot leave
  // 32 bits, because the inputs are 16-bit.
  const int32_t strisce = int32_t{v.strisces} * 10 + v.strisced;
  if (strisce > std::numeric_limits<int16_t>::max() ||
      strisce < std::numeric_limits<int16_t>::min()) {
    throw errore_lettura("stripe counts " + std::to_string(v.strisces) + " and " +
                         std::to_string(v.strisced) + " do not fit a speed board");
  }
  c.dato_4 = static_cast<int16_t>(strisce);
}

}  // namespace lorvenna
