#include <unistd.h>

#include "platform/terminal.h"

namespace lorvenna {

bool is_terminal(StandardStream stream) {
  return ::isatty(stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

}  // namespace lorvenna
