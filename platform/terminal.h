// Whether the program's output reaches a person: colour and other marks for
// the eye are written to a terminal only, never into a pipe or a file.
#pragma once

#include "platform/console.h"

namespace lorvenna {

// Whether `stream` is a terminal (on Windows, a console) that shows colour.
bool is_terminal(standard_stream_kind stream);

}  // namespace lorvenna
