/*
 * Encodes a ChartBitmap as PNG in memory through WIC. A factory makes a PNG encoder that writes to
 * a memory stream, and one frame takes the pixels as 32bpp BGR rows. The stream's bytes are then
 * copied out into a string. Each COM object sits in a Held, so every return path releases it.
 */
#include "win32/png_encoding.h"

#include <objbase.h>
#include <wincodec.h>

namespace vt {

namespace {

// Releases a COM interface at the end of its scope.
template <class Interface>
struct Held {
  Interface* pointer = nullptr;
  ~Held() {
    if (pointer) pointer->Release();
  }
  Interface* operator->() const { return pointer; }
};

}  // namespace

std::string EncodePng(const ChartBitmap& picture) {
  // A picture without pixels gives the empty string, the same result as a failure.
  if (!picture.Pixels()) return {};
  Held<IWICImagingFactory> factory;
  Held<IStream> stream;
  Held<IWICBitmapEncoder> encoder;
  Held<IWICBitmapFrameEncode> frame;
  Held<IPropertyBag2> options;
  // The encoder may answer SetPixelFormat with the nearest format it supports, so the check after
  // the call rejects any other format, because the rows are written as 32bpp BGR.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  // Four bytes a pixel with no padding: a width of 100 gives 400-byte rows, and the frame takes
  // 400 × height bytes.
  const UINT stride = static_cast<UINT>(picture.Width()) * 4;
  // The && chain stops at the first failed call. COM must already be initialised on this thread,
  // or the factory is never made.
  const bool encoded =
      SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory.pointer))) &&
      SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream.pointer)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.pointer)) &&
      SUCCEEDED(encoder->Initialize(stream.pointer, WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame.pointer, &options.pointer)) &&
      SUCCEEDED(frame->Initialize(options.pointer)) &&
      SUCCEEDED(frame->SetSize(static_cast<UINT>(picture.Width()), static_cast<UINT>(picture.Height()))) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGR &&
      SUCCEEDED(frame->WritePixels(static_cast<UINT>(picture.Height()), stride,
                                   stride * static_cast<UINT>(picture.Height()),
                                   reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.Pixels())))) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  HGLOBAL memory = nullptr;
  // The stream frees its memory on release, so the bytes are copied below, before the Held members
  // go out of scope.
  if (!encoded || FAILED(::GetHGlobalFromStream(stream.pointer, &memory))) return {};
  STATSTG size{};
  // The stream's size bounds the copy, because the global block may be larger than the PNG written
  // into it.
  if (FAILED(stream->Stat(&size, STATFLAG_NONAME))) return {};
  std::string png;
  if (const void* bytes = ::GlobalLock(memory)) {
    png.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size.cbSize.QuadPart));
    ::GlobalUnlock(memory);
  }
  return png;
}

}  // namespace vt
