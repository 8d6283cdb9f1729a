/*
 * Measures edit distance without regard to case, keeping one rolling row, and picks the first
 * candidate within a bound that grows with the word's length.
 */
#include "encoding/nearest_word.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lorvenna {

size_t distanza(std::string_view a, std::string_view b) {
  std::vector<size_t> riga(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) riga[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diagonale holds the previous row's value at j - 1 before that slot is overwritten.
    size_t diagonale = riga[0];
    riga[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t sopra = riga[j];
      const bool uguali = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                          std::tolower(static_cast<unsigned char>(b[j - 1]));
      riga[j] = std::min({riga[j] + 1, riga[j - 1] + 1, diagonale + (uguali ? 0 : 1)});
      diagonale = sopra;
    }
  }
  return riga[b.size()];
}

std::string_view parola_piu_vicina(std::string_view parola,
                                   std::span<const std::string_view> candidate) {
  std::string_view migliore;
  // The bound is exclusive: for "inti", 4 letters give 2, and "init", 2 edits away, is taken only
  // through the tie rule below.
  size_t minima = parola.size() / 3 + 1;
  for (std::string_view c : candidate) {
    const size_t d = distanza(parola, c);
    // A short word is allowed two edits, however few its letters.
    if (d < minima || (d == minima && migliore.empty() && d <= 2)) {
      // After this, a later candidate wins only when strictly nearer, so the first of equals
      // stays.
      minima = d;
      migliore = c;
    }
  }
  return migliore;
}

}  // namespace lorvenna
