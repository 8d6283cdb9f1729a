#include "platform/terminal.h"

namespace lorvenna {

// Every terminal here reads the escape sequences of colour.
bool is_terminal(standard_stream_kind stream) { return standard_stream(stream)->terminal(); }

}  // namespace lorvenna
