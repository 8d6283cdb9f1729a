/*
 * Routes the program's console output: the waiting line and error messages go to std::cerr, and
 * while ConsoleStreams lives, std::cout and std::cerr write through ConsoleBuffer. For a stream
 * that takes UTF-16, ConsoleBuffer holds UTF-8 until a line ends or 4096 bytes gather, then
 * converts only whole characters. Other streams get bytes at once.
 */
#include "platform/console.h"

#include <iostream>

#include "encoding/utf16.h"

namespace lorvenna {
namespace {

// A line of this many bytes is written before its end comes, so that a
// long output does not gather in memory.
constexpr size_t kMassimoTrattenuto = 4096;

}  // namespace

void piattaforma_console::mostra_attesa() { std::cerr << "Attendere" << std::endl; }

void piattaforma_console::segnala_fallimento(const std::string& testo) { std::cerr << testo; }

void piattaforma_console::errore(const std::string& a) {
  std::cerr << messaggio_errore(a) << std::endl;
}

bool StandardStream::write_utf16(std::u16string_view text) {
  return write_bytes(utf16_a_utf8(text));
}

ConsoleBuffer::~ConsoleBuffer() { drain(true); }

bool ConsoleBuffer::drain(bool all) {
  const size_t intero = all ? held_.size() : fino_a_carattere_intero(held_);
  if (intero == 0) return true;
  // The held bytes are erased whether or not the stream took them, so a refused write is not
  // repeated on the next drain.
  const bool scritto = stream_.write_utf16(utf8_a_utf16(std::string_view(held_).substr(0, intero)));
  held_.erase(0, intero);
  return scritto;
}

std::streamsize ConsoleBuffer::xsputn(const char* s, std::streamsize n) {
  const std::string_view testo(s, static_cast<size_t>(n));
  // Returning 0 on a refused write makes the ostream set its bad bit, as the tests expect.
  if (!stream_.takes_utf16()) return stream_.write_bytes(testo) ? n : 0;
  held_ += testo;
  // A line is shown once it is whole, as a console shows a program's lines.
  if (testo.find('\n') != std::string_view::npos || held_.size() >= kMassimoTrattenuto) {
    if (!drain(false)) return 0;
  }
  return n;
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char b = traits_type::to_char_type(c);
  return xsputn(&b, 1) == 1 ? c : traits_type::eof();
}

int ConsoleBuffer::sync() {
  // Only complete characters go out here: a character split across writes stays held until a later
  // write completes it or the destructor drains everything.
  const bool scritto = !stream_.takes_utf16() || drain(false);
  return scritto && stream_.flush() ? 0 : -1;
}

ConsoleStreams::ConsoleStreams()
    : output_(standard_stream(standard_stream_kind::output)),
      error_(standard_stream(standard_stream_kind::error)),
      output_buffer_(*output_),
      error_buffer_(*error_),
      own_output_(std::cout.rdbuf(&output_buffer_)),
      own_error_(std::cerr.rdbuf(&error_buffer_)) {}

ConsoleStreams::~ConsoleStreams() {
  // Flushed while ConsoleBuffer is still installed, so lines held in it reach the system before
  // the original buffers return.
  std::cout.flush();
  std::cerr.flush();
  std::cout.rdbuf(own_output_);
  std::cerr.rdbuf(own_error_);
}

}  // namespace lorvenna
