/*
 * Keeps one process-wide list of textures, looked up by name without regard to case, and makes
 * their Direct3D surfaces. Loading and uploading are separate steps: LoadNamedTexture only checks
 * the bitmap and registers it, needing no device, while the upload functions pick a format, create
 * the surface and convert the pixels. Surfaces can be released and uploaded again because the
 * entry keeps either the decoded image or the bytes to decode. Until an upload succeeds,
 * GetNamedTextureSurface returns null for the name.
 */
#include "platform/kit/kit_texture.h"

#include <array>
#include <bit>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kit/kit_bmp.h"
#include "platform/kit/kit_texture_hooks.h"
#include "platform/res/resources.h"
#include "platform/win32/file_read.h"
#include "platform/win32/layer.h"

namespace {

// Holds one reference to its surface but has no destructor to release it, so DropSurface must run
// before an entry is erased.
struct Texture {
  std::string          name;
  DWORD                stage = 0;
  DWORD                flags = 0;
  platform::kit::Image image;     // a file's pixels; a resource's only while its surface is made
  uint32_t             width = 0, height = 0;
  // A compiled-in bitmap's bytes, which live as long as the process: its image is decoded
  // for each upload instead of being kept beside the surface made from it.
  std::span<const uint8_t> resource;
  IDirectDrawSurface7* surface = nullptr;
  DWORD                surfaceBits = 0;
};

std::vector<Texture>& Textures() {
  static std::vector<Texture> list;
  return list;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The pointer leads into the vector and is good only until an entry is added or removed.
Texture* Find(const char* name) {
  if (!name) return nullptr;
  for (Texture& t : Textures())
    if (SameName(t.name, name)) return &t;
  return nullptr;
}

// Clearing the pointer makes a second call do nothing.
void DropSurface(Texture& t) {
  if (t.surface) t.surface->Release();
  t.surface = nullptr;
  t.surfaceBits = 0;
}

// A bitmap file falling back for a texture name: its pixels, at most 4096 x 4096 at 32 bits
// (beyond any texture the cards take), and its headers.
constexpr size_t kMaxBitmapFileBytes = 4096 * 4096 * 4 + 4096;

platform::FileRead ReadBitmapFile(const char* name, std::vector<uint8_t>& out) {
  return platform::ReadBoundedFile(platform::ResolvePath(name), kMaxBitmapFileBytes, out);
}

// A score of -1 means that no usable format has been seen.
struct FormatChoice {
  bool          want16;
  DDPIXELFORMAT best{};
  int           score = -1;
};

// Called once per format the device offers; returning D3DENUMRET_OK asks for the next one, even
// after a good match. When 16 bits are wanted, 5-6-5 scores 4 + 2 + 1 = 7, 5-5-5 without alpha 6,
// 1-5-5-5 with alpha 4, and 32 bits without alpha 2. The other depth is therefore a fallback, not
// a failure.
HRESULT PickFormat(DDPIXELFORMAT* f, void* ctx) {
  auto* c = static_cast<FormatChoice*>(ctx);
  if (!(f->dwFlags & DDPF_RGB) || (f->dwFlags & (DDPF_FOURCC | DDPF_LUMINANCE))) return D3DENUMRET_OK;
  int bits = int(f->dwRGBBitCount);
  if (bits != 16 && bits != 32) return D3DENUMRET_OK;
  // The asked-for depth first; among those, formats without alpha (the bitmaps have none).
  int score = ((bits == 16) == c->want16 ? 4 : 0) + (f->dwFlags & DDPF_ALPHAPIXELS ? 0 : 2) +
              (bits == 16 && std::popcount(f->dwGBitMask) == 6 ? 1 : 0);
  // Strictly greater, so the first of equal formats is kept.
  if (score > c->score) {
    c->score = score;
    c->best = *f;
  }
  return D3DENUMRET_OK;
}

// Where each 8-bit channel of 0xAARRGGBB goes in a surface format, worked out once per
// texture rather than per pixel.
struct Packer {
  struct Channel {
    int      from = 0;  // the channel's shift in 0xAARRGGBB
    int      shift = 0, bits = 0;
    uint32_t mask = 0;
  };
  std::array<Channel, 4> channels{};
  int count = 0;

  // Channels with a zero mask are left out, so an alpha channel the format does not declare costs
  // nothing per pixel.
  explicit Packer(const DDPIXELFORMAT& f) {
    const DWORD alpha = (f.dwFlags & DDPF_ALPHAPIXELS) ? f.dwRGBAlphaBitMask : 0;
    const std::pair<int, DWORD> all[4] = {{16, f.dwRBitMask}, {8, f.dwGBitMask}, {0, f.dwBBitMask}, {24, alpha}};
    for (auto [from, mask] : all)
      if (mask) channels[count++] = {from, std::countr_zero(mask), std::popcount(mask), mask};
  }
  // Each channel is cut to its width by dropping low bits, then moved into place. For 5-6-5,
  // 0xFFFF8040 gives red 31, green 32 and blue 8, packed as 0xFC08.
  uint32_t operator()(uint32_t argb) const {
    uint32_t out = 0;
    for (int i = 0; i < count; ++i) {
      const Channel& c = channels[i];
      const uint32_t v8 = (argb >> c.from) & 0xFF;
      const uint32_t v = c.bits >= 8 ? v8 << (c.bits - 8) : v8 >> (8 - c.bits);
      out |= (v << c.shift) & c.mask;
    }
    return out;
  }
};

// The image to upload: a file's kept one, or the resource decoded into decoded.
const platform::kit::Image* ImageOf(const Texture& t, platform::kit::Image& decoded) {
  // The result points into t or into the caller's decoded, so both must outlive its use.
  if (t.resource.empty()) return &t.image;
  auto image = platform::kit::ReadBmp(t.resource);
  if (!image) return nullptr;
  decoded = std::move(*image);
  return &decoded;
}

// The old surface goes first and the new one is stored only once filled, so after any failure the
// entry has no surface.
HRESULT Upload(Texture& t, IDirect3DDevice7* device) {
  DropSurface(t);
  if (auto fault = platform::TakeFault("UploadNamedTexture")) return *fault;

  FormatChoice choice{(t.flags & TEXTURE_16BIT) != 0};
  device->EnumTextureFormats(PickFormat, &choice);
  if (choice.score < 0) return DDERR_INVALIDPIXELFORMAT;
  platform::kit::Image decoded;
  const platform::kit::Image* image = ImageOf(t, decoded);
  if (!image) return E_FAIL;

  IDirectDrawSurface7* target = nullptr;
  // Surfaces are created by the DirectDraw object, which is reached through the render target.
  // Both calls add a reference, released as soon as it is no longer needed.
  HRESULT hr = device->GetRenderTarget(&target);
  if (FAILED(hr) || !target) return FAILED(hr) ? hr : E_FAIL;
  IDirectDraw7* dd = nullptr;
  hr = target->GetDDInterface(reinterpret_cast<void**>(&dd));
  target->Release();
  if (FAILED(hr) || !dd) return FAILED(hr) ? hr : E_FAIL;

  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_TEXTURESTAGE;
  desc.dwWidth = image->width;
  desc.dwHeight = image->height;
  desc.ddpfPixelFormat = choice.best;
  desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
  // Lets Direct3D move the texture between system and video memory by itself.
  desc.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
  desc.dwTextureStage = t.stage;
  IDirectDrawSurface7* surface = nullptr;
  hr = dd->CreateSurface(&desc, &surface, nullptr);
  dd->Release();
  if (FAILED(hr) || !surface) return FAILED(hr) ? hr : E_FAIL;

  DDSURFACEDESC2 lock{};
  lock.dwSize = sizeof lock;
  hr = surface->Lock(nullptr, &lock, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
  if (FAILED(hr)) {
    surface->Release();
    return hr;
  }
  auto* bytes = static_cast<uint8_t*>(lock.lpSurface);
  bool is16 = choice.best.dwRGBBitCount == 16;
  const Packer pack(choice.best);
  for (uint32_t y = 0; y < image->height && bytes; ++y) {
    // Rows are lPitch bytes apart, which can be more than the pixels take, while the source rows
    // are packed tightly.
    uint8_t* row = bytes + size_t(lock.lPitch) * y;
    const uint32_t* src = image->pixels.data() + size_t(y) * image->width;
    for (uint32_t x = 0; x < image->width; ++x) {
      uint32_t v = pack(src[x]);
      if (is16) {
        // Low byte first, the order the surface expects: 0xFC08 is stored as 08, FC.
        row[2 * x] = uint8_t(v);
        row[2 * x + 1] = uint8_t(v >> 8);
      } else {
        for (int k = 0; k < 4; ++k) row[4 * x + k] = uint8_t(v >> (8 * k));
      }
    }
  }
  surface->Unlock(nullptr);
  t.surface = surface;
  t.surfaceBits = choice.best.dwRGBBitCount;
  return S_OK;
}

}  // namespace

// Compiled-in bitmaps win over files of the same name. A name that is already listed returns S_OK
// without reading anything, and its first stage and flags stay.
HRESULT LoadNamedTexture(const char* name, DWORD stage, DWORD flags) {
  if (!name || !*name) return E_INVALIDARG;
  if (auto fault = platform::TakeFault("LoadNamedTexture")) return *fault;
  if (Find(name)) return S_OK;

  std::vector<uint8_t> fileBytes;
  std::span<const uint8_t> bytes = platform::res::FindBitmap(name);
  if (bytes.empty()) {
    if (const platform::FileRead read = ReadBitmapFile(name, fileBytes); read != platform::FileRead::Ok) {
      platform::Trace("texture", read == platform::FileRead::TooLong
                                     ? std::string(name) + ": longer than " + std::to_string(kMaxBitmapFileBytes) + " bytes"
                                     : std::string("not found: ") + name);
      return E_FAIL;
    }
    bytes = fileBytes;
  }
  // A compiled-in bitmap is only checked here and decoded when its surface is made; a
  // file is read once and its image kept, as the file may change or go.
  std::string why;
  const bool resource = fileBytes.empty();
  auto image = resource ? platform::kit::CheckBmp(bytes, &why) : platform::kit::ReadBmp(bytes, &why);
  // Nothing has been registered yet, so a later call with this name tries again.
  if (!image) {
    platform::Trace("texture", std::string(name) + ": " + why);
    return E_FAIL;
  }
  Texture t;
  t.name = name;
  t.stage = stage;
  t.flags = flags;
  t.width = image->width;
  t.height = image->height;
  t.image = std::move(*image);
  // Only a compiled-in bitmap may be kept as a span; a file's bytes belong to fileBytes and end
  // with this function.
  if (resource) t.resource = bytes;
  Textures().push_back(std::move(t));
  return S_OK;
}

HRESULT UploadNamedTexture(const char* name, LPDIRECT3DDEVICE7 device) {
  if (!device) return E_INVALIDARG;
  Texture* t = Find(name);
  if (!t) return DDERR_NOTFOUND;
  return Upload(*t, device);
}

// Surfaces that exist and are not lost are skipped, so repeated calls redo only what is needed. A
// failure does not stop the others; the first one is returned.
HRESULT UploadAllTextures(LPDIRECT3DDEVICE7 device) {
  if (!device) return E_INVALIDARG;
  HRESULT first = S_OK;
  for (Texture& t : Textures()) {
    if (t.surface && t.surface->IsLost() == DD_OK) continue;
    HRESULT hr = Upload(t, device);
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

// Adds no reference: the list still owns the surface, and the pointer ends with the next upload,
// release or removal of that texture.
LPDIRECTDRAWSURFACE7 GetNamedTextureSurface(const char* name) {
  Texture* t = Find(name);
  return t ? t->surface : nullptr;
}

// The entries stay registered, so UploadAllTextures can build the surfaces again.
HRESULT ReleaseAllTextureSurfaces() {
  for (Texture& t : Textures()) DropSurface(t);
  return S_OK;
}

HRESULT RemoveNamedTexture(const char* name) {
  auto& list = Textures();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (name && SameName(it->name, name)) {
      DropSurface(*it);
      // Erasing invalidates the iterator, hence the return straight after. One removal is enough,
      // as LoadNamedTexture registers no name twice.
      list.erase(it);
      return S_OK;
    }
  return DDERR_NOTFOUND;
}

namespace platform::kit {

std::vector<TextureInfo> TextureList() {
  std::vector<TextureInfo> out;
  for (const Texture& t : Textures())
    out.push_back({t.name, t.stage, t.flags, t.width, t.height, t.surface != nullptr, t.surfaceBits,
                   !t.image.pixels.empty()});
  return out;
}

void RemoveAllTextures() {
  // Clearing the vector alone would leave the surface references unreleased.
  for (Texture& t : Textures()) DropSurface(t);
  Textures().clear();
}

}  // namespace platform::kit
