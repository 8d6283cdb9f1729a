/*
 * Builds the command table and all help printed from it: shared option helpers that commands
 * append to their entries, lookup by name, synopses, the overall usage and each command's help.
 * comandi() fixes the order every listing uses, and each entry is a function-local static, so its
 * pointers hold for the whole run. Output goes through a_capo, which word-wraps to 79 columns
 * under an indent, and colonne, which puts names in one column and wraps their texts beside them;
 * forma renders an option as both the synopsis and the help show it.
 */
#include "tools/command_table.h"

#include <algorithm>
#include <sstream>

#include "check/text_encoding.h"
#include "check/text_warnings.h"
#include "driver/run_sequence.h"

namespace lorvenna {
namespace {

constexpr size_t kLarghezza = 79;

// `testo` broken into lines of at most kLarghezza columns, each after `rientro`.
std::string a_capo(const std::string& testo, const std::string& rientro) {
  // Reading with >> splits on any whitespace, so newlines and runs of spaces in the text become
  // single spaces.
  std::istringstream parole(testo);
  std::string righe, riga, parola;
  while (parole >> parola) {
    if (!riga.empty() && rientro.size() + riga.size() + 1 + parola.size() > kLarghezza) {
      righe += rientro + riga + "\n";
      riga.clear();
    }
    riga += (riga.empty() ? "" : " ") + parola;
  }
  if (!riga.empty()) righe += rientro + riga + "\n";
  return righe;
}

// "--format text|json|sarif" where the values are few, "--train NUMBER" otherwise
// (and for a long list, which the option's help gives in full); "-q" for a
// flag with a one-letter form.
std::string forma(const opzione& o) {
  if (!o.prende_valore()) return o.breve ? o.breve : o.nome;
  std::string valore = o.valore;
  // Values are spelled out only when there are one to three of them: the three of --color give
  // "auto|always|never"; a longer list keeps the placeholder.
  if (!o.valori.empty() && o.valori.size() <= 3) {
    valore.clear();
    for (const char* v : o.valori) valore += (valore.empty() ? "" : "|") + std::string(v);
  }
  return std::string(o.nome) + " " + valore;
}

// Lines of "  NAME  TEXT" with the texts in one column.
std::string colonne(const std::vector<std::pair<std::string, std::string>>& voci) {
  size_t larga = 0;
  for (const auto& v : voci) larga = std::max(larga, v.first.size());
  std::string testo;
  for (const auto& [nome, spiegazione] : voci) {
    // Names "compile" and "lsp" give larga 7 and an indent of 11, so every text starts at column
    // 12.
    const std::string rientro(2 + larga + 2, ' ');
    std::string righe = a_capo(spiegazione, rientro);
    // The first line's indent is overwritten by two spaces and the name; as no name is wider than
    // larga, the text after it keeps its column.
    righe.replace(0, 2 + nome.size(), "  " + nome);
    testo += righe;
  }
  return testo;
}

}  // namespace

opzione opzione_scenario() {
  return con_valore("--scenario", "NAME", &opzioni_tool::scenario,
                    "the scenario's name, the start of every file name; left out, that of the "
                    "one scenario in the folder");
}

opzione opzione_treno() {
  return con_valore("--train", "NUMBER", &opzioni_tool::treno,
                    "the train's number, in the train description's and the train file's names; "
                    "left out, that of the one scenario in the folder");
}

opzione opzione_silenziosa() {
  opzione o = interruttore("--quiet", &opzioni_tool::silenzioso,
                           "prints errors only: no warning, no summary of warnings and no word "
                           "of what was done");
  // The short form makes forma print "-q" in synopses and aiuto_di print "-q, --quiet".
  o.breve = "-q";
  return o;
}

std::vector<opzione> con_comuni(std::vector<opzione> proprie) {
  opzione colore = a_scelta("--color", "WHEN", &opzioni_tool::colore,
                            "colours the findings' severities and carets: auto (on a terminal, "
                            "unless NO_COLOR is set), always or never; never in JSON or SARIF",
                            {"auto", "always", "never"});
  // comune keeps it out of every synopsis; uso_generale lists it once under "every command takes".
  colore.comune = true;
  proprie.push_back(std::move(colore));
  return proprie;
}

std::vector<opzione> con_opzioni_avvisi(std::vector<opzione> opzioni) {
  const std::vector<const char*> classi(kClassiAvviso.begin(), kClassiAvviso.end());
  opzioni.push_back(interruttore("--warnings-as-errors", &opzioni_tool::avvisi_come_errori,
                                 "counts every warning as an error, in the output and the exit "
                                 "status"));
  opzioni.push_back(ripetibile("--no-warn", "CLASS", &opzioni_tool::senza_avvisi,
                               "leaves out the warnings of CLASS; may be given again", classi));
  opzioni.push_back(ripetibile("--allow", "CLASS", &opzioni_tool::permessi,
                               "lets the findings of CLASS through untold, one of those denied by "
                               "default included; may be given again",
                               classi));
  opzioni.push_back(ripetibile("--warn", "CLASS", &opzioni_tool::avvertiti,
                               "tells the findings of CLASS as warnings, one of those denied by "
                               "default included; may be given again",
                               classi));
  return opzioni;
}

livelli_avvisi livelli_di(const opzioni_tool& o) {
  livelli_avvisi l{o.senza_avvisi, o.avvertiti, o.avvisi_come_errori, true};
  l.permessi.insert(l.permessi.end(), o.permessi.begin(), o.permessi.end());
  return l;
}

opzione opzione_codifica() {
  return a_scelta(kOpzioneCodifica, "ENCODING", &opzioni_tool::codifica,
                  "what the texts are read as when they have no byte-order mark; a text with "
                  "one is read as its mark says",
                  {kCodificaWindows1252, kCodificaUtf8});
}

contesto_aiuto contesto_di(const comando& c) {
  contesto_aiuto contesto;
  for (const opzione& o : c.opzioni) contesto.opzioni.emplace_back(o.nome);
  return contesto;
}

std::span<const comando* const> comandi() {
  static const comando* const tutti[] = {
      &comando_compile(), &comando_check(), &comando_watch(), &comando_init(),    &comando_verify(),
      &comando_dump(),    &comando_diff(),  &comando_plot(),  &comando_explain(), &comando_lsp()};
  return tutti;
}

const comando* trova_comando(const std::string& nome) {
  for (const comando* c : comandi()) {
    // Names must match exactly; nullptr tells the caller there is no such command.
    if (nome == c->nome) return c;
  }
  return nullptr;
}

std::string comando_simile(const std::string& nome) {
  std::vector<std::string_view> nomi;
  for (const comando* c : comandi()) nomi.push_back(c->nome);
  return forse(nome, nomi);
}

std::string sinossi(const comando& c) {
  std::string s = c.nome;
  for (const char* cartella : c.cartelle) s += std::string(" ") + cartella;
  if (c.argomento) s += std::string(" [") + c.argomento + "]";
  for (const opzione& o : c.opzioni) {
    if (o.comune) continue;
    // A required option stands bare, others in brackets, and a repeatable one gets "...":
    // "[--no-warn CLASS]...".
    s += o.obbligatoria ? " " + forma(o) : " [" + forma(o) + "]";
    if (o.ripetibile()) s += "...";
  }
  return s;
}

std::string sinossi_di_tutti() {
  std::string s;
  for (const comando* c : comandi()) {
    // The seven spaces line later synopses up under the first, after "usage: ".
    s += (s.empty() ? "usage: " : "       ") + std::string("scenario-tool ") + sinossi(*c) + "\n";
  }
  return s;
}

std::string uso_generale() {
  std::vector<std::pair<std::string, std::string>> riassunti;
  for (const comando* c : comandi()) riassunti.emplace_back(c->nome, c->riassunto);
  std::vector<std::pair<std::string, std::string>> comuni;
  // The common options are read from the first command alone, since con_comuni appends the same
  // ones to every entry.
  for (const opzione& o : comandi().front()->opzioni) {
    if (o.comune) comuni.emplace_back(forma(o), o.aiuto);
  }
  return sinossi_di_tutti() + "       scenario-tool --help | --version\n\n" + colonne(riassunti) +
         "\nevery command takes:\n" + colonne(comuni) + "\n" +
         a_capo("'scenario-tool COMMAND --help' describes one command and its options.", "");
}

std::string aiuto_di(const comando& c) {
  std::vector<std::pair<std::string, std::string>> voci;
  for (const opzione& o : c.opzioni) {
    std::string spiegazione = o.aiuto;
    if (o.predefinito) spiegazione += std::string(" (default ") + o.predefinito + ")";
    // A short form shows as "-q, --quiet", without forma's value part.
    const std::string nome = o.breve ? std::string(o.breve) + ", " + o.nome : forma(o);
    voci.emplace_back(nome, spiegazione);
  }
  // --help is listed in every command's help though it is no entry in opzioni.
  voci.emplace_back("--help", "prints this help");
  return "usage: scenario-tool " + sinossi(c) + "\n\n" + a_capo(c.descrizione, "") +
         "\noptions:\n" + colonne(voci);
}

}  // namespace lorvenna
