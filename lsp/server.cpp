/*
 * Serves the Language Server Protocol over JSON-RPC for scenario texts: ricevi validates one
 * message body, applies ammesso's lifecycle rules, finds the handler in kMetodi and runs it
 * through esegui, which turns exceptions into error answers or log lines. Document notifications
 * keep open texts in documenti_ and mark paths in da_controllare_; pubblica groups marked paths
 * into units of a line text and a train text, checks each unit once and publishes diagnostics.
 * Each result is kept in controlli_ under both texts, where hover and documentSymbol read it.
 * Cancelled ids live in a set guarded by a mutex.
 */
#include "lsp/server.h"

#include <algorithm>

#include "check/bounded_findings.h"
#include "compiler/fault_catalogue.h"
#include "lsp/editor_places.h"
#include "lsp/message_framing.h"
#include "lsp/outline.h"
#include "lsp/record_help.h"
#include "lsp/uri.h"

namespace lorvenna {
namespace {

using json = nlohmann::json;

// The protocol's error codes.
constexpr int kErroreSintassi = -32700;
constexpr int kRichiestaNonValida = -32600;
constexpr int kMetodoIgnoto = -32601;
constexpr int kParametriNonValidi = -32602;
constexpr int kErroreInterno = -32603;
// Answers any request other than initialize that arrives before initialize has run.
constexpr int kNonInizializzato = -32002;
// Sent by ricevi to a request whose id was cancelled before its handler ran.
constexpr int kRichiestaAnnullata = -32800;

// window/logMessage's kinds.
constexpr int kLogErrore = 1;
// Used for failures blamed on the client's params; kLogErrore is for the server's own failures.
constexpr int kLogAvviso = 2;

// The protocol's Information severity, after error 1 and warning 2; used only for the notice of
// what a unit is missing.
constexpr int kGravitaInformazione = 3;

// Keys by the JSON text of the id, so the integer 7 (text 7) and the string "7" (text "7" with its
// quotes) stay distinct.
std::string chiave_id(const json& id) { return id.dump(); }

// The id an answer is matched by: null for a notification, and for an id of
// a kind no answer could carry.
json id_di(const json& m) {
  // A float such as 1.5, an object, an array or null fails this test, so the message is answered
  // as if it had no id.
  const bool con_id =
      m.is_object() && m.contains("id") && (m["id"].is_number_integer() || m["id"].is_string());
  return con_id ? m["id"] : json(nullptr);
}

// Params that name nothing the server can serve.
struct parametri_non_validi : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A line or character of a position: a protocol's uinteger, held to what a
// text of at most 64 MiB can mean.
int intero(const json& x) {
  // The bounds are 0 to 2^30 inclusive, so the value always fits an int; -1, 1.5 or a string throw
  // parametri_non_validi, which esegui answers as invalid params.
  if (!x.is_number_integer() || x.get<int64_t>() < 0 || x.get<int64_t>() > (int64_t{1} << 30)) {
    throw parametri_non_validi("a position's line and character are numbers from 0");
  }
  return static_cast<int>(x.get<int64_t>());
}

posizione_client posizione(const json& x) {
  // A missing key makes at() throw a json exception, which esegui also reports as invalid params.
  return {intero(x.at("line")), intero(x.at("character"))};
}

// Follows percorso through nested objects and is true only when every key exists and the last
// value is boolean true; a missing key, a non-object on the way or a value such as 1 gives false.
bool capace(const json& p, std::initializer_list<const char*> percorso) {
  const json* x = &p;
  for (const char* k : percorso) {
    if (!x->is_object() || !x->contains(k)) return false;
    x = &(*x)[k];
  }
  return x->is_boolean() && x->get<bool>();
}

// The heading's anchor in the reference, as Markdown viewers make it.
std::string ancora(const std::string& codice) {
  // A code that numero_nominato maps to a number uses that number's anchor; any other code is used
  // as its own anchor.
  if (const auto n = numero_nominato(codice)) return ancora_codice(*n);
  return codice;
}

// The strings of initializationOptions' list `nome`, such as "allow": the
// warning classes set to a level as `--allow` and `--warn` set them.
std::vector<std::string> classi_date(const json& p, const char* nome) {
  // A non-object under initializationOptions, a missing key or a non-array gives an empty list;
  // non-string elements are skipped, so ["a", 3, "b"] gives a and b.
  std::vector<std::string> classi;
  const json o = p.value("initializationOptions", json::object());
  if (!o.is_object() || !o.contains(nome) || !o[nome].is_array()) return classi;
  for (const json& c : o[nome]) {
    if (c.is_string()) classi.push_back(c.get<std::string>());
  }
  return classi;
}

}  // namespace

// The third field says whether the method is a request carrying an id; ricevi treats a mismatch as
// unknown, so a shutdown without an id is dropped and an initialized with an id is answered with
// method-not-found.
const server_lsp::metodo server_lsp::kMetodi[] = {
    {"initialize", &server_lsp::initialize, true},
    {"initialized", &server_lsp::initialized, false},
    {"shutdown", &server_lsp::shutdown, true},
    {"exit", &server_lsp::exit, false},
    {"textDocument/didOpen", &server_lsp::did_open, false},
    {"textDocument/didChange", &server_lsp::did_change, false},
    {"textDocument/didSave", &server_lsp::did_save, false},
    {"textDocument/didClose", &server_lsp::did_close, false},
    {"textDocument/hover", &server_lsp::hover, true},
    {"textDocument/documentSymbol", &server_lsp::document_symbol, true},
    {"textDocument/completion", &server_lsp::completion, true},
    {"textDocument/signatureHelp", &server_lsp::signature_help, true},
};

server_lsp::server_lsp(FileSystem& disco, elenco_cartella elenca, invia_messaggio invia,
                       std::string riferimento, std::string versione)
    : disco_(disco),
      elenca_(std::move(elenca)),
      invia_(std::move(invia)),
      riferimento_(std::move(riferimento)),
      versione_(std::move(versione)) {}

// The replace handler turns invalid UTF-8 in any string into U+FFFD instead of letting dump throw,
// so a text with bad bytes still yields a well-formed message.
void server_lsp::rispondi(const json& id, json risultato) {
  invia_(json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(risultato)}}.dump(
      -1, ' ', false, json::error_handler_t::replace));
}

void server_lsp::rispondi_errore(const json& id, int codice, const std::string& messaggio) {
  invia_(json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", codice}, {"message", messaggio}}}}
             .dump(-1, ' ', false, json::error_handler_t::replace));
}

void server_lsp::notifica(const std::string& metodo, json params) {
  invia_(json{{"jsonrpc", "2.0"}, {"method", metodo}, {"params", std::move(params)}}.dump(
      -1, ' ', false, json::error_handler_t::replace));
}

// The client shows these in its log at the given window/logMessage kind.
void server_lsp::registra(int tipo, const std::string& messaggio) {
  notifica("window/logMessage", {{"type", tipo}, {"message", messaggio}});
}

void server_lsp::guasto_di_lettura(const std::string& motivo) {
  registra(kLogErrore, "scenario-tool lsp: " + motivo);
}

// Records the id for annullata to find; both take the same mutex, so the set is never read and
// changed at once.
void server_lsp::annulla(const json& id) {
  std::lock_guard<std::mutex> l(annullate_mutex_);
  annullate_.insert(chiave_id(id));
}

void server_lsp::ricevi(std::string_view corpo) {
  const std::optional<json> m = messaggio_valido(corpo);
  if (!m) return;
  const std::string nome = m->at("method");
  // Any id key, null included, makes this a request; a null id has passed messaggio_valido and is
  // answered with a null id.
  const bool richiesta = m->contains("id");
  const json id = id_di(*m);
  // Lifecycle first: before initialize or after shutdown, refused methods never reach the lookup.
  if (!ammesso(nome, id, richiesta)) return;
  const metodo* trovato = trova_metodo(nome);
  if (trovato == nullptr || trovato->richiesta != richiesta) {
    // Notifications the server does not know, `$/` ones above all, are passed over.
    if (richiesta) rispondi_errore(id, kMetodoIgnoto, "no method " + nome);
    return;
  }
  // Checked only before the handler runs; annullata erases the id as it matches it.
  if (richiesta && annullata(id)) {
    rispondi_errore(id, kRichiestaAnnullata, "cancelled");
    return;
  }
  // Missing params become an empty object, so a handler's at() fails with a json exception that
  // esegui answers as invalid params.
  esegui(*trovato, id, richiesta, m->contains("params") ? m->at("params") : json::object());
}

std::optional<json> server_lsp::messaggio_valido(std::string_view corpo) {
  // Nesting is measured on the raw text before parsing, so a deeply nested body is refused without
  // reaching the parser.
  if (annidato_oltre(corpo, kAnnidamentoMassimo)) {
    rispondi_errore(nullptr, kRichiestaNonValida,
                    "the message nests deeper than " + std::to_string(kAnnidamentoMassimo) +
                        " levels, as no request of the protocol does");
    return std::nullopt;
  }
  json m;
  try {
    m = json::parse(corpo);
  } catch (const json::parse_error& e) {
    // No id can be read from text that does not parse, so the error goes out with a null id.
    rispondi_errore(nullptr, kErroreSintassi, std::string("the message is not JSON: ") + e.what());
    return std::nullopt;
  }
  if (!m.is_object() || !m.contains("method") || !m["method"].is_string()) {
    // A response to the server: it sends no requests, so there is none to match.
    if (m.is_object() && (m.contains("result") || m.contains("error"))) return std::nullopt;
    // id_di gives the id when it is an integer or a string, so a request without a method is still
    // answered under its own id.
    rispondi_errore(id_di(m), kRichiestaNonValida, "a message names its method");
    return std::nullopt;
  }
  // Catches an id that is present and not null yet neither integer nor string, such as 1.5 or [1];
  // a null id is let through.
  if (m.contains("id") && id_di(m).is_null() && !m["id"].is_null()) {
    // An id the answer could not be matched by must not run as an id-less request.
    rispondi_errore(nullptr, kRichiestaNonValida, "a request's id is an integer or a string");
    return std::nullopt;
  }
  return m;
}

// exit is always admitted, even before initialize or after shutdown. Before initialize only
// initialize passes; after shutdown every other method is refused, and so is a second initialize.
// Refused notifications get no answer.
bool server_lsp::ammesso(const std::string& nome, const json& id, bool richiesta) {
  if (nome != "exit") {
    if (!inizializzato_ && nome != "initialize") {
      if (richiesta) rispondi_errore(id, kNonInizializzato, "the server is not initialized yet");
      return false;
    }
    if (spento_) {
      if (richiesta) rispondi_errore(id, kRichiestaNonValida, "the server is shutting down");
      return false;
    }
  }
  if (nome == "initialize" && inizializzato_) {
    if (richiesta) rispondi_errore(id, kRichiestaNonValida, "the server is initialized already");
    return false;
  }
  return true;
}

// A linear search over the twelve entries of kMetodi, returning a pointer into that static table
// or nullptr.
const server_lsp::metodo* server_lsp::trova_metodo(std::string_view nome) {
  for (const metodo& x : kMetodi) {
    if (x.nome == nome) return &x;
  }
  return nullptr;
}

// Erases as it finds, so each cancellation is consumed by the first request carrying that id.
bool server_lsp::annullata(const json& id) {
  std::lock_guard<std::mutex> l(annullate_mutex_);
  return annullate_.erase(chiave_id(id)) > 0;
}

void server_lsp::esegui(const metodo& m, const json& id, bool richiesta, const json& params) {
  // A request hears why it failed; a notification's failure goes to the log.
  const auto fallito = [&](int codice, int tipo_log, const std::exception& e) {
    const std::string nome(m.nome);
    if (richiesta) {
      rispondi_errore(id, codice, nome + ": " + e.what());
    } else {
      registra(tipo_log, nome + ": " + e.what());
    }
  };
  // The catch order matters: json::exception and parametri_non_validi both derive from
  // std::exception, so they must come first to be answered as invalid params rather than internal
  // errors.
  try {
    // Calls the handler through its member pointer; a notification's result is discarded.
    json risultato = (this->*(m.g))(params);
    if (richiesta) rispondi(id, std::move(risultato));
  } catch (const json::exception& e) {
    fallito(kParametriNonValidi, kLogAvviso, e);
  } catch (const parametri_non_validi& e) {
    fallito(kParametriNonValidi, kLogAvviso, e);
  } catch (const std::exception& e) {
    fallito(kErroreInterno, kLogErrore, e);
  }
}

// Stores what the client can show and the warning levels from initializationOptions, then marks
// the server initialized, which every other method except exit waits for.
json server_lsp::initialize(const json& p) {
  const json c = p.value("capabilities", json::object());
  capacita_.relazioni = capace(c, {"textDocument", "publishDiagnostics", "relatedInformation"});
  capacita_.descrizione_codice =
      capace(c, {"textDocument", "publishDiagnostics", "codeDescriptionSupport"});
  capacita_.snippet = capace(c, {"textDocument", "completion", "completionItem", "snippetSupport"});
  capacita_.simboli_gerarchici =
      capace(c, {"textDocument", "documentSymbol", "hierarchicalDocumentSymbolSupport"});
  livelli_.permessi = classi_date(p, "allow");
  livelli_.avvertiti = classi_date(p, "warn");
  // Set only after the params were read: a json exception above leaves the server uninitialized,
  // so initialize can be sent again.
  inizializzato_ = true;
  // Change kind 2 is incremental sync, so did_change receives ranged edits; positions count UTF-16
  // units, which hover turns into columns with colonna_di; saves carry no text, so did_save only
  // marks the path.
  return {
      {"capabilities",
       {{"positionEncoding", "utf-16"},
        {"textDocumentSync",
         {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
        {"hoverProvider", true},
        {"documentSymbolProvider", true},
        {"completionProvider", {{"resolveProvider", false}}},
        {"signatureHelpProvider", {{"triggerCharacters", {","}}, {"retriggerCharacters", {","}}}}}},
      {"serverInfo", {{"name", "scenario-tool"}, {"version", versione_}}}};
}

json server_lsp::initialized(const json&) { return nullptr; }

// From here on, ammesso refuses every method but exit.
json server_lsp::shutdown(const json&) {
  spento_ = true;
  return nullptr;
}

json server_lsp::exit(const json&) {
  uscito_ = true;
  return nullptr;
}

// A uri with no local path throws parametri_non_validi, and a missing textDocument or uri throws a
// json exception; esegui answers both as invalid params.
std::string server_lsp::percorso_di(const json& p) const {
  const std::string uri = p.at("textDocument").at("uri").get<std::string>();
  const auto percorso = percorso_da_uri(uri);
  if (!percorso) throw parametri_non_validi(uri + " names no file on this machine");
  return *percorso;
}

// Prefers the uri the client opened the text with, so diagnostics go back under the client's own
// spelling; any other path gets a uri built from the path.
std::string server_lsp::uri_di(const std::string& percorso) const {
  const auto d = documenti_.find(percorso);
  return d != documenti_.end() ? d->second.uri : uri_da_percorso(percorso);
}

// nullptr for a text that is not open in the editor.
const testo_client* server_lsp::testo_aperto_di(const std::string& percorso) const {
  const auto d = documenti_.find(percorso);
  return d != documenti_.end() ? &d->second.testo : nullptr;
}

// Opening again replaces the stored uri, version and text; a missing version is taken as 0.
json server_lsp::did_open(const json& p) {
  const std::string percorso = percorso_di(p);
  const json& t = p.at("textDocument");
  documenti_[percorso] = {t.at("uri").get<std::string>(), t.value("version", 0),
                          testo_client(t.at("text").get<std::string>())};
  da_controllare_.insert(percorso);
  return nullptr;
}

// Edits are applied in the order sent, each to the text left by the one before; a change without a
// range replaces the whole text.
json server_lsp::did_change(const json& p) {
  const std::string percorso = percorso_di(p);
  const auto d = documenti_.find(percorso);
  // A change to a text that is not open has no base to apply to, so it is logged and dropped.
  if (d == documenti_.end()) {
    registra(kLogAvviso, "a change to " + percorso + ", which is not open, is passed over");
    return nullptr;
  }
  for (const json& c : p.at("contentChanges")) {
    const std::string nuovo = c.at("text").get<std::string>();
    if (!c.contains("range")) {
      d->second.testo = testo_client(nuovo);
      continue;
    }
    const json& r = c.at("range");
    d->second.testo.sostituisci(posizione(r.at("start")), posizione(r.at("end")), nuovo);
  }
  // The version is taken once all edits are applied; without one, the old version stays.
  d->second.versione = p.at("textDocument").value("version", d->second.versione);
  da_controllare_.insert(percorso);
  return nullptr;
}

json server_lsp::did_save(const json& p) {
  da_controllare_.insert(percorso_di(p));
  return nullptr;
}

// Drops the text, then decides whether the unit it belonged to is still shown in the editor.
json server_lsp::did_close(const json& p) {
  const std::string percorso = percorso_di(p);
  documenti_.erase(percorso);
  // The other text still open is checked against this one's saved bytes;
  // with neither open, the editor shows nothing of either.
  const auto c = controlli_.find(percorso);
  if (c == controlli_.end()) return nullptr;
  // Copied rather than referenced: controlli_.erase below may free the result this came from.
  const unita_scenario u = c->second->unita;
  // The closed path is in this list too, but documenti_ no longer holds it, so only the other text
  // can keep the unit alive.
  for (const std::string& t : {u.linea, u.testo_treno}) {
    if (!t.empty() && documenti_.count(t)) {
      da_controllare_.insert(t);
      return nullptr;
    }
  }
  for (const std::string& t : {u.linea, u.testo_treno}) {
    if (t.empty()) continue;
    controlli_.erase(t);
    // Only texts that were sent diagnostics are sent an empty list to clear them.
    if (con_diagnostiche_.erase(t)) {
      notifica("textDocument/publishDiagnostics",
               {{"uri", uri_di(t)}, {"diagnostics", json::array()}});
    }
  }
  return nullptr;
}

// Drains da_controllare_: each marked path becomes a unit, a unit reached from several paths is
// checked once, and a failure for one path or unit is logged without stopping the others.
void server_lsp::pubblica() {
  if (da_controllare_.empty()) return;
  // A name that cannot be looked up is taken as there: the check that reads
  // it tells the author why it cannot be read.
  const auto esiste = [this](const std::string& p) {
    try {
      return documenti_.count(p) > 0 || disco_.exists(p);
    } catch (const FileError&) {
      return true;
    }
  };
  std::vector<std::string> aperti;
  for (const auto& [p, d] : documenti_) aperti.push_back(p);
  // Keyed by line and train text, so a line and its train both marked yield one check.
  std::map<std::pair<std::string, std::string>, unita_scenario> unita;
  for (const std::string& p : da_controllare_) {
    try {
      aggiungi_unita_di(p, esiste, aperti, unita);
    } catch (const std::exception& e) {
      registra(kLogErrore, "cannot find the scenario of " + p + ": " + e.what());
    }
  }
  // Cleared once every marked path has been turned into units, including paths whose lookup
  // failed.
  da_controllare_.clear();
  for (const auto& [chiave, u] : unita) {
    try {
      controlla(u);
    } catch (const std::exception& e) {
      registra(kLogErrore, "cannot check " + u.linea + ": " + e.what());
    }
  }
}

// A line text bounds every train text that uses it, so each open train text whose unit names this
// line is added; only when none does is the line checked alone. Any other text gives its own unit.
void server_lsp::aggiungi_unita_di(
    const std::string& p, const esiste_testo& esiste, const std::vector<std::string>& aperti,
    std::map<std::pair<std::string, std::string>, unita_scenario>& unita) const {
  const auto aggiungi = [&](const std::optional<unita_scenario>& u) {
    if (u) unita[{u->linea, u->testo_treno}] = *u;
  };
  if (!testo_di_linea(p)) {
    aggiungi(unita_di(p, esiste, elenca_, aperti));
    return;
  }
  // Each open train text of this line is checked again: the line bounds it.
  bool con_treno = false;
  for (const std::string& a : aperti) {
    if (!testo_di_treno(a)) continue;
    const auto u = unita_di(a, esiste, elenca_, aperti);
    if (u && u->linea == p) {
      aggiungi(u);
      con_treno = true;
    }
  }
  if (!con_treno) aggiungi(unita_di(p, esiste, elenca_, aperti));
}

// Builds one protocol diagnostic: the message gathers the diagnostic's own text, altre_con's
// lines, each help line and, for clients without relatedInformation, each note with its file, line
// and column.
json server_lsp::diagnostica(const Diagnostic& d) const {
  std::string messaggio = d.message;
  if (const std::string altre = altre_con(d); !altre.empty()) messaggio += "\n" + altre;
  for (const std::string& h : d.help) messaggio += "\nhelp: " + h;
  // Errors are severity 1 and everything else 2, the protocol's warning.
  json j = {{"range", intervallo_lsp(d.where, testo_aperto_di(d.where.file))},
            {"severity", d.severity == Severity::error ? 1 : 2},
            {"source", "scenario-tool"}};
  // A code that numero_nominato maps to a number is sent as that number, any other as its string.
  if (const auto n = numero_nominato(d.code)) {
    j["code"] = *n;
  } else {
    j["code"] = d.code;
  }
  // Links to the reference only when the client shows code descriptions and the constructor was
  // given a reference.
  if (capacita_.descrizione_codice && !riferimento_.empty()) {
    j["codeDescription"] = {{"href", riferimento_ + "#" + ancora(d.code)}};
  }
  json relazioni = json::array();
  for (const DiagnosticNote& n : d.notes) {
    if (capacita_.relazioni) {
      relazioni.push_back({{"location",
                            {{"uri", uri_di(n.where.file)},
                             {"range", intervallo_lsp(n.where, testo_aperto_di(n.where.file))}}},
                           {"message", n.message}});
    } else {
      messaggio += "\nnote: " + n.message + " (" + n.where.file + ":" +
                   std::to_string(n.where.line) + ":" + std::to_string(n.where.column) + ")";
    }
  }
  // relatedInformation is left out when empty, as it always is for clients without support for it.
  if (!relazioni.empty()) j["relatedInformation"] = std::move(relazioni);
  j["message"] = messaggio;
  return j;
}

// Runs controlla_unita on the unit, reading open texts from the editor's buffers and the rest from
// disco_, and publishes one diagnostics list per text of the unit.
void server_lsp::controlla(const unita_scenario& u) {
  const auto aperto = [this](const std::string& p) -> const std::string* {
    const auto d = documenti_.find(p);
    return d != documenti_.end() ? &d->second.testo.utf8() : nullptr;
  };
  // Held by shared pointer so both texts of the unit share one result in controlli_, and a lookup
  // under either finds the same record table.
  auto esito =
      std::make_shared<const unita_controllata>(controlla_unita(u, aperto, disco_, livelli_));
  std::map<std::string, json> per_testo;
  for (const std::string& t : {u.linea, u.testo_treno}) {
    if (t.empty()) continue;
    // Each text starts with an empty list, so a clean check still clears diagnostics sent before.
    per_testo[t] = json::array();
    controlli_[t] = esito;
  }
  for (const Diagnostic& d : esito->trovate) {
    // A diagnostic with no file is put on the line text.
    const std::string& t = d.where.file.empty() ? u.linea : d.where.file;
    per_testo[t].push_back(diagnostica(d));
  }
  // The notice of what is missing goes only to texts open in the editor, as an information at the
  // default span.
  if (!esito->mancante.empty()) {
    for (auto& [t, lista] : per_testo) {
      if (!documenti_.count(t)) continue;
      lista.push_back({{"range", intervallo_lsp(SourceSpan{}, nullptr)},
                       {"severity", kGravitaInformazione},
                       {"source", "scenario-tool"},
                       {"message", esito->mancante}});
    }
  }
  for (auto& [t, lista] : per_testo) {
    // An open text hears of every check, a clean one included: that is how
    // an editor learns it has been checked.
    if (lista.empty() && !con_diagnostiche_.count(t) && !documenti_.count(t)) continue;
    // con_diagnostiche_ follows what the client was last told, and did_close uses it to clear only
    // texts that show something.
    if (lista.empty()) {
      con_diagnostiche_.erase(t);
    } else {
      con_diagnostiche_.insert(t);
    }
    json params = {{"uri", uri_di(t)}, {"diagnostics", std::move(lista)}};
    // The version lets the client drop diagnostics for a text it has since changed.
    if (const auto d = documenti_.find(t); d != documenti_.end()) {
      params["version"] = d->second.versione;
    }
    notifica("textDocument/publishDiagnostics", std::move(params));
  }
}

// Protocol lines count from 0 and riga from 1; the open text turns the UTF-16 character into a
// column. Only open texts answer, and without a stored check the explanation is sought with a null
// check result.
json server_lsp::hover(const json& p) {
  const std::string percorso = percorso_di(p);
  const posizione_client dove = posizione(p.at("position"));
  const testo_client* testo = testo_aperto_di(percorso);
  if (!testo) return nullptr;
  const int riga = dove.riga + 1;
  const int colonna = testo->colonna_di(riga, dove.carattere);
  const auto c = controlli_.find(percorso);
  const auto spiegazione =
      spiegazione_al_punto(c != controlli_.end() ? c->second.get() : nullptr, percorso, riga,
                           colonna, testo->riga(riga - 1), testo_di_treno(percorso));
  if (!spiegazione || spiegazione->empty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", *spiegazione}}}};
}

// Symbols come from the record table of the last check that covered this text; before any check
// the list is empty.
json server_lsp::document_symbol(const json& p) {
  const std::string percorso = percorso_di(p);
  const auto c = controlli_.find(percorso);
  if (c == controlli_.end()) return json::array();
  const auto r = c->second->record.find(percorso);
  if (r == c->second->record.end()) return json::array();
  return simboli(r->second, testo_aperto_di(percorso), capacita_.simboli_gerarchici,
                 uri_di(percorso));
}

// Texts that are neither line nor train texts get no completions; train texts get a list of their
// own.
json server_lsp::completion(const json& p) {
  const std::string percorso = percorso_di(p);
  if (!testo_di_linea(percorso) && !testo_di_treno(percorso)) return json::array();
  return completamenti(testo_di_treno(percorso), capacita_.snippet);
}

// The field under the cursor is found from the byte offset within the line: the offset of the
// position minus that of the line's start.
json server_lsp::signature_help(const json& p) {
  const std::string percorso = percorso_di(p);
  const posizione_client dove = posizione(p.at("position"));
  const testo_client* testo = testo_aperto_di(percorso);
  if (!testo) return nullptr;
  const size_t inizio_riga = testo->offset({dove.riga, 0});
  const auto f = firma_del_record(testo->riga(dove.riga), testo->offset(dove) - inizio_riga,
                                  testo_di_treno(percorso));
  if (!f) return nullptr;
  return *f;
}

}  // namespace lorvenna
