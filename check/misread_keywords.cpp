/*
 * Rewrites a record's fault when its keyword field was likely meant as a section header or a
 * comment. Headers are the fully bracketed rows of the embedded train or line text. A field
 * bracketed on either side gets the nearest header as a suggestion, or the full list of headers. A
 * field with a comment mark is told to be deleted.
 */
#include "check/misread_keywords.h"

#include "compiler/record_rules.h"
#include "encoding/quoted.h"
#include "encoding/windows1252.h"
#include "texts/line_description.h"
#include "texts/train_description.h"

namespace lorvenna {
namespace {

// Both brackets are needed here: the embedded texts' rows are matched, not an author's field.
bool tra_parentesi(std::string_view s) { return s.starts_with('[') && s.ends_with(']'); }

// A header as an author types it, a bracket left out or not.
bool come_intestazione(std::string_view s) { return s.starts_with('[') || s.ends_with(']'); }

// The header nearest to `parola`, when it is near enough to be what was
// meant; empty otherwise.
std::string_view intestazione_vicina(std::string_view parola, quale_testo quale) {
  std::string_view migliore;
  // Only a header at distance 3 or less is suggested. Because the test is strict, ties keep the
  // first header in the text's order.
  size_t minima = 4;
  for (std::string_view h : intestazioni(quale)) {
    const size_t d = distanza(parola, h);
    if (d < minima) {
      minima = d;
      migliore = h;
    }
  }
  return migliore;
}

std::string elenco(const std::vector<std::string_view>& nomi) {
  std::string s;
  // E.g. {"[A]", "[B]"} gives "`[A]`, `[B]`". An empty list gives "".
  for (std::string_view n : nomi) s += (s.empty() ? "`" : ", `") + std::string(n) + "`";
  return s;
}

}  // namespace

std::vector<std::string_view> intestazioni(quale_testo quale) {
  std::vector<std::string_view> h;
  for (std::string_view riga : quale == quale_testo::treno ? righe_treno() : righe_linea()) {
    if (tra_parentesi(riga)) h.push_back(riga);
  }
  return h;
}

void spiega_parola_fraintesa(Diagnostic& d, std::string_view parola, quale_testo quale) {
  // A field read as no record leaves `d` untouched.
  const auto record = record_letto_come(quale, std::string(parola));
  if (!record) return;
  const std::string nome = "`" + std::string(record->nome) + "`";
  const std::string campo = "`" + windows1252_a_utf8(senza_controlli(parola)) + "`";
  // The header reading is tried before the comment one, so a bracketed field with a comment mark
  // is told as a header.
  if (come_intestazione(parola)) {
    d.message = campo + " holds the keyword " + nome +
                ", so it is read as a record, not as a section header; " + d.message;
    const std::string_view vicina = intestazione_vicina(parola, quale);
    // A near header is offered alone. Otherwise the help lists every header of this text.
    d.help = {vicina.empty() ? "a section header holds no record's keyword: this text's are " +
                                   elenco(intestazioni(quale))
                             : "did you mean `" + std::string(vicina) + "`?"};
    return;
  }
  // With neither bracket nor comment mark, the field is an ordinary keyword and `d` stays as it
  // was.
  if (const auto segno = segno_di_commento(parola)) {
    d.message = campo + " looks like a `" + senza_controlli(*segno) +
                "` comment, but the texts have none: it is read as a " + nome + " record; " +
                d.message;
    d.help = {"delete the line: a text has no place for notes"};
  }
}

}  // namespace lorvenna
