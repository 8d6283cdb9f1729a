/*
 * Holds the single table of silent rules, each row pairing a silenzio value with its warning class
 * and a sentence saying what the compile does. The table is indexed directly by the enum's value,
 * so its rows must sit in enum order with none missing; two compile-time checks hold both, and an
 * enumerator reordered or added without a matching row stops the build. regole_silenziose hands
 * the whole table out as a read-only span for listing, while regola_silenziosa finds one row by
 * indexing, which da_silenzio uses to pick a warning's class. Several rules share a class, such as
 * kAvvisoParolaIgnota.
 */
#include "compiler/silent_rules.h"

#include <iterator>

#include "compiler/diagnostic.h"
#include "compiler/record_fields.h"

namespace lorvenna {
namespace {

using s = silenzio;

// clang-format off
constexpr voce_silenzio kSilenzi[] = {
    {s::prima_del_generale, kAvvisoPrimaDelGenerale, "the fields before `[generale]` are read but not looked at"},
    {s::senza_generale, kAvvisoSenzaGenerale, "a train text without `[generale]` is read to its end without effect"},
    {s::parola_ignota, kAvvisoParolaIgnota, "a keyword field that names no record is passed over, and the fields after it one by one"},
    {s::trattino_saltato, kAvvisoParolaIgnota, "a keyword field holding a dash is dropped, as a line of dashes is, and the field after it read as the keyword"},
    {s::senza_parola, kAvvisoParolaIgnota, "a line that starts with a number where a keyword is expected is passed over"},
    {s::virgola_mancante, kAvvisoVirgolaMancante, "a keyword with no comma after it takes the record's first number into itself"},
    {s::campo_a_capo, kAvvisoCampoMancante, "a record that ends on its line before its last field takes the next line's fields"},
    {s::campo_in_piu, kAvvisoCampoInPiu, "fields after a record's last on its line are passed over"},
    {s::numero_spezzato, kAvvisoNumeroSpezzato, "a blank ends a number: what follows it is the next field"},
    {s::testo_tagliato, kAvvisoTestoTagliato, "a comma ends a name or board text: what follows is passed over"},
    {s::commento, kAvvisoCommento, "a comment marker is read as fields, or as part of the name"},
    {s::testo_vuoto, kAvvisoTestoVuoto, "an empty name or board text is stored empty"},
    {s::campo_vuoto, kAvvisoCampoVuoto, "an empty number field is read as 0"},
    {s::valore_riavvolto, kAvvisoValoreRiavvolto, "a gradient, adhesion or waiting time outside its byte keeps the byte's low bits"},
    {s::posizione_arrotondata, kAvvisoValoreArrotondato, "a position off the 50 m grid is taken to its cell"},
    {s::velocita_arrotondata, kAvvisoValoreArrotondato, "a speed limit is kept in steps of 5 km/h"},
    {s::fuori_intervallo, kAvvisoFuoriIntervallo, "a time, stripe count, montagna type or board speed outside its range is stored as computed"},
    {s::oltre_percorso, kAvvisoOltrePercorso, "a position past the route's end is taken on the track that runs on beyond it"},
    {s::fuori_ordine, kAvvisoFuoriOrdine, "records out of order push the fills one cell on each"},
    {s::curve_sovrapposte, kAvvisoFuoriOrdine, "a curve that starts inside the one before turns only from where that one ends"},
    {s::curva_inghiottita, kAvvisoFuoriOrdine, "a curve that the one before reaches over whole does not turn"},
    {s::lato_curva, kAvvisoValoreSupposto, "a curve keyword without its side letter turns right; one holding an s anywhere turns left"},
    {s::classe_curva, kAvvisoValoreSupposto, "a curve keyword holding more than one class digit takes the first of 1 to 6"},
    {s::cifra_codice, kAvvisoFuoriIntervallo, "a signal code outside its digit spills into the code beside it"},
    {s::cifra_cartello, kAvvisoFuoriIntervallo, "a speed board's right-side speed of 500 km/h or more spills into the left side's code"},
    {s::tempo_alzato, kAvvisoValoreCambiato, "a signal's waiting time of 1 to 100 s is kept as 101 s"},
    {s::tempo_senza_uso, kAvvisoValoreAzzerato, "a signal whose left side is not 2 keeps waiting time 0"},
    {s::codice_4_stazione_corta, kAvvisoValoreAzzerato, "a station shorter than 600 m keeps code 4 as 0"},
    {s::codici_prima_stazione, kAvvisoValoreAzzerato, "the first station keeps codes 3 and 4 as 0"},
    {s::codice_3_tipo, kAvvisoValoreAzzerato, "a station of type 5 to 8 keeps code 3 as 0"},
    {s::avviso_in_testa, kAvvisoValoreAzzerato, "a slowdown starting within 1500 m gets no warning board, whatever f_ta says"},
    {s::abbattimento_negativo, kAvvisoValoreAzzerato, "a negative abbattimento value is kept as a point without a value"},
    {s::punto_abbassato, kAvvisoValoreCambiato, "an abbattimento value above 180 in front of a signal before a warning board is lowered to 180"},
    {s::montagna_unita, kAvvisoValoreCambiato, "a montagna stretch starting within 150 m of the one before takes type 3"},
    {s::progressive_azzerate, kAvvisoValoreAzzerato, "kilometric sections sharing the greatest start are all cleared"},
    {s::ripetizione_senza_fine, kAvvisoValoreAzzerato, "a signal repetition with end 0 keeps no codes, whatever its start"},
    {s::fermata_sopra, kAvvisoMarcaCoperta, "a station's stop mark takes its cell from the mark on it"},
    {s::avvicinamento_sopra, kAvvisoMarcaCoperta, "approach codes are written over those already in their cells"},
    {s::fine_nell_inizio, kAvvisoMarcaCoperta, "a slowdown whose start and end share a cell keeps only its start"},
    {s::record_ripetuto, kAvvisoRecordRipetuto, "a record that fills a fixed entry, read again, replaces the earlier one"},
    {s::generale_chiusa, kAvvisoParolaIgnota, "brackets on a general record close the general section: the general records after it are passed over"},
    {s::dopo_la_fine, kAvvisoDopoLaFine, "`[fine]` ends nothing: the records after it are read all the same"},
    {s::prima_velocita, kAvvisoValoreAzzerato, "the cells before the first `velocita` record keep speed limit 0"},
    {s::prima_aderenza, kAvvisoValoreAzzerato, "the cells before the first `aderenza` record keep adhesion 0"},
};
// clang-format on

constexpr bool in_ordine() {
  // Checks each row's id against its position: the third row's id, parola_ignota, converts to 2
  // and must equal index 2, so a row placed out of turn makes the function false.
  for (size_t i = 0; i < std::size(kSilenzi); ++i) {
    if (static_cast<size_t>(kSilenzi[i].id) != i) return false;
  }
  // An empty table would also pass here; the size check below rules that out.
  return true;
}
// Evaluated at compile time because in_ordine is constexpr, so a misplaced row stops the build
// rather than letting regola_silenziosa return the wrong row.
static_assert(in_ordine(), "the table holds the rules in the order of the enum");
// Order alone does not catch a missing tail: prima_aderenza is the last enumerator, so its value
// plus one is the count of rules, and together with the order check a shorter or longer table
// fails here. An enumerator added after prima_aderenza is not counted unless this line names the
// new last one.
static_assert(std::size(kSilenzi) == static_cast<size_t>(s::prima_aderenza) + 1,
              "the table holds every rule of the enum");

}  // namespace

// The span views the static table, so it stays valid for the whole program and its rows come in
// enum order.
std::span<const voce_silenzio> regole_silenziose() { return kSilenzi; }

// Direct indexing with no bounds test: the static asserts give every declared enumerator its own
// row at its own index.
const voce_silenzio& regola_silenziosa(silenzio id) { return kSilenzi[static_cast<size_t>(id)]; }

}  // namespace lorvenna
