// Records the author never meant as records: a bracketed name meant as a
// section header, or a line meant as a comment, that holds a record's
// keyword and is read as that record. A fault of such a record follows
// from the misreading, which is what the author needs to hear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/text_warnings.h"
#include "compiler/diagnostic.h"

namespace lorvenna {

// The section headers of a text, as the embedded texts hold them.
std::vector<std::string_view> intestazioni(quale_testo quale);

// Says in `d`, the fault of a record whose keyword field is `parola`, what
// the field was most likely meant as and why it is read as a record; `d`
// is left alone when the field is an ordinary keyword.
void spiega_parola_fraintesa(Diagnostic& d, std::string_view parola, quale_testo quale);

}  // namespace lorvenna
