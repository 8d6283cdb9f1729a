#include <windows.h>

#include "platform/terminal.h"

namespace lorvenna {

// A console answers GetConsoleMode; a pipe, a file or the terminal of an
// emulator that is not a console does not. Where the console can show
// escape sequences only once asked to, it is asked; one that cannot takes
// no colour.
bool is_terminal(standard_stream_kind stream) {
  HANDLE h =
      GetStdHandle(stream == standard_stream_kind::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD modo = 0;
  if (h == INVALID_HANDLE_VALUE || h == nullptr || !GetConsoleMode(h, &modo)) return false;
  if (modo & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return true;
  return SetConsoleMode(h, modo | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace lorvenna
