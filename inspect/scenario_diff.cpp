#include "inspect/scenario_diff.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "check/author_units.h"
#include "check/bounded_findings.h"
#include "compiler/cell.h"
#include "compiler/train_marking.h"
#include "encoding/quoted.h"
#include "encoding/windows1252.h"
#include "inspect/dump.h"
#include "output/compiled_scenario.h"
#include "output/layouts.h"

namespace lorvenna {
namespace {

// A record's fields by name and stored value, from the shared layouts.
struct campo {
  const char* nome;
  int64_t valore;
  std::string testo;  // for a text field
};

class campi {
 public:
  void u8(const char* nome, uint8_t v) { elenco_.push_back({nome, v, {}}); }
  void i16(const char* nome, int16_t v) { elenco_.push_back({nome, v, {}}); }
  void i32(const char* nome, int32_t v) { elenco_.push_back({nome, v, {}}); }
  void testo(const char* nome, const std::string& v) {
    elenco_.push_back({nome, 0, "\"" + senza_controlli(windows1252_a_utf8(v)) + "\""});
  }
  std::vector<campo> elenco_;
};

std::vector<campo> campi_di(const cella& c) {
  campi v;
  campi_cella(v, c);
  return std::move(v.elenco_);
}

std::vector<campo> campi_di(const voce_generale& e) {
  campi v;
  campi_voce(v, e);
  return std::move(v.elenco_);
}

std::string stringa(const campo& c) { return c.testo.empty() ? std::to_string(c.valore) : c.testo; }

bool uguali(const campo& a, const campo& b) { return a.valore == b.valore && a.testo == b.testo; }

std::string metri(int64_t m) { return std::to_string(m) + " m"; }

// A stored value as an author writes it, where the two differ.
std::string in_unita(std::string_view nome, int64_t v) {
  if (nome == "pendenza") return std::to_string(pendenza_permille(static_cast<uint8_t>(v)));
  if (nome == "velocita_linea") return std::to_string(velocita_kmh(static_cast<uint8_t>(v)));
  if (nome == "orario") return orario_hms(static_cast<int32_t>(v));
  return "";
}

std::string unita(std::string_view nome) {
  if (nome == "pendenza") return " per mille";
  if (nome == "velocita_linea") return " km/h";
  return "";
}

// "pendenza 112 -> 95 (12 -> -5 per mille)"; a speed board's codes also
// read as speeds, left/right.
std::string cambio(const campo& a, const campo& b, uint8_t tipo_a, uint8_t tipo_b) {
  std::string s = std::string(a.nome) + " " + stringa(a) + " -> " + stringa(b);
  const std::string ua = in_unita(a.nome, a.valore), ub = in_unita(a.nome, b.valore);
  if (!ua.empty()) return s + " (" + ua + " -> " + ub + unita(a.nome) + ")";
  const std::string_view nome = a.nome;
  const bool velocita = nome == "dato_1" || nome == "dato_2" || nome == "dato_3";
  if (velocita && tipo_a == tipo_indicatori_vmax && tipo_b == tipo_indicatori_vmax) {
    const velocita_cartello va = decodifica_velocita(static_cast<int16_t>(a.valore));
    const velocita_cartello vb = decodifica_velocita(static_cast<int16_t>(b.valore));
    s += " (" + std::to_string(va.sinistra_kmh) + "/" + std::to_string(va.destra_kmh) + " -> " +
         std::to_string(vb.sinistra_kmh) + "/" + std::to_string(vb.destra_kmh) + " km/h)";
  }
  return s;
}

class differenze {
 public:
  differenze(size_t limite, std::ostream& out) : limite_(limite), out_(out) {}
  void riga(const std::string& testo) {
    if (limite_ == 0 || righe_ < limite_) out_ << testo << "\n";
    ++righe_;
  }
  void chiudi() {
    if (limite_ != 0 && righe_ > limite_) {
      out_ << "... and " << righe_ - limite_ << " more (--all shows them)\n";
    }
  }
  size_t righe() const { return righe_; }

 private:
  size_t limite_;
  std::ostream& out_;
  size_t righe_ = 0;
};

std::string voce_di(int i, const voce_generale& v) {
  std::string chi = "entry " + std::to_string(i);
  if (!v.nome.empty()) chi += " (" + senza_controlli(windows1252_a_utf8(v.nome)) + ")";
  return chi;
}

// What a cell's difference is told as: a line in the author's terms, and
// the stored fields behind it, shown under --all.
struct evento {
  size_t cella;
  int ordine;  // of events at one cell: marks first, then the track's fields
  std::string riga;
  std::vector<std::string> grezze;
};

std::string dove_cella(size_t i) {
  return "cell " + std::to_string(i) + " (" + metri(inizio_cella(i)) + ")";
}

// The stored fields of cell i that differ and that `scelto` names, on one
// line: "cell 734 (36700 m): tipo_cella 1 -> 0, dato_1 330 -> 0"; "" when none.
template <typename Scelta>
std::string grezzo(const cella& x, const cella& y, size_t i, Scelta scelto) {
  const auto ca = campi_di(x);
  const auto cb = campi_di(y);
  std::string cambi;
  for (size_t f = 0; f < ca.size(); ++f) {
    if (uguali(ca[f], cb[f]) || !scelto(std::string_view(ca[f].nome))) continue;
    cambi += (cambi.empty() ? "" : ", ") + cambio(ca[f], cb[f], x.tipo_cella, y.tipo_cella);
  }
  return cambi.empty() ? "" : dove_cella(i) + ": " + cambi;
}

// The fields of what stands in a cell; the rest (approach code, gradient,
// speed, adhesion, montagna) describe the track and change on their own.
bool della_marca(std::string_view nome) {
  return nome == "tipo_cella" || nome.starts_with("dato_") || nome == "tempo_segnale";
}

// A mark as dump describes it, less where it stands.
using json = nlohmann::ordered_json;

json segno(size_t i, const scenario_compilato& s) {
  json j = descrivi_cella(i, s.celle[i], s.dati_generali);
  j.erase("cell");
  j.erase("position_m");
  j.erase("approach");
  return j;
}

std::string valore(const json& v) {
  return v.is_string() ? senza_controlli(v.get<std::string>()) : v.dump();
}

// "left_kind 2, codes [33,11,0]": a mark's values as dump names them.
std::string valori(const json& j) {
  std::string s;
  for (const auto& [chiave, v] : j.items()) {
    if (chiave == "type") continue;
    s += (s.empty() ? "" : ", ") + chiave + " " + valore(v);
  }
  return s;
}

// "codes [33,11,0] -> [33,11,1]": the values that differ between two marks
// of one kind.
std::string cambiati(const json& a, const json& b) {
  std::string s;
  for (const auto& [chiave, v] : a.items()) {
    const json w = b.contains(chiave) ? b[chiave] : json();
    if (v == w) continue;
    s += (s.empty() ? "" : ", ") + chiave + " " + valore(v) + " -> " + valore(w);
  }
  return s;
}

// The general entries that differ: a station's as dump names its values,
// with the stored fields under `grezzi`; any other entry by its fields.
void confronta_voci(const scenario_compilato& a, const scenario_compilato& b, bool grezzi,
                    differenze& d) {
  std::set<int> stazioni;
  for (const scenario_compilato* s : {&a, &b}) {
    for (int i : s->stazioni()) stazioni.insert(i);
  }
  for (int i = 0; i < kNumeroVoci; ++i) {
    const auto ca = campi_di(a.dati_generali[i]);
    const auto cb = campi_di(b.dati_generali[i]);
    std::string cambi;
    for (size_t f = 0; f < ca.size(); ++f) {
      if (uguali(ca[f], cb[f])) continue;
      cambi += (cambi.empty() ? "" : ", ") + cambio(ca[f], cb[f], 0, 0);
    }
    if (cambi.empty()) continue;
    const std::string grezza = voce_di(i, a.dati_generali[i]) + ": " + cambi;
    if (!stazioni.count(i)) {
      d.riga(grezza);
      continue;
    }
    const json sa = descrivi_stazione(i, a.dati_generali[i]);
    const json sb = descrivi_stazione(i, b.dati_generali[i]);
    d.riga("station " + valore(sa["name"]) + " (entry " + std::to_string(i) +
           "): " + cambiati(sa, sb));
    if (grezzi) d.riga("    " + grezza);
  }
}

std::string in_metri(size_t i) { return con_migliaia(inizio_cella(i)) + " m"; }

// The marks of both scenarios that differ, each told as added, removed,
// moved (the same mark at another cell) or changed in place.
class segni_cambiati {
 public:
  segni_cambiati(const scenario_compilato& a, const scenario_compilato& b) : a_(a), b_(b) {
    const size_t n = std::min(a.celle.size(), b.celle.size());
    for (size_t i = 0; i < n; ++i) confronta(i);
    accoppia_spostati();
  }

  // Each mark's line, and the cells whose stored fields it stands for.
  // `detti`: the approach cells told with their signal.
  std::vector<evento> eventi(std::set<size_t>& detti) const {
    std::vector<evento> e;
    for (const auto& [i, s] : tolti_) e.push_back(detto(i, &s, std::nullopt, nullptr, detti));
    for (const auto& [i, s] : messi_) e.push_back(detto(std::nullopt, nullptr, i, &s, detti));
    const auto entrambi = [&](size_t da, size_t a) {
      const json prima = segno(da, a_), dopo = segno(a, b_);
      e.push_back(detto(da, &prima, a, &dopo, detti));
    };
    for (const auto& [da, a] : spostati_) entrambi(da, a);
    for (size_t i : cambiati_) entrambi(i, i);
    return e;
  }

 private:
  void confronta(size_t i) {
    const uint8_t ta = a_.celle[i].tipo_cella, tb = b_.celle[i].tipo_cella;
    if (ta == tipo_vuota && tb == tipo_vuota) return;
    const json sa = ta == tipo_vuota ? json() : segno(i, a_);
    const json sb = tb == tipo_vuota ? json() : segno(i, b_);
    if (sa == sb) return;
    if (ta == tb) {
      cambiati_.push_back(i);
      return;
    }
    if (ta != tipo_vuota) tolti_.emplace(i, sa);
    if (tb != tipo_vuota) messi_.emplace(i, sb);
  }

  // A mark removed at one cell and the same mark added at another moved:
  // each removed one takes the nearest such added one.
  void accoppia_spostati() {
    for (auto t = tolti_.begin(); t != tolti_.end();) {
      auto migliore = messi_.end();
      for (auto m = messi_.begin(); m != messi_.end(); ++m) {
        if (m->second != t->second) continue;
        const auto d = [&](size_t x) { return x > t->first ? x - t->first : t->first - x; };
        if (migliore == messi_.end() || d(m->first) < d(migliore->first)) migliore = m;
      }
      if (migliore == messi_.end()) {
        ++t;
        continue;
      }
      spostati_.emplace(t->first, migliore->first);
      messi_.erase(migliore);
      t = tolti_.erase(t);
    }
  }

  // The line of one mark: at `da` in the first scenario (if there), at `a`
  // in the second (if there). A signal's approach cells, which it sets
  // itself, are told with it.
  evento detto(std::optional<size_t> da, const json* prima, std::optional<size_t> a,
               const json* dopo, std::set<size_t>& avvicinamenti_detti) const {
    const json& uno = prima ? *prima : *dopo;
    const std::string tipo = valore(uno["type"]);
    std::string riga;
    if (!prima) {
      riga = tipo + " added at " + in_metri(*a) + " (cell " + std::to_string(*a) +
             "): " + valori(*dopo);
    } else if (!dopo) {
      riga = tipo + " removed at " + in_metri(*da) + " (cell " + std::to_string(*da) +
             "): " + valori(*prima);
    } else if (*da != *a) {
      riga = tipo + " moved from " + in_metri(*da) + " to " + in_metri(*a) + " (cell " +
             std::to_string(*da) + " -> " + std::to_string(*a) + "): " + valori(*prima);
    } else {
      riga = tipo + " at " + in_metri(*da) + " (cell " + std::to_string(*da) +
             "): " + cambiati(*prima, *dopo);
    }
    evento e{a.value_or(da.value_or(0)), 0, "", {}};
    std::set<size_t> celle;
    for (const auto& c : {da, a}) {
      if (c) celle.insert(*c);
    }
    size_t avvicinamento = 0;
    for (const auto& [c, s] : {std::pair{da, &a_}, std::pair{a, &b_}}) {
      if (!c || s->celle[*c].tipo_cella != tipo_segnale) continue;
      for (int32_t k = 1; k <= kPassiAvvicinamento; ++k) {
        if (*c < size_t(2 * k)) continue;
        const size_t v = *c - size_t(2 * k);
        if (v >= a_.celle.size() || v >= b_.celle.size()) continue;
        if (a_.celle[v].avvicinamento == b_.celle[v].avvicinamento) continue;
        if (avvicinamenti_detti.insert(v).second) ++avvicinamento;
        celle.insert(v);
      }
    }
    if (avvicinamento > 0) {
      riga += "; with its approach cells (" + std::to_string(avvicinamento) + " changed)";
    }
    e.riga = std::move(riga);
    for (size_t c : celle) {
      const std::string g = grezzo(a_.celle[c], b_.celle[c], c, [&](std::string_view nome) {
        return della_marca(nome) || nome == "avvicinamento";
      });
      if (!g.empty()) e.grezze.push_back(g);
    }
    return e;
  }

  const scenario_compilato& a_;
  const scenario_compilato& b_;
  std::map<size_t, json> tolti_, messi_;
  std::map<size_t, size_t> spostati_;
  std::vector<size_t> cambiati_;
};

// A field of the track, told over stretches of consecutive cells with the
// same change: "speed 90 -> 100 km/h from 12,000 m to 14,500 m".
struct campo_tracciato {
  const char* nome;    // as the layouts name it
  const char* autore;  // as an author names it
  const char* unita;   // after the values
  int (*in_unita)(uint8_t);
};

const campo_tracciato kCampiTracciato[] = {
    {"velocita_linea", "speed", " km/h", [](uint8_t v) { return int(velocita_kmh(v)); }},
    {"pendenza", "gradient", " per mille", [](uint8_t v) { return int(pendenza_permille(v)); }},
    {"aderenza", "adhesion", "", [](uint8_t v) { return int(v); }},
    {"tipo_montagna", "montagna type", "", [](uint8_t v) { return int(v); }},
    {"avvicinamento", "approach code", "", [](uint8_t v) { return int(v); }},
};

uint8_t valore_di(const cella& c, std::string_view nome) {
  if (nome == "velocita_linea") return c.velocita_linea;
  if (nome == "pendenza") return c.pendenza;
  if (nome == "aderenza") return c.aderenza;
  if (nome == "tipo_montagna") return c.tipo_montagna;
  return c.avvicinamento;
}

void tratti_di(const campo_tracciato& f, const scenario_compilato& a, const scenario_compilato& b,
               const std::set<size_t>& gia_detti, std::vector<evento>& eventi) {
  const size_t n = std::min(a.celle.size(), b.celle.size());
  const auto cambia = [&](size_t i) {
    return valore_di(a.celle[i], f.nome) != valore_di(b.celle[i], f.nome) && !gia_detti.count(i);
  };
  for (size_t i = 0; i < n;) {
    if (!cambia(i)) {
      ++i;
      continue;
    }
    const uint8_t va = valore_di(a.celle[i], f.nome), vb = valore_di(b.celle[i], f.nome);
    size_t fine = i;
    while (fine + 1 < n && cambia(fine + 1) && valore_di(a.celle[fine + 1], f.nome) == va &&
           valore_di(b.celle[fine + 1], f.nome) == vb) {
      ++fine;
    }
    std::string riga = std::string(f.autore) + " " + std::to_string(f.in_unita(va)) + " -> " +
                       std::to_string(f.in_unita(vb)) + f.unita;
    riga += i == fine ? " at " + in_metri(i) + " (cell " + std::to_string(i) + ")"
                      : " from " + in_metri(i) + " to " + in_metri(fine) + " (cells " +
                            std::to_string(i) + "-" + std::to_string(fine) + ")";
    const std::string stretto =
        i == fine ? dove_cella(i)
                  : "cells " + std::to_string(i) + "-" + std::to_string(fine) + " (" +
                        std::to_string(inizio_cella(i)) + "-" + metri(inizio_cella(fine)) + ")";
    campo ca{f.nome, va, {}}, cb{f.nome, vb, {}};
    eventi.push_back({i, 1, std::move(riga), {stretto + ": " + cambio(ca, cb, 0, 0)}});
    i = fine + 1;
  }
}

// The cells' differences in the author's terms: each mark added, removed,
// moved or changed, and each field of the track over the stretches where it
// changed; with `grezzi`, each followed by the stored fields behind it.
void confronta_celle(const scenario_compilato& a, const scenario_compilato& b, bool grezzi,
                     differenze& d) {
  std::set<size_t> avvicinamenti;
  std::vector<evento> eventi = segni_cambiati(a, b).eventi(avvicinamenti);
  for (const campo_tracciato& f : kCampiTracciato) {
    const bool approccio = std::string_view(f.nome) == "avvicinamento";
    tratti_di(f, a, b, approccio ? avvicinamenti : std::set<size_t>{}, eventi);
  }
  std::stable_sort(eventi.begin(), eventi.end(), [](const evento& p, const evento& q) {
    return std::tie(p.cella, p.ordine) < std::tie(q.cella, q.ordine);
  });
  for (const evento& e : eventi) {
    d.riga(e.riga);
    if (!grezzi) continue;
    for (const std::string& g : e.grezze) d.riga("    " + g);
  }
  if (a.celle.size() != b.celle.size()) {
    d.riga("track: " + std::to_string(a.celle.size()) + " cells -> " +
           std::to_string(b.celle.size()));
  }
}

std::string decimi(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// Where the two drawings part, and how far apart they come.
void confronta_planimetria(const punti_planimetria& a, const punti_planimetria& b, differenze& d) {
  const size_t n = std::min(a.x.size(), b.x.size());
  size_t prima = n, ultima = 0, dove = 0;
  double distanza = 0;
  for (size_t i = 0; i < n; ++i) {
    if (a.x[i] == b.x[i] && a.y[i] == b.y[i]) continue;
    prima = std::min(prima, i);
    ultima = i;
    const double di = std::hypot(a.x[i] - b.x[i], a.y[i] - b.y[i]);
    if (di > distanza) {
      distanza = di;
      dove = i;
    }
  }
  if (prima < n) {
    std::string s = "plan view: metres " + std::to_string(prima) + "-" + std::to_string(ultima) +
                    " differ; the drawings are at most " + decimi(distanza) + " m apart";
    if (distanza > 0) s += ", at metre " + std::to_string(dove);
    d.riga(s);
  }
  if (a.x.size() != b.x.size()) {
    d.riga("plan view: " + std::to_string(a.x.size()) + " metres drawn -> " +
           std::to_string(b.x.size()));
  }
}

}  // namespace

int confronta_scenari(FileSystem& fs, const file_binari& a, const file_binari& b, size_t limite,
                      bool grezzi, std::ostream& uscita) {
  const scenario_compilato sa = leggi_scenario_compilato(fs, a);
  const scenario_compilato sb = leggi_scenario_compilato(fs, b);
  differenze d(limite, uscita);
  confronta_voci(sa, sb, grezzi, d);
  confronta_celle(sa, sb, grezzi, d);
  confronta_planimetria(sa.punti, sb.punti, d);
  d.chiudi();
  return d.righe() == 0 ? 0 : 1;
}

}  // namespace lorvenna
