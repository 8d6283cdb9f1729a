/*
 * Tests that drive server_lsp directly, with no reader loop around it. ServerTest writes the
 * scenario's two texts onto a disk in memory and sends each JSON-RPC body through ricevi. After
 * each message it calls pubblica, as the loop does when no message waits, and it keeps every
 * message the server sends, parsed, in order. Its helpers find a request's answer by id, or the
 * latest diagnostics for a URI, and they send edits as single-line ranges with rising versions.
 * ServerLoopTest instead frames whole message streams with incornicia and runs esegui_server over
 * them, checking its exit status and what was sent.
 */
#include "lsp/server.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "compiler/text_limit.h"
#include "encoding/windows1252.h"
#include "lsp/message_framing.h"
#include "lsp/server_loop.h"
#include "testing/memory_file_system.h"
#include "texts/line_description.h"
#include "texts/line_table.h"
#include "texts/train_description.h"

namespace lorvenna {
namespace {

using json = nlohmann::json;

// Both texts sit in one folder, and each URI is the file form of its path, so the server's
// URI-to-path mapping ties the edits to the disk texts.
constexpr const char* kLinea = "/s/Prova_linea.txt";
constexpr const char* kTreno = "/s/Prova_1-.txt";
constexpr const char* kUriLinea = "file:///s/Prova_linea.txt";
constexpr const char* kUriTreno = "file:///s/Prova_1-.txt";

// The embedded scenario's texts on a disk in memory, and a server that
// writes each message it sends into `inviati`.
class ServerTest : public ::testing::Test {
 protected:
  // The disk holds the texts built from the embedded tables, so each test starts from texts that
  // check with no findings.
  ServerTest() {
    disco.write(kLinea, testo_da_tabella(righe_linea()));
    disco.write(kTreno, testo_da_tabella(righe_treno()));
  }

  // Calling pubblica after every message makes the check run at once, so a test can read the
  // diagnostics right after an edit without a loop deciding when input is idle.
  void manda(const std::string& metodo, json params, std::optional<int> id = std::nullopt) {
    json m = {{"jsonrpc", "2.0"}, {"method", metodo}, {"params", std::move(params)}};
    if (id) m["id"] = *id;
    s.ricevi(m.dump());
    s.pubblica();
  }

  // Scans from the oldest message and returns the first that carries the id. chiedi never reuses
  // an id, so that is the answer to the request, and a missing one fails the test.
  json risposta(int id) {
    for (const json& m : inviati) {
      if (m.contains("id") && m["id"] == id) return m;
    }
    ADD_FAILURE() << "no answer to request " << id;
    return {};
  }

  // The id is raised before sending, so the first request is 1 and each later one is new. A
  // request cancelled ahead of time with ultimo_id + 1 gets exactly that id.
  json chiedi(const std::string& metodo, json params) {
    manda(metodo, std::move(params), ++ultimo_id);
    return risposta(ultimo_id);
  }

  // The last diagnostics published for `uri`.
  std::optional<json> diagnostiche(const std::string& uri) {
    // Scans backwards, because each check publishes a whole new list for a URI, and only the
    // latest one says what the editor shows now.
    for (auto m = inviati.rbegin(); m != inviati.rend(); ++m) {
      if (m->value("method", "") == "textDocument/publishDiagnostics" &&
          (*m)["params"]["uri"] == uri) {
        return (*m)["params"]["diagnostics"];
      }
    }
    return std::nullopt;
  }

  // Protocol order: the initialize request, answered, then the initialized notification; the
  // server rejects most requests until it has been initialized.
  void inizia(json capacita = json::object()) {
    chiedi("initialize", {{"capabilities", std::move(capacita)}});
    manda("initialized", json::object());
  }

  // Opens a text as the editor shows it: decoded from Windows-1252.
  void apri(const std::string& uri, const std::string& percorso) {
    // The text is decoded from the disk's Windows-1252 bytes into UTF-8, as JSON carries it, and
    // sent as version 1, so the edits sent by cambia start at version 2.
    manda("textDocument/didOpen",
          {{"textDocument",
            {{"uri", uri},
             {"languageId", "lorvenna"},
             {"version", 1},
             {"text", windows1252_a_utf8(disco.read(percorso, kLimiteTesto))}}}});
  }

  // A single incremental change that replaces characters da to a on one line; da == a inserts
  // text, and an empty testo deletes. versione is raised first, so the versions keep rising.
  void cambia(const std::string& uri, int riga, int da, int a, const std::string& testo) {
    manda("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", ++versione}}},
                                     {"contentChanges",
                                      {{{"range",
                                         {{"start", {{"line", riga}, {"character", da}}},
                                          {"end", {{"line", riga}, {"character", a}}}}},
                                        {"text", testo}}}}});
  }

  // The line, from 0, of the first record of the text whose line starts with `inizio`.
  static int riga_di(std::span<const std::string_view> righe, std::string_view inizio) {
    // Rebuilds the text from the table and counts its lines from 0 until one starts with inizio.
    // It returns -1 when none does, and tests that depend on a match assert it.
    std::istringstream testo(testo_da_tabella(righe));
    int n = 0;
    for (std::string r; std::getline(testo, r); ++n) {
      if (r.starts_with(inizio)) return n;
    }
    return -1;
  }

  static json al_punto(const std::string& uri, int riga, int carattere) {
    return {{"textDocument", {{"uri", uri}}},
            {"position", {{"line", riga}, {"character", carattere}}}};
  }

  MemoryFileSystem disco;
  std::vector<json> inviati;
  // The listing function always returns no names, and each body sent is parsed into inviati, so a
  // body that is not JSON throws inside the test. The reference URI is the base the
  // codeDescription links are built on.
  server_lsp s{disco, [](const std::string&) { return std::vector<std::string>(); },
               [this](const std::string& corpo) { inviati.push_back(json::parse(corpo)); },
               "file:///doc/reference.md"};
  int ultimo_id = 0;
  int versione = 1;
};

TEST_F(ServerTest, AnswersAsTheProtocolSaysBeforeDuringAndAfterItsLife) {
  // Before initialize, a request gets the protocol's server-not-initialized code.
  EXPECT_EQ(chiedi("textDocument/hover", al_punto(kUriTreno, 0, 0))["error"]["code"], -32002);
  const json init = chiedi("initialize", {{"capabilities", json::object()}});
  // A change kind of 2 is the protocol's incremental sync, which is what cambia relies on.
  EXPECT_EQ(init["result"]["capabilities"]["textDocumentSync"]["change"], 2);
  EXPECT_EQ(init["result"]["serverInfo"]["name"], "scenario-tool");
  // A second initialize is an invalid request. An unknown method gets method-not-found, and params
  // without a textDocument, a URI that is not file:, or a negative line get invalid-params.
  EXPECT_EQ(chiedi("initialize", json::object())["error"]["code"], -32600);
  EXPECT_EQ(chiedi("workspace/symbol", json::object())["error"]["code"], -32601);
  EXPECT_EQ(chiedi("textDocument/hover", json::object())["error"]["code"], -32602);
  EXPECT_EQ(chiedi("textDocument/hover", al_punto("http://x/y", 0, 0))["error"]["code"], -32602);
  EXPECT_EQ(chiedi("textDocument/hover", al_punto(kUriTreno, -1, 0))["error"]["code"], -32602);
  // Notifications get no answer, so an unknown one must send nothing at all.
  const size_t prima = inviati.size();
  manda("$/setTrace", {{"value", "off"}});
  manda("workspace/didChangeConfiguration", json::object());
  EXPECT_EQ(inviati.size(), prima) << "unknown notifications are passed over in silence";
  // The body is cut off mid-object, so it does not parse. The answer has the parse-error code and
  // a null id, because no id could be read from it.
  s.ricevi("{\"jsonrpc\": \"2.0\", \"id\": 7, \"method\"");
  EXPECT_EQ(inviati.back()["error"]["code"], -32700);
  EXPECT_TRUE(inviati.back()["id"].is_null());
  // The next request is cancelled before it is sent, so annullata finds its id when it arrives,
  // and it is answered with the request-cancelled code without being run.
  s.annulla(ultimo_id + 1);
  EXPECT_EQ(chiedi("textDocument/completion", al_punto(kUriTreno, 0, 0))["error"]["code"], -32800);
  // After shutdown, any request other than exit is an invalid request, and the server has not left
  // until exit comes.
  EXPECT_TRUE(chiedi("shutdown", nullptr)["result"].is_null());
  EXPECT_EQ(chiedi("textDocument/completion", al_punto(kUriTreno, 0, 0))["error"]["code"], -32600);
  EXPECT_FALSE(s.uscito());
  manda("exit", nullptr);
  EXPECT_TRUE(s.uscito());
  EXPECT_EQ(s.stato_uscita(), 0);
}

// Each feature `initialize` offers is a method the server serves.
TEST_F(ServerTest, ServesEveryFeatureItOffers) {
  // Maps each capability name that ends in "Provider" to its method. An offered provider missing
  // from this map fails the test, so a new feature must be added here.
  const std::map<std::string, std::string> metodi = {
      {"hoverProvider", "textDocument/hover"},
      {"documentSymbolProvider", "textDocument/documentSymbol"},
      {"completionProvider", "textDocument/completion"},
      {"signatureHelpProvider", "textDocument/signatureHelp"}};
  const json offerte =
      chiedi("initialize", {{"capabilities", json::object()}})["result"]["capabilities"];
  manda("initialized", json::object());
  apri(kUriTreno, kTreno);
  for (const auto& voce : offerte.items()) {
    const std::string capacita = voce.key();
    if (!capacita.ends_with("Provider")) continue;
    const auto m = metodi.find(capacita);
    ASSERT_NE(m, metodi.end()) << capacita << " is offered, but this test names no method for it";
    const json r = chiedi(m->second, al_punto(kUriTreno, 0, 0));
    EXPECT_TRUE(r.contains("result")) << m->second << ": " << r.dump();
  }
}

TEST_F(ServerTest, ExitWithoutShutdownIsAFailure) {
  // exit with no shutdown before it still ends the server, but stato_uscita reports 1.
  inizia();
  manda("exit", nullptr);
  EXPECT_TRUE(s.uscito());
  EXPECT_EQ(s.stato_uscita(), 1);
}

TEST_F(ServerTest, PublishesTheCheckAsTheTextIsEditedAndClearsItWhenMended) {
  // The client declares codeDescriptionSupport, so the finding carries a link into the reference
  // given to the fixture.
  inizia({{"textDocument", {{"publishDiagnostics", {{"codeDescriptionSupport", true}}}}}});
  apri(kUriTreno, kTreno);
  ASSERT_TRUE(diagnostiche(kUriTreno));
  EXPECT_EQ(*diagnostiche(kUriTreno), json::array()) << "the embedded texts check clean";
  // "segnale,    7100," with an x before the position.
  const int riga = riga_di(righe_treno(), "segnale");
  // Inserting "x" at character 12 makes the position "x7100", and the finding spans those five
  // characters: from 12 to 17.
  cambia(kUriTreno, riga, 12, 12, "x");
  const json d = *diagnostiche(kUriTreno);
  ASSERT_EQ(d.size(), 1u) << d.dump(1);
  EXPECT_EQ(d[0]["range"]["start"], (json{{"line", riga}, {"character", 12}}));
  EXPECT_EQ(d[0]["range"]["end"], (json{{"line", riga}, {"character", 17}}));
  EXPECT_EQ(d[0]["code"], 25);
  // Severity 1 is the protocol's Error.
  EXPECT_EQ(d[0]["severity"], 1);
  EXPECT_NE(d[0]["message"].get<std::string>().find("\"x7100\" has \"x\" before the number"),
            std::string::npos)
      << d[0]["message"];
  EXPECT_EQ(d[0]["codeDescription"]["href"], "file:///doc/reference.md#code-25");
  // Deleting the x again gives an empty list, not no publication. con_diagnostiche_ is what makes
  // the server clear a text it had published with findings.
  cambia(kUriTreno, riga, 12, 13, "");
  EXPECT_EQ(*diagnostiche(kUriTreno), json::array());
}

// A misspelt keyword drops its record: an error by default, a warning or
// nothing when the client's initializationOptions say so.
TEST_F(ServerTest, DeniedClassesAreErrorsUnlessTheClientSetsThem) {
  const int riga = riga_di(righe_treno(), "segnale");
  // Each case pairs initializationOptions with the severities expected. No options gives 1
  // (Error), "warn" gives 2 (Warning), and "allow" drops the finding, leaving an empty list that
  // is still published.
  const std::pair<json, std::vector<int>> casi[] = {
      {json::object(), {1}},
      {{{"warn", {"unknown-keyword"}}}, {2}},
      {{{"allow", {"unknown-keyword"}}}, {}},
  };
  for (const auto& [opzioni, gravita] : casi) {
    inviati.clear();
    // A new server for each case, since the options are read only at initialize. Its empty
    // reference means no links are built.
    server_lsp nuovo{disco, [](const std::string&) { return std::vector<std::string>(); },
                     [this](const std::string& corpo) { inviati.push_back(json::parse(corpo)); },
                     ""};
    const auto manda_a = [&](const std::string& metodo, json params, std::optional<int> id) {
      json m = {{"jsonrpc", "2.0"}, {"method", metodo}, {"params", std::move(params)}};
      if (id) m["id"] = *id;
      nuovo.ricevi(m.dump());
      nuovo.pubblica();
    };
    manda_a("initialize", {{"capabilities", json::object()}, {"initializationOptions", opzioni}},
            1);
    manda_a("initialized", json::object(), std::nullopt);
    std::string treno = windows1252_a_utf8(disco.read(kTreno, kLimiteTesto));
    // Misspells the first "segnale" as "segnal", which the check reports by the string code
    // "unknown-keyword" on that record's line.
    treno.replace(treno.find("segnale"), 7, "segnal");
    manda_a("textDocument/didOpen",
            {{"textDocument",
              {{"uri", kUriTreno}, {"languageId", "lorvenna"}, {"version", 1}, {"text", treno}}}},
            std::nullopt);
    std::vector<int> viste;
    const std::optional<json> pubblicate = diagnostiche(kUriTreno);
    ASSERT_TRUE(pubblicate);
    for (const json& d : *pubblicate) {
      EXPECT_EQ(d["code"], "unknown-keyword");
      EXPECT_EQ(d["range"]["start"]["line"], riga);
      viste.push_back(d["severity"]);
    }
    EXPECT_EQ(viste, gravita) << opzioni;
  }
}

// The train text is opened first, then the line text whose track bounds it. An edit to the line
// text alone must also republish the train text's diagnostics, because aggiungi_unita_di adds the
// open train texts to the line's unit.
TEST_F(ServerTest, AChangeToTheLineTextChecksTheTrainTextAgain) {
  inizia();
  apri(kUriTreno, kTreno);
  apri(kUriLinea, kLinea);
  // A route of 5 km leaves most of the train's records past the track.
  const int riga = riga_di(righe_linea(), "lunghezza percorso");
  const std::string linea = windows1252_a_utf8(disco.read(kLinea, kLimiteTesto));
  std::istringstream righe(linea);
  std::string r;
  for (int i = 0; i <= riga; ++i) std::getline(righe, r);
  // The span from the first to the last digit on the route-length line is the number to replace
  // with 5000.
  const int da = static_cast<int>(r.find_first_of("0123456789"));
  const int a = static_cast<int>(r.find_last_of("0123456789")) + 1;
  // Clearing inviati first ensures the diagnostics found afterwards come from this edit's check,
  // not from the opening.
  inviati.clear();
  cambia(kUriLinea, riga, da, a, "5000");
  ASSERT_TRUE(diagnostiche(kUriTreno)) << "the train text is checked again";
  ASSERT_TRUE(diagnostiche(kUriLinea));
  const json d = *diagnostiche(kUriLinea);
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d[0]["code"], 15);
  EXPECT_EQ(d[0]["range"]["start"]["line"], riga);
}

TEST_F(ServerTest, ACollisionNamesTheOtherRecordWhereTheClientShowsIt) {
  // The same collision is checked once with the client showing related information and once
  // without.
  for (const bool relazioni : {true, false}) {
    SCOPED_TRACE(relazioni);
    inviati.clear();
    server_lsp altro(
        disco, {}, [this](const std::string& c) { inviati.push_back(json::parse(c)); }, "");
    altro.ricevi(json{
        {"jsonrpc", "2.0"},
        {"id", 1},
        {"method", "initialize"},
        {"params",
         {{"capabilities",
           {{"textDocument", {{"publishDiagnostics", {{"relatedInformation", relazioni}}}}}}}}}}
                     .dump());
    std::string treno = windows1252_a_utf8(disco.read(kTreno, kLimiteTesto));
    // The second signal moved onto the first one's cell.
    const size_t secondo = treno.find("segnale", treno.find("segnale") + 1);
    // Writes " 7100" over the five characters that start at the second signal's first digit, which
    // moves it onto the first signal's position.
    treno.replace(treno.find_first_of("0123456789", secondo), 5, " 7100");
    altro.ricevi(
        json{{"jsonrpc", "2.0"},
             {"method", "textDocument/didOpen"},
             {"params",
              {{"textDocument",
                {{"uri", kUriTreno}, {"version", 1}, {"languageId", "x"}, {"text", treno}}}}}}
            .dump());
    altro.pubblica();
    const json d = *diagnostiche(kUriTreno);
    ASSERT_EQ(d.size(), 1u) << d.dump(1);
    EXPECT_EQ(d[0]["code"], 16);
    // Not asked for: the client declared no codeDescriptionSupport, and no reference was given.
    EXPECT_FALSE(d[0].contains("codeDescription")) << "not asked for";
    if (relazioni) {
      // With relatedInformation, the other record is a location on the first "segnale" line.
      // Without it, the same note is appended to the message after a line break.
      ASSERT_EQ(d[0]["relatedInformation"].size(), 1u);
      EXPECT_EQ(d[0]["relatedInformation"][0]["location"]["uri"], kUriTreno);
      EXPECT_EQ(d[0]["relatedInformation"][0]["location"]["range"]["start"]["line"],
                riga_di(righe_treno(), "segnale"));
    } else {
      EXPECT_NE(d[0]["message"].get<std::string>().find("\nnote: the signal already on"),
                std::string::npos)
          << d[0]["message"];
    }
  }
}

TEST_F(ServerTest, CountsCharactersAsTheEditorDoesPastAccentsAndEmoji) {
  inizia();
  apri(kUriTreno, kTreno);
  const int riga = riga_di(righe_treno(), "stazione");
  // "GALLARATE" becomes "Gallaratè😀": the emoji has no Windows-1252 form.
  const std::string linea = std::string(righe_treno()[static_cast<size_t>(riga)]);
  const int nome = static_cast<int>(linea.find("GALLARATE"));
  // Nine characters of "GALLARATE" become "Gallarat", an è and an emoji. The è has a Windows-1252
  // form but the emoji does not. The finding starts after 8 + 1 = 9 characters, and it ends 2
  // later, because the emoji is a surrogate pair in UTF-16.
  cambia(kUriTreno, riga, nome, nome + 9, "Gallarat\xC3\xA8\xF0\x9F\x98\x80");
  const json d = *diagnostiche(kUriTreno);
  ASSERT_EQ(d.size(), 1u) << d.dump(1);
  EXPECT_EQ(d[0]["code"], "encoding");
  EXPECT_EQ(d[0]["range"]["start"]["character"], nome + 9);
  EXPECT_EQ(d[0]["range"]["end"]["character"], nome + 11) << "two UTF-16 units";
}

// What a finding quotes reaches the editor as the author typed it, and its
// help says what to do in the editor, which takes no options.
TEST_F(ServerTest, QuotesTheAuthorsCharactersAndNamesNoOption) {
  // A line text saved as UTF-8 and opened as Windows-1252, as the editor
  // setups open the texts.
  std::string linea = disco.read(kLinea, kLimiteTesto);
  // The sign's text is replaced on disk with UTF-8 bytes, which apri then decodes as Windows-1252,
  // so the line text the editor gets cannot be stored back as Windows-1252.
  const std::string cartello = "(P.L.Km)(32+300)";
  linea.replace(linea.find(cartello), cartello.size(), "Citt\xC3\xA0");
  disco.write(kLinea, linea);
  inizia();
  apri(kUriTreno, kTreno);
  apri(kUriLinea, kLinea);
  const int riga = riga_di(righe_treno(), "segnale");
  // Character 6 of "segnale" becomes an à, and the finding must quote the keyword with the à as it
  // was typed.
  cambia(kUriTreno, riga, 6, 7, "\xC3\xA0");
  const json treno = *diagnostiche(kUriTreno);
  ASSERT_EQ(treno.size(), 1u) << treno.dump(1);
  EXPECT_NE(treno[0]["message"].get<std::string>().find("`segnal\xC3\xA0`"), std::string::npos)
      << treno[0]["message"];
  const json d = *diagnostiche(kUriLinea);
  ASSERT_EQ(d.size(), 1u) << d.dump(1);
  EXPECT_EQ(d[0]["code"], "encoding");
  const std::string messaggio = d[0]["message"];
  // The advice must speak of the editor and name no command-line option, so the message may hold
  // no "--".
  EXPECT_NE(messaggio.find("the editor"), std::string::npos) << messaggio;
  EXPECT_EQ(messaggio.find("--"), std::string::npos) << messaggio;
}

// A line of 20,000 accented letters and 3,000 emoji, which Windows-1252
// lacks, was 3,000 findings, each placed by going over the line from its
// start: one finding now, placed past the accents, that counts the others.
TEST_F(ServerTest, ALineOfManyFaultsIsOneFindingPlacedInUtf16) {
  inizia();
  apri(kUriTreno, kTreno);
  const int riga = riga_di(righe_treno(), "[fine]");
  ASSERT_GT(riga, 0);
  std::string accenti, emoji;
  // 20,000 accented letters are one UTF-16 unit each; 3,000 emoji are two each.
  for (int i = 0; i < 20000; ++i) accenti += "\xC3\xA8";
  for (int i = 0; i < 3000; ++i) emoji += "\xF0\x9F\x98\x80";
  // Inserted as a new line before the "[fine]" record. The "#" followed by a space takes 2 units,
  // so the first emoji starts at 2 + 20000 = 20002 and ends at 20004. The other 2,999 emoji are
  // counted in the one finding's message.
  cambia(kUriTreno, riga, 0, 0, "# " + accenti + emoji + "\r\n");
  const json d = *diagnostiche(kUriTreno);
  std::vector<json> codifica;
  for (const json& x : d) {
    if (x["code"] == "encoding") codifica.push_back(x);
  }
  ASSERT_EQ(codifica.size(), 1u) << d.dump(1).substr(0, 2000);
  EXPECT_EQ(codifica[0]["range"]["start"], (json{{"line", riga}, {"character", 20002}}));
  EXPECT_EQ(codifica[0]["range"]["end"], (json{{"line", riga}, {"character", 20004}}));
  EXPECT_NE(codifica[0]["message"].get<std::string>().find("\nand 2,999 more on this line\n"),
            std::string::npos)
      << codifica[0]["message"];
}

TEST_F(ServerTest, HoverTellsTheCellAndWhatTheCompilePutThere) {
  inizia();
  apri(kUriTreno, kTreno);
  const int segnale = riga_di(righe_treno(), "segnale");
  // Character 13 lies in the position field. The hover gives the position as metres, km and cell,
  // together with what the compile put at that cell.
  const std::string su_posizione =
      chiedi("textDocument/hover", al_punto(kUriTreno, segnale, 13))["result"]["contents"]["value"];
  EXPECT_NE(su_posizione.find("7100 m: km 7+100, 50 m cell 143"), std::string::npos)
      << su_posizione;
  EXPECT_NE(su_posizione.find("- type: signal"), std::string::npos) << su_posizione;
  EXPECT_NE(su_posizione.find("- codes: "), std::string::npos) << su_posizione;
  const std::string su_parola =
      chiedi("textDocument/hover", al_punto(kUriTreno, segnale, 2))["result"]["contents"]["value"];
  EXPECT_TRUE(su_parola.starts_with("### `segnale`")) << su_parola;
  const int stazione = riga_di(righe_treno(), "stazione");
  const std::string area = chiedi("textDocument/hover",
                                  al_punto(kUriTreno, stazione, 13))["result"]["contents"]["value"];
  EXPECT_NE(area.find("Station entry 1, its area from"), std::string::npos) << area;
  EXPECT_TRUE(chiedi("textDocument/hover", al_punto(kUriTreno, 0, 0))["result"].is_null());
}

TEST_F(ServerTest, OutlinesTheRouteAndCompletesAndExplainsRecords) {
  // Both hierarchical symbols and snippets are declared, which changes the form of the outline and
  // of the completion items.
  inizia({{"textDocument",
           {{"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}},
            {"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}});
  apri(kUriTreno, kTreno);
  const json simboli =
      chiedi("textDocument/documentSymbol", {{"textDocument", {{"uri", kUriTreno}}}})["result"];
  ASSERT_FALSE(simboli.empty());
  std::vector<std::string> nomi;
  int64_t prima = -1;
  for (const json& x : simboli) {
    nomi.push_back(x["name"]);
    // Each symbol's detail starts with its position, and the outline must not go back along the
    // route.
    const int64_t qui = std::stoll(x["detail"].get<std::string>());
    EXPECT_LE(prima, qui) << "by position along the route";
    prima = qui;
  }
  EXPECT_NE(std::find(nomi.begin(), nomi.end(), "stazione GALLARATE"), nomi.end());
  EXPECT_NE(std::find(nomi.begin(), nomi.end(), "segnale"), nomi.end());

  const json voci = chiedi("textDocument/completion", al_punto(kUriTreno, 0, 0))["result"];
  const auto stazione = std::find_if(voci.begin(), voci.end(),
                                     [](const json& v) { return v["label"] == "stazione"; });
  ASSERT_NE(stazione, voci.end());
  // Snippet placeholders are numbered in field order, and insertTextFormat 2 is the protocol's
  // snippet format.
  EXPECT_TRUE((*stazione)["insertText"].get<std::string>().starts_with(
      "stazione, ${1:position}, ${2:type}"));
  EXPECT_EQ((*stazione)["insertTextFormat"], 2);
  // A line text completes with the line's own keywords, such as "curva".
  const json della_linea = chiedi("textDocument/completion", al_punto(kUriLinea, 0, 0))["result"];
  EXPECT_TRUE(std::any_of(della_linea.begin(), della_linea.end(),
                          [](const json& v) { return v["label"] == "curva"; }));

  // "segnale,    7100,   2, 3," with the cursor after its fourth comma.
  const int segnale = riga_di(righe_treno(), "segnale");
  const json firma =
      chiedi("textDocument/signatureHelp", al_punto(kUriTreno, segnale, 25))["result"];
  // Parameters count from 0, so the fourth field is 3. A parameter's label is a pair of offsets
  // into the signature label, which is cut here to read "position".
  EXPECT_EQ(firma["activeParameter"], 3) << "s2, the fourth field";
  const std::string etichetta = firma["signatures"][0]["label"];
  const json p = firma["signatures"][0]["parameters"][0];
  EXPECT_EQ(
      etichetta.substr(p["label"][0], p["label"][1].get<size_t>() - p["label"][0].get<size_t>()),
      "position");
  EXPECT_NE(p["documentation"]["value"].get<std::string>().find("Unit: m."), std::string::npos);
  // Character 3 is inside the keyword, before any comma, so no signature is offered.
  EXPECT_TRUE(
      chiedi("textDocument/signatureHelp", al_punto(kUriTreno, segnale, 3))["result"].is_null());
}

TEST_F(ServerTest, ATextThatVanishesIsToldNotFatal) {
  inizia();
  apri(kUriTreno, kTreno);
  // The line text is removed from disk, and an empty edit marks the train text as edited, so
  // pubblica checks it again without the line text.
  disco.remove(kLinea);
  cambia(kUriTreno, 0, 0, 0, "");
  const json d = *diagnostiche(kUriTreno);
  ASSERT_EQ(d.size(), 1u);
  // Severity 3 is the protocol's Information: a missing text is told, and the server goes on.
  EXPECT_EQ(d[0]["severity"], 3);
  EXPECT_NE(d[0]["message"].get<std::string>().find("/s/Prova_linea.txt does not exist"),
            std::string::npos);
  // The folder's texts are named, as the system lists them.
  EXPECT_NE(d[0]["message"].get<std::string>().find("Prova_1-.txt\""), std::string::npos)
      << d[0]["message"];
  manda("textDocument/didClose", {{"textDocument", {{"uri", kUriTreno}}}});
  // After didClose the text is no longer served, and hover answers with a null result.
  EXPECT_EQ(chiedi("textDocument/hover", al_punto(kUriTreno, 0, 0))["result"], nullptr);
}

// What a hostile client sends is refused as malformed, and the server goes
// on serving: a message nested past what a recursive copy survives, an id
// no answer could be matched by, a URI whose path the system would cut.
TEST_F(ServerTest, RefusesWhatItCouldNotServeSafelyAndGoesOn) {
  inizia();
  // 100,000 nested arrays as params: refused as an invalid request, not parsed into a value that
  // deep.
  const std::string profondo = std::string(100000, '[') + std::string(100000, ']');
  s.ricevi(R"({"jsonrpc":"2.0","id":90,"method":"textDocument/hover","params":)" + profondo + "}");
  EXPECT_EQ(inviati.back()["error"]["code"], -32600);
  // An object, a fraction, a boolean and an array cannot be used as ids. Each is refused with a
  // null id, and the shutdown it carries is not run.
  for (const char* id : {R"({"n":1})", "1.5", "true", "[1]"}) {
    s.ricevi(std::string(R"({"jsonrpc":"2.0","method":"shutdown","id":)") + id + "}");
    EXPECT_EQ(inviati.back()["error"]["code"], -32600) << id;
    EXPECT_TRUE(inviati.back()["id"].is_null()) << id;
  }
  // An encoded NUL followed by "/.." would cut the path, so the URI is refused as invalid params.
  EXPECT_EQ(chiedi("textDocument/hover",
                   al_punto("file:///s/Prova_1-.txt%00/../x", 0, 0))["error"]["code"],
            -32602);
  // Completion still gives a result, which shows that none of the refused shutdowns took effect.
  EXPECT_TRUE(chiedi("textDocument/completion", al_punto(kUriTreno, 0, 0)).contains("result"))
      << "still serving, and not shut down by a request without a usable id";
}

// The loop over a stream: a broken header is logged, the messages around
// it are served, and `exit` ends the run with the status the protocol asks.
TEST(ServerLoopTest, ServesAStreamThroughItsFaults) {
  MemoryFileSystem disco;
  std::vector<json> inviati;
  server_lsp s(disco, {}, [&](const std::string& c) { inviati.push_back(json::parse(c)); });
  // The broken Content-Length header lies between two well-framed messages, and the loop must
  // recover at the next frame.
  std::istringstream in(
      incornicia(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})") +
      "Content-Length: nine\r\n\r\n" +
      incornicia(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
      incornicia(R"({"jsonrpc":"2.0","method":"exit"})"));
  EXPECT_EQ(esegui_server(s, in), 0);
  // Three messages were sent: the initialize answer, a window/logMessage for the broken header,
  // and the shutdown answer. exit is a notification, so it gets no answer.
  ASSERT_EQ(inviati.size(), 3u);
  EXPECT_EQ(inviati[0]["id"], 1);
  EXPECT_EQ(inviati[1]["method"], "window/logMessage");
  EXPECT_EQ(inviati[2]["id"], 2);
}

// The reader never waits on the writer: an input tied to the output (as
// std::cin is to std::cout) is not flushed before each read, and a deep
// cancellation is left to the server to refuse rather than parsed on the
// reader's thread.
TEST(ServerLoopTest, ReadsWithoutWaitingOnItsOutput) {
  // Counts sync calls, which is what a flush of the tied stream triggers.
  struct conta_svuotamenti : std::streambuf {
    int n = 0;
    int sync() override { return ++n, 0; }
  } uscita;
  std::ostream legata(&uscita);
  MemoryFileSystem disco;
  std::vector<json> inviati;
  server_lsp s(disco, {}, [&](const std::string& c) { inviati.push_back(json::parse(c)); });
  const std::string profondo = std::string(100000, '[') + std::string(100000, ']');
  std::istringstream in(
      incornicia(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})") +
      incornicia(R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":)" + profondo +
                 "}}") +
      incornicia(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
      incornicia(R"({"jsonrpc":"2.0","method":"exit"})"));
  // The input is tied to the counting output, as std::cin is to std::cout. A count of 0 afterwards
  // shows that no read flushed it.
  in.tie(&legata);
  EXPECT_EQ(esegui_server(s, in), 0);
  EXPECT_EQ(uscita.n, 0);
  ASSERT_EQ(inviati.size(), 3u);
  // The deeply nested cancellation is handed to the server, which answers it with an
  // invalid-request error, and the loop still serves the shutdown after it.
  EXPECT_EQ(inviati[1]["error"]["code"], -32600);
  EXPECT_EQ(inviati[2]["id"], 2);
}

TEST(ServerLoopTest, AnInputThatEndsWithoutExitIsAFailure) {
  MemoryFileSystem disco;
  server_lsp s(disco, {}, [](const std::string&) {});
  // The stream ends after initialize with no exit, so esegui_server returns 1.
  std::istringstream in(incornicia(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})"));
  EXPECT_EQ(esegui_server(s, in), 1);
}

}  // namespace
}  // namespace lorvenna
