/*
 * Turns a picture into the bytes of a PNG file and back through Windows' imaging component, WIC.
 * Encoding repacks the pixels to three bytes each, has WIC write them to a stream in global memory
 * and copies that stream into a string; decoding reads the caller's bytes in place and converts
 * the first frame to 32-bit pixels. Both public functions start COM first and let it go last,
 * after the holders have released their objects. Failure comes back as an empty string from the
 * one and as false from the other.
 */
#include "platform/png_encoder.h"

#include <windows.h>
// After windows.h, which they need.
#include <objidl.h>
#include <wincodec.h>

#include <cstdint>
#include <vector>

namespace System::Drawing {
namespace {

// Holds a COM object and releases it.
template <typename Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (object_ != nullptr) object_->Release();
  }

  // For calls that return an object through a pointer. It overwrites what is held without
  // releasing it, so use it only on an empty holder.
  Interface** put() { return &object_; }
  Interface* operator->() const { return object_; }
  Interface* get() const { return object_; }

 private:
  Interface* object_ = nullptr;
};

// COM, for the time of one encoding: the program's thread uses it for nothing else.
class ComScope {
 public:
  // S_FALSE, for a thread where COM already runs, counts as started too, and must be matched by a
  // CoUninitialize; a failed start must not be.
  ComScope() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() {
    if (started_) CoUninitialize();
  }

 private:
  bool started_;
};

// The picture's rows as WIC's 24-bit BGR format has them: blue, green, red, for each pixel.
std::vector<BYTE> bgrRows(const Bitmap& picture) {
  const std::size_t count = static_cast<std::size_t>(picture.Width()) * picture.Height();
  std::vector<BYTE> rows(3 * count);
  const std::uint32_t* pixels = picture.Pixels();
  for (std::size_t i = 0; i < count; ++i) {
    // The casts keep the low byte: 0xFF102030 gives 0x30, 0x20, 0x10. The top byte is dropped.
    rows[3 * i] = static_cast<BYTE>(pixels[i]);
    rows[3 * i + 1] = static_cast<BYTE>(pixels[i] >> 8);
    rows[3 * i + 2] = static_cast<BYTE>(pixels[i] >> 16);
  }
  return rows;
}

// Encodes into `stream`; false at the first step that fails.
bool encode(const Bitmap& picture, IStream* stream) {
  // Destruction runs in reverse order, so the frame goes before its encoder and the factory last.
  Held<IWICImagingFactory> factory;
  Held<IWICBitmapEncoder> encoder;
  Held<IWICBitmapFrameEncode> frame;
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.put()))) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
      FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(static_cast<UINT>(picture.Width()),
                            static_cast<UINT>(picture.Height()))) ||
      FAILED(frame->SetPixelFormat(&format))) {
    return false;
  }
  // The encoder says which format it takes instead, if it cannot take this one; PNG's
  // encoder takes it.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return false;
  std::vector<BYTE> rows = bgrRows(picture);
  // Rows follow each other without padding: a picture 5 wide has a stride of 15 bytes.
  const UINT stride = 3 * static_cast<UINT>(picture.Width());
  // The frame has to be committed before the encoder, whose commit finishes the file.
  return SUCCEEDED(frame->WritePixels(static_cast<UINT>(picture.Height()), stride,
                                      static_cast<UINT>(rows.size()), rows.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

std::string EncodePng(const Bitmap& picture) {
  // Declared before the stream, so that the stream is released while COM is still up.
  const ComScope com;
  Held<IStream> stream;
  // TRUE makes the stream free its memory when released, so the bytes are copied out before
  // returning.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) ||
      !encode(picture, stream.get())) {
    return {};
  }
  STATSTG status{};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) ||
      FAILED(GetHGlobalFromStream(stream.get(), &memory))) {
    return {};
  }
  const void* bytes = GlobalLock(memory);
  if (bytes == nullptr) return {};
  // The length comes from the stream, since the memory block may be larger than what was written
  // to it.
  std::string png(static_cast<const char*>(bytes),
                  static_cast<std::size_t>(status.cbSize.QuadPart));
  GlobalUnlock(memory);
  return png;
}

namespace {

// Decodes the first frame of `png` into `pixels`, converted to 32-bit BGRA, which read as
// 0xAARRGGBB on a little-endian machine; false at the first step that fails.
bool decode(std::string_view png, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  Held<IWICImagingFactory> factory;
  // This stream reads the caller's bytes without copying them, so `png` must stay alive until
  // decoding ends.
  Held<IWICStream> stream;
  Held<IWICBitmapDecoder> decoder;
  Held<IWICBitmapFrameDecode> frame;
  Held<IWICFormatConverter> converter;
  GUID container{};
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.put()))) ||
      FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(png.data())),
                                          static_cast<DWORD>(png.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.put())) ||
      FAILED(decoder->GetContainerFormat(&container)) ||
      !IsEqualGUID(container, GUID_ContainerFormatPng) ||
      FAILED(decoder->GetFrame(0, frame.put())) ||
      FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return false;
  }
  UINT w = 0, h = 0;
  if (FAILED(converter->GetSize(&w, &h)) || w > 65535 || h > 65535) return false;
  pixels.assign(static_cast<std::size_t>(w) * h, 0);
  const UINT stride = 4 * w;
  if (FAILED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(pixels.data())))) {
    return false;
  }
  // Set only on success, whereas `pixels` may already have been resized when copying fails.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

bool DecodePng(std::string_view png, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  // WIC's memory stream takes its length as a 32-bit DWORD, which a longer input would not fit.
  if (png.size() > 0xFFFFFFFFu) return false;
  const ComScope com;
  return decode(png, pixels, width, height);
}

}  // namespace System::Drawing
