// Why a number field's text is no number, in the author's terms, and the
// number to write in its place: authors bring the forms of their own notes
// (a kilometre point 84+500, a decimal point, a unit) to a text that holds
// whole numbers only.
#pragma once

#include <string>
#include <string_view>

namespace lorvenna {

struct numero_non_letto {
  std::string perche;  // what is wrong with the text, quoting it
  std::string aiuto;   // what to write instead
};

// `campo` is the text of a number field that the reader could not take.
numero_non_letto perche_non_numero(std::string_view campo);

}  // namespace lorvenna
