/*
 * Explains why a number field's text could not be read, and what to write in its place.
 * perche_non_numero takes off one leading sign and the leading digits, then tests what is left in
 * a fixed order: nothing left (a `+` sign or a value out of range), a decimal point, an inner `+`
 * or `-`, a unit after the number, letters before it. Anything else is simply "not a number". When
 * exactly three digits follow a point or inner sign, the helpers read the text as kilometres and
 * metres and offer the value in whole metres via in_metri.
 */
#include "compiler/number_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "encoding/quoted.h"

namespace lorvenna {
namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }
bool lettera(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The digits at the start of `s`, taken off it.
std::string_view cifre(std::string_view& s) {
  size_t n = 0;
  while (n < s.size() && cifra(s[n])) ++n;
  const std::string_view c = s.substr(0, n);
  s.remove_prefix(n);
  return c;
}

// A kilometre point has three digits of metres after the kilometres.
bool metri_del_chilometro(std::string_view dopo) { return dopo.size() == 3; }

// Only called with `m` of exactly three digits. Example: km "084", m "500" gives "84500". With km
// all zeros, m loses its leading zeros but keeps its last digit, so "0" and "050" give "50" and
// "000" gives "0".
std::string in_metri(bool negativo, std::string_view km, std::string_view m) {
  std::string s = negativo ? "-" : "";
  const std::string_view senza_zeri = km.substr(std::min(km.find_first_not_of('0'), km.size()));
  s += senza_zeri.empty() ? std::string(m.substr(std::min(m.find_first_not_of('0'), m.size() - 1)))
                          : std::string(senza_zeri) + std::string(m);
  return s;
}

// The two whole numbers either side of `intera`.`decimali`.
std::string vicini(bool negativo, std::string_view intera) {
  // Twelve digits keep std::stoll and the +1 below far from int64 overflow.
  constexpr size_t kCifreSicure = 12;
  if (intera.size() > kCifreSicure) return "a whole number";
  const int64_t giu = intera.empty() ? 0 : std::stoll(std::string(intera));
  // Rounds toward the neighbours, not toward zero: "-3.5" gives giu 3, a = -4, so "-4 or -3";
  // "3.5" gives "3 or 4".
  const int64_t a = negativo ? -(giu + 1) : giu;
  return std::to_string(a) + " or " + std::to_string(a + 1);
}

numero_non_letto decimale(std::string_view campo, bool negativo, std::string_view intera,
                          std::string_view decimali) {
  std::string aiuto = "write " + vicini(negativo, intera);
  // An empty whole part (".500") is not offered as a kilometre point.
  if (metri_del_chilometro(decimali) && !intera.empty()) {
    aiuto = "for kilometre " + std::string(negativo ? "-" : "") + std::string(intera) + "." +
            std::string(decimali) +
            ", write whole metres: " + in_metri(negativo, intera, decimali) +
            "; for a plain number, " + aiuto;
  }
  return {citato(campo) + " has a decimal point: the texts hold whole numbers only", aiuto};
}

numero_non_letto segno_interno(std::string_view campo, bool negativo, std::string_view prima,
                               char segno, std::string_view dopo) {
  std::string aiuto;
  if (metri_del_chilometro(dopo)) {
    aiuto = "for kilometre " + std::string(prima) + segno + std::string(dopo) +
            ", write whole metres: " + in_metri(negativo, prima, dopo);
  } else {
    aiuto = "write one number, digits alone";
  }
  return {citato(campo) + " has a `" + std::string(1, segno) +
              "` inside it: a number is digits alone, with a `-` in front when it is negative",
          aiuto};
}

}  // namespace

numero_non_letto perche_non_numero(std::string_view campo) {
  std::string_view resto = campo;
  const bool piu = resto.starts_with('+');
  const bool negativo = resto.starts_with('-');
  if (piu || negativo) resto.remove_prefix(1);
  const std::string_view intera = cifre(resto);
  // The reader refused a run of pure digits, so either the `+` or the size is at fault.
  if (!intera.empty() && resto.empty()) {
    // All digits: only its size is wrong, or its sign.
    if (piu) {
      return {citato(campo) + " has a `+` sign: a number takes none",
              "write " + std::string(intera)};
    }
    return {citato(campo) + " lies beyond the 32-bit range, " +
                std::to_string(std::numeric_limits<int32_t>::min()) + " to " +
                std::to_string(std::numeric_limits<int32_t>::max()),
            "write a number within that range"};
  }
  if (resto.size() > 1 && resto[0] == '.' && cifra(resto[1])) {
    std::string_view dopo = resto.substr(1);
    return decimale(campo, negativo, intera, cifre(dopo));
  }
  // Example "84+500": prima "84", segno '+', dopo "500", advice "84500".
  if (!intera.empty() && resto.size() > 1 && (resto[0] == '+' || resto[0] == '-') &&
      cifra(resto[1])) {
    std::string_view dopo = resto.substr(1);
    return segno_interno(campo, negativo, intera, resto[0], cifre(dopo));
  }
  // `resto` is not empty here, since the all-digit case returned above, so resto[0] is valid.
  if (!intera.empty() && (lettera(resto[0]) || resto[0] == '%' || resto[0] == '/')) {
    const std::string numero = std::string(negativo ? "-" : "") + std::string(intera);
    return {citato(campo) + " has a unit after the number: a field holds the number alone",
            "write " + numero + ", without " + citato(resto)};
  }
  // A unit or a mark before the number (`km84+500`): what to write is what
  // its number would be.
  size_t lettere = 0;
  while (!piu && !negativo && lettere < resto.size() && lettera(resto[lettere])) ++lettere;
  // Example "km84+500": lettere 2 and numero "84+500". Digits do not end it, so the advice comes
  // from reading "84+500" again, which gives 84500 metres.
  if (lettere > 0 && lettere < resto.size() && cifra(resto[lettere])) {
    const std::string_view numero = resto.substr(lettere);
    std::string_view solo_cifre = numero;
    cifre(solo_cifre);
    return {citato(campo) + " has " + citato(resto.substr(0, lettere)) +
                " before the number: a field holds the number alone",
            solo_cifre.empty() ? "write " + std::string(numero) : perche_non_numero(numero).aiuto};
  }
  return {citato(campo) + " is not a number",
          "a number is digits, with a `-` in front when it is negative"};
}

}  // namespace lorvenna
