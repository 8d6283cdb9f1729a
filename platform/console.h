// The layer for a run without a desktop: the waiting line and the error
// message go to standard error. And the standard streams themselves, as
// the user reads them: a Windows console takes characters through the
// system's wide-character call, while a pipe, a file or a POSIX terminal
// takes the UTF-8 bytes as they are.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/piattaforma.h"

namespace lorvenna {

class piattaforma_console : public piattaforma {
 public:
  void mostra_attesa() override;
  void errore(const std::string& a) override;
  void segnala_fallimento(const std::string& testo) override;
};

// One of the process's standard streams as the system holds it. Each write
// says whether the system took it; none ends the process.
class StandardStream {
 public:
  virtual ~StandardStream() = default;
  // A terminal or a console window, not a pipe or a file.
  virtual bool terminal() const = 0;
  // Text goes to it as UTF-16 characters (a Windows console), not as bytes.
  virtual bool takes_utf16() const = 0;
  virtual bool write_bytes(std::string_view bytes) = 0;
  // For a stream that does not take UTF-16, the same text as UTF-8 bytes.
  virtual bool write_utf16(std::u16string_view text);
  virtual bool flush() = 0;
};

enum class standard_stream_kind { output, error };

// The system's standard output or error.
std::unique_ptr<StandardStream> standard_stream(standard_stream_kind kind);

// A stream buffer for UTF-8 text that reaches `stream` as its user reads it:
// bytes passed on as they come, or for a stream that takes UTF-16, each
// line converted whole (a character split across two writes is held back
// until it is complete). A write the system refuses makes the stream fail.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(StandardStream& stream) : stream_(stream) {}
  ~ConsoleBuffer() override;
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Writes the characters held that are complete; with `all`, also a
  // character that will not be finished.
  bool drain(bool all);

  StandardStream& stream_;
  std::string held_;  // UTF-8 not yet converted, for a stream that takes UTF-16
};

// For as long as it lives, std::cout and std::cerr write through the
// system's standard output and error as ConsoleBuffer does; at its end
// they are flushed and given their own buffers back.
class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

 private:
  std::unique_ptr<StandardStream> output_;
  std::unique_ptr<StandardStream> error_;
  ConsoleBuffer output_buffer_;
  ConsoleBuffer error_buffer_;
  std::streambuf* own_output_;
  std::streambuf* own_error_;
};

}  // namespace lorvenna
