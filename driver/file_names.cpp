/*
 * Builds the paths of a run's eight files from a folder, a scenario name and a train number,
 * groups them for the compile and the output, and finds scenarios again among a folder's entries.
 * The two line files take the scenario name alone, the others NAME_NUMBER. So scenari_tra first
 * collects the names that have a line file, then splits each train file at every "_" against them.
 */
#include "driver/file_names.h"

#include <set>
#include <string_view>

#include "platform/file_system.h"

namespace lorvenna {
namespace {

// What follows the scenario's name in the line's files, and the train's
// number in the train's.
constexpr std::string_view kLineaTxt = "_linea.txt";
// The train's documents end in "_note.txt" and the like, never in this suffix, so scenari_tra
// takes no document for a train text.
constexpr std::string_view kTrenoTxt = "-.txt";
constexpr std::string_view kLineaDat = "_linea.dat";
constexpr std::string_view kScenarioSim = ".sim";

}  // namespace

nomi_file nomi_file_per(const std::string& cartella, const std::string& nome_scenario,
                        const std::string& numero_treno) {
  const std::string treno = nome_scenario + "_" + numero_treno;
  auto in = [&](const std::string& nome) { return join_path(cartella, nome); };
  return {
      .linea_txt = in(nome_scenario + std::string(kLineaTxt)),
      .treno_txt = in(treno + std::string(kTrenoTxt)),
      .note = in(treno + "_note.txt"),
      .rallentamenti = in(treno + "_rallentamenti.txt"),
      .scheda = in(treno + "_scheda_treno.txt"),
      .linea_dat = in(nome_scenario + std::string(kLineaDat)),
      .scenario_sim = in(treno + std::string(kScenarioSim)),
      .treno_dat = in(treno + ".dat"),
  };
}

testi_descrizione testi_di(const nomi_file& nomi) { return {nomi.linea_txt, nomi.treno_txt}; }

file_binari binari_di(const nomi_file& nomi) {
  return {nomi.linea_dat, nomi.scenario_sim, nomi.treno_dat};
}

std::vector<scenario_trovato> scenari_tra(const std::vector<std::string>& voci, bool compilati) {
  // Text files and compiled files are searched apart: a compiled line file pairs only with .sim
  // files.
  const std::string_view linea = compilati ? kLineaDat : kLineaTxt;
  const std::string_view treno = compilati ? kScenarioSim : kTrenoTxt;
  std::set<std::string_view> scenari;
  for (const std::string& v : voci) {
    // The size test refuses a bare "_linea.txt", which would give an empty scenario name.
    if (v.size() > linea.size() && v.ends_with(linea)) {
      scenari.insert(std::string_view(v).substr(0, v.size() - linea.size()));
    }
  }
  // A name may hold "_" itself: each "_" of a train's file may end it.
  std::set<scenario_trovato> trovati;
  for (const std::string& v : voci) {
    if (!v.ends_with(treno)) continue;
    const std::string_view nome = std::string_view(v).substr(0, v.size() - treno.size());
    // For A_B_1-.txt with scenarios A and A_B, the split at index 1 gives (A, B_1) and the one at
    // index 3 gives (A_B, 1), and both are kept.
    for (size_t i = nome.find('_'); i != std::string_view::npos; i = nome.find('_', i + 1)) {
      // i + 1 < size refuses an empty train number, as in P_-.txt.
      if (i + 1 < nome.size() && scenari.count(nome.substr(0, i)) > 0) {
        trovati.insert({std::string(nome.substr(0, i)), std::string(nome.substr(i + 1))});
      }
    }
  }
  // The set orders by scenario, then train, and drops duplicates.
  return {trovati.begin(), trovati.end()};
}

std::vector<std::string> tutti_i_file(const nomi_file& nomi) {
  return {nomi.linea_txt, nomi.treno_txt, nomi.note,         nomi.rallentamenti,
          nomi.scheda,    nomi.linea_dat, nomi.scenario_sim, nomi.treno_dat};
}

}  // namespace lorvenna
