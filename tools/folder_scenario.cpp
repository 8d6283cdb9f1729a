/*
 * Chooses the scenario a command works on in a folder. If both scenario and train are given, they
 * are taken as they are. Otherwise the folder is listed, and the scenarios scenari_tra finds there
 * are kept when they match whichever name or train was given. A single match is returned. With
 * none or several, nothing is returned and `perche` gets a message: false with the folder's
 * contents when none match, true with each candidate and its options when several do.
 */
#include "tools/folder_scenario.h"

#include <algorithm>
#include <vector>

#include "encoding/quoted.h"

namespace lorvenna {
namespace {

constexpr size_t kVociMostrate = 8;

// "it holds a.txt, b.txt and 3 more", or "it is empty".
std::string contenuto(const std::vector<std::string>& voci) {
  if (voci.empty()) return "it is empty";
  std::string s = "it holds ";
  // At most kVociMostrate names are shown: eleven entries give eight names followed by " and 3
  // more".
  const size_t n = std::min(voci.size(), kVociMostrate);
  for (size_t i = 0; i < n; ++i) s += (i == 0 ? "" : ", ") + citato(voci[i]);
  if (voci.size() > n) s += " and " + std::to_string(voci.size() - n) + " more";
  return s;
}

std::string cosa_cercata(bool compilati) {
  return compilati ? "a compiled scenario (NAME_linea.dat with NAME_NUMBER.sim)"
                   : "a scenario's description texts (NAME_linea.txt with NAME_NUMBER-.txt)";
}

// "Prova_1 (--scenario Prova --train 1)": what to give to take it.
std::string come_sceglierlo(const scenario_trovato& s) {
  return citato(s.scenario + "_" + s.treno) + " (--scenario " + come_argomento(s.scenario) +
         " --train " + come_argomento(s.treno) + ")";
}

}  // namespace

std::optional<scenario_trovato> scegli_scenario(FileSystem& fs, const std::string& cartella,
                                                const opzioni_tool& o, bool compilati,
                                                scenario_non_scelto& perche) {
  // The folder is not listed here, so a scenario given in full is not looked for on the disk.
  if (!o.scenario.empty() && !o.treno.empty()) return scenario_trovato{o.scenario, o.treno};
  const std::vector<std::string> voci = fs.list_folder(cartella);
  std::vector<scenario_trovato> adatti = scenari_tra(voci, compilati);
  std::erase_if(adatti, [&](const scenario_trovato& s) {
    return (!o.scenario.empty() && s.scenario != o.scenario) ||
           (!o.treno.empty() && s.treno != o.treno);
  });
  if (adatti.size() == 1) return adatti.front();
  const std::string dove = percorso_citato(cartella);
  if (adatti.empty()) {
    std::string dato;
    // Only one of these two can apply, since a call giving both returned early.
    if (!o.scenario.empty()) dato = " named " + citato(o.scenario);
    if (!o.treno.empty()) dato = " for train " + citato(o.treno);
    // substr(2) drops the leading "a ", leaving for example "holds no compiled scenario (...)".
    perche = {false, dove + " holds no " + cosa_cercata(compilati).substr(2) + dato + "; " +
                         contenuto(voci)};
    return std::nullopt;
  }
  std::string elenco;
  for (const scenario_trovato& s : adatti) elenco += "\n  " + come_sceglierlo(s);
  perche = {true, dove + " holds " + std::to_string(adatti.size()) +
                      " scenarios; choose one with --scenario and --train:" + elenco};
  return std::nullopt;
}

}  // namespace lorvenna
