// The corpus of edits an author makes to the embedded texts
// (tools/testdata/author_mistakes.tsv), read for the tests that hold the
// check to it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/file_names.h"
#include "testing/fake_platform.h"
#include "testing/memory_file_system.h"
#include "texts/line_description.h"
#include "texts/line_table.h"
#include "texts/train_description.h"
#include "tools/scenario_tool.h"

namespace lorvenna::testing {

struct modifica {
  std::string id;
  std::string testo;  // "linea" or "treno"
  std::string da;
  std::string a;
  std::string attesa;  // "LINE:COLUMN", "file" or "clean"
};

inline int cifra_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The corpus writes line breaks, tabs and Windows-1252 bytes as escapes,
// so that each edit stays on one row of the table.
inline std::string senza_escape(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      r += s[i];
      continue;
    }
    const char c = s[++i];
    if (c == 'r') {
      r += '\r';
    } else if (c == 'n') {
      r += '\n';
    } else if (c == 't') {
      r += '\t';
    } else if (c == 'x' && i + 2 < s.size() && cifra_esadecimale(s[i + 1]) >= 0 &&
               cifra_esadecimale(s[i + 2]) >= 0) {
      r += static_cast<char>(cifra_esadecimale(s[i + 1]) * 16 + cifra_esadecimale(s[i + 2]));
      i += 2;
    } else {
      r += c;
    }
  }
  return r;
}

inline std::vector<std::string> colonne(const std::string& riga) {
  std::vector<std::string> c;
  std::istringstream in(riga);
  for (std::string campo; std::getline(in, campo, '\t');) c.push_back(campo);
  return c;
}

inline std::vector<modifica> leggi_corpus() {
  std::ifstream in(LORVENNA_SOURCE_DIR "/tools/testdata/author_mistakes.tsv", std::ios::binary);
  std::vector<modifica> m;
  for (std::string riga; std::getline(in, riga);) {
    if (riga.empty() || riga[0] == '#') continue;
    const auto c = colonne(riga);
    if (c.size() < 5) {
      ADD_FAILURE() << "corpus row with " << c.size() << " columns: " << riga;
      continue;
    }
    m.push_back({c[0], c[1], senza_escape(c[2]), senza_escape(c[3]), c[4]});
  }
  return m;
}

struct testi_modificati {
  std::string linea;
  std::string treno;
};

// The embedded texts with `m` applied; nothing when `m.da` is not found
// exactly once.
inline std::optional<testi_modificati> applica(const modifica& m) {
  testi_modificati testi{testo_da_tabella(righe_linea()), testo_da_tabella(righe_treno())};
  std::string& t = m.testo == "linea" ? testi.linea : testi.treno;
  const size_t i = t.find(m.da);
  if (m.da.empty() || i == std::string::npos || t.find(m.da, i + 1) != std::string::npos) {
    return std::nullopt;
  }
  t.replace(i, m.da.size(), m.a);
  return testi;
}

// Where the texts stand for a check: scenario Prova, train 1, in "dir".
inline const nomi_file& nomi_del_check() {
  static const nomi_file nomi = nomi_file_per("dir", "Prova", "1");
  return nomi;
}

// What `check --format json` prints for the two texts; discarded, with the
// reason in `errori`, when it prints no JSON.
inline nlohmann::json check_in_json(const std::string& linea, const std::string& treno,
                                    std::string& errori) {
  MemoryFileSystem disco;
  disco.create_folder("dir");
  disco.write(nomi_del_check().linea_txt, linea);
  disco.write(nomi_del_check().treno_txt, treno);
  FakePlatform p;
  std::ostringstream uscita, errori_scritti;
  esegui_scenario_tool({"check", "dir", "--scenario", "Prova", "--train", "1", "--format", "json"},
                       disco, p, uscita, errori_scritti);
  errori = errori_scritti.str();
  return nlohmann::json::parse(uscita.str(), nullptr, false);
}

}  // namespace lorvenna::testing
