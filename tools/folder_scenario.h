// Which scenario a command works on when --scenario or --train is left out:
// the one whose files stand in its folder.
#pragma once

#include <optional>
#include <string>

#include "driver/file_names.h"
#include "platform/file_system.h"
#include "tools/tool_options.h"

namespace lorvenna {

// Why no one scenario could be taken: `uso` when the command line must
// choose among several (a usage error), else none was found.
struct scenario_non_scelto {
  bool uso;
  std::string motivo;
};

// The scenario of `o`, its name and number as given, or where one is left
// out, those of the one scenario in `cartella` that fits what was given:
// its description texts, or its compiled files for `compilati`.
std::optional<scenario_trovato> scegli_scenario(FileSystem& fs, const std::string& cartella,
                                                const opzioni_tool& o, bool compilati,
                                                scenario_non_scelto& perche);

}  // namespace lorvenna
