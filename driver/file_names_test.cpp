#include "driver/file_names.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"

namespace lorvenna {
namespace {

// The train number names every file but the two line files; the documents'
// content does not depend on it.
TEST(NomiFile, FormedFromScenarioAndTrainInOneFolder) {
  const nomi_file n = nomi_file_per("dir", "Lorvenna", "4411");
  auto in = [](const char* nome) { return join_path("dir", nome); };
  EXPECT_EQ(n.linea_txt, in("Lorvenna_linea.txt"));
  EXPECT_EQ(n.treno_txt, in("Lorvenna_4411-.txt"));
  EXPECT_EQ(n.note, in("Lorvenna_4411_note.txt"));
  EXPECT_EQ(n.rallentamenti, in("Lorvenna_4411_rallentamenti.txt"));
  EXPECT_EQ(n.scheda, in("Lorvenna_4411_scheda_treno.txt"));
  EXPECT_EQ(n.linea_dat, in("Lorvenna_linea.dat"));
  EXPECT_EQ(n.scenario_sim, in("Lorvenna_4411.sim"));
  EXPECT_EQ(n.treno_dat, in("Lorvenna_4411.dat"));
}

// A folder's entries give back the names nomi_file_per made them from: a
// scenario needs both of its files, and a name may hold "_".
TEST(NomiFile, ScenariosFoundAmongAFoldersEntries) {
  struct caso {
    std::vector<std::string> voci;
    bool compilati;
    std::vector<scenario_trovato> attesi;
  };
  const caso casi[] = {
      {{"Prova_linea.txt", "Prova_1-.txt", "note.txt"}, false, {{"Prova", "1"}}},
      {{"Prova_linea.txt"}, false, {}},
      {{"Prova_1-.txt", "_linea.txt", "Prova_-.txt"}, false, {}},
      {{"Alta_Valle_linea.txt", "Alta_Valle_R_7-.txt"}, false, {{"Alta_Valle", "R_7"}}},
      {{"A_linea.txt", "A_B_linea.txt", "A_B_1-.txt"}, false, {{"A", "B_1"}, {"A_B", "1"}}},
      {{"P_linea.txt", "P_1-.txt", "P_2-.txt", "Q_1-.txt"}, false, {{"P", "1"}, {"P", "2"}}},
      {{"P_linea.dat", "P_1.sim", "P_1.dat", "P_linea.txt"}, true, {{"P", "1"}}},
      {{"P_linea.dat", "P_1.sim", "P_1.dat", "P_linea.txt"}, false, {}},
  };
  for (const caso& c : casi) {
    EXPECT_EQ(scenari_tra(c.voci, c.compilati), c.attesi) << c.voci.front();
  }
  // What nomi_file_per names, the search finds.
  const nomi_file n = nomi_file_per("", "Citt\xC3\xA0_1", "2579bis");
  const std::vector<std::string> voci = {
      std::string(file_name_of(n.linea_txt)), std::string(file_name_of(n.treno_txt)),
      std::string(file_name_of(n.linea_dat)), std::string(file_name_of(n.scenario_sim))};
  for (bool compilati : {false, true}) {
    EXPECT_EQ(scenari_tra(voci, compilati),
              (std::vector<scenario_trovato>{{"Citt\xC3\xA0_1", "2579bis"}}));
  }
}

}  // namespace
}  // namespace lorvenna
