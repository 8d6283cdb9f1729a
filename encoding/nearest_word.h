// The word an author most likely meant, for a "did you mean": a record's
// keyword, a command, an option or a topic. One measure for all of them, so
// that a typo is forgiven alike wherever it is made.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace lorvenna {

// How many single-letter edits turn `a` into `b`, letters compared without
// their case.
size_t distanza(std::string_view a, std::string_view b);

// The word of `candidate` nearest to `parola`, when it is near enough to be
// what was meant (about one edit in three letters); empty otherwise. Of
// words equally near, the first.
std::string_view parola_piu_vicina(std::string_view parola,
                                   std::span<const std::string_view> candidate);

}  // namespace lorvenna
