// What the check finds in an author's description texts, each finding at
// the record it is about, drawn from one compile's outcome.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostic_render.h"
#include "check/help_context.h"
#include "compiler/compile.h"
#include "compiler/diagnostic.h"

namespace lorvenna {

// The compile's fault (code "codice N", the sentence said with the
// record's own values), and errors 1250 and 1251; nothing for a clean
// compile. `testi` gives each finding its place on the record's line.
std::vector<Diagnostic> controlla_testi(const compilazione& c, const testi_sorgente& testi);

// Every finding of the two texts in one run: the texts are compiled in
// `fs` with recovery, so that each record's fault is found and passed over,
// then what the whole compile finds (the cell walk, 1250 and 1251) is
// added. The compile's own semantics are untouched; only this pass recovers.
// The findings' help says what to do where `contesto` says they are read.
std::vector<Diagnostic> controlla_scenario(FileSystem& fs, richiesta_compilazione r,
                                           const testi_sorgente& testi,
                                           const contesto_aiuto& contesto = {});

// The same, with the compile the findings come from, for an editor that
// also shows what the compile made of each record. `r.recupero.letto`, when
// set, hears each record read.
struct scenario_controllato {
  compilazione c;
  std::vector<Diagnostic> trovate;
};
scenario_controllato controlla_e_compila(FileSystem& fs, richiesta_compilazione r,
                                         const testi_sorgente& testi,
                                         const contesto_aiuto& contesto = {});

// How the author asked for the warnings: a class allowed (`--allow`, or
// `--no-warn`) is left out, one warned of (`--warn`) stays a warning even
// when it is denied by default, and with `come_errori` every warning left
// is an error.
struct livelli_avvisi {
  std::vector<std::string> permessi;
  std::vector<std::string> avvertiti;
  bool come_errori = false;
  // Whether a denied finding's help names the options that let it through;
  // an editor has none to give.
  bool con_opzioni = true;
};

// Whether a finding of class `classe` is an error when the author says
// nothing of it.
bool negata_di_base(const std::string& classe);

// The findings at the levels `l` gives them: the classes denied by default
// (kClassiNegate) made errors, with a help line saying why.
std::vector<Diagnostic> secondo_le_opzioni(std::vector<Diagnostic> d, const livelli_avvisi& l);

bool con_errori(const std::vector<Diagnostic>& d);

}  // namespace lorvenna
