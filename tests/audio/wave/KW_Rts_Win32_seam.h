// The wave stream's devices, buffers and headers as its blocks use them, read-only, for tests that
// follow where the blocks' samples go; and its output device exchanged, for tests of a device that will
// not let go.
#pragma once
#include "audio/KW_Rts_Win32.h"

template <>
struct KW_Seam<KW_Rts_Win32> {
    static constexpr int BUFFERS = KW_Rts_Win32::BUFFERS;
    struct View {
        uint8_t* const (&outBuffer)[BUFFERS];
        uint8_t* const (&inBuffer)[BUFFERS];
        const WAVEHDR (&inHeader)[BUFFERS];
        const WAVEHDR (&outHeader)[BUFFERS];
        const HWAVEIN& inDevice;
        const HWAVEOUT& outDevice;
    };
    static View view(const KW_Rts_Win32& s) {
        return {s.outBuffer, s.inBuffer, s.inHeader, s.outHeader, s.inDevice, s.outDevice};
    }
    // Puts device in the stream's place of its output device; returns the one that was there.
    static HWAVEOUT exchangeOutDevice(KW_Rts_Win32& s, HWAVEOUT device) {
        HWAVEOUT was = s.outDevice;
        s.outDevice = device;
        return was;
    }
};
using Wave_seam = KW_Seam<KW_Rts_Win32>;
