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

int esegui(const richiesta& r) {
  const nomi_file nomi = nomi_file_per(r.o.cartelle.front(), r.o.scenario, r.o.treno);
  const testi_descrizione testi = testi_di(nomi);
  auto letti = leggi_convertiti(r.fs, testi, r.o.codifica == kCodificaUtf8, r.errori);
  if (!letti) return kStatoFermato;
  TextsInMemory in_memoria(letti->testi);
  std::vector<Diagnostic> trovate =
      con_la_conversione(controlla_scenario(in_memoria, {r.scenario, r.treno, true, testi, {}},
                                            letti->testi, contesto_di(comando_check())),
                         *letti);
  trovate = secondo_le_opzioni(std::move(trovate), r.o.senza_avvisi, r.o.avvisi_come_errori);
  if (r.o.formato == "json") {
    r.uscita << come_json(trovate);
  } else if (r.o.formato == "sarif") {
    r.uscita << come_sarif(trovate, versione());
  } else {
    scrivi_testo(r.uscita, trovate, letti->testi);
  }
  return con_errori(trovate) ? kStatoConCodice : kStatoCompleto;
}

}  // namespace

const comando& comando_check() {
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
      .opzioni = {opzione_scenario(), opzione_treno(),
                  a_scelta("--format", "FORMAT", &opzioni_tool::formato,
                           "how the findings are printed", {"text", "json", "sarif"}),
                  interruttore("--warnings-as-errors", &opzioni_tool::avvisi_come_errori,
                               "counts every warning as an error, in the output and the exit "
                               "status"),
                  ripetibile("--no-warn", "CLASS", &opzioni_tool::senza_avvisi,
                             "leaves out the warnings of CLASS; may be given again",
                             {kClassiAvviso.begin(), kClassiAvviso.end()}),
                  opzione_codifica()},
      .accesso = LockKind::shared,
      .esegui = esegui,
  };
  return c;
}

}  // namespace lorvenna
