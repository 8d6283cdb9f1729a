#include "check/author_texts.h"

#include <algorithm>
#include <iterator>

#include "check/bounded_findings.h"
#include "check/text_encoding.h"

namespace lorvenna {

std::optional<testi_letti> leggi_convertiti(FileSystem& fs, const testi_descrizione& testi,
                                            bool utf8, std::ostream& errori) {
  auto letti_cosi = leggi_testi(fs, testi, errori);
  if (!letti_cosi) return std::nullopt;
  testi_letti letti;
  for (auto& [percorso, byte] : *letti_cosi) {
    testo_convertito c = in_windows1252(percorso, std::move(byte), utf8);
    letti.testi[percorso] = std::move(c.testo);
    std::ranges::move(c.trovate, std::back_inserter(letti.trovate));
    if (!c.convertito_da.empty()) letti.convertiti[percorso] = c.convertito_da;
  }
  return letti;
}

std::vector<Diagnostic> con_la_conversione(std::vector<Diagnostic> trovate,
                                           const testi_letti& letti) {
  std::ranges::copy(letti.trovate, std::back_inserter(trovate));
  trovate = limitate(std::move(trovate));
  for (const auto& [percorso, da] : letti.convertiti) nota_conversione(trovate, percorso, da);
  return trovate;
}

}  // namespace lorvenna
