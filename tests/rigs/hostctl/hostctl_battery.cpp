// The battery: for a given time, random commands of the program's menus one after the other, as fast as
// it answers them: drivers, modes, adding and deleting instances, selecting them and connecting inputs,
// picked among the items the menus show (greyed ones left alone, as a user would) with a fixed seed.
// Every command is sent and waited for (ANSWER_MS at most: a command not answered by then is a hang);
// "ERROR" boxes are dismissed as they come. It prints the seed, what it sent, the boxes and the longest
// answers, those of commands that showed a box apart (a box waits for its reader).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>
#include "hostctl.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Item {
    int id;
    bool checked, greyed;
    std::string text;
};

// The command items of the menu as the hook prints them: "<id> <checked> <greyed> <text>", indented.
bool commandItems(std::vector<Item>& items) {
    std::string menu;
    if (!query(0, menu)) return std::fprintf(stderr, "hostctl: the menu cannot be read\n"), false;
    items.clear();
    std::istringstream lines(menu);
    for (std::string line; std::getline(lines, line);) {
        unsigned id = 0;
        int checked = 0, greyed = 0, used = 0;
        if (std::sscanf(line.c_str(), " %x %d %d %n", &id, &checked, &greyed, &used) == 3 && used > 0)
            items.push_back({int(id), checked != 0, greyed != 0, line.substr(used)});
    }
    return true;
}

int count(const std::vector<Item>& items, int kind) {
    int n = 0;
    for (const Item& item : items) n += (item.id & 0xf000) == kind;
    return n;
}

const Item* find(const std::vector<Item>& items, int id) {
    for (const Item& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

enum Kind { PICK_DRIVER, PICK_MODE, PICK_ADD, PICK_DELETE, PICK_INSTANCE, PICK_INPUT, KINDS };
const char* const KIND_NAMES[KINDS] = {"driver", "mode", "add", "delete", "instance", "input"};
// How often each is picked, of 100, while it has an item to pick.
const int WEIGHTS[KINDS] = {8, 17, 15, 15, 20, 25};

int kindOf(int id) {
    switch (id & 0xf000) {
        case 0x1000: return PICK_DRIVER;
        case 0x2000: return PICK_MODE;
        case 0x3000: return PICK_ADD;
        case 0x4000: return PICK_DELETE;
        case 0x5000: return PICK_INSTANCE;
        case 0x6000: return PICK_INPUT;
        default: return -1;  // the online help is no command to try here
    }
}

struct Tally {
    int count = 0, boxed = 0, dropped = 0;
    double total = 0, longest = 0, longestBoxed = 0;
    int longestId = 0;
    std::string longestText;
};

// Dismisses every "ERROR" box while it lives and counts the reports by their first three lines.
class Boxes {
public:
    std::atomic<int> shown{0};

    Boxes() : watcher([this] { watch(); }) {}
    ~Boxes() {
        stop = true;
        watcher.join();
    }
    std::map<std::string, int> reports() {
        std::lock_guard<std::mutex> hold(lock);
        return seen;
    }

private:
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::map<std::string, int> seen;
    std::thread watcher;

    void watch() {
        while (!stop) {
            HWND box = errorBox();
            if (!box) {
                Sleep(10);
                continue;
            }
            std::istringstream text(boxText(box));
            std::string line, key;
            for (int n = 0; n < 4 && std::getline(text, line); ++n)
                if (n != 1) key += (key.empty() ? "" : ", ") + line;  // message, line, procedure
            {
                std::lock_guard<std::mutex> hold(lock);
                ++seen[key];
            }
            ++shown;
            dismiss(box);
        }
    }
};

}  // namespace

// Whether a command that showed no box did what it does, as the menu shows it afterwards: a command that
// does not find the host's lock free within 1000 ms is dropped and leaves the menu as it was.
bool done(int kind, const Item& sent, int instancesBefore, const std::vector<Item>& after) {
    const Item* item = find(after, sent.id);
    switch (kind) {
        case PICK_ADD: return count(after, 0x5000) == instancesBefore + 1;
        case PICK_DELETE: return count(after, 0x5000) == instancesBefore - 1;
        default: return item && item->checked;
    }
}

bool battery(unsigned seed, int ms) {
    std::mt19937 random(seed);
    Tally tally[KINDS];
    Tally all;
    Boxes boxes;
    std::printf("battery: seed %u, %d ms\n", seed, ms);
    std::fflush(stdout);
    std::vector<Item> items;
    if (!commandItems(items)) return false;
    // Commands that were refused with a box are not tried again until the driver changes: a failing
    // driver would otherwise spend the round on boxes.
    std::set<int> refused;
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        std::vector<Item> choices[KINDS];
        for (const Item& item : items)
            if (kindOf(item.id) >= 0 && !item.greyed && !refused.count(item.id)) choices[kindOf(item.id)].push_back(item);
        int weights = 0;
        for (int k = 0; k < KINDS; ++k) weights += choices[k].empty() ? 0 : WEIGHTS[k];
        if (!weights) return std::fprintf(stderr, "hostctl: battery: no command to pick\n"), false;
        int pick = int(random() % unsigned(weights)), kind = 0;
        for (;; ++kind) {
            if (choices[kind].empty()) continue;
            if (pick < WEIGHTS[kind]) break;
            pick -= WEIGHTS[kind];
        }
        // A third of the driver switches go to the wave stream, the one driver of the bench's sound server.
        const std::vector<Item>& pool = choices[kind];
        auto wave = std::find_if(pool.begin(), pool.end(), [](const Item& i) { return i.text == "Windows"; });
        const bool toWave = kind == PICK_DRIVER && wave != pool.end() && random() % 3 == 0;
        const Item item = toWave ? *wave : pool[random() % pool.size()];

        const int before = boxes.shown, instances = count(items, 0x5000);
        const auto t0 = Clock::now();
        if (!sendWithin(WM_COMMAND, MAKEWPARAM(item.id, 0), 0)) {
            std::fprintf(stderr, "hostctl: battery: command %04x (%s \"%s\") not answered within %u ms\n", item.id,
                         KIND_NAMES[kind], item.text.c_str(), ANSWER_MS);
            return false;
        }
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const bool boxed = boxes.shown != before;
        if (kind == PICK_DRIVER)
            refused.clear();
        else if (boxed)
            refused.insert(item.id);
        if (!commandItems(items)) return false;
        const bool dropped = !boxed && !done(kind, item, instances, items);
        if (dropped)
            std::printf("  dropped: %04x %s \"%s\" after %.1f ms\n", item.id, KIND_NAMES[kind], item.text.c_str(), took);
        for (Tally* t : {&tally[kind], &all}) {
            t->dropped += dropped;
            ++t->count;
            t->total += took;
            if (boxed) {
                ++t->boxed;
                t->longestBoxed = std::max(t->longestBoxed, took);
            } else if (took > t->longest) {
                t->longest = took;
                t->longestId = item.id;
                t->longestText = item.text;
            }
        }
        // Now and then a pause of up to a block or two, so that commands meet the audio at every phase.
        if (random() % 4 == 0) Sleep(random() % 25);
    }
    std::printf("battery: %d commands, %d of them with a box, %d dropped\n", all.count, all.boxed, all.dropped);
    for (int k = 0; k < KINDS; ++k) {
        const Tally& t = tally[k];
        std::printf("  %-8s %5d sent, mean %7.1f ms, longest %7.1f ms (%04x %s)", KIND_NAMES[k], t.count,
                    t.count ? t.total / t.count : 0.0, t.longest, t.longestId, t.longestText.c_str());
        if (t.boxed) std::printf(", %d with a box (longest %.1f ms)", t.boxed, t.longestBoxed);
        if (t.dropped) std::printf(", %d dropped", t.dropped);
        std::printf("\n");
    }
    for (const auto& [report, count] : boxes.reports()) std::printf("  box %3dx %s\n", count, report.c_str());
    std::printf("battery: longest answer without a box %.1f ms (%04x %s)\n", all.longest, all.longestId,
                all.longestText.c_str());
    return true;
}

// The step "settle DRIVER": the driver of that name selected (with its first mode), the instances
// deleted down to one, which is selected and connected to the first input: the same state whatever
// came before, for comparing what the program holds.
bool settle(const char* driver) {
    Boxes boxes;
    std::vector<Item> items;
    auto send = [&](int id) {
        if (sendWithin(WM_COMMAND, MAKEWPARAM(id, 0), 0) && commandItems(items)) return true;
        return std::fprintf(stderr, "hostctl: settle: command %04x not answered\n", id), false;
    };
    if (!commandItems(items)) return false;
    const Item* chosen = nullptr;
    for (const Item& item : items)
        if ((item.id & 0xf000) == 0x1000 && item.text == driver) chosen = &item;
    if (!chosen) return std::fprintf(stderr, "hostctl: settle: no driver \"%s\"\n", driver), false;
    if (!send(chosen->id)) return false;
    while (count(items, 0x5000) > 1)
        if (!send(0x4000)) return false;
    if (!send(0x5000) || (find(items, 0x6000) && !send(0x6000))) return false;
    if (boxes.shown) return std::fprintf(stderr, "hostctl: settle: %d ERROR boxes\n", int(boxes.shown)), false;
    return true;
}
