#include "platform/kit/kit_texture.h"

#include <bit>
#include <cctype>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit_bmp.h"
#include "platform/kit/kit_texture_hooks.h"
#include "platform/res/resources.h"
#include "platform/win32/layer.h"

namespace {

constexpr std::streamoff kMaxBitmapFileBytes = 64 << 20;

struct Texture {
  std::string          name;
  DWORD                stage = 0;
  DWORD                flags = 0;
  platform::kit::Image image;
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

Texture* Find(const char* name) {
  if (!name) return nullptr;
  for (Texture& t : Textures())
    if (SameName(t.name, name)) return &t;
  return nullptr;
}

void DropSurface(Texture& t) {
  if (t.surface) t.surface->Release();
  t.surface = nullptr;
  t.surfaceBits = 0;
}

bool ReadFile(const char* name, std::vector<uint8_t>& out) {
  std::ifstream f(platform::ResolvePath(name), std::ios::binary | std::ios::ate);
  if (!f) return false;
  std::streamoff n = f.tellg();
  if (n < 0 || n > kMaxBitmapFileBytes) return false;
  out.resize(size_t(n));
  f.seekg(0);
  return bool(f.read(reinterpret_cast<char*>(out.data()), n));
}

struct FormatChoice {
  bool          want16;
  DDPIXELFORMAT best{};
  int           score = -1;
};

HRESULT PickFormat(DDPIXELFORMAT* f, void* ctx) {
  auto* c = static_cast<FormatChoice*>(ctx);
  if (!(f->dwFlags & DDPF_RGB) || (f->dwFlags & (DDPF_FOURCC | DDPF_LUMINANCE))) return D3DENUMRET_OK;
  int bits = int(f->dwRGBBitCount);
  if (bits != 16 && bits != 32) return D3DENUMRET_OK;
  // The asked-for depth first; among those, formats without alpha (the bitmaps have none).
  int score = ((bits == 16) == c->want16 ? 4 : 0) + (f->dwFlags & DDPF_ALPHAPIXELS ? 0 : 2) +
              (bits == 16 && std::popcount(f->dwGBitMask) == 6 ? 1 : 0);
  if (score > c->score) {
    c->score = score;
    c->best = *f;
  }
  return D3DENUMRET_OK;
}

uint32_t Pack(uint32_t argb, const DDPIXELFORMAT& f) {
  auto channel = [](uint32_t v8, DWORD mask) -> uint32_t {
    if (!mask) return 0;
    int shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    uint32_t v = bits >= 8 ? v8 << (bits - 8) : v8 >> (8 - bits);
    return (v << shift) & mask;
  };
  return channel((argb >> 16) & 0xFF, f.dwRBitMask) | channel((argb >> 8) & 0xFF, f.dwGBitMask) |
         channel(argb & 0xFF, f.dwBBitMask) |
         ((f.dwFlags & DDPF_ALPHAPIXELS) ? channel(argb >> 24, f.dwRGBAlphaBitMask) : 0);
}

HRESULT Upload(Texture& t, IDirect3DDevice7* device) {
  DropSurface(t);
  if (auto fault = platform::TakeFault("UploadNamedTexture")) return *fault;

  FormatChoice choice{(t.flags & TEXTURE_16BIT) != 0};
  device->EnumTextureFormats(PickFormat, &choice);
  if (choice.score < 0) return DDERR_INVALIDPIXELFORMAT;

  IDirectDrawSurface7* target = nullptr;
  HRESULT hr = device->GetRenderTarget(&target);
  if (FAILED(hr) || !target) return FAILED(hr) ? hr : E_FAIL;
  IDirectDraw7* dd = nullptr;
  hr = target->GetDDInterface(reinterpret_cast<void**>(&dd));
  target->Release();
  if (FAILED(hr) || !dd) return FAILED(hr) ? hr : E_FAIL;

  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_TEXTURESTAGE;
  desc.dwWidth = t.image.width;
  desc.dwHeight = t.image.height;
  desc.ddpfPixelFormat = choice.best;
  desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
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
  for (uint32_t y = 0; y < t.image.height && bytes; ++y) {
    uint8_t* row = bytes + size_t(lock.lPitch) * y;
    const uint32_t* src = t.image.pixels.data() + size_t(y) * t.image.width;
    for (uint32_t x = 0; x < t.image.width; ++x) {
      uint32_t v = Pack(src[x], choice.best);
      if (is16) {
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

HRESULT LoadNamedTexture(const char* name, DWORD stage, DWORD flags) {
  if (!name || !*name) return E_INVALIDARG;
  if (auto fault = platform::TakeFault("LoadNamedTexture")) return *fault;
  if (Find(name)) return S_OK;

  std::vector<uint8_t> fileBytes;
  std::span<const uint8_t> bytes = platform::res::FindBitmap(name);
  if (bytes.empty()) {
    if (!ReadFile(name, fileBytes)) {
      platform::Trace("texture", std::string("not found: ") + name);
      return E_FAIL;
    }
    bytes = fileBytes;
  }
  std::string why;
  auto image = platform::kit::ReadBmp(bytes, &why);
  if (!image) {
    platform::Trace("texture", std::string(name) + ": " + why);
    return E_FAIL;
  }
  Textures().push_back(Texture{name, stage, flags, std::move(*image), nullptr, 0});
  return S_OK;
}

HRESULT UploadNamedTexture(const char* name, LPDIRECT3DDEVICE7 device) {
  if (!device) return E_INVALIDARG;
  Texture* t = Find(name);
  if (!t) return DDERR_NOTFOUND;
  return Upload(*t, device);
}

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

LPDIRECTDRAWSURFACE7 GetNamedTextureSurface(const char* name) {
  Texture* t = Find(name);
  return t ? t->surface : nullptr;
}

HRESULT ReleaseAllTextureSurfaces() {
  for (Texture& t : Textures()) DropSurface(t);
  return S_OK;
}

HRESULT RemoveNamedTexture(const char* name) {
  auto& list = Textures();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (name && SameName(it->name, name)) {
      DropSurface(*it);
      list.erase(it);
      return S_OK;
    }
  return DDERR_NOTFOUND;
}

namespace platform::kit {

std::vector<TextureInfo> TextureList() {
  std::vector<TextureInfo> out;
  for (const Texture& t : Textures())
    out.push_back({t.name, t.stage, t.flags, t.image.width, t.image.height, t.surface != nullptr,
                   t.surfaceBits});
  return out;
}

void RemoveAllTextures() {
  for (Texture& t : Textures()) DropSurface(t);
  Textures().clear();
}

}  // namespace platform::kit
