// scenario-tool: the companion for scenario authors.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/piattaforma.h"

namespace lorvenna {

// Where the tool's output goes, for --color auto: whether standard output
// and standard error are terminals, and whether NO_COLOR is set (not empty).
struct terminali {
  bool uscita = false;
  bool errori = false;
  bool senza_colori = false;
};

// `argomenti` excludes the program name. Returns the exit status.
int esegui_scenario_tool(const std::vector<std::string>& argomenti, FileSystem& fs, piattaforma& p,
                         std::ostream& uscita, std::ostream& errori, const terminali& t = {});

}  // namespace lorvenna
