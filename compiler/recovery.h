// A parse that goes on after a record's fault, for the author's check: each
// fault is told, the record is passed over, and the reading goes on, so that
// one run finds every independent mistake. The compile that writes the
// binary files never recovers: it stops at a fault as it always has.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/diagnostic.h"
#include "compiler/field_reader.h"
#include "compiler/keywords.h"
#include "compiler/model.h"
#include "compiler/reading_trace.h"
#include "compiler/record_check.h"
#include "compiler/record_outcome.h"
#include "compiler/record_rules.h"
#include "compiler/silent_rules.h"

namespace lorvenna {

// Told of each fault with the model as the fault left it (its code and
// position still set), the reading so far (the records that took cells)
// and where the fault lies. Empty: stop at the fault.
// `avviso` hears what the compile passes over in silence (a field where a
// record was expected that names none), as a warning at its field.
// A record read without fault, as an editor shows it: its keyword's name,
// the fields its rule describes, and each field read (the keyword first)
// with where it stands.
struct record_letto {
  std::string_view nome;
  std::span<const campo_record> campi;
  const std::string& testo;
  std::vector<posizione_campo> posizioni;
  std::vector<std::string_view> valori;
};

// `letto` hears each record read without fault, for an editor's outline and
// hovers.
struct ascolta_guasti {
  std::function<void(const modello&, const traccia_lettura&, const motivo_lettura&)> guasto;
  std::function<void(Diagnostic)> avviso;
  std::function<void(const record_letto&)> letto;
  explicit operator bool() const { return static_cast<bool>(guasto); }
};

// A silent rule's finding at `dove`: its class from the table of rules.
inline Diagnostic da_silenzio(silenzio regola, SourceSpan dove, std::string detto,
                              std::string aiuto) {
  Diagnostic d{Severity::warning,
               std::move(dove),
               regola_silenziosa(regola).classe,
               std::move(detto),
               {},
               {}};
  if (!aiuto.empty()) d.help.push_back(std::move(aiuto));
  return d;
}

// A silent rule as it fires, at the field of the record being read.
inline Diagnostic da_silenzio(silenzio_udito u, const lettore_campi& lettore,
                              const std::string& testo) {
  SourceSpan dove = nel_testo(testo, lettore.campo_del_record(u.campo));
  return da_silenzio(u.regola, std::move(dove), std::move(u.detto), std::move(u.aiuto));
}

// A line that starts with a number where a record's keyword was expected:
// its keyword was left out, and the compile passes over its fields.
// `adatta` is the keyword of a record that such a line would fit.
inline bool senza_parola(const ascolta_guasti& ascolta, const std::string& campo,
                         lettore_campi& lettore, const std::string& testo,
                         std::string_view adatta) {
  const bool cifra = campo.find_first_of("0123456789") != std::string::npos;
  if (!cifra || !lettore.primo_della_riga()) return false;
  const posizione_campo c = lettore.ultimo_campo();
  Diagnostic d{Severity::warning,
               nel_testo(testo, c),
               kAvvisoParolaIgnota,
               "`" + campo +
                   "` stands where a record's keyword is expected: the compile passes over the "
                   "fields of this line",
               {},
               {}};
  d.help.push_back("a record starts with its keyword and a comma, such as `" + std::string(adatta) +
                   ", " + campo + "`");
  ascolta.avviso(std::move(d));
  lettore.salta_riga();
  return true;
}

// ", so no `segnale` record is stored at 36650 m": what passing over a
// misspelt keyword costs, when the record meant (`nome`) starts with its
// place and the line holds one after the keyword; "" otherwise.
template <typename Lettura, size_t N>
std::string record_perso(const regola<Lettura> (&regole)[N], std::string_view nome,
                         const lettore_campi& lettore) {
  const regola<Lettura>* r = nullptr;
  for (const regola<Lettura>& x : regole) {
    if (nome_di(x) == nome) r = &x;
  }
  if (r == nullptr || r->campi.empty()) return "";
  const tipo_valore t = r->campi.front().tipo;
  if (t != tipo_valore::posizione && t != tipo_valore::metri) return "";
  posizione_campo dove;
  bool dopo_virgola = false;
  const std::string_view resto = lettore.resto_della_riga(dove, dopo_virgola);
  const std::optional<int32_t> p = numero_di(resto.substr(0, resto.find(',')));
  if (resto.empty() || !p) return "";
  return ", so no `" + std::string(nome) + "` record is stored at " + std::to_string(*p) + " m";
}

// The keyword of a record of `regole` that starts with its place and has
// as many fields as the current line holds from the field last read on,
// as a line whose keyword was left out does; else the first that starts
// with its place.
template <typename Lettura, size_t N>
std::string_view parola_adatta(const regola<Lettura> (&regole)[N], const lettore_campi& lettore) {
  posizione_campo dove;
  bool dopo_virgola = false;
  const std::string_view resto = lettore.resto_della_riga(dove, dopo_virgola);
  const size_t campi =
      1 +
      (resto.empty() ? 0 : 1 + static_cast<size_t>(std::count(resto.begin(), resto.end(), ',')));
  std::string_view prima;
  for (const regola<Lettura>& r : regole) {
    if (r.campi.empty()) continue;
    const tipo_valore t = r.campi.front().tipo;
    if (t != tipo_valore::posizione && t != tipo_valore::metri) continue;
    if (r.campi.size() == campi) return nome_di(r);
    if (prima.empty()) prima = nome_di(r);
  }
  return prima;
}

// A field read where a record's keyword was expected that no rule takes:
// the compile passes over it, and over each field after it, one at a
// time. A field with no letter (a number, a dash) or a section's name is
// ordinary; anything else is told with the keyword nearest to it, and the
// check passes over the rest of its line.
template <typename Lettura, size_t N>
bool parola_ignota(const ascolta_guasti& ascolta, const regola<Lettura> (&regole)[N],
                   const std::string& campo, lettore_campi& lettore, const std::string& testo) {
  if (!ascolta.avviso || riconosciuta(regole, campo)) return false;
  if (!parola_da_record(campo)) {
    return senza_parola(ascolta, campo, lettore, testo, parola_adatta(regole, lettore));
  }
  const posizione_campo c = lettore.ultimo_campo();
  const std::string_view vicina = piu_vicina(regole, campo);
  Diagnostic d{Severity::warning,
               nel_testo(testo, c),
               kAvvisoParolaIgnota,
               "`" + campo +
                   "` names no record: the compile passes over it and the fields after it" +
                   record_perso(regole, vicina, lettore),
               {},
               {}};
  if (!vicina.empty()) d.help.push_back("did you mean `" + std::string(vicina) + "`?");
  ascolta.avviso(std::move(d));
  lettore.salta_riga();
  return true;
}

// A record read without fault, looked at with its rule's fields while a
// check listens.
template <typename Lettura, size_t N>
void controlla_record(const ascolta_guasti& ascolta, const regola<Lettura> (&regole)[N],
                      const std::string& chiave, lettore_campi& lettore, const modello& m,
                      const std::string& testo, stato_controlli& stato) {
  if (!ascolta.avviso) return;
  const regola<Lettura>* r = prima_regola(regole, chiave);
  if (r == nullptr) return;
  if (ascolta.letto) {
    record_letto letto{nome_di(*r), r->campi, testo, lettore.campi_record(), {}};
    for (size_t i = 0; i < letto.posizioni.size(); ++i)
      letto.valori.push_back(lettore.testo_campo(i));
    ascolta.letto(letto);
  }
  const int32_t lunghezza = m.tracciato_creato() ? m.dati_generali[kVoceTreno].fine : -1;
  controlla_campi(ascolta.avviso, nome_di(*r), r->campi, lettore, lunghezza, testo, stato);
}

// A record's keyword field, looked at before the record is read while a
// check listens.
template <typename Lettura, size_t N>
void controlla_parola(const ascolta_guasti& ascolta, const regola<Lettura> (&regole)[N],
                      const std::string& chiave, const lettore_campi& lettore,
                      const std::string& testo) {
  if (!ascolta.avviso) return;
  const regola<Lettura>* r = prima_regola(regole, chiave);
  if (r == nullptr) return;
  controlla_virgola(ascolta.avviso, nome_di(*r), chiave, lettore.ultimo_campo(), testo);
}

// A field holding a dash where a keyword is expected is dropped, as a line
// of dashes is, and the field after it read as the keyword. One that with
// the dash as an underscore names a record was most likely meant as it.
template <typename Lettura, size_t N>
void trattino_saltato(const ascolta_guasti& ascolta, const regola<Lettura> (&regole)[N],
                      const std::string& campo, const lettore_campi& lettore,
                      const std::string& testo) {
  if (!ascolta.avviso || !contiene(campo, "-")) return;
  std::string inteso = campo;
  std::replace(inteso.begin(), inteso.end(), '-', '_');
  const regola<Lettura>* r = prima_regola(regole, inteso);
  std::string_view vicina = r != nullptr ? nome_di(*r) : piu_vicina(regole, inteso);
  if (vicina.empty() || !parola_da_record(inteso)) return;
  ascolta.avviso(da_silenzio(silenzio::trattino_saltato, nel_testo(testo, lettore.ultimo_campo()),
                             "`" + campo +
                                 "` holds a dash: the compile drops it, as it drops a line of "
                                 "dashes, and reads the field after it as the keyword",
                             "did you mean `" + std::string(vicina) + "`?"));
}

// The records of a fixed entry read so far, by keyword, at their keyword.
using record_unici = std::vector<std::pair<std::string_view, posizione_campo>>;

// A record that fills a fixed entry (every general record, and a train
// record without a position), read again: it replaces the earlier one.
template <typename Lettura, size_t N>
void record_ripetuto(const ascolta_guasti& ascolta, const regola<Lettura> (&regole)[N],
                     const std::string& chiave, const lettore_campi& lettore,
                     const std::string& testo, record_unici& unici, bool generale) {
  if (!ascolta.avviso) return;
  const regola<Lettura>* r = prima_regola(regole, chiave);
  if (r == nullptr) return;
  const bool con_posizione = std::any_of(r->campi.begin(), r->campi.end(), [](const auto& c) {
    return c.tipo == tipo_valore::posizione;
  });
  if (!generale && con_posizione) return;
  const posizione_campo qui = lettore.campo_del_record(0);
  const auto prima = std::find_if(unici.begin(), unici.end(),
                                  [&](const auto& u) { return u.first == nome_di(*r); });
  if (prima == unici.end()) {
    unici.emplace_back(nome_di(*r), qui);
    return;
  }
  Diagnostic d = da_silenzio(silenzio::record_ripetuto, nel_testo(testo, qui),
                             "a second `" + std::string(nome_di(*r)) +
                                 "` record: it replaces the one on line " +
                                 std::to_string(prima->second.riga) + ", whose values are lost",
                             "keep one `" + std::string(nome_di(*r)) + "` record");
  d.notes.push_back({nel_testo(testo, prima->second), "the record it replaces"});
  prima->second = qui;
  ascolta.avviso(std::move(d));
}

// `[fine]` ends nothing: the first keyword field read after it is told.
struct fine_del_testo {
  std::optional<posizione_campo> campo;
  bool detto = false;
};

inline void dopo_la_fine(const ascolta_guasti& ascolta, const std::string& campo,
                         const lettore_campi& lettore, const std::string& testo,
                         fine_del_testo& fine) {
  if (!ascolta.avviso) return;
  if (fine.campo && !fine.detto) {
    fine.detto = true;
    ascolta.avviso(da_silenzio(silenzio::dopo_la_fine, nel_testo(testo, lettore.ultimo_campo()),
                               "`[fine]` on line " + std::to_string(fine.campo->riga) +
                                   " does not end the text: the compile reads on, and reads `" +
                                   campo + "` as a record",
                               "remove what follows `[fine]`, or move `[fine]` below it"));
  }
  if (!fine.campo && contiene(campo, "[fine]")) fine.campo = lettore.ultimo_campo();
}

// What a text's reading noted in passing, told as warnings once the text
// is read.
inline void avvisa_numeri_spezzati(const ascolta_guasti& ascolta, const std::string& testo,
                                   const std::vector<numero_spezzato>& spezzati) {
  for (const numero_spezzato& n : spezzati) {
    const bool cifra = !n.seguito.empty() && n.seguito[0] >= '0' && n.seguito[0] <= '9';
    Diagnostic d{
        Severity::warning,
        nel_testo(testo, n.campo),
        kAvvisoNumeroSpezzato,
        "a blank ends the number " + n.numero + ": `" + n.seguito + "` is read as the next field",
        {},
        {}};
    d.help.push_back(cifra ? "write the number without blanks: " + n.numero + n.seguito
                           : "a number holds digits only; put a comma before `" + n.seguito +
                                 "` if it is meant as a field of its own");
    ascolta.avviso(std::move(d));
  }
}

// Reads a whole text with `leggi`, as con_riga does. While a check listens,
// the numbers a blank cut short are noted and told once the text is read,
// however the reading ends.
template <typename Leggi>
esito_record leggi_tutto(const ascolta_guasti& ascolta, lettore_campi& lettore,
                         const std::string& testo, Leggi leggi) {
  std::vector<numero_spezzato> spezzati;
  if (ascolta.avviso) lettore.nota_numeri_spezzati(&spezzati);
  const auto avvisa = [&] {
    if (ascolta.avviso) avvisa_numeri_spezzati(ascolta, testo, spezzati);
  };
  try {
    const esito_record e = con_riga(lettore, leggi);
    avvisa();
    return e;
  } catch (const errore_lettura&) {
    avvisa();
    throw;
  }
}

// Applies one record with `applica`. Without a listener, exactly that. With
// one, a fault of the record (a code its rule leaves, or a field that cannot
// be read) is told, the code cleared, and the rest of the record passed
// over; the reading then goes on with the next record.
template <typename Applica>
esito_record con_recupero(const ascolta_guasti& ascolta, modello& m, traccia_lettura& t,
                          lettore_campi& lettore, const std::string& testo, Applica applica) {
  if (!ascolta) return applica();
  try {
    const esito_record e = applica();
    if (e == esito_record::continua || !m.con_codice()) return e;
    ascolta.guasto(m, t, t.motivo);
    lettore.salta_riga();
  } catch (errore_lettura& errore) {
    errore.colloca(lettore.ultimo_campo());
    const auto campi = lettore.campi_record();
    const int riga_record = campi.empty() ? errore.riga() : campi.front().riga;
    m.codice_errore = codice::lettura;
    m.valori_errore.lettura = errore.tipo();
    if (errore.riga() > riga_record) {
      // The record ran out of fields on its own line: what stands on the
      // next is the next record, not a field of this one.
      posizione_campo ultimo = campi.front();
      for (const posizione_campo& c : campi) {
        if (c.riga == riga_record) ultimo = c;
      }
      m.valori_errore.lettura = tipo_lettura::record_troncato;
      ascolta.guasto(m, t,
                     {testo,
                      riga_record,
                      "the record ends before all of its fields were read",
                      ultimo,
                      campi,
                      {}});
      lettore.torna_al_campo();
    } else {
      std::vector<std::string> aiuto;
      if (!errore.aiuto().empty()) aiuto.push_back(errore.aiuto());
      ascolta.guasto(
          m, t, {testo, errore.riga(), errore.what(), errore.campo(), campi, std::move(aiuto)});
      lettore.salta_riga();
    }
  }
  togli_codice(m);
  t.motivo = {};
  t.spiegata = {};
  return esito_record::continua;
}

}  // namespace lorvenna
