// UTF-16, the text a Windows console takes, to and from the UTF-8 every
// message of the program is made in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorvenna {

// `utf8` as UTF-16; bytes that form no character become U+FFFD, one for
// each byte, so that a stray byte shows where it stood.
std::u16string utf8_a_utf16(std::string_view utf8);
// `utf16` as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16_a_utf8(std::u16string_view utf16);
// How much of `utf8` ends on a whole character: the rest, at most three
// bytes, starts a character that more bytes may finish.
size_t fino_a_carattere_intero(std::string_view utf8);

}  // namespace lorvenna
