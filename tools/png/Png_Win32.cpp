// Through the Windows Imaging Component's PNG encoder (Wine's encodes with libpng).
#include "Png.h"
#include <windows.h>
#include <wincodec.h>
#include <vector>

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    // Taking the address gives the inner pointer's address, so the out-parameters of the COM calls
    // fill p directly.
    T** operator&() { return &p; }
};

}  // namespace

bool writePng(const std::string& path, const uint8_t* bgra, int32_t width, int32_t height, bool alpha) {
    if (width <= 0 || height <= 0) return false;
    // The result decides whether to uninitialize: any success, including S_FALSE when COM already
    // runs on this thread, must be paired with CoUninitialize; a failure, such as another
    // threading mode already set, must not.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    bool written = false;
    {
        // The size counts the terminating null, which the second call writes as the string's last
        // character.
        std::wstring wide(size_t(MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), int(wide.size()));
        // 24-bit rows of the encoder's format (each padded to 4 bytes) when the alpha channel is left out.
        const UINT stride = alpha ? UINT(width) * 4 : (UINT(width) * 3 + 3) & ~3u;
        std::vector<uint8_t> rows;
        const uint8_t* pixels = bgra;
        if (!alpha) {
            // The buffer is zero-filled, so the padding at each row's end is zero; a width of 5
            // gives 15 bytes of pixels and one pad byte.
            rows.assign(size_t(stride) * size_t(height), 0);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c)
                        rows[size_t(y) * stride + size_t(x) * 3 + c] =
                            bgra[(size_t(y) * size_t(width) + size_t(x)) * 4 + c];
            pixels = rows.data();
        }
        // These live inside the block so that every interface is released before CoUninitialize
        // below.
        Com<IWICImagingFactory> factory;
        Com<IWICStream> stream;
        Com<IWICBitmapEncoder> encoder;
        Com<IWICBitmapFrameEncode> frame;
        Com<IPropertyBag2> options;
        WICPixelFormatGUID format = alpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
        // SetPixelFormat may replace format with the nearest one the encoder supports; comparing
        // it with wanted refuses to write pixels in a layout the encoder would read differently.
        const WICPixelFormatGUID wanted = format;
        // The && chain stops at the first call that fails, leaving written false.
        written = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
                  SUCCEEDED(factory->CreateStream(&stream)) &&
                  SUCCEEDED(stream->InitializeFromFilename(wide.c_str(), GENERIC_WRITE)) &&
                  SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
                  SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
                  SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) && SUCCEEDED(frame->Initialize(options.p)) &&
                  SUCCEEDED(frame->SetSize(UINT(width), UINT(height))) &&
                  SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, wanted) &&
                  SUCCEEDED(frame->WritePixels(UINT(height), stride, stride * UINT(height),
                                               const_cast<BYTE*>(pixels))) &&
                  SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    // Reached only after the block's Com objects have released their interfaces.
    if (SUCCEEDED(com)) CoUninitialize();
    return written;
}
