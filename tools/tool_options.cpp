/*
 * Reads the arguments that follow a command's name into an opzioni_tool, driven by the command's
 * forma_argomenti. First each option's default is stored, then every argument is read in turn: one
 * that starts with '-' and is longer than that is looked up as an option, and any other word fills
 * the folders in order, then the one extra word. Each option writes through the member pointer
 * held in its variant, and the alternative that pointer has decides whether the option is a flag,
 * a single value or a repeated list. Reading stops at the first error, leaving the reason in
 * `motivo`; after that, missing folders and required options are checked. Helpers also build
 * message text, quote text for a shell, and turn names into Windows-1252.
 */
#include "tools/tool_options.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "encoding/nearest_word.h"
#include "encoding/quoted.h"
#include "encoding/windows1252.h"

namespace lorvenna {
namespace {

bool e_opzione(const std::string& argomento) {
  // A lone "-" is a name like any other (plot's standard output).
  return argomento.size() > 1 && argomento[0] == '-';
}

opzioni_tool predefinite(const forma_argomenti& f) {
  opzioni_tool o;
  for (const opzione& op : f.opzioni) {
    // Only options with a default are touched, and the factories give defaults only to string
    // fields (con_valore, a_scelta); a default on another field type would make `std::get` throw.
    if (op.predefinito) o.*std::get<std::string opzioni_tool::*>(op.imposta) = op.predefinito;
  }
  return o;
}

// A word that is no option: the next folder, then the other word.
bool leggi_parola(const forma_argomenti& f, const std::string& x, opzioni_tool& o,
                  std::string& motivo) {
  // The extra word is taken only once every folder is filled, the form takes such a word, and none
  // has been stored yet. With one folder, "a b" puts a in the folders and b in the argument; a
  // third word fails below.
  if (o.cartelle.size() == f.cartelle.size() && f.argomento && o.argomento.empty()) {
    o.argomento = x;
    return true;
  }
  if (o.cartelle.size() == f.cartelle.size()) {
    motivo = "unexpected argument " + citato(x);
    return false;
  }
  if (x.empty()) {
    motivo = "the folder name is empty";
    return false;
  }
  o.cartelle.push_back(x);
  return true;
}

// The value of option `op` given as `x`: after its '=', else the next
// argument, which `i` then moves past.
std::optional<std::string> valore_di(const opzione& op, const std::string& nome,
                                     std::span<const std::string> a, size_t& i,
                                     std::string& motivo) {
  const std::string& x = a[i];
  const size_t uguale = x.find('=');
  std::string valore;
  if (uguale != std::string::npos) {
    valore = x.substr(uguale + 1);
  } else if (i + 1 < a.size()) {
    // With no '=', the next argument is the value even if it starts with '-'; `i` moves past it so
    // that leggi_opzioni does not read it again.
    valore = a[++i];
  } else {
    motivo = nome + " needs a value (" + op.valore + ")";
    return std::nullopt;
  }
  // "--opt=" and an empty next argument both end up here.
  if (valore.empty()) {
    motivo = nome + " is given an empty " + op.valore;
    return std::nullopt;
  }
  // When the option lists its allowed values, any other value is refused, and the reason lists the
  // allowed ones.
  if (!op.valori.empty() &&
      std::find(op.valori.begin(), op.valori.end(), valore) == op.valori.end()) {
    motivo = nome + " takes " + alternative(op.valori) + ", not " + citato(valore);
    return std::nullopt;
  }
  return valore;
}

// The option at `a[i]`, with its value when it takes one.
bool leggi_opzione(const forma_argomenti& f, std::span<const std::string> a, size_t& i,
                   opzioni_tool& o, std::set<const opzione*>& date, std::string& motivo) {
  const std::string& x = a[i];
  const size_t uguale = x.find('=');
  // With no '=' `uguale` is npos, and `substr` keeps the whole argument as the name.
  const std::string nome = x.substr(0, uguale);
  const opzione* op = trova_opzione(f.opzioni, nome);
  if (!op) {
    std::vector<std::string_view> nomi;
    // Suggestions are drawn from long names only; one-letter forms are not offered.
    for (const opzione& o : f.opzioni) nomi.push_back(o.nome);
    motivo = "unknown option " + citato(nome) + forse(nome, nomi);
    return false;
  }
  // Recording the option before its value is checked is harmless, because a failure ends the whole
  // read.
  date.insert(op);
  if (!op->prende_valore()) {
    if (uguale != std::string::npos) {
      motivo = nome + " takes no value";
      return false;
    }
    o.*std::get<bool opzioni_tool::*>(op->imposta) = true;
    return true;
  }
  std::optional<std::string> valore = valore_di(*op, nome, a, i, motivo);
  if (!valore) return false;
  // A repeatable option appends each occurrence. Any other option overwrites, so the last one
  // given wins and also replaces the default.
  if (op->ripetibile()) {
    (o.*std::get<std::vector<std::string> opzioni_tool::*>(op->imposta)).push_back(*valore);
  } else {
    o.*std::get<std::string opzioni_tool::*>(op->imposta) = std::move(*valore);
  }
  return true;
}

// Whether every folder and every option to be given on each run was.
bool niente_manca(const forma_argomenti& f, const opzioni_tool& o,
                  const std::set<const opzione*>& date, std::string& motivo) {
  // Folders are checked before options, and the reason names every folder the command takes, for
  // example "compile needs DIR".
  if (o.cartelle.size() < f.cartelle.size()) {
    motivo = std::string(f.comando) + " needs";
    for (const char* cartella : f.cartelle) motivo += std::string(" ") + cartella;
    return false;
  }
  for (const opzione& op : f.opzioni) {
    // Options are matched by address in `date`, so only an option actually typed counts; a default
    // does not satisfy a required option.
    if (op.obbligatoria && date.count(&op) == 0) {
      motivo = std::string(f.comando) + " needs " + op.nome + " " + op.valore;
      return false;
    }
  }
  return true;
}

}  // namespace

const opzione* trova_opzione(std::span<const opzione> opzioni, std::string_view nome) {
  for (const opzione& o : opzioni) {
    // The first option whose long name or one-letter form equals `nome` wins.
    if (nome == o.nome || (o.breve && nome == o.breve)) return &o;
  }
  return nullptr;
}

std::string forse(std::string_view parola, std::span<const std::string_view> parole) {
  const std::string_view vicina = parola_piu_vicina(parola, parole);
  if (vicina.empty()) return "";
  return " (did you mean '" + std::string(vicina) + "'?)";
}

std::string come_argomento(const std::string& testo) {
  // Text made only of letters, digits and _-./\: needs no quoting; empty text never counts as
  // simple, so it becomes "".
  const bool semplice = !testo.empty() && testo.find_first_not_of(
                                              "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789_-./\\:") == std::string::npos;
  if (semplice) return senza_controlli(testo);
  std::string s = "\"";
  for (char ch : senza_controlli(testo)) {
    // Inside double quotes a shell still expands $ and ` and ends the string at ", so these get a
    // backslash. For example, a b$c becomes "a b\$c".
    if (ch == '"' || ch == '$' || ch == '`') s += '\\';
    s += ch;
  }
  return s + "\"";
}

std::string alternative(const std::vector<const char*>& valori) {
  std::string s;
  for (size_t i = 0; i < valori.size(); ++i) {
    // For {"text","json","sarif"}: i=1 adds ", " and i=2 adds " or ", giving "text, json or
    // sarif". Two values give "a or b", and one gives just that value.
    if (i > 0) s += i + 1 == valori.size() ? " or " : ", ";
    s += valori[i];
  }
  return s;
}

opzione interruttore(const char* nome, bool opzioni_tool::*campo, const char* aiuto) {
  // Empty `valore` makes this a flag in the usage; a flag has no default and is never required.
  return {nome, "", campo, aiuto, nullptr, false};
}

opzione con_valore(const char* nome, const char* valore, std::string opzioni_tool::*campo,
                   const char* aiuto, const char* predefinito, bool obbligatoria) {
  return {nome, valore, campo, aiuto, predefinito, obbligatoria};
}

opzione a_scelta(const char* nome, const char* valore, std::string opzioni_tool::*campo,
                 const char* aiuto, std::vector<const char*> valori) {
  // The first allowed value is the default, so it is in place unless the option is given.
  const char* predefinito = valori.front();
  return {nome, valore, campo, aiuto, predefinito, false, std::move(valori)};
}

opzione ripetibile(const char* nome, const char* valore,
                   std::vector<std::string> opzioni_tool::*campo, const char* aiuto,
                   std::vector<const char*> valori) {
  // A repeatable option has no default and is never required; an empty `valori` accepts any value.
  return {nome, valore, campo, aiuto, nullptr, false, std::move(valori)};
}

std::optional<opzioni_tool> leggi_opzioni(const forma_argomenti& f, std::span<const std::string> a,
                                          std::string& motivo) {
  // Defaults go in first so that values given on the command line overwrite them.
  opzioni_tool o = predefinite(f);
  std::set<const opzione*> date;
  // `i` is passed by reference, so an option that consumes the next argument advances the loop.
  for (size_t i = 0; i < a.size(); ++i) {
    const bool letto = e_opzione(a[i]) ? leggi_opzione(f, a, i, o, date, motivo)
                                       : leggi_parola(f, a[i], o, motivo);
    if (!letto) return std::nullopt;
  }
  if (!niente_manca(f, o, date, motivo)) return std::nullopt;
  return o;
}

std::optional<std::string> nome_valido(const std::string& nome, const char* cosa,
                                       std::string& motivo) {
  // Built before the empty check, but only used in the reasons that follow it.
  const std::string prefisso = std::string(cosa) + " " + citato(nome);
  if (nome.empty()) {
    motivo = std::string(cosa) + " is empty";
    return std::nullopt;
  }
  // Separators are checked on the UTF-8 text, before conversion.
  if (nome.find_first_of("/\\") != std::string::npos) {
    motivo = prefisso + " must not contain a path separator";
    return std::nullopt;
  }
  auto convertito = utf8_a_windows1252(nome);
  if (!convertito) {
    motivo = prefisso + " is not UTF-8 or has a character that Windows-1252 lacks";
    return std::nullopt;
  }
  for (char c : *convertito) {
    // Bytes 0x00–0x1F and 0x7F are checked after conversion, so the result returned is free of
    // them.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      motivo = prefisso + " must not contain a control character";
      return std::nullopt;
    }
  }
  return convertito;
}

}  // namespace lorvenna
