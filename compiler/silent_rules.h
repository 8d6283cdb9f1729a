// The rules by which the compile stores something other than what a text
// says, or passes over what it holds, without a fault code: each listed
// once, with the warning class the check tells it by. The compile raises
// each where it fires, through a listener only the check sets; the compile
// that writes the binary files sets none and pays one test of a pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace lorvenna {

enum class silenzio : uint8_t {
  prima_del_generale,       // fields before `[generale]`
  senza_generale,           // a train text without `[generale]`
  parola_ignota,            // a keyword field that names no record
  trattino_saltato,         // a keyword holding a dash, dropped as a line of dashes is
  senza_parola,             // a line of numbers where a keyword is expected
  virgola_mancante,         // a keyword that goes on with a number
  campo_a_capo,             // a record that takes its last fields from the next line
  campo_in_piu,             // fields after a record's last on its line
  numero_spezzato,          // a number a blank ends
  testo_tagliato,           // a name a comma ends
  commento,                 // a comment marker, read as fields or as the name
  testo_vuoto,              // an empty name or board text
  campo_vuoto,              // an empty number field, read as 0
  valore_riavvolto,         // a value kept in a byte or per mille, wrapped
  posizione_arrotondata,    // a position taken to its 50 m cell
  velocita_arrotondata,     // a speed limit kept in steps of 5 km/h
  fuori_intervallo,         // a value outside what its field holds
  oltre_percorso,           // a position past the route's end, on the track beyond
  fuori_ordine,             // records out of the order the fills need
  curve_sovrapposte,        // a curve that starts inside the one before
  curva_inghiottita,        // a curve the one before reaches over whole
  lato_curva,               // a curve keyword without its side letter
  classe_curva,             // a curve keyword holding more than one class digit
  cifra_codice,             // a signal code that spills out of its digit
  cifra_cartello,           // a speed board speed that spills into the other side's
  tempo_alzato,             // a signal's waiting time of 1 to 100, kept as 101
  tempo_senza_uso,          // a waiting time on a signal whose left side is no block signal
  codice_4_stazione_corta,  // a station's code 4 under 600 m of length
  codici_prima_stazione,    // the first station's codes 3 and 4
  codice_3_tipo,            // code 3 on a station of type 5 to 8
  avviso_in_testa,          // a slowdown's warning request within 1500 m of the start
  abbattimento_negativo,    // a negative abbattimento value, kept as none
  punto_abbassato,          // an abbattimento value lowered to 180 before a signal
  montagna_unita,           // a montagna stretch retyped 3 near the one before
  progressive_azzerate,     // kilometric sections with the same greatest start, cleared
  ripetizione_senza_fine,   // a signal repetition from a start with end 0, no codes
  fermata_sopra,            // a stop mark taking a mark's cell
  avvicinamento_sopra,      // approach codes written over others
  fine_nell_inizio,         // a slowdown whose start and end share a cell
  record_ripetuto,          // a record of a fixed entry read again
  generale_chiusa,          // brackets on a general record close the section
  dopo_la_fine,             // records after `[fine]`, read all the same
  prima_velocita,           // cells before the first `velocita` record
  prima_aderenza,           // cells before the first `aderenza` record
};

struct voce_silenzio {
  silenzio id;
  const char* classe;
  // What the compile does, in the author's words.
  std::string_view descrizione;
};

// Every silent rule, once, in the order of the enum.
std::span<const voce_silenzio> regole_silenziose();
const voce_silenzio& regola_silenziosa(silenzio s);

// A silent rule as it fires: which, the field of the record being read it
// is about (0 its keyword, 1 the field after it), what the compile makes
// of it in the record's own terms, and what to write instead.
struct silenzio_udito {
  silenzio regola;
  size_t campo;
  std::string detto;
  std::string aiuto;
  // The cell whose mark gave way, for a note naming the record that made it.
  int32_t cella = -1;
};
using ascolta_silenzi = std::function<void(silenzio_udito)>;

// Where no record is being read (the cell walk): the cell the rule changed.
struct silenzio_in_cella {
  silenzio regola;
  int32_t cella;
  std::string detto;
  std::string aiuto;
};
using ascolta_celle = std::function<void(silenzio_in_cella)>;

// A listener that may be absent: firing sites test it before they build
// their words, so that a compile without a check builds none.
template <typename Udito>
struct testimone {
  const std::function<void(Udito)>* ascolta = nullptr;
  explicit operator bool() const { return ascolta != nullptr && *ascolta; }
  void operator()(Udito u) const { (*ascolta)(std::move(u)); }
};
using testimone_silenzi = testimone<silenzio_udito>;
using testimone_celle = testimone<silenzio_in_cella>;

// The warning classes that only these rules raise.
inline constexpr const char* kAvvisoCampoVuoto = "empty-field";
inline constexpr const char* kAvvisoValoreSupposto = "assumed-value";
inline constexpr const char* kAvvisoValoreCambiato = "changed-value";
inline constexpr const char* kAvvisoValoreAzzerato = "zeroed-value";
inline constexpr const char* kAvvisoRecordRipetuto = "replaced-record";
inline constexpr const char* kAvvisoDopoLaFine = "after-end";

}  // namespace lorvenna
