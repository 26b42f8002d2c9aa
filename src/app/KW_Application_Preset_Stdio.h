// A preset's file calls on the C library's buffered files, replacing with the platform's one-step move.
#pragma once
#include <cstdio>
#include "app/KW_Application_Preset.h"

class KW_Application_Preset::Stdio : public KW_Application_Preset::Files {
public:
    Stdio() = default;
    Stdio(const Stdio&) = delete;
    Stdio& operator=(const Stdio&) = delete;
    ~Stdio();

    bool open(const char* path, bool writing) override;
    long size() override;
    bool read(void* bytes, size_t n) override;
    bool write(const void* bytes, size_t n) override;
    bool close() override;
    bool replace(const char* from, const char* to) override;
    void remove(const char* path) override;

private:
    std::FILE* file = nullptr;
};
