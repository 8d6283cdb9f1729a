/*
 * Shared by the description parsers: turns a rule's explanation into a fault report for the
 * current record, recognises keyword fields and spells out their lone digits for nearest-keyword
 * matching, and moves the reader to the general section or past dash fields, leaving the stopping
 * field in the caller's string.
 */
#include "compiler/record_rules.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace lorvenna {

motivo_lettura record_in_errore(const std::string& testo, int riga, const lettore_campi& r,
                                spiegazione_guasto& spiegata) {
  // Taking the explanation by exchange empties `spiegata`, so a later fault cannot reuse this
  // reason.
  spiegazione_guasto s = std::exchange(spiegata, {});
  motivo_lettura m{testo,
                   riga,
                   std::move(s.perche),
                   r.campo_del_record(s.campo),
                   r.campi_record(),
                   std::move(s.aiuto)};
  m.cella_contesa = s.cella;
  return m;
}

posizione_campo campo_posizione(const lettore_campi& r) { return r.campo_del_record(1); }

std::string cifre_in_parole(const std::string& campo) {
  static constexpr const char* kNumeri[] = {"zero",   "uno", "due",   "tre",  "quattro",
                                            "cinque", "sei", "sette", "otto", "nove"};
  std::string s;
  for (size_t i = 0; i < campo.size(); ++i) {
    const char c = campo[i];
    // Lone means a blank or the string's edge on both sides: "curva 2" becomes "curva due", while
    // "curva2" and "12" stay as they are.
    const bool sola =
        (i == 0 || campo[i - 1] == ' ') && (i + 1 == campo.size() || campo[i + 1] == ' ');
    if (sola && c >= '0' && c <= '9') {
      s += kNumeri[c - '0'];
    } else {
      s += c;
    }
  }
  return s;
}

bool parola_da_record(const std::string& campo) {
  const bool lettera =
      std::any_of(campo.begin(), campo.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  const size_t primo = campo.find_first_not_of(" \t");
  // An empty field has no letter and gives false.
  return lettera && !(primo != std::string::npos && campo[primo] == '[');
}

bool trova_generale(lettore_campi& r, std::string& campo) {
  while (true) {
    campo = r.leggi_testo();
    if (r.alla_fine()) return false;
    if (contiene(campo, "[generale]")) return true;
  }
}

bool salta_trattini(lettore_campi& r, std::string& campo, int volte, bool ferma_alla_fine) {
  for (int i = 0; i < volte && contiene(campo, "-"); ++i) {
    campo = r.leggi_testo();
    if (ferma_alla_fine && r.alla_fine()) return false;
  }
  return true;
}

}  // namespace lorvenna
