/*
 * Turns the text of a script into a list of typed commands, or into one message about the first
 * mistake. Each line is cut into tokens, the first token picks the command, and the readers below
 * take the remaining tokens strictly left to right through one shared cursor. Helpers signal a
 * mistake by throwing, so none of them returns an error value, and the exception doesn't leave the
 * parse function for its caller. Only syntax and value ranges are judged here; whether a named
 * object, scene or sprite exists is not looked up.
 */
#include "platform/script/script_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/base/charconv.h"

namespace cb {

namespace {

/// A mistake on the line being read; caught once, in ParseScript.
struct ParseError {
  std::string message;
};

struct Token {
  std::string text;
  // Kept because quoting changes meaning: a quoted word is never taken as a keyword or a number,
  // so an object may be named "over" or "12". It also tells an empty string "" from no word at
  // all.
  bool quoted = false;
};

// Carriage return counts as blank, so lines ending in \r\n parse like those ending in \n.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Splits a line into words and quoted strings; `#` where a word would start ends the line.
/// Inside quotes, \" is a quote and \\ a backslash. Returns the line without its comment.
std::string_view Tokenize(std::string_view line, std::vector<Token>& out) {
  std::size_t i = 0;
  auto blank = [&](std::size_t at) { return IsBlank(line[at]); };
  while (true) {
    while (i < line.size() && blank(i)) ++i;
    // A `#` inside a bare word is part of it: `a#b` is one word, while `a #b` is the word `a` and
    // a comment.
    if (i == line.size() || line[i] == '#') return line.substr(0, i);
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      while (true) {
        if (i == line.size()) throw ParseError{"missing closing quote"};
        char c = line[i++];
        if (c == '"') break;
        // A backslash before any other character stays as written, so "a\b" keeps its backslash.
        // The character taken here is added without being looked at again, which is why \" doesn't
        // end the string.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        token.text += c;
      }
      // Without this, "a"b would silently become two words. A comment may follow the quote
      // directly.
      if (i < line.size() && !blank(i) && line[i] != '#')
        throw ParseError{"a closing quote must be followed by a blank"};
    } else {
      while (i < line.size() && !blank(i)) token.text += line[i++];
    }
    out.push_back(std::move(token));
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Looked up by comparing whole words, so the order is free and `<` can't match `<=`. The message
// for an unknown comparison repeats this list; change both together.
constexpr std::array<std::pair<const char*, Comparison>, 6> kComparisons{{
    {"==", Comparison::Equal},
    {"!=", Comparison::NotEqual},
    {"<", Comparison::Less},
    {"<=", Comparison::LessOrEqual},
    {">", Comparison::Greater},
    {">=", Comparison::GreaterOrEqual},
}};

// Two names may give the same key. The message for an unknown key repeats the names.
constexpr std::array<std::pair<const char*, Key>, 3> kKeys{{
    {"escape", Key::Escape},
    {"back", Key::Escape},
    {"f11", Key::F11},
}};

/// Reads the words of one command in order; every shortfall is a ParseError naming the command.
class LineReader {
 public:
  explicit LineReader(std::vector<Token> t) : tokens(std::move(t)) {}

  std::string command;

  [[noreturn]] void Fail(const std::string& problem) const {
    throw ParseError{command + ": " + problem};
  }
  bool AtEnd() const { return at == tokens.size(); }
  /// The next word is the unquoted keyword `word` (not consumed).
  bool Sees(std::string_view word) const {
    return !AtEnd() && !tokens[at].quoted && tokens[at].text == word;
  }
  // The reference points into `tokens`, which doesn't change after construction, so it stays valid
  // while later words are read. `what` names the expected word in messages.
  const Token& Next(const char* what) {
    if (AtEnd()) Fail("missing " + std::string(what));
    return tokens[at++];
  }
  std::string Text(const char* what) { return Next(what).text; }
  std::string Keyword(const char* what) {
    const Token& t = Next(what);
    if (t.quoted) Fail("expected " + std::string(what) + ", found the string \"" + t.text + "\"");
    return t.text;
  }
  float Number(const char* what) {
    const Token& t = Next(what);
    float value = 0;
    const char* end = t.text.data() + t.text.size();
    auto [ptr, ec] = FromChars(t.text.data(), end, value);
    // The whole word must be used up: `1.5x` stops at the x and fails. The finite check keeps
    // infinities and NaN out of positions and times.
    if (t.quoted || ec != std::errc() || ptr != end || !std::isfinite(value))
      Fail("'" + t.text + "' is not a number (" + what + ")");
    return value;
  }
  float Seconds(const char* what) {
    float s = Number(what);
    if (s < 0) Fail(std::string(what) + " can't be negative");
    return s;
  }
  int Integer(const char* what) {
    const Token& t = Next(what);
    int value = 0;
    const char* end = t.text.data() + t.text.size();
    auto [ptr, ec] = std::from_chars(t.text.data(), end, value);
    // `3.0` fails because reading stops at the point, and a value too large for int fails through
    // `ec`. Negative values pass; callers that can't use them check for themselves.
    if (t.quoted || ec != std::errc() || ptr != end)
      Fail("'" + t.text + "' is not a whole number (" + what + ")");
    return value;
  }
  void End() {
    if (!AtEnd()) Fail("unexpected '" + tokens[at].text + "'");
  }

 private:
  std::vector<Token> tokens;
  std::size_t at = 0;
};

// Without a leading word the two numbers are reference pixels: `tap 640 360` gives (640, 360),
// `tap world 1 2` gives world units. Takes exactly the words of one point, so that drag can call
// it repeatedly.
ScriptPoint ReadPoint(LineReader& r) {
  ScriptPoint p;
  if (r.Sees("object")) {
    r.Next("object");
    p.kind = ScriptPoint::Kind::Object;
    p.path = r.Text("object path");
    return p;
  }
  if (r.Sees("world")) {
    r.Next("world");
    p.kind = ScriptPoint::Kind::World;
  }
  p.value.x = r.Number("x");
  p.value.y = r.Number("y");
  return p;
}

// Shared by `check` and `wait until`. It stops after the condition's own words and leaves the rest
// to the caller, such as a `timeout`.
ScriptCondition ReadCondition(LineReader& r) {
  std::string kind = r.Keyword("what to check");
  if (kind == "store") {
    StoreCondition c;
    c.key = r.Text("store key");
    std::string op = r.Keyword("comparison");
    auto found = std::find_if(kComparisons.begin(), kComparisons.end(),
                              [&](const auto& entry) { return op == entry.first; });
    if (found == kComparisons.end())
      r.Fail("unknown comparison '" + op + "' (use ==, !=, <, <=, >, >=)");
    c.comparison = found->second;
    c.value = r.Integer("value");
    return c;
  }
  if (kind == "scene") return SceneCondition{r.Text("scene name")};
  if (kind == "active" || kind == "inactive")
    return ActiveCondition{r.Text("object path"), kind == "active"};
  if (kind == "exists" || kind == "missing")
    return ExistsCondition{r.Text("object path"), kind == "exists"};
  if (kind == "position") {
    PositionCondition c;
    c.path = r.Text("object path");
    c.position.x = r.Number("x");
    c.position.y = r.Number("y");
    // The tolerance is optional, so the word `timeout` here must be left for `wait until` instead
    // of being read as a number.
    if (!r.AtEnd() && !r.Sees("timeout")) c.tolerance = r.Seconds("tolerance");
    return c;
  }
  if (kind == "parent") {
    ParentCondition c;
    c.path = r.Text("object path");
    c.parentName = r.Text("parent name");
    return c;
  }
  if (kind == "sprite") {
    SpriteCondition c;
    c.path = r.Text("object path");
    c.sprite = r.Text("sprite name");
    return c;
  }
  if (kind == "sorting") {
    SortingCondition c;
    c.path = r.Text("object path");
    c.layer = r.Text("sorting layer");
    c.order = r.Integer("sorting order");
    return c;
  }
  if (kind == "log") return LogCondition{r.Text("log text")};
  if (kind == "game") return GameCondition{r.Text("game check name")};
  r.Fail("unknown check '" + kind +
         "' (store, scene, active, inactive, exists, missing, position, parent, sprite, "
         "sorting, log, game)");
}

std::string ReadScreenshotName(LineReader& r) {
  std::string name = r.Text("screenshot name");
  // The name becomes a file inside the screenshot folder and must stay there.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
    r.Fail("'" + name + "' is not a file name");
  return name;
}

decltype(ScriptCommand::action) ReadCommand(LineReader& r) {
  const std::string& c = r.command;
  if (c == "wait") {
    if (!r.Sees("until")) return WaitCommand{r.Seconds("seconds")};
    r.Next("until");
    // "wait until check ..." reads as well as "wait until ...".
    if (r.Sees("check")) r.Next("check");
    // The timeout keeps its default of 10 seconds unless the line gives one.
    WaitUntilCommand w{ReadCondition(r)};
    if (r.Sees("timeout")) {
      r.Next("timeout");
      w.timeout = r.Seconds("timeout seconds");
    }
    return w;
  }
  if (c == "frames") {
    int n = r.Integer("frame count");
    if (n < 0) r.Fail("the frame count can't be negative");
    return FramesCommand{n};
  }
  if (c == "tap") return TapCommand{ReadPoint(r)};
  if (c == "press") return PointerCommand{PointerCommand::Action::Press, ReadPoint(r)};
  if (c == "release") return PointerCommand{PointerCommand::Action::Release, ReadPoint(r)};
  if (c == "move") return PointerCommand{PointerCommand::Action::Move, ReadPoint(r)};
  if (c == "drag") {
    DragCommand d;
    // `drag 10 20 world 1 2 over 0.5` collects two points, a pixel one and a world one, then moves
    // for 0.5 seconds. The end check comes before each point, so a forgotten `over` is reported as
    // such and not as a missing x.
    while (!r.Sees("over")) {
      if (r.AtEnd()) r.Fail("missing 'over SECONDS' after the points");
      d.path.push_back(ReadPoint(r));
    }
    r.Next("over");
    if (d.path.size() < 2) r.Fail("needs at least two points");
    d.seconds = r.Seconds("seconds");
    return d;
  }
  if (c == "key") {
    std::string name = r.Keyword("key name");
    auto found = std::find_if(kKeys.begin(), kKeys.end(),
                              [&](const auto& entry) { return name == entry.first; });
    if (found == kKeys.end()) r.Fail("unknown key '" + name + "' (escape, back, f11)");
    return KeyCommand{found->second};
  }
  if (c == "close") return CloseCommand{};
  if (c == "screenshot") return ScreenshotCommand{ReadScreenshotName(r)};
  // Short form of `check scene NAME`.
  if (c == "scene") return CheckCommand{SceneCondition{r.Text("scene name")}};
  if (c == "check") return CheckCommand{ReadCondition(r)};
  if (c == "launch") return LaunchCommand{r.Text("scene name")};
  throw ParseError{"unknown command '" + c + "'"};
}

}  // namespace

std::optional<Script> ParseScript(std::string_view text, const std::string& fileName,
                                  std::string* error) {
  Script script;
  script.fileName = fileName;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so messages match the line numbers of
    // the file.
    ++lineNumber;
    std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    try {
      std::vector<Token> tokens;
      // `body` views the caller's text, not the tokens, so it outlives their move into the reader.
      // It keeps quotes and escapes as written.
      std::string_view body = Trim(Tokenize(line, tokens));
      if (tokens.empty()) continue;
      if (tokens.front().quoted) throw ParseError{"a line starts with a command, not a string"};
      LineReader reader(std::move(tokens));
      reader.command = reader.Text("command");
      ScriptCommand command{lineNumber, std::string(body), ReadCommand(reader)};
      // The readers ignore surplus words; this rejects them, so `tap 1 2 3` fails with "unexpected
      // '3'".
      reader.End();
      // Looking at the last stored command is enough, since nothing can be stored after a close.
      // Blank and comment lines may still follow it.
      if (!script.commands.empty() &&
          std::holds_alternative<CloseCommand>(script.commands.back().action))
        throw ParseError{"nothing runs after 'close' (the run ends there)"};
      script.commands.push_back(std::move(command));
    } catch (const ParseError& e) {
      // `error` may be null, and is left untouched when parsing succeeds. Commands read before the
      // mistake are dropped with the script.
      if (error) *error = fileName + ":" + std::to_string(lineNumber) + ": " + e.message;
      return std::nullopt;
    }
  }
  return script;
}

}  // namespace cb
