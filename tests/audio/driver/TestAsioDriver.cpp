/*
 * Implements one test ASIO driver object built from a table row. It answers the host's queries
 * from that row and records what it was asked in the shared stats. After createBuffers makes two
 * halves per requested channel, start runs a clock thread. Every bufferSize/rate seconds that
 * thread fills one half's inputs with a sine, clears its outputs, calls the host's switch and then
 * compares each output with the input of the same channel number. halt, called from stop,
 * disposeBuffers and the destructor, ends that thread. Release deletes the object when its count
 * reaches zero.
 */
#include "TestAsioDriver.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "TestAsioStats.h"

// The shared counters the tests read; every driver object updates the same one.
extern TestAsioStats stats;

namespace {

// Status codes returned to the host.
const int32_t OK = 0, INVALID_PARAMETER = -998, INVALID_MODE = -997, HARDWARE_MALFUNCTION = -999, NO_CLOCK = -995;
const uint8_t UNKNOWN_INTERFACE[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

// Type 16 takes 2 bytes, type 17 takes 3, type 20 takes 8, and every other type takes 4.
int bytesOf(int32_t type) { return type == 16 ? 2 : type == 17 ? 3 : type == 20 ? 8 : 4; }

// Samples in the little-endian types, as fractions of full scale; other types as plain 32-bit words.
double read(int32_t type, const uint8_t* p) {
    int32_t word = 0;
    switch (type) {
        // Type 16 is two bytes, signed, divided by 32768. Type 17 puts its three bytes into the
        // top of a word and shifts right by 8 to sign-extend. For example, bytes 00 00 80 give
        // -8388608, which is -1.0.
        case 16: return int16_t(p[0] | p[1] << 8) / 32768.0;
        case 17: return (int32_t(uint32_t(p[0] << 8 | p[1] << 16 | p[2] << 24)) >> 8) / 8388608.0;
        case 19: { float f; std::memcpy(&f, p, 4); return f; }
        case 20: { double d; std::memcpy(&d, p, 8); return d; }
    }
    std::memcpy(&word, p, 4);
    // The other 4-byte types keep only their low bits: each is shifted to the top and back to
    // sign-extend, then scaled by 2^(bits-1). For type 27, 0x400000 reads as 0.5.
    const int bits = type == 24 ? 16 : type == 25 ? 18 : type == 26 ? 20 : type == 27 ? 24 : 32;
    return (int32_t(uint32_t(word) << (32 - bits)) >> (32 - bits)) / std::ldexp(1.0, bits - 1);
}

void write(int32_t type, uint8_t* p, double x) {
    switch (type) {
        case 19: { float f = float(x); std::memcpy(p, &f, 4); return; }
        case 20: std::memcpy(p, &x, 8); return;
    }
    // Scales by 2^(bits-1) - 1 and stores the low bytes little-endian. For example, 0.5 at type 16
    // becomes lround(16383.5) = 16384, stored as 00 40. Type 17 uses 24 bits in 3 bytes, and types
    // 24 to 27 write 4 bytes.
    const int bits = type == 16 ? 16 : type == 17 ? 24 : type == 24 ? 16 : type == 25 ? 18 : type == 26 ? 20
                   : type == 27 ? 24 : 32;
    const int32_t v = int32_t(std::lround(x * (std::ldexp(1.0, bits - 1) - 1)));
    for (int i = 0; i < bytesOf(type); ++i) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}

// The signal on input channel c at sample position n: a sine of its own frequency at half scale.
double signal(int32_t c, long n) { return 0.5 * std::sin(0.01 * (c + 1) * n); }

// An unterminated field is filled entirely with the text's first character. Otherwise the text is
// cut to size - 1 characters and ends with a zero.
void fill(char* to, size_t size, const char* text, bool unterminated) {
    if (unterminated) {
        std::memset(to, text[0], size);
        return;
    }
    const size_t n = std::min(std::strlen(text), size - 1);
    std::memcpy(to, text, n);
    to[n] = 0;
}

}  // namespace

// The rate starts at the row's first rate. Every object made counts as alive and records its row
// as the last one made.
TestAsioDriver::TestAsioDriver(int r, const uint8_t id[16])
    : row(r), config(TEST_ASIO_DRIVERS[r]), rate(config.rates[0]) {
    std::memcpy(classId, id, sizeof classId);
    ++stats.alive;
    stats.lastMade = row;
}

// halt runs first so that the clock thread has stopped before the object goes away.
TestAsioDriver::~TestAsioDriver() {
    halt();
    --stats.alive;
}

// Hands out this object only for its own class id or the unknown interface, adding a reference
// first. A null out pointer gives E_POINTER, and any other id gives E_NOINTERFACE with the out
// pointer cleared.
int32_t TestAsioDriver::QueryInterface(const void* iid, void** object) {
    if (!object) return int32_t(0x80004003);
    *object = nullptr;
    if (!iid || (std::memcmp(iid, classId, 16) && std::memcmp(iid, UNKNOWN_INTERFACE, 16)))
        return int32_t(0x80004002);
    AddRef();
    *object = this;
    return 0;
}

uint32_t TestAsioDriver::AddRef() { return ++references; }

uint32_t TestAsioDriver::Release() {
    // The count is read before any delete, so the returned value never comes from a freed object.
    uint32_t left = --references;
    if (!left) delete this;
    return left;
}

int32_t TestAsioDriver::init(void*) {
    // Counted whether or not the init succeeds; 1 means success.
    ++stats.inits;
    return !config.has(TestAsioConfig::FAIL_INIT);
}

void TestAsioDriver::getDriverName(char* name) {
    // Shows the description, or the key when there is none, in a 32-byte field.
    fill(name, 32, config.description ? config.description : config.key, config.has(TestAsioConfig::UNTERMINATED));
}

int32_t TestAsioDriver::getDriverVersion() { return 7; }

void TestAsioDriver::getErrorMessage(char* text) { fill(text, 124, "The test driver refuses to start", false); }

int32_t TestAsioDriver::start() {
    // A refusing driver returns before counting a start. A second start while running returns OK
    // without making a new thread.
    if (config.has(TestAsioConfig::FAIL_START)) return HARDWARE_MALFUNCTION;
    if (running) return OK;
    ++stats.starts;
    running = true;
    clock = std::thread([this] { run(); });
    return OK;
}

// A driver whose stop fails goes on switching buffers until it is released.
int32_t TestAsioDriver::stop() {
    if (config.has(TestAsioConfig::FAIL_STOP)) return HARDWARE_MALFUNCTION;
    halt();
    return OK;
}

void TestAsioDriver::halt() {
    // A stop is counted only when the clock was running. Clearing running ends the loop in run,
    // and join waits for the block in progress to finish.
    if (running) ++stats.stops;
    running = false;
    if (clock.joinable()) clock.join();
}

int32_t TestAsioDriver::getChannels(int32_t* inputs, int32_t* outputs) {
    *inputs = config.inputs;
    *outputs = config.outputs;
    return OK;
}

int32_t TestAsioDriver::getLatencies(int32_t* input, int32_t* output) {
    *input = *output = config.bufferSize;
    return OK;
}

int32_t TestAsioDriver::getBufferSize(int32_t* minimum, int32_t* maximum, int32_t* preferred, int32_t* granularity) {
    *minimum = *maximum = *preferred = config.bufferSize;
    *granularity = 0;
    return OK;
}

int32_t TestAsioDriver::canSampleRate(double r) {
    // Zero slots are skipped. A rate is accepted only on exact equality with one of the row's
    // rates.
    for (int32_t accepted : config.rates)
        if (accepted && accepted == r) return OK;
    return NO_CLOCK;
}

int32_t TestAsioDriver::getSampleRate(double* r) {
    *r = rate;
    return OK;
}

int32_t TestAsioDriver::setSampleRate(double r) {
    if (canSampleRate(r) != OK) return NO_CLOCK;
    rate = r;
    // The last accepted rate is kept for the tests to check.
    stats.lastRate = int(r);
    return OK;
}

int32_t TestAsioDriver::getClockSources(ASIOClockSource* clocks, int32_t* count) {
    *clocks = {0, -1, -1, 1, "Internal"};
    *count = 1;
    return OK;
}

int32_t TestAsioDriver::setClockSource(int32_t reference) { return reference ? INVALID_PARAMETER : OK; }

int32_t TestAsioDriver::getSamplePosition(ASIOSamples* position, ASIOTimeStamp* stamp) {
    *position = {0, 0};
    *stamp = {0, 0};
    return OK;
}

int32_t TestAsioDriver::typeOf(int32_t channel, bool input) const {
    // With ODD_UNKNOWN, every odd channel reports type 99 in either direction.
    if (config.has(TestAsioConfig::ODD_UNKNOWN) && channel % 2) return 99;
    return input ? config.inputType : config.outputType;
}

int32_t TestAsioDriver::getChannelInfo(ASIOChannelInfo* info) {
    const int32_t count = info->isInput ? config.inputs : config.outputs;
    // A channel outside 0 to count - 1 is refused, so a negative count refuses every channel.
    if (info->channel < 0 || info->channel >= count) return INVALID_PARAMETER;
    info->isActive = 0;
    info->channelGroup = 0;
    info->type = typeOf(info->channel, info->isInput);
    char name[32];
    // Channel names are 1-based, for example "In 1" or "Out 16".
    std::snprintf(name, sizeof name, "%s %d", info->isInput ? "In" : "Out", int(info->channel + 1));
    fill(info->name, sizeof info->name, name, config.has(TestAsioConfig::UNTERMINATED));
    return OK;
}

int32_t TestAsioDriver::createBuffers(ASIOBufferInfo* infos, int32_t count, int32_t size, ASIOCallbacks* callbacks) {
    // Refused while the clock runs, or for a size other than the row's block. A count of 0 with
    // null infos is accepted and makes an empty set.
    if (running) return INVALID_MODE;
    if (count < 0 || size != config.bufferSize || !callbacks || (count && !infos)) return INVALID_MODE;
    ++stats.bufferCreations;
    // Both counters change before any channel is checked, so they record every request that passed
    // the first checks.
    stats.lastChannels = count;
    buffers.clear();
    host = *callbacks;
    for (int32_t i = 0; i < count; ++i) {
        ASIOBufferInfo& info = infos[i];
        if (info.channelNum < 0 || info.channelNum >= (info.isInput ? config.inputs : config.outputs)) return INVALID_MODE;
        Buffer b{info.isInput != 0, info.channelNum, typeOf(info.channelNum, info.isInput), {}};
        // Each half holds size samples of the channel's type, zeroed.
        for (auto& h : b.halves) h.assign(size_t(size) * bytesOf(b.type), 0);
        buffers.push_back(std::move(b));
    }
    // The pointers are taken only after every buffer has been added, once the vector has stopped
    // growing. With NULL_BUFFERS they are left null even though the buffers exist.
    for (int32_t i = 0; i < count; ++i)
        for (int h = 0; h < 2; ++h)
            infos[i].buffers[h] = config.has(TestAsioConfig::NULL_BUFFERS) ? nullptr : buffers[i].halves[h].data();
    // The time-information switch is used only with the flag, and only when the host answers 1 to
    // both the support question and the time-info question.
    timeInfo = config.has(TestAsioConfig::TIME_INFO) && host.asioMessage &&
               host.asioMessage(ASIO_ASK_SUPPORTED, ASIO_ASK_TIME_INFO, nullptr, nullptr) == 1 &&
               host.asioMessage(ASIO_ASK_TIME_INFO, 0, nullptr, nullptr) == 1;
    return OK;
}

int32_t TestAsioDriver::disposeBuffers() {
    // The clock is stopped before the buffers are cleared, so no block runs on freed memory.
    halt();
    buffers.clear();
    return OK;
}

int32_t TestAsioDriver::controlPanel() { return OK; }

int32_t TestAsioDriver::future(int32_t, void*) { return INVALID_PARAMETER; }

int32_t TestAsioDriver::outputReady() { return INVALID_PARAMETER; }

void TestAsioDriver::run() {
    using Clock = std::chrono::steady_clock;
    // One block's duration, for example 256 / 96000 s, about 2.67 ms.
    const auto period = std::chrono::duration<double>(config.bufferSize / rate);
    auto next = Clock::now();
    for (long number = 0; running; ++number) {
        // The next wake time advances by whole periods from the start, so late wake-ups do not add
        // up. Blocks alternate between halves 0 and 1, and running is checked again after the
        // sleep.
        next += std::chrono::duration_cast<Clock::duration>(period);
        std::this_thread::sleep_until(next);
        if (running) block(int(number % 2), number);
    }
}

// One half: a fresh signal on the inputs, silence on the outputs, the host's switch, then the check.
void TestAsioDriver::block(int half, long number) {
    // Signal positions continue across blocks as number * n + i, so each block carries new
    // samples.
    const int32_t n = config.bufferSize;
    for (Buffer& b : buffers) {
        uint8_t* p = b.halves[half].data();
        for (int32_t i = 0; i < n; ++i, p += bytesOf(b.type))
            if (b.input) write(b.type, p, signal(b.channel, number * n + i));
            else std::memset(p, 0, bytesOf(b.type));
    }
    if (timeInfo) {
        // 256 zeroed bytes passed as the time structure.
        uint64_t time[32] = {};  // the host reads nothing of it
        host.bufferSwitchTimeInfo(reinterpret_cast<ASIOTime*>(time), half, 0);
        ++stats.timeInfoSwitches;
    } else {
        host.bufferSwitch(half, 0);
    }
    ++stats.switches;

    // Each output is compared with every input of the same channel number, sample by sample, with
    // a tolerance of 1e-4. A block with no such pair counts neither as matched nor as mismatched.
    int compared = 0, wrong = 0;
    for (const Buffer& out : buffers) {
        if (out.input) continue;
        for (const Buffer& in : buffers) {
            if (!in.input || in.channel != out.channel) continue;
            ++compared;
            for (int32_t i = 0; i < n; ++i)
                if (std::fabs(read(out.type, &out.halves[half][i * bytesOf(out.type)]) -
                              read(in.type, &in.halves[half][i * bytesOf(in.type)])) > 1e-4)
                    ++wrong;
        }
    }
    if (compared) ++(wrong ? stats.mismatched : stats.matched);
}
