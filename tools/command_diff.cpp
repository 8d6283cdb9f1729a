// scenario-tool diff: two compiled scenarios compared record by record.
#include "driver/file_names.h"
#include "inspect/scenario_diff.h"
#include "tools/command_table.h"

namespace lorvenna {
namespace {

// Both sides use the same scenario and train names, each in its own folder, so the comparison
// pairs files with the same names.
int esegui(const richiesta& r) {
  // This is the number of differences printed without --all. With --all, 0 is passed in its place
  // and the flag is passed on as well.
  constexpr size_t kSchermata = 40;
  // The comparison's result is returned as the exit status, with no further mapping.
  return confronta_scenari(r.fs, binari_di(nomi_file_per(r.o.cartelle[0], r.o.scenario, r.o.treno)),
                           binari_di(nomi_file_per(r.o.cartelle[1], r.o.scenario, r.o.treno)),
                           r.o.tutte ? 0 : kSchermata, r.o.tutte, r.uscita);
}

}  // namespace

const comando& comando_diff() {
  // This command reads compiled files and asks for shared access rather than exclusive access.
  static const comando c{
      .nome = "diff",
      .cartelle = {"DIR_A", "DIR_B"},
      .crea_cartella = false,
      .legge_compilati = true,
      .riassunto = "compares the scenarios compiled in DIR_A and DIR_B record by record",
      .descrizione =
          "Compares the scenarios compiled in DIR_A and DIR_B record by record, through the "
          "same record layouts as the encoders, and tells each difference as an author would: "
          "a signal, board or stop added, removed, moved or changed, as dump names it, and a "
          "speed, gradient or adhesion changed over a stretch, in km/h, per mille and metres; "
          "a screenful unless --all. Exit 0 when they are the same, 1 when they differ, 2 when a "
          "file cannot be read.",
      .opzioni = con_comuni(
          {opzione_scenario(), opzione_treno(),
           interruttore("--all", &opzioni_tool::tutte,
                        "prints every difference, each with the stored fields behind it")}),
      .accesso = LockKind::shared,
      .esegui = esegui,
  };
  return c;
}

}  // namespace lorvenna
