// An author's two description texts, read once by a command: the check's
// findings and the compile that writes the binary files work on the same
// bytes, however the texts change on the disk meanwhile.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/diagnostic_render.h"
#include "compiler/description_reader.h"
#include "compiler/diagnostic.h"
#include "compiler/text_limit.h"
#include "encoding/quoted.h"
#include "platform/deferred_deletions.h"
#include "platform/file_system.h"

namespace lorvenna {

// The finding for a description text that is not there, on that file: an
// author who mistyped a name or a number needs to see which file was looked
// for and what the folder holds instead. Its code is the one the compile
// leaves for it.
Diagnostic testo_mancante(FileSystem& fs, const std::string& percorso, bool del_treno);

// Both texts, or nothing when one is missing, with `mancante` set to its
// finding. A text that is there but cannot be read throws its FileError.
inline std::optional<testi_sorgente> leggi_testi(FileSystem& fs, const testi_descrizione& testi,
                                                 std::optional<Diagnostic>& mancante) {
  testi_sorgente letti;
  for (const auto& [percorso, del_treno] : {std::pair{testi.linea, false}, {testi.treno, true}}) {
    if (!fs.exists(percorso)) {
      mancante = testo_mancante(fs, percorso, del_treno);
      return std::nullopt;
    }
    letti[percorso] = fs.read(percorso, kLimiteTesto);
  }
  return letti;
}

// Both texts as the compile is to read them, in Windows-1252, each read
// once: the check, its findings' source lines and the compile that writes
// the binary files all take the same bytes.
struct testi_letti {
  testi_sorgente testi;
  std::vector<Diagnostic> trovate;                // what their conversion found
  std::map<std::string, std::string> convertiti;  // a text's path, and what it was converted from
};

// Both texts read as leggi_testi reads them, each converted from its
// byte-order mark, or from UTF-8 with `utf8` (see in_windows1252).
std::optional<testi_letti> leggi_convertiti(FileSystem& fs, const testi_descrizione& testi,
                                            bool utf8, std::optional<Diagnostic>& mancante);

// The check's findings on `letti` with those of their conversion, bounded
// together, so that a class found in both is told as one; on a converted
// text, each finding's message says what its columns count.
std::vector<Diagnostic> con_la_conversione(std::vector<Diagnostic> trovate,
                                           const testi_letti& letti);

// The folder as the tool's compile sees it: the texts already read come from
// memory, everything else is the disk's, and deleting a text waits for the
// caller (see DeferredDeletions).
class TextsReadOnce : public DeferredDeletions {
 public:
  TextsReadOnce(FileSystem& disk, const testi_sorgente& texts)
      : DeferredDeletions(disk, names_of(texts)), texts_(texts) {}

  std::string read(const std::string& p, const ReadLimit& limit) override {
    const auto text = texts_.find(p);
    if (text == texts_.end() || !exists(p)) return DeferredDeletions::read(p, limit);
    return text->second;
  }

 private:
  static std::set<std::string> names_of(const testi_sorgente& texts) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : texts) names.insert(name);
    return names;
  }

  const testi_sorgente& texts_;
};

}  // namespace lorvenna
