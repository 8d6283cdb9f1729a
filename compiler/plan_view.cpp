#include "compiler/plan_view.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "compiler/failure.h"
#include "compiler/keywords.h"

namespace lorvenna {

double curvatura(const std::string& campo) {
  static constexpr std::array<std::pair<std::string_view, double>, 6> kClassi = {{
      {"1", 0.0001},
      {"2", 0.0002},
      {"3", 0.0004},
      {"4", 0.001},
      {"5", 0.002},
      {"6", 0.003},
  }};
  for (const auto& [cifra, k] : kClassi) {
    if (contiene(campo, cifra)) return contiene(campo, "s") ? -k : k;
  }
  return 0.0;
}

void tracciatore_planimetria::inizio() {
  righe_planimetria& p = m_.planimetria;
  if (p.metri() < 2) throw errore_lettura("the plan view has fewer than two metres");
  p.inizia();
  metro_ = 2;
}

// Sets metres metro_ to fino_a as one stretch; the points are drawn when the
// line file is written.
template <bool Curva>
void tracciatore_planimetria::corsa(int64_t fino_a, double k) {
  if (fino_a < metro_) return;
  righe_planimetria& p = m_.planimetria;
  if (metro_ < 2 || static_cast<size_t>(fino_a) >= p.metri()) {
    throw errore_lettura("plan-view metre " + std::to_string(fino_a) + " lies outside the route");
  }
  p.prosegui(static_cast<size_t>(fino_a - metro_ + 1), Curva, k);
  metro_ = static_cast<int32_t>(fino_a + 1);
}

namespace {

// A keyword without s or d turns right, as one with d does; one with an s
// anywhere turns left, a d beside it or not.
void lato_taciuto(const std::string& campo, testimone_silenzi silenzi) {
  if (contiene(campo, "s") && contiene(campo, "d")) {
    silenzi({silenzio::lato_curva, 0,
             "`" + campo + "` holds both s and d: the curve is taken as turning left, as for s",
             "write one side letter after `curva`: s (left) or d (right)"});
    return;
  }
  if (contiene(campo, "s") || contiene(campo, "d")) return;
  std::string destra = campo;
  const size_t dopo = destra.find_first_of("123456");
  destra.insert(dopo == std::string::npos ? destra.size() : dopo, "d");
  std::string sinistra = destra;
  sinistra[sinistra.find_first_of("123456") - 1] = 's';
  silenzi(
      {silenzio::lato_curva, 0,
       "`" + campo + "` names no side: the curve is taken as turning right, `" + destra + "`",
       "write `" + sinistra + "` for a left-hand curve, `" + destra + "` for a right-hand one"});
}

// The class is the first of 1 to 6 the keyword holds; other digits, or a
// second class, are passed over.
void classe_taciuta(const std::string& campo, double k, testimone_silenzi silenzi) {
  const size_t cifre =
      std::count_if(campo.begin(), campo.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (cifre <= 1) return;
  const double classi[] = {0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};
  const double* trovata = std::find(std::begin(classi), std::end(classi), k < 0 ? -k : k);
  const std::string classe = std::to_string(trovata - std::begin(classi) + 1);
  silenzi({silenzio::classe_curva, 0,
           "`" + campo + "` holds more than one digit: the curve is read as class " + classe,
           "a curve's class is one digit, 1 to 6"});
}

// A curve that starts before the view's next metre turns only from there:
// one it reaches past is told at its start, one the curve before reaches
// over whole at that one's length.
void curva_dentro(int32_t s, int32_t n, int32_t metro, testimone_silenzi silenzi) {
  const int64_t fine = int64_t{s} + n;
  const int32_t ultimo = metro - 1;
  const std::string curva = "the curve from " + std::to_string(s) + " m";
  if (fine <= ultimo) {
    silenzi({silenzio::curva_inghiottita, 1,
             "the curve before reaches " + std::to_string(ultimo) + " m, past the end of " + curva +
                 ", " + std::to_string(fine) + " m: that one does not turn at all",
             "shorten the curve before to end by " + std::to_string(s) + " m"});
    return;
  }
  silenzi({silenzio::curve_sovrapposte, 1,
           curva + " starts inside the curve before it, which turns up to " +
               std::to_string(ultimo) + " m, so it turns only from " + std::to_string(metro) +
               " m, " + std::to_string(fine - ultimo) + " m of its " + std::to_string(n) + " m",
           "start it at " + std::to_string(ultimo) + " m or later, or shorten the curve before"});
}

}  // namespace

codice tracciatore_planimetria::curva(int32_t s, int32_t n, const std::string& campo,
                                      testimone_silenzi silenzi) {
  const double k = curvatura(campo);
  if (k == 0.0) return codice::curva;
  if (silenzi) {
    lato_taciuto(campo, silenzi);
    classe_taciuta(campo, k, silenzi);
  }
  // A curve that would run past the last row is refused before any row is
  // computed, unless the metre limit would stop it first.
  const int64_t ultima_riga = static_cast<int64_t>(m_.planimetria.metri()) - 1;
  if (int64_t{s} + n > ultima_riga && ultima_riga < kMetriMassimiCurve) {
    return codice::fuori_tracciato;
  }
  if (silenzi && s < metro_ - 1 && n >= 0) curva_dentro(s, n, metro_, silenzi);
  // The view stops at the metre limit, the metres up to it computed.
  corsa<false>(std::min<int64_t>(s, kMetriMassimiCurve), k);
  if (metro_ > kMetriMassimiCurve) return codice::curva;
  corsa<true>(std::min<int64_t>(int64_t{s} + n, kMetriMassimiCurve), k);
  if (metro_ > kMetriMassimiCurve) return codice::curva;
  return codice::nessuno;
}

void tracciatore_planimetria::completa() { corsa<false>(int64_t{m_.lunghezza_estesa} - 2, 0.0); }

}  // namespace lorvenna
