// A graph script: framework commands, one a line, run through the interpreter in order.
//
// A line is `[@SECONDS] [name =] command`. Tabs count as spaces, "#" starts a comment to the end of the
// line, line ends may be LF or CR LF, and empty lines are skipped. A name given on the left is bound to the
// object the command creates, or, for a command that creates none, to the object its first query answers
// (`spectrum = $fft -w`); `$name` as a word of a later line stands for that object's reference in the
// command text. Names the script does not bind are asked of the caller (the runner's buffers). The answers
// of query options are printed on standard output, a line a command. A line that starts with "@" and a time
// in seconds waits until the sound reaches that time (it runs before the first block that starts there or
// later), in the order of the script.
//
// The script owns every object its commands create and deletes those still there when it goes, newest
// first. A line that fails ends the run with "SCRIPT:LINE: <status text>: <diagnostic>" (the interpreter's
// own texts), or with the unknown name.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "core/KW_Object.h"
#include "core/KW_Ref.h"

class Script {
public:
    // The object a name the script did not bind stands for, or none when there is no such name.
    using Lookup = std::function<KW_Object*(const std::string& name)>;

    Script(std::string path, Lookup names);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs every line of text that has no time, and keeps the timed ones. False at the first line that
    // fails, with the message in error.
    bool run(const std::string& text, std::string& error);
    // Runs the timed lines due at seconds. False at the first line that fails, with the message in error.
    bool runDue(double seconds, std::string& error);

    // Called after every line that ran, so the caller can tune what the line created.
    std::function<void()> afterLine;

    // The object a name is bound to (none: not bound, or deleted since).
    KW_Object* bound(const std::string& name) const;

private:
    struct Line {
        int number = 0;
        double seconds = -1.0;  // below 0: at once
        std::string name;       // empty when the line binds none
        std::vector<std::string> words;
    };
    // Splits one line into its name and command words; false (with the reason) for a malformed binding.
    static bool parse(const std::string& text, Line& line, std::string& reason);
    bool execute(const Line& line, std::string& reason);
    bool executed(const Line& line, std::string& error);
    bool substitute(std::vector<std::string>& words, std::string& reason) const;
    static bool creates(const std::vector<std::string>& words);

    const std::string path;
    const Lookup names;
    std::vector<std::unique_ptr<KW_Ref<KW_Object>>> made;  // in order of creation
    std::vector<std::unique_ptr<KW_Ref<KW_Object>>> answered;  // objects bound from answers, not owned
    std::vector<Line> timed;  // in the script's order
    size_t nextTimed = 0;
    std::map<std::string, KW_Ref<KW_Object>*> bindings;
};
