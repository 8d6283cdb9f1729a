/*
 * Splits a text into comma-separated fields read one at a time, never by whole lines, and keeps
 * what diagnostics need about them. A cursor (pos_) only moves forward unless a caller rewinds it.
 * Each field read sets inizio_campo_/fine_campo_ and, through segna_campo, appends its byte
 * offsets to the current record's list, which inizia_record restarts. Lines and columns are worked
 * out only when asked for, by counters that carry over from the previous answer. When a list is
 * attached with nota_numeri_spezzati, leggi_numero also records numbers that a single blank or a
 * unit seems to have cut short.
 */
#include "compiler/field_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <optional>

#include "compiler/failure.h"
#include "compiler/number_text.h"
#include "encoding/quoted.h"

namespace lorvenna {
namespace {

bool spazio(char c) { return c == ' ' || c == '\t'; }
bool fine_riga(char c) { return c == '\r' || c == '\n'; }

// Empty when the field is not a number or lies beyond the 32-bit range.
std::optional<int32_t> converti_numero(std::string_view campo) {
  // An empty field is refused here; numero_di and leggi_numero give it the value 0 before this is
  // reached.
  if (campo.empty()) return std::nullopt;
  // A lone "-" is refused on the next line, since no digit follows it.
  size_t i = campo[0] == '-' ? 1 : 0;
  if (i == campo.size()) return std::nullopt;
  int64_t valore = 0;
  for (; i < campo.size(); ++i) {
    char c = campo[i];
    if (c < '0' || c > '9') return std::nullopt;
    valore = valore * 10 + (c - '0');
    // The bound is INT32_MAX + 1 so that "-2147483648" can still be negated below; stopping here
    // also keeps the int64 from overflowing on very long digit strings such as
    // "99999999999999999999".
    if (valore > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (campo[0] == '-') valore = -valore;
  // Only a positive value can still be out of range: "2147483648" passes the loop at exactly the
  // bound and is refused here.
  if (valore > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(valore);
}

}  // namespace

std::optional<int32_t> numero_di(std::string_view campo) {
  if (campo.empty()) return 0;
  return converti_numero(campo);
}

size_t lettore_campi::primo_campo_a_capo() const {
  // A newline between the start of field i-1 and the start of field i puts field i on a later
  // line. With "pendenza,\r\n400", field 1 starts after the "\n", so the result is 1.
  for (size_t i = 1; i < campi_record_.size(); ++i) {
    const size_t da = campi_record_[i - 1].first;
    const size_t a = campi_record_[i].first;
    if (a > da && std::memchr(testo_.data() + da, '\n', a - da) != nullptr) return i;
  }
  return 0;
}

bool lettore_campi::primo_della_riga() const {
  size_t i = inizio_campo_;
  while (i > 0 && spazio(testo_[i - 1])) --i;
  return i == 0 || testo_[i - 1] == '\n';
}

std::string_view lettore_campi::testo_campo(size_t i) const {
  if (i >= campi_record_.size()) return {};
  const auto& [inizio, fine] = campi_record_[i];
  return std::string_view(testo_).substr(inizio, fine - inizio);
}

std::string_view lettore_campi::tra_campi(size_t i) const {
  if (i + 1 >= campi_record_.size()) return {};
  const size_t da = campi_record_[i].second;
  // The max keeps the length from going negative if the next field's recorded start comes before
  // this field's end.
  const size_t a = std::max(da, campi_record_[i + 1].first);
  return std::string_view(testo_).substr(da, a - da);
}

void lettore_campi::torna_al_campo_del_record(size_t i) {
  if (i >= campi_record_.size()) return;
  pos_ = campi_record_[i].first;
  // Fields i and later are dropped, so that reading them again appends them once more and the list
  // does not hold them twice.
  campi_record_.resize(i);
}

std::string_view lettore_campi::resto_della_riga(posizione_campo& dove, bool& dopo_virgola) const {
  // Empty when the cursor is at the start of the text, past its end, or just after a line end,
  // meaning the last field's line end has already been consumed.
  if (pos_ == 0 || pos_ >= testo_.size() || fine_riga(testo_[pos_ - 1])) return {};
  size_t inizio = pos_;
  size_t fine = pos_;
  while (fine < testo_.size() && !fine_riga(testo_[fine])) ++fine;
  const auto vuoto = [](char c) { return spazio(c) || c == ','; };
  while (inizio < fine && vuoto(testo_[inizio])) ++inizio;
  while (fine > inizio && vuoto(testo_[fine - 1])) --fine;
  if (inizio == fine) return {};
  // The comma that ended the last field was consumed by the read, so it is found just before pos_;
  // a comma inside the skipped blanks counts too. After "pendenza, 400" is read as text, the rest
  // is "400" with dopo_virgola true.
  dopo_virgola =
      testo_[pos_ - 1] == ',' ||
      std::string_view(testo_).substr(pos_, inizio - pos_).find(',') != std::string_view::npos;
  dove = posizione(inizio, fine);
  return std::string_view(testo_).substr(inizio, fine - inizio);
}

// Fields are only ever read forward: the count goes on from where the last
// call left it, so asking for every record's line costs one pass in all.
int lettore_campi::riga() const {
  const auto da = testo_.begin() + static_cast<std::ptrdiff_t>(contati_fino_);
  const auto fine = testo_.begin() + static_cast<std::ptrdiff_t>(inizio_campo_);
  // std::count needs inizio_campo_ at or after contati_fino_, which holds only while fields are
  // read forward.
  righe_contate_ += static_cast<int>(std::count(da, fine, '\n'));
  contati_fino_ = inizio_campo_;
  return 1 + righe_contate_;
}

void lettore_campi::fallisci(const std::string& motivo, tipo_lettura tipo,
                             std::string aiuto) const {
  throw errore_lettura(motivo, ultimo_campo(), tipo, std::move(aiuto));
}

std::string lettore_campi::leggi_parola() {
  size_t fine = pos_;
  while (fine < testo_.size() && (spazio(testo_[fine]) || fine_riga(testo_[fine]))) ++fine;
  // Anything other than blanks and line ends remains, so the keyword is read like any text field.
  if (fine < testo_.size()) return leggi_testo();
  // The blanks of the first line they stand on are the place shown.
  size_t fine_riga_vuota = pos_;
  while (fine_riga_vuota < testo_.size() && spazio(testo_[fine_riga_vuota])) ++fine_riga_vuota;
  const std::string_view ultimo =
      std::string_view(testo_).substr(inizio_campo_, fine_campo_ - inizio_campo_);
  // A keyword that starts with '[' is quoted in backticks, e.g. "`[fine]`". inizio_campo_ and
  // fine_campo_ still point at the previous field, because no new field was started.
  const std::string dopo =
      ultimo.starts_with('[') ? "`" + std::string(ultimo) + "`" : "the last record";
  throw errore_lettura(
      "a blank line after " + dopo +
          ", the text's last line: the compile reads it for another record and "
          "finds the end of the text",
      posizione(pos_, fine_riga_vuota), tipo_lettura::coda_vuota,
      "delete the blank lines after " + dopo + ", so that the text ends on its line");
}

posizione_campo lettore_campi::posizione(size_t inizio, size_t fine) const {
  // The line count goes on from the last answer, forward or back: asked
  // about the fields of one record, it moves over a line or two.
  const auto primo = testo_.begin();
  const auto a = [&](size_t i) { return primo + static_cast<std::ptrdiff_t>(i); };
  if (inizio < posizione_contata_fino_) {
    righe_prima_posizione_ -=
        static_cast<int>(std::count(a(inizio), a(posizione_contata_fino_), '\n'));
  } else {
    righe_prima_posizione_ +=
        static_cast<int>(std::count(a(posizione_contata_fino_), a(inizio), '\n'));
  }
  posizione_contata_fino_ = inizio;
  const int riga = 1 + righe_prima_posizione_;
  const size_t inizio_riga = inizio == 0 ? 0 : testo_.rfind('\n', inizio - 1);
  const size_t da = inizio_riga == std::string::npos || inizio == 0 ? 0 : inizio_riga + 1;
  const int colonna = static_cast<int>(inizio - da) + 1;
  return {riga, colonna, colonna + static_cast<int>(fine - inizio)};
}

void lettore_campi::segna_campo(size_t inizio, size_t fine) {
  // No record has this many fields; text read outside any record (a section
  // skipped, say) must not pile up.
  constexpr size_t kCampiTenuti = 32;
  fine_campo_ = fine;
  // fine_campo_ is updated even when the list is full, so ultimo_campo stays right past the limit.
  if (campi_record_.size() < kCampiTenuti) campi_record_.emplace_back(inizio, fine);
}

void lettore_campi::salta_riga() {
  // The same test as in resto_della_riga: when the cursor already stands at the start of a line,
  // nothing is skipped.
  if (pos_ == 0 || pos_ >= testo_.size() || fine_riga(testo_[pos_ - 1])) return;
  while (pos_ < testo_.size() && !fine_riga(corrente())) ++pos_;
  consuma_fine_riga();
}

void lettore_campi::inizia_record() {
  // The count of cut-short numbers noted so far marks where this record's own notes begin.
  if (spezzati_ != nullptr) spezzati_prima_del_record_ = spezzati_->size();
  campi_record_.clear();
  // The field just read, normally the keyword, becomes field 0 of the new record.
  campi_record_.emplace_back(inizio_campo_, std::max(inizio_campo_, fine_campo_));
}

std::vector<posizione_campo> lettore_campi::campi_record() const {
  std::vector<posizione_campo> campi;
  // Each call to posizione moves the shared line counters, so asking for fields in order costs one
  // pass over the record.
  for (const auto& [inizio, fine] : campi_record_) campi.push_back(posizione(inizio, fine));
  return campi;
}

posizione_campo lettore_campi::campo_del_record(size_t i) const {
  if (campi_record_.empty()) return ultimo_campo();
  // An index past the last field is clamped to it: with three fields, i = 5 gives field 2.
  const auto& [inizio, fine] = campi_record_[std::min(i, campi_record_.size() - 1)];
  return posizione(inizio, fine);
}

posizione_campo lettore_campi::ultimo_campo() const {
  return posizione(inizio_campo_, std::max(inizio_campo_, fine_campo_));
}

void lettore_campi::salta_spazi_e_righe() {
  while (pos_ < testo_.size() && (spazio(corrente()) || fine_riga(corrente()))) ++pos_;
  // A record cut short is reported on the line of its last field.
  if (pos_ >= testo_.size()) fallisci("the file ends where a field was expected");
  // A failure above is thrown before these are set, so it still points at the previous field.
  inizio_campo_ = pos_;
  fine_campo_ = pos_;
}

void lettore_campi::salta_spazi() {
  while (pos_ < testo_.size() && spazio(corrente())) ++pos_;
}

bool lettore_campi::consuma_fine_riga() {
  if (pos_ >= testo_.size() || !fine_riga(corrente())) return false;
  // "\r\n" is consumed as one line end; a lone '\r' or '\n' counts as one too.
  if (corrente() == '\r' && pos_ + 1 < testo_.size() && testo_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  return true;
}

std::string lettore_campi::leggi_testo() {
  salta_spazi_e_righe();
  size_t inizio = pos_;
  while (pos_ < testo_.size() && corrente() != ',' && !fine_riga(corrente())) ++pos_;
  size_t fine = pos_;
  while (fine > inizio && spazio(testo_[fine - 1])) --fine;
  std::string campo = testo_.substr(inizio, fine - inizio);
  segna_campo(inizio, fine);
  // Only the comma is consumed, not a line end right after it; the next read's skip passes over
  // that.
  if (pos_ < testo_.size() && corrente() == ',') {
    ++pos_;
  } else {
    consuma_fine_riga();
  }
  return campo;
}

// Blanks between numbers are a separator the texts use (`7   55   50`);
// what is noted is a blank that most likely meant none: a group of three
// digits after a number of one to three (`7 000`), or a unit (`400 m`).
void lettore_campi::nota_se_spezzato(size_t inizio, size_t fine_numero) {
  // The cursor already stands after the blanks that followed the number, so the token read here is
  // the one after them.
  size_t fine = pos_;
  while (fine < testo_.size() && testo_[fine] != ',' && !spazio(testo_[fine]) &&
         !fine_riga(testo_[fine])) {
    ++fine;
  }
  const std::string_view seguito = std::string_view(testo_).substr(pos_, fine - pos_);
  const auto cifre = [](std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view numero = std::string_view(testo_).substr(inizio, fine_numero - inizio);
  // Exactly one blank, one to three plain digits, then exactly three digits: "7 000" is noted,
  // while "7   55" is not.
  const bool migliaia = pos_ == fine_numero + 1 && cifre(numero) && numero.size() <= 3 &&
                        seguito.size() == 3 && cifre(seguito);
  // Only a number can be cut short: a word read where one was expected is a
  // fault of its own.
  const bool unita = converti_numero(numero).has_value() && !seguito.empty() &&
                     std::isalpha(static_cast<unsigned char>(seguito[0]));
  if (!migliaia && !unita) return;
  // The recorded place runs from the number's start to the end of the token that follows it.
  spezzati_->push_back({posizione(inizio, fine), std::string(numero), std::string(seguito)});
}

int32_t lettore_campi::leggi_numero() {
  salta_spazi_e_righe();
  if (corrente() == ',') {
    // A comma met right after the skipped blanks is an empty field, marked with zero length at the
    // comma.
    segna_campo(pos_, pos_);
    ++pos_;
    return 0;
  }
  size_t inizio = pos_;
  // A number ends at a blank as well, so "7   55" reads 7 here and 55 on the next call.
  while (pos_ < testo_.size() && corrente() != ',' && !spazio(corrente()) &&
         !fine_riga(corrente())) {
    ++pos_;
  }
  const std::string_view campo = std::string_view(testo_).substr(inizio, pos_ - inizio);
  segna_campo(inizio, pos_);
  const size_t fine_numero = pos_;
  salta_spazi();
  // Checked only when blanks followed the number and text remains after them; spezzati_ must be
  // set, since nota_se_spezzato writes to it.
  if (spezzati_ && pos_ > fine_numero && pos_ < testo_.size())
    nota_se_spezzato(inizio, fine_numero);
  if (pos_ < testo_.size() && corrente() == ',') {
    ++pos_;
  } else {
    // When neither a comma nor a line end follows, the cursor stays on the next blank-separated
    // token.
    consuma_fine_riga();
  }
  auto numero = converti_numero(campo);
  // The text is converted only after the cursor has moved past the field; the failure is placed at
  // that field, because segna_campo already recorded it.
  if (!numero) {
    numero_non_letto perche = perche_non_numero(campo);
    fallisci(perche.perche, tipo_lettura::non_numero, std::move(perche.aiuto));
  }
  return *numero;
}

}  // namespace lorvenna
