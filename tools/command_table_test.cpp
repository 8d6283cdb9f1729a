/*
 * Tests tie the command table to the README and to itself: every synopsis appears in the README's
 * scenario-tool section, every command the README names exists, every entry carries the common
 * options while no synopsis shows them, and names are unique.
 */
#include "tools/command_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace lorvenna {
namespace {

std::string readme() {
  // An unreadable README gives "", which the assertion below reports.
  std::ifstream in(LORVENNA_SOURCE_DIR "/README.md");
  std::ostringstream testo;
  testo << in.rdbuf();
  return testo.str();
}

// The README shows authors the same command lines the tool accepts.
TEST(CommandTable, TheReadmeShowsEveryCommandAsTheTableHasIt) {
  const std::string testo = readme();
  ASSERT_FALSE(testo.empty()) << "README.md not found in " LORVENNA_SOURCE_DIR;
  const size_t sezione = testo.find("\n## scenario-tool\n");
  ASSERT_NE(sezione, std::string::npos);
  for (const comando* c : comandi()) {
    // Each synopsis must stand as a whole indented line of its own after the section's heading.
    EXPECT_NE(testo.find("\n    build/scenario-tool " + sinossi(*c) + "\n", sezione),
              std::string::npos)
        << sinossi(*c);
  }
  // The name must start with a letter, so "scenario-tool --help" is not taken for a command.
  const std::regex nominato("scenario-tool ([a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(testo.begin(), testo.end(), nominato);
       it != std::sregex_iterator(); ++it) {
    EXPECT_NE(trova_comando((*it)[1]), nullptr) << "the README names " << it->str();
  }
}

// The options every command takes are in every command's entry, and the
// usage names them once, not in each synopsis.
TEST(CommandTable, EveryCommandTakesTheCommonOptions) {
  const std::vector<opzione> comuni = con_comuni({});
  ASSERT_FALSE(comuni.empty());
  for (const comando* c : comandi()) {
    for (const opzione& o : comuni) {
      EXPECT_NE(trova_opzione(c->opzioni, o.nome), nullptr) << c->nome << " " << o.nome;
      EXPECT_EQ(sinossi(*c).find(o.nome), std::string::npos) << c->nome;
    }
  }
  EXPECT_NE(uso_generale().find(comuni.front().nome), std::string::npos);
}

TEST(CommandTable, NamesAndOptionsAreUnique) {
  std::set<std::string> nomi;
  for (const comando* c : comandi()) {
    EXPECT_TRUE(nomi.insert(c->nome).second) << c->nome;
    // Preloaded so that no command declares --help or -h as an option of its own.
    std::set<std::string> opzioni = {"--help", "-h"};
    for (const opzione& o : c->opzioni) {
      EXPECT_TRUE(opzioni.insert(o.nome).second) << c->nome << " " << o.nome;
      // An option takes a value exactly when its value name is non-empty.
      EXPECT_EQ(o.prende_valore(), *o.valore != '\0') << c->nome << " " << o.nome;
    }
  }
}

}  // namespace
}  // namespace lorvenna
