/*
 * Reads an author's two description texts once and turns their problems into findings. A missing
 * text stops the reading and becomes an error naming the path looked for, with help listing the
 * .txt files its folder holds. The texts that are there go through in_windows1252, and each one's
 * conversion findings and source encoding are kept by path. con_la_conversione then joins those
 * findings to the check's, bounds them together, and only afterwards adds each converted text's
 * note.
 */
#include "check/author_texts.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "check/bounded_findings.h"
#include "check/text_encoding.h"
#include "compiler/fault_catalogue.h"

namespace lorvenna {
namespace {

// Case-blind test of the last four characters, so "A.TXT" and ".txt" pass, and a name shorter than
// four never does.
bool testo_txt(const std::string& nome) {
  if (nome.size() < 4) return false;
  std::string fine = nome.substr(nome.size() - 4);
  for (char& c : fine) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return fine == ".txt";
}

// What the folder holds that the author may have meant: its texts.
std::string cosa_contiene(FileSystem& fs, const std::string& cartella) {
  // A folder that cannot be listed still yields help text, so the finding is built instead of the
  // FileError escaping.
  std::vector<std::string> nomi;
  try {
    nomi = fs.list_folder(cartella);
  } catch (const FileError& e) {
    return "the folder " + percorso_citato(cartella) + " cannot be listed: " + e.reason();
  }
  std::string testi;
  for (const std::string& n : nomi) {
    if (!testo_txt(n)) continue;
    // Names are joined by ", " in list_folder's order, with no separator before the first.
    testi += (testi.empty() ? "" : ", ") + percorso_citato(n);
  }
  if (testi.empty()) return "the folder " + percorso_citato(cartella) + " holds no .txt file";
  return "the folder " + percorso_citato(cartella) + " holds " + testi;
}

}  // namespace

Diagnostic testo_mancante(FileSystem& fs, const std::string& percorso, bool del_treno) {
  // The train text's absence takes codice::lettura; the line text's absence takes
  // codice::linea_assente.
  const codice c = del_treno ? codice::lettura : codice::linea_assente;
  Diagnostic d{
      Severity::error,
      {percorso, 0, 0, 0},
      nome_codice(c),
      std::string("the ") + (del_treno ? "train" : "line") + " description text does not exist",
      {},
      {}};
  d.help.push_back(cosa_contiene(fs, folder_of(percorso)));
  d.help.push_back(
      "a scenario's texts are NAME_linea.txt and NAME_NUMBER-.txt: give NAME and "
      "NUMBER with --scenario and --train");
  return d;
}

std::optional<testi_letti> leggi_convertiti(FileSystem& fs, const testi_descrizione& testi,
                                            bool utf8, std::optional<Diagnostic>& mancante) {
  // Returns nothing when leggi_testi set `mancante`; a text that exists but cannot be read throws
  // through from here.
  auto letti_cosi = leggi_testi(fs, testi, mancante);
  if (!letti_cosi) return std::nullopt;
  testi_letti letti;
  for (auto& [percorso, byte] : *letti_cosi) {
    // The bytes are moved in, so the entries of `letti_cosi` are left empty afterwards.
    testo_convertito c = in_windows1252(percorso, std::move(byte), utf8);
    letti.testi[percorso] = std::move(c.testo);
    std::ranges::move(c.trovate, std::back_inserter(letti.trovate));
    if (!c.convertito_da.empty()) letti.convertiti[percorso] = c.convertito_da;
  }
  return letti;
}

std::vector<Diagnostic> con_la_conversione(std::vector<Diagnostic> trovate,
                                           const testi_letti& letti) {
  // Conversion findings go after the check's and are bounded with them; the notes come after
  // bounding, so they land only on findings that survive.
  std::ranges::copy(letti.trovate, std::back_inserter(trovate));
  trovate = limitate(std::move(trovate));
  for (const auto& [percorso, da] : letti.convertiti) nota_conversione(trovate, percorso, da);
  return trovate;
}

}  // namespace lorvenna
