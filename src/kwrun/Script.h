// A graph script: framework commands, one a line, run through the interpreter in order.
//
// A line is `[@SECONDS] [name =] command`. Tabs count as spaces, "#" starts a comment to the end of the
// line, line ends may be LF or CR LF, and empty lines are skipped. A name given on the left is bound to the
// object the command creates, or, for a command that creates none, to the object its first query answers
// (`spectrum = $fft -w`); `$name` as a word of a later line stands for that object's reference in the
// command text. Names the script does not bind are asked of the caller (the runner's buffers). The answers
// of query options are printed on standard output, a line a command. A line that starts with "@" and a time
// in seconds waits until the sound reaches that time (it runs before the first block that starts there or
// later). Timed lines only change what the lines without a time built: a timed line that creates an object,
// that uses a name not known before the sound starts, or whose time comes before an earlier timed line's
// is refused before anything runs. The line "block N" states the block length in frames the script needs;
// the line "tail SECONDS" how long the sound goes on after the input has ended (an echo's last repeats).
// A UTF-8 byte-order mark before the first line is skipped.
//
// The script owns every object its commands create and deletes those still there when it goes, newest
// first. A line that fails ends the run with "SCRIPT:LINE: <status text>: <diagnostic>" (the interpreter's
// own texts), or with the unknown name.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "core/KW_Object.h"
#include "core/KW_Ref.h"

class Script {
public:
    // The object a name the script did not bind stands for, or none when there is no such name. Unless make
    // is true, the caller makes none for it.
    using Lookup = std::function<KW_Object*(const std::string& name, bool make)>;

    Script(std::string path, Lookup names);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Reads the script's lines and runs none. False at the first line that is malformed, a timed line that
    // creates an object, a time that goes back, a block length stated twice differently or a tail stated
    // twice, with the message in error.
    bool load(const std::string& text, std::string& error);
    // The block length the script states, or 0; and the line that states it.
    int32_t block() const { return blockLength; }
    int blockLine() const { return blockNumber; }
    // The tail the script states in seconds, 0 when it states none.
    static constexpr double MAX_TAIL = 3600.0;
    double tail() const { return tailSeconds; }
    // Runs every line that has no time, then checks the names the timed lines use. False at the first
    // line that fails, with the message in error.
    bool run(std::string& error);
    // Runs the timed lines due at seconds. False at the first line that fails, with the message in error.
    bool runDue(double seconds, std::string& error);
    // "SCRIPT:LINE: @TIME" of each timed line that has not run.
    std::vector<std::string> waiting() const;

    // Called after every line that ran, so the caller can tune what the line created.
    std::function<void()> afterLine;

    // The object a name is bound to (none: not bound, or deleted since).
    KW_Object* bound(const std::string& name) const;

private:
    struct Line {
        int number = 0;
        double seconds = -1.0;  // below 0: at once
        std::string at;         // the time as written
        std::string name;       // empty when the line binds none
        std::vector<std::string> words;
    };
    // Splits one line into its name and command words; false (with the reason) for a malformed binding.
    static bool parse(const std::string& text, Line& line, std::string& reason);
    // False with the reason when line, timed, is one the script refuses, or states a block length wrongly.
    bool check(const Line& line, std::string& reason);
    // False with the reason when a timed line uses a name that is not known before the sound starts.
    bool known(const Line& line, std::set<std::string>& bindsLater, std::string& reason) const;
    std::string where(int number) const;
    bool execute(const Line& line, std::string& reason);
    bool executed(const Line& line, std::string& error);
    bool substitute(std::vector<std::string>& words, std::string& reason) const;
    static bool creates(const std::vector<std::string>& words);

    const std::string path;
    const Lookup names;
    std::vector<std::unique_ptr<KW_Ref<KW_Object>>> made;  // in order of creation
    std::vector<std::unique_ptr<KW_Ref<KW_Object>>> answered;  // objects bound from answers, not owned
    std::vector<Line> lines;  // the lines without a time, in order
    std::vector<Line> timed;  // in the script's order
    size_t nextTimed = 0;
    int32_t blockLength = 0;
    int blockNumber = 0;
    double tailSeconds = 0.0;
    int tailNumber = 0;
    std::map<std::string, KW_Ref<KW_Object>*> bindings;
};
