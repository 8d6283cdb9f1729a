// scenario-tool check: the author's texts compiled in memory, and what the
// compile finds shown at the records it is about. Nothing is written.
#include "check/author_texts.h"
#include "check/diagnostic_render.h"
#include "check/diagnostics.h"
#include "check/text_encoding.h"
#include "check/text_warnings.h"
#include "check/texts_in_memory.h"
#include "driver/file_names.h"
#include "driver/report.h"
#include "driver/version.h"
#include "tools/command_table.h"

namespace lorvenna {
namespace {

// Any format other than "json" or "sarif" falls to the text form, the only one that quotes the
// source lines and heeds the colour and quiet options.
void scrivi(const richiesta& r, const std::vector<Diagnostic>& trovate,
            const testi_sorgente& testi) {
  if (r.o.formato == "json") {
    r.uscita << come_json(trovate);
  } else if (r.o.formato == "sarif") {
    r.uscita << come_sarif(trovate, versione());
  } else {
    scrivi_testo(r.uscita, trovate, testi, {r.o.colori_uscita, r.o.silenzioso});
  }
}

int esegui(const richiesta& r) {
  const nomi_file nomi = nomi_file_per(r.o.cartelle.front(), r.o.scenario, r.o.treno);
  const testi_descrizione testi = testi_di(nomi);
  std::optional<Diagnostic> mancante;
  // Only the first folder given is read. UTF-8 is taken only when asked for. When reading fails,
  // the code relies on `mancante` holding the finding for the text that could not be read.
  auto letti = leggi_convertiti(r.fs, testi, r.o.codifica == kCodificaUtf8, mancante);
  // A missing text is told as a finding on it, in the form asked for; the
  // status still says that a text could not be read.
  if (!letti) {
    // No texts were read, so the text form has no line to quote.
    scrivi(r, {std::move(*mancante)}, {});
    return kStatoFermato;
  }
  TextsInMemory in_memoria(letti->testi);
  std::vector<Diagnostic> trovate =
      con_la_conversione(controlla_scenario(in_memoria, {r.scenario, r.treno, true, testi, {}},
                                            letti->testi, contesto_di(comando_check())),
                         *letti);
  // The options' levels are applied before the quiet filter, so a warning raised to an error by
  // them is kept in quiet mode.
  trovate = secondo_le_opzioni(std::move(trovate), livelli_di(r.o));
  if (r.o.silenzioso) {
    std::erase_if(trovate, [](const Diagnostic& d) { return d.severity != Severity::error; });
  }
  scrivi(r, trovate, letti->testi);
  // Warnings alone leave the status at kStatoCompleto, as does an empty list. Any error, including
  // one raised from a warning, gives kStatoConCodice.
  return con_errori(trovate) ? kStatoConCodice : kStatoCompleto;
}

}  // namespace

const comando& comando_check() {
  // Built once on first call. A shared lock is enough because the command writes no file.
  static const comando c{
      .nome = "check",
      .cartelle = {"DIR"},
      .crea_cartella = false,
      .riassunto = "checks the description texts in DIR and shows each mistake where it is",
      .descrizione =
          "Compiles the line and train description texts that stand in DIR (NAME_linea.txt and "
          "NAME_NUMBER-.txt) in memory, writing nothing, and prints each mistake found with its "
          "text, line and column, the line itself with the place marked, and what is allowed. "
          "Exit 0 when nothing is found or only warnings, 1 when there is an error, 2 when a "
          "text cannot be read.",
      .opzioni = con_comuni(
          con_opzioni_avvisi({opzione_scenario(), opzione_treno(), opzione_silenziosa(),
                              a_scelta("--format", "FORMAT", &opzioni_tool::formato,
                                       "how the findings are printed", {"text", "json", "sarif"}),
                              opzione_codifica()})),
      .accesso = LockKind::shared,
      .esegui = esegui,
  };
  return c;
}

}  // namespace lorvenna
