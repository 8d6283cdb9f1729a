// Where the author reads the check's findings, for the help lines that tell
// them what to do there: at a command of the tool, whose options they can
// give, or in an editor, where there are none to give.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace lorvenna {

struct contesto_aiuto {
  // The options of the command that was run ("--encoding"); none in an
  // editor, nor where the caller names none.
  std::vector<std::string_view> opzioni;
  bool editor = false;

  bool prende(std::string_view opzione) const {
    return std::ranges::find(opzioni, opzione) != opzioni.end();
  }
};

}  // namespace lorvenna
