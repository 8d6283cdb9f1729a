// Whether the program's output reaches a person: colour and other marks for
// the eye are written to a terminal only, never into a pipe or a file.
#pragma once

namespace lorvenna {

enum class StandardStream { output, error };

// Whether `stream` is a terminal (on Windows, a console).
bool is_terminal(StandardStream stream);

}  // namespace lorvenna
