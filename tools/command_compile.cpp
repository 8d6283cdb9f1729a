// scenario-tool compile: the program's compile on an author's texts, after
// the check has looked them over.
#include <vector>

#include "driver/file_names.h"
#include "encoding/quoted.h"
#include "platform/file_system.h"
#include "tools/command_table.h"
#include "tools/compile_round.h"

namespace lorvenna {
namespace {

// "wrote Prova_linea.dat, Prova_1.sim and Prova_1.dat in "DIR"", and the
// texts deleted when asked: the last word of a compile that went through.
std::string scritti(const richiesta& r) {
  // The compile command has the single folder DIR, so the front of cartelle is that folder, and
  // the scenario and train options choose which file names inside it are used.
  const nomi_file nomi = nomi_file_per(r.o.cartelle.front(), r.o.scenario, r.o.treno);
  // Each path is cut to its file-name part and passed through senza_controlli before it goes into
  // the message, so the message shows bare names rather than full paths.
  const auto nome = [](const std::string& p) { return senza_controlli(file_name_of(p)); };
  std::string s = "wrote ";
  // With --no-line the line file is not written, so it is left out of the list.
  if (!r.o.senza_linea) s += nome(nomi.linea_dat) + ", ";
  // For instance, with the line file included this reads wrote A_linea.dat, A_1.sim and A_1.dat in
  // "DIR".
  s += nome(nomi.scenario_sim) + " and " + nome(nomi.treno_dat) + " in " +
       percorso_citato(r.o.cartelle.front());
  // The compile deletes only the texts it read to their end.
  std::vector<std::string> cancellati;
  // Both the line text and the train text are checked. A text is reported only when --delete-texts
  // was given and the file is gone from the disk, so a text that is still there is never named.
  for (const std::string* t : {&nomi.linea_txt, &nomi.treno_txt}) {
    if (r.o.cancella_testi && !r.fs.exists(*t)) cancellati.push_back(nome(*t));
  }
  // The list holds at most two names, so front and back give "deleted X" or "deleted X and Y".
  if (!cancellati.empty()) {
    s += "; deleted " + cancellati.front();
    if (cancellati.size() > 1) s += " and " + cancellati.back();
  }
  return s + "\n";
}

// The round gets this command's descriptor, both streams and the colour and silence settings, and
// reports whether it wrote, how many errors it found and the exit status.
int esegui(const richiesta& r) {
  const giro_compilazione g =
      compila_testi(r, comando_compile(), r.errori, {r.o.colori_errori, r.o.silenzioso}, &r.uscita);
  // The summary goes to standard output only after a round that wrote files, and --silent
  // suppresses it.
  if (g.scritti && !r.o.silenzioso) r.uscita << scritti(r);
  // The notice goes to the error stream whenever the round found errors and --write-on-error is
  // absent.
  if (g.errori > 0 && !r.o.scrivi_con_errori) {
    r.errori << "scenario-tool: no binary file was written, since the texts have errors; "
                "--write-on-error writes them as the program would\n";
  }
  // The exit status is the round's own, unchanged.
  return g.stato;
}

}  // namespace

const comando& comando_compile() {
  // As a function-local static, the descriptor is built once on the first call, and every caller
  // gets the same object.
  static const comando c{
      .nome = "compile",
      .cartelle = {"DIR"},
      .crea_cartella = false,
      .riassunto = "compiles the description texts in DIR into the three binary files",
      .descrizione =
          "Checks the line and train description texts that stand in DIR (NAME_linea.txt and "
          "NAME_NUMBER-.txt) as check does, printing its findings on standard error, then "
          "compiles them into NAME_linea.dat, NAME_NUMBER.sim and NAME_NUMBER.dat in DIR, with "
          "the same compiler as the program, and prints the codice_errore and posizione_errore "
          "it ends with. When the check finds an error, nothing is written unless "
          "--write-on-error is given. Exit 0 when the compile records no fault, 1 when the check "
          "or the compile finds one, 2 when it stops.",
      .opzioni = con_comuni(con_opzioni_avvisi(
          {opzione_scenario(), opzione_treno(), opzione_silenziosa(),
           interruttore("--no-line", &opzioni_tool::senza_linea,
                        "skips the plan view and leaves the line file alone"),
           interruttore("--delete-texts", &opzioni_tool::cancella_testi,
                        "deletes the texts as the program deletes its own, once the "
                        "binary files made from them are on the disk; without it they "
                        "stay"),
           interruttore("--write-on-error", &opzioni_tool::scrivi_con_errori,
                        "writes the binary files even when the check finds an error, as "
                        "the program would"),
           opzione_codifica()})),
      .esegui = esegui,
  };
  return c;
}

}  // namespace lorvenna
