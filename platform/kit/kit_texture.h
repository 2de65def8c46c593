// The named-texture manager: bitmaps registered by name (resources first, then a file),
// uploaded to device texture surfaces, fetched by name for SetTexture. Called by the
// tutor's texture lists, the room renderers, the model kit and shutdown.
#pragma once

#include "platform/d3d/d3d.h"

// LoadNamedTexture flags: ask for a 16-bit-per-pixel surface.
constexpr DWORD TEXTURE_16BIT = 8;

// Registers name (compared without regard to case) and checks its bitmap: a compiled-in one
// is decoded again at each upload, a file's image is read now and kept. S_OK also when the
// name is already registered (the first registration and its flags stay); E_INVALIDARG for
// an empty name; E_FAIL when no bitmap resource or readable BMP file has that name.
HRESULT LoadNamedTexture(const char* name, DWORD stage, DWORD flags);
// (Re)creates the device surface of a registered name. DDERR_NOTFOUND for an unknown name;
// DDERR_INVALIDPIXELFORMAT when the device offers no RGB texture format.
HRESULT UploadNamedTexture(const char* name, LPDIRECT3DDEVICE7 device);
// Gives every registered name that has no surface (or a lost one) its surface; surfaces
// still in place are kept, so that calling it after each model load stays cheap. The first
// failure is returned, the rest still run.
HRESULT UploadAllTextures(LPDIRECT3DDEVICE7 device);
// The surface of a name, or null (not registered or not uploaded). Not AddRef'd.
LPDIRECTDRAWSURFACE7 GetNamedTextureSurface(const char* name);
// Releases every surface; the registrations stay for a later upload.
HRESULT ReleaseAllTextureSurfaces();
// Takes a name out of the manager with its surface. DDERR_NOTFOUND when it is not there.
HRESULT RemoveNamedTexture(const char* name);
