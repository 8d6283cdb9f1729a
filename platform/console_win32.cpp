// The standard streams on Windows. A console shows bytes in its code page,
// never UTF-8 unless told, so text goes to it as UTF-16 through
// WriteConsoleW; a pipe or a file gets the UTF-8 bytes through C's stream,
// as before.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "platform/console.h"

namespace lorvenna {
namespace {

class WindowsStandardStream : public StandardStream {
 public:
  WindowsStandardStream(DWORD handle, std::FILE* file)
      : handle_(GetStdHandle(handle)), file_(file) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               GetConsoleMode(handle_, &mode) != 0;
  }
  bool terminal() const override { return console_; }
  bool takes_utf16() const override { return console_; }
  bool write_bytes(std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  }
  bool write_utf16(std::u16string_view text) override {
    if (!console_) return StandardStream::write_utf16(text);
    // A console takes a bounded amount at once; what it takes is counted.
    constexpr size_t kPezzo = 8192;
    while (!text.empty()) {
      const auto n = static_cast<DWORD>(std::min(text.size(), kPezzo));
      DWORD scritti = 0;
      if (!WriteConsoleW(handle_, text.data(), n, &scritti, nullptr) || scritti == 0) return false;
      text.remove_prefix(scritti);
    }
    return true;
  }
  bool flush() override { return console_ || std::fflush(file_) == 0; }

 private:
  HANDLE handle_;
  std::FILE* file_;
  bool console_ = false;
};

}  // namespace

std::unique_ptr<StandardStream> standard_stream(standard_stream_kind kind) {
  if (kind == standard_stream_kind::output) {
    return std::make_unique<WindowsStandardStream>(STD_OUTPUT_HANDLE, stdout);
  }
  return std::make_unique<WindowsStandardStream>(STD_ERROR_HANDLE, stderr);
}

}  // namespace lorvenna
