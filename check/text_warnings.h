// What a description text holds that the compile reads otherwise than its
// author most likely meant: a text in another encoding, a line meant as a
// comment, records before the general section. Each is a warning: the
// compile goes on and reads the text as it is.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/help_context.h"
#include "compiler/diagnostic.h"
#include "compiler/record_catalogue.h"
#include "compiler/record_fields.h"
#include "compiler/silent_rules.h"

namespace lorvenna {

// Every class of warning the check reports, as `--no-warn` takes them.
inline constexpr const char* kAvvisoCodifica = "encoding";
inline constexpr const char* kAvvisoSegno = "bom";
inline constexpr std::array kClassiAvviso = {kAvvisoCodifica,         kAvvisoSegno,
                                             kAvvisoCommento,         kAvvisoSenzaGenerale,
                                             kAvvisoPrimaDelGenerale, kAvvisoParolaIgnota,
                                             kAvvisoNumeroSpezzato,   kAvvisoVirgolaMancante,
                                             kAvvisoCampoMancante,    kAvvisoCampoInPiu,
                                             kAvvisoTestoTagliato,    kAvvisoTestoVuoto,
                                             kAvvisoValoreRiavvolto,  kAvvisoValoreArrotondato,
                                             kAvvisoFuoriIntervallo,  kAvvisoFuoriOrdine,
                                             kAvvisoOltrePercorso,    kAvvisoMarcaCoperta,
                                             kAvvisoCampoVuoto,       kAvvisoValoreSupposto,
                                             kAvvisoValoreCambiato,   kAvvisoValoreAzzerato,
                                             kAvvisoRecordRipetuto,   kAvvisoDopoLaFine};

// Which of the two description texts a text is: each has its own records.
enum class quale_testo { linea, treno };

// The classes whose findings mean that the compile stores something other
// than what the text says (a record or field passed over, fields read one
// place off, a value wrapped or rounded, a mark lost): `check`, `compile`,
// `watch` and the editor report them as errors, and `compile` writes
// nothing for them, unless the author allows or warns the class. One class
// a line, so that a class joins the set with one line.
inline constexpr std::array kClassiNegate = {
    kAvvisoSenzaGenerale,     kAvvisoParolaIgnota,   kAvvisoNumeroSpezzato, kAvvisoVirgolaMancante,
    kAvvisoCampoMancante,     kAvvisoCampoInPiu,     kAvvisoTestoTagliato,  kAvvisoValoreRiavvolto,
    kAvvisoValoreArrotondato, kAvvisoOltrePercorso,  kAvvisoMarcaCoperta,   kAvvisoCampoVuoto,
    kAvvisoValoreSupposto,    kAvvisoValoreCambiato, kAvvisoValoreAzzerato, kAvvisoRecordRipetuto,
};

// The warnings of the text at `percorso`, whose bytes are `testo` as the
// compile reads them (Windows-1252), bounded as trovate_limitate bounds
// them; their help says what to do where `contesto` says they are read.
std::vector<Diagnostic> avvisi_del_testo(const std::string& percorso, std::string_view testo,
                                         quale_testo quale = quale_testo::linea,
                                         const contesto_aiuto& contesto = {});

// The comment marker a line (from its first character that is not blank)
// starts with, as authors know them from other files (`//`, `#`, `'`,
// `rem`, ...), or nothing. The texts have no comments.
std::optional<std::string_view> segno_di_commento(std::string_view riga);

// The record a field is read as in the text `quale`, by the compile's own
// rules; nothing when none takes it.
std::optional<record_noto> record_letto_come(quale_testo quale, const std::string& campo);

// The line of a text without `[generale]` that most likely was meant as
// it (a misspelt header), if any.
std::optional<SourceSpan> quasi_generale(const std::string& percorso, std::string_view testo);

// The warning that the text at `percorso` started with the byte-order mark
// of `codifica` ("UTF-8", "UTF-16LE") and was read converted from it.
Diagnostic avviso_segno(const std::string& percorso, const std::string& codifica);

}  // namespace lorvenna
