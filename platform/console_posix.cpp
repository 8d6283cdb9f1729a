// The standard streams on a POSIX system: a terminal takes UTF-8 bytes as a
// pipe or a file does.
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"

namespace lorvenna {
namespace {

class PosixStandardStream : public StandardStream {
 public:
  explicit PosixStandardStream(std::FILE* file) : file_(file) {}
  bool terminal() const override { return isatty(fileno(file_)) == 1; }
  bool takes_utf16() const override { return false; }
  // Through C's stream, buffered as the C++ standard streams are by default.
  bool write_bytes(std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  }
  bool flush() override { return std::fflush(file_) == 0; }

 private:
  std::FILE* file_;
};

}  // namespace

std::unique_ptr<StandardStream> standard_stream(standard_stream_kind kind) {
  return std::make_unique<PosixStandardStream>(kind == standard_stream_kind::output ? stdout
                                                                                    : stderr);
}

}  // namespace lorvenna
