#include "Import_counter.h"
#include <cstdio>
#include <cstring>

// One stub: its code, then the words it reads. The code is position-independent on x86_64 (addresses
// relative to the instruction) and uses absolute addresses on i686.
struct Import_counter::Stub {
    uint8_t code[40];
    volatile uintptr_t calls;
    void* function;
};

namespace {

template <class T>
void put(uint8_t*& at, T value) {
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

// Code, not data: some imports are variables of the library (msvcrt's _commode and the like).
bool isCode(const void* p) {
    MEMORY_BASIC_INFORMATION m;
    if (!VirtualQuery(p, &m, sizeof m)) return false;
    return m.Protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}

struct Slot {
    IMAGE_THUNK_DATA* entry;
    std::string name;
};

std::vector<Slot> importSlots(HMODULE image) {
    auto* base = reinterpret_cast<uint8_t*>(image);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<Slot> slots;
    if (!dir.Size) return slots;
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; imp++) {
        const char* dll = reinterpret_cast<const char*>(base + imp->Name);
        auto* lookup = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk));
        auto* table = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (size_t i = 0; lookup[i].u1.AddressOfData; i++) {
            char name[256];
            if (IMAGE_SNAP_BY_ORDINAL(lookup[i].u1.Ordinal))
                std::snprintf(name, sizeof name, "%s!#%u", dll, unsigned(IMAGE_ORDINAL(lookup[i].u1.Ordinal)));
            else
                std::snprintf(name, sizeof name, "%s!%s", dll,
                              reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + lookup[i].u1.AddressOfData)->Name);
            if (isCode(reinterpret_cast<void*>(table[i].u1.Function))) slots.push_back({&table[i], name});
        }
    }
    return slots;
}

}  // namespace

// The stub's code: when the thread's id (read from its thread block) is the watched one, count; then jump
// to the function. Registers are left as the caller set them, but for a scratch register the calling
// conventions give up at a call (r11 on x86_64, eax on i686) and the flags.
void Import_counter::writeCode(Stub& s, volatile uintptr_t* watched) {
    uint8_t* at = s.code;
#if defined(__x86_64__)
    auto relative = [&at](const volatile void* target, int rest) {
        // From the end of the instruction, whose last `rest` bytes follow the displacement.
        put(at, int32_t(reinterpret_cast<const volatile uint8_t*>(target) - (at + 4 + rest)));
    };
    const uint8_t readId[] = {0x65, 0x4C, 0x8B, 0x1C, 0x25, 0x48, 0, 0, 0};  // mov r11, gs:[0x48]
    std::memcpy(at, readId, sizeof readId);
    at += sizeof readId;
    put<uint8_t>(at, 0x4C), put<uint8_t>(at, 0x3B), put<uint8_t>(at, 0x1D);  // cmp r11, [rip + d]
    relative(watched, 0);
    put<uint8_t>(at, 0x75), put<uint8_t>(at, 8);  // jne over the count
    put<uint8_t>(at, 0xF0), put<uint8_t>(at, 0x48), put<uint8_t>(at, 0xFF), put<uint8_t>(at, 0x05);  // lock inc [rip + d]
    relative(&s.calls, 0);
    put<uint8_t>(at, 0xFF), put<uint8_t>(at, 0x25);  // jmp [rip + d]
    relative(&s.function, 0);
#else
    put<uint8_t>(at, 0x64), put<uint8_t>(at, 0xA1), put<uint32_t>(at, 0x24);  // mov eax, fs:[0x24]
    put<uint8_t>(at, 0x3B), put<uint8_t>(at, 0x05), put(at, watched);        // cmp eax, [watched]
    put<uint8_t>(at, 0x75), put<uint8_t>(at, 7);                              // jne over the count
    put<uint8_t>(at, 0xF0), put<uint8_t>(at, 0xFF), put<uint8_t>(at, 0x05), put(at, &s.calls);  // lock inc [calls]
    put<uint8_t>(at, 0xFF), put<uint8_t>(at, 0x25), put(at, &s.function);   // jmp [function]
#endif
}

bool Import_counter::install(HMODULE image) {
    if (stubs) return false;
    const std::vector<Slot> slots = importSlots(image);
    const size_t bytes = sizeof(uintptr_t) + slots.size() * sizeof(Stub);
    auto* memory = static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (!memory) return false;
    watched = reinterpret_cast<volatile uintptr_t*>(memory);
    *watched = 0;
    stubs = reinterpret_cast<Stub*>(memory + sizeof(uintptr_t));
    count = slots.size();
    for (size_t i = 0; i < count; i++) {
        Stub& s = stubs[i];
        s.calls = 0;
        s.function = reinterpret_cast<void*>(slots[i].entry->u1.Function);
        writeCode(s, watched);
        names.push_back(slots[i].name);
    }
    FlushInstructionCache(GetCurrentProcess(), memory, bytes);
    for (size_t i = 0; i < count; i++) {
        DWORD was;
        if (!VirtualProtect(slots[i].entry, sizeof *slots[i].entry, PAGE_READWRITE, &was)) return false;
        slots[i].entry->u1.Function = reinterpret_cast<ULONG_PTR>(stubs[i].code);
        VirtualProtect(slots[i].entry, sizeof *slots[i].entry, was, &was);
    }
    return true;
}

void Import_counter::watchThisThread() {
    if (watched) *watched = GetCurrentThreadId();
}

void Import_counter::stop() {
    if (watched) *watched = 0;
}

std::vector<Import_counter::Count> Import_counter::called() const {
    std::vector<Count> result;
    for (size_t i = 0; i < count; i++)
        if (stubs[i].calls) result.push_back({names[i], long(stubs[i].calls)});
    return result;
}

void Import_counter::clear() {
    for (size_t i = 0; i < count; i++) stubs[i].calls = 0;
}
