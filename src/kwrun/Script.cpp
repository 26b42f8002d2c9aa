/*
 * Turns a script's text into lines and runs them through the framework's interpreter. load parses
 * and checks every line without running any, keeping untimed and timed lines apart. run executes
 * the untimed ones in order and checks the names the timed ones use, and runDue executes the timed
 * ones as the sound's time reaches them. Before a line runs, each $name word becomes the address
 * text of its bound object or of the one the caller's lookup hands over. Created objects are
 * recorded in made and deleted newest first; bindings maps names to their refs.
 */
#include "Script.h"
#include <cctype>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>
#include "core/KW_command.h"
#include "core/KW_diagnostics.h"

namespace {

// Room for a command's result text; execute passes it as the capacity, and the interpreter gives
// back the length used.
constexpr int RESULT_SIZE = 1 << 16;
// Marks the interpreter's diagnostic lines; lastDiagnostic strips it for the error message.
const char* const PREFIX = "spcpp: ";
const char* const BLOCK = "block";  // the statement of the block length
const char* const TAIL = "tail";    // the statement of the tail's length

// The interpreter with a result text, an option that did not take its argument failing the line (the
// plug-in's commands go on past it); the only argument is the object of a command that starts with "%o".
KW_status interpret(char* text, char* result, int* capacity, bool* created, ...) {
    va_list none;
    va_start(none, created);
    const KW_status s = KW_vcommand(KW_RESULT_TEXT | KW_REPORT_IGNORED, text, result, capacity, none, created);
    va_end(none);
    return s;
}

// The interpreter's diagnostics while one command runs, taken aside instead of shown.
class Diagnostics_taken {
public:
    // Installs take for as long as this object lives and restores the previous handler afterwards,
    // also when the command fails, so only this command's diagnostics are taken.
    Diagnostics_taken() : previous(KW_setDiagnostics({&take, &lines})) {}
    ~Diagnostics_taken() { KW_setDiagnostics(previous); }
    Diagnostics_taken(const Diagnostics_taken&) = delete;
    Diagnostics_taken& operator=(const Diagnostics_taken&) = delete;

    std::string lines;  // each with its line end

private:
    static void take(const char* line, void* to) { (*static_cast<std::string*>(to) += line) += '\n'; }
    const KW_Diagnostics previous;
};

std::string reference(const KW_Object* o) {
    // Room for "0x", two hex digits for each pointer byte and the terminator: 19 on a 64-bit
    // build.
    char text[2 + 2 * sizeof(void*) + 1];
    std::snprintf(text, sizeof text, "0x%" PRIXPTR, reinterpret_cast<uintptr_t>(o));
    return text;
}

bool isName(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        // No newline is handled here: getline has taken it off, and a CR before it counts as a
        // space, so CR LF lines split like LF ones.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The last diagnostic of the interpreter in what it wrote, without its prefix.
std::string lastDiagnostic(const std::string& said) {
    std::string last;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, std::strlen(PREFIX), PREFIX) == 0) last = line.substr(std::strlen(PREFIX));
    return last;
}

}  // namespace

Script::Script(std::string scriptPath, Lookup lookup) : path(std::move(scriptPath)), names(std::move(lookup)) {}

Script::~Script() {
    // Newest first; objects already deleted read null and are skipped.
    for (auto r = made.rbegin(); r != made.rend(); ++r)
        if (KW_Object* o = **r) KW_command("%o -delete", o);
}

KW_Object* Script::bound(const std::string& name) const {
    const auto b = bindings.find(name);
    return b == bindings.end() ? nullptr : static_cast<KW_Object*>(*b->second);
}

std::string Script::where(int number) const { return path + ":" + std::to_string(number) + ": "; }

bool Script::load(const std::string& script, std::string& error) {
    const std::string BOM = "\xEF\xBB\xBF";
    std::istringstream text(script.compare(0, BOM.size(), BOM) == 0 ? script.substr(BOM.size()) : script);
    int number = 0;
    for (std::string raw; std::getline(text, raw);) {
        Line line;
        line.number = ++number;
        std::string reason;
        if (!parse(raw, line, reason) || !check(line, reason)) {
            error = where(number) + reason;
            return false;
        }
        // Empty lines and the block and tail statements are checked but never run; the rest go by
        // their time into timed or lines.
        if (line.words.empty() || line.words[0] == BLOCK || line.words[0] == TAIL) continue;
        (line.seconds >= 0.0 ? timed : lines).push_back(line);
    }
    return true;
}

bool Script::check(const Line& line, std::string& reason) {
    if (line.words.empty()) return true;
    if (line.words[0] == BLOCK) {
        char* end = nullptr;
        const bool two = line.words.size() == 2;
        const long n = two ? std::strtol(line.words[1].c_str(), &end, 10) : 0;
        // One whole number from 1 to INT32_MAX with nothing after it, and no time or name on the
        // line.
        if (!two || *end || n < 1 || n > INT32_MAX || line.seconds >= 0.0 || !line.name.empty()) {
            reason = "'block' takes the frames a block, a whole number from 1 up, on a line of its own";
            return false;
        }
        // Repeating the same length is allowed: "block 256" twice passes, while "block 256" then
        // "block 512" is refused.
        if (blockLength && blockLength != n) {
            reason = "block " + std::to_string(n) + " differs from block " + std::to_string(blockLength) +
                     " on line " + std::to_string(blockNumber);
            return false;
        }
        blockLength = int32_t(n), blockNumber = line.number;
        return true;
    }
    if (line.words[0] == TAIL) {
        char* end = nullptr;
        const bool two = line.words.size() == 2;
        const double t = two ? std::strtod(line.words[1].c_str(), &end) : -1.0;
        // Written as !(in range) so that a NaN from strtod is refused as well.
        if (!two || *end || !(t >= 0.0 && t <= MAX_TAIL) || line.seconds >= 0.0 || !line.name.empty()) {
            reason = "'tail' takes the seconds the sound goes on after the input, from 0 to " +
                     std::to_string(int(MAX_TAIL)) + ", on a line of its own";
            return false;
        }
        // A second tail is refused even when it repeats the same length.
        if (tailNumber) {
            reason = "a second 'tail' (line " + std::to_string(tailNumber) + " states one)";
            return false;
        }
        tailSeconds = t, tailNumber = line.number;
        return true;
    }
    if (line.seconds < 0.0) return true;
    // It would run after the graph was built: what it made would never join it.
    if (creates(line.words)) {
        reason = "a timed line cannot create an object; create it in a line without a time";
        return false;
    }
    // timed does not hold this line yet, so back() is the previous timed line; equal times pass,
    // and only a time that goes back is refused.
    if (!timed.empty() && line.seconds < timed.back().seconds) {
        reason = "'" + line.at + "' comes before '" + timed.back().at + "' of line " +
                 std::to_string(timed.back().number) + " (timed lines run in order)";
        return false;
    }
    return true;
}

bool Script::run(std::string& error) {
    for (const Line& line : lines)
        if (!executed(line, error)) return false;
    // Names bound by earlier timed lines count as known for later ones, in script order.
    std::set<std::string> bindsLater;
    for (const Line& line : timed) {
        std::string reason;
        if (!known(line, bindsLater, reason)) {
            error = where(line.number) + reason;
            return false;
        }
    }
    return true;
}

bool Script::known(const Line& line, std::set<std::string>& bindsLater, std::string& reason) const {
    for (const std::string& w : line.words) {
        if (w[0] != '$') continue;
        const std::string name = w.substr(1);
        // The caller is asked with make false, so this check makes no out buffer.
        if (bindings.count(name) || bindsLater.count(name) || (names && names(name, false))) continue;
        reason = "unknown name '" + w + "' (a timed line uses only names known before the sound starts: " +
                 "name every output in a line without a time)";
        return false;
    }
    if (!line.name.empty()) bindsLater.insert(line.name);
    return true;
}

bool Script::runDue(double seconds, std::string& error) {
    // nextTimed only advances, so each timed line runs once; e.g. with 512-frame blocks at 48000
    // Hz, starting at 0 s and about 0.0107 s, a line at @0.005 runs before the second block.
    for (; nextTimed < timed.size() && timed[nextTimed].seconds <= seconds; ++nextTimed)
        if (!executed(timed[nextTimed], error)) return false;
    return true;
}

std::vector<std::string> Script::waiting() const {
    std::vector<std::string> lines;
    for (size_t i = nextTimed; i < timed.size(); ++i)
        lines.push_back(path + ":" + std::to_string(timed[i].number) + ": " + timed[i].at);
    return lines;
}

bool Script::executed(const Line& line, std::string& error) {
    std::string reason;
    if (!execute(line, reason)) {
        error = where(line.number) + reason;
        return false;
    }
    if (afterLine) afterLine();
    return true;
}

bool Script::parse(const std::string& raw, Line& line, std::string& reason) {
    // Everything from the first "#" on is dropped, even inside a word.
    std::string text = raw.substr(0, raw.find('#'));
    const std::vector<std::string> all = split(text);
    if (!all.empty() && all[0][0] == '@') {
        char* end = nullptr;
        const double t = std::strtod(all[0].c_str() + 1, &end);
        // Refuses "@" alone, trailing text as in "@1s", negative times and infinity; the !(t >=
        // 0.0) form refuses NaN as well.
        if (all[0].size() == 1 || *end || !(t >= 0.0) || !std::isfinite(t)) {
            reason = "bad time '" + all[0] + "' (\"@\" and seconds from 0)";
            return false;
        }
        line.seconds = t;
        line.at = all[0];
        // The first "@" belongs to the time word, since that word comes first; text keeps what
        // follows it.
        text = text.substr(text.find('@') + all[0].size());
        if (split(text).empty()) {
            reason = "'" + all[0] + "' without a command";
            return false;
        }
    }
    const size_t equals = text.find('=');
    if (equals != std::string::npos) {
        const std::vector<std::string> left = split(text.substr(0, equals));
        // E.g. "g = KW_Effect ..." binds g, while in "x -o a=b" three words stand before "=", so
        // the whole line stays the command.
        if (left.size() == 1) {  // `name = command`; an "=" further on belongs to the command
            if (!isName(left[0])) {
                reason = "bad name '" + left[0] + "' (letters, digits and '_', not first a digit)";
                return false;
            }
            line.name = left[0];
            text = text.substr(equals + 1);
            if (split(text).empty()) {
                reason = "'" + line.name + " =' without a command";
                return false;
            }
        }
    }
    line.words = split(text);
    return true;
}

bool Script::substitute(std::vector<std::string>& words, std::string& reason) const {
    for (std::string& w : words) {
        // %i, %f, %o and %s would make the interpreter read an argument the script cannot give.
        if (w.size() >= 2 && w[0] == '%' && std::strchr("ifos", w[1])) {
            reason = "'" + w + "' takes a program's argument; a script names objects with $name";
            return false;
        }
        if (w[0] != '$') continue;
        const std::string name = w.substr(1);
        KW_Object* o = nullptr;
        // A name the script bound takes precedence over the caller's; a bound object deleted since
        // is an error, with no fallback to the caller.
        if (bindings.count(name)) {
            o = bound(name);
            if (!o) {
                reason = "'" + w + "' was deleted";
                return false;
            }
        } else {
            // With make true, the first use of $outK here makes that buffer.
            o = names ? names(name, true) : nullptr;
            if (!o) {
                reason = "unknown name '" + w + "'";
                return false;
            }
        }
        // The word becomes the object's address as text, which the interpreter reads back as a
        // reference.
        w = reference(o);
    }
    return true;
}

// As the interpreter decides, a $name standing for an object reference.
bool Script::creates(const std::vector<std::string>& words) {
    std::string text;
    // Each $name is given as "%o", so the interpreter judges the command's shape without the
    // objects themselves.
    for (const std::string& w : words) (text += text.empty() ? "" : " ") += w[0] == '$' ? "%o" : w;
    return KW_creates(text.c_str());
}

bool Script::execute(const Line& line, std::string& reason) {
    std::vector<std::string> words = line.words;
    if (!substitute(words, reason)) return false;
    // A line that starts with an object works on it, as a program's "%o -option" does.
    KW_Object* subject = nullptr;
    // words[0] is already the address text; it is scanned back to the pointer and replaced by
    // "%o", so the object goes in as the argument.
    if (line.words[0][0] == '$') {
        int end = 0;
        subject = static_cast<KW_Object*>(KW_scan_token(words[0].c_str(), &end, " ").p);
        words[0] = "%o";
    }
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    std::vector<char> command(text.begin(), text.end());
    command.push_back('\0');
    std::vector<char> result(RESULT_SIZE);
    int length = RESULT_SIZE;
    bool creating = false;
    std::string said;
    KW_status status;
    {
        Diagnostics_taken taken;
        status = interpret(command.data(), result.data(), &length, &creating, subject);
        said = std::move(taken.lines);
    }
    if (status != KW_OK) {
        const std::string diagnostic = lastDiagnostic(said);
        reason = std::string(status) + (diagnostic.empty() ? "" : ": " + diagnostic);
        return false;
    }
    std::fputs(said.c_str(), stdout);
    std::string answer(result.data(), size_t(length));
    int end = 0;
    const KW_value first = KW_scan_token(answer.c_str(), &end, " ");
    // The first token counts as an object only when it is one and is still live.
    auto* o = first.kind == KW_value::OBJECT && KW_Object::live(first.p) ? static_cast<KW_Object*>(first.p) : nullptr;
    if (!creating && !line.name.empty() && !o) {
        reason = "'" + line.name + "' names nothing: the command creates no object and answers none";
        return false;
    }
    // Created objects go to made, which the destructor deletes; answered ones are only held. A ref
    // the list already has for the same object is reused.
    if (creating || !line.name.empty()) {
        auto& list = creating ? made : answered;
        KW_Ref<KW_Object>* ref = nullptr;
        for (auto& r : list)
            if (*r == o) ref = r.get();
        if (!ref) {
            list.push_back(std::make_unique<KW_Ref<KW_Object>>());
            ref = list.back().get();
            *ref = o;
        }
        if (!line.name.empty()) bindings[line.name] = ref;
        // The object is the first item of the result, the answers of further queries follow.
        answer.erase(0, answer[size_t(end)] ? size_t(end) + 1 : size_t(end));
    }
    if (!answer.empty()) std::printf("%s\n", answer.c_str());
    return true;
}
