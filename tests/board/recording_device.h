// A device that records every draw with the world matrix, texture and vertices it was made
// with, for the tests of the grid-line and glyph drawing.
#pragma once

#include <vector>

#include "platform/d3d/d3d.h"

// A snapshot of one draw call. The matrix is copied, so a later SetTransform leaves earlier
// entries as they were, while texture and vertices are bare addresses meant for comparing.
struct RecordedDraw {
  D3DPRIMITIVETYPE     type;
  D3DMATRIX            world;
  IDirectDrawSurface7* texture;
  const void*          vertices;  // as handed in, to tell which list or model was drawn
  DWORD                vertexCount;
};

class RecordingDevice final : public IDirect3DDevice7 {
 public:
  // Identity, so a draw made before the first world SetTransform is recorded as untransformed.
  D3DMATRIX                 world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Non-null but not a real object, so it must not be dereferenced. A draw recorded with a null
  // texture therefore proves that SetTexture(0, nullptr) came first.
  IDirectDrawSurface7*      texture = reinterpret_cast<IDirectDrawSurface7*>(1);  // "some texture"
  std::vector<RecordedDraw> draws;
  // Counts world matrix sets even when the matrix is unchanged, which tells a matrix put back from
  // one left alone.
  int                       worldSets = 0;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  // No reference is counted and nothing is deleted, so the device lives as long as the test's own
  // object.
  ULONG Release() override { return 1; }
  HRESULT GetCaps(D3DDEVICEDESC7*) override { return E_NOTIMPL; }
  HRESULT GetDirect3D(IDirect3D7**) override { return E_NOTIMPL; }
  HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK, void*) override { return E_NOTIMPL; }
  HRESULT SetRenderTarget(IDirectDrawSurface7*, DWORD) override { return E_NOTIMPL; }
  HRESULT GetRenderTarget(IDirectDrawSurface7**) override { return E_NOTIMPL; }
  HRESULT SetViewport(D3DVIEWPORT7*) override { return S_OK; }
  HRESULT GetViewport(D3DVIEWPORT7*) override { return S_OK; }
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE w, D3DMATRIX* m) override {
    // Other matrices, such as view and projection, are accepted and dropped.
    if (w == D3DTRANSFORMSTATE_WORLD) {
      world = *m;
      ++worldSets;
    }
    return S_OK;
  }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE w, D3DMATRIX* m) override {
    // Hands back the matrix last set, so code that saves and restores it makes a true round trip.
    // For other kinds *m stays as the caller left it.
    if (w == D3DTRANSFORMSTATE_WORLD) *m = world;
    return S_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return S_OK; }
  HRESULT GetRenderState(D3DRENDERSTATETYPE, DWORD*) override { return S_OK; }
  HRESULT SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return S_OK; }
  HRESULT GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override { return S_OK; }
  HRESULT SetLight(DWORD, D3DLIGHT7*) override { return S_OK; }
  HRESULT GetLight(DWORD, D3DLIGHT7*) override { return S_OK; }
  HRESULT LightEnable(DWORD, BOOL) override { return S_OK; }
  HRESULT GetLightEnable(DWORD, BOOL*) override { return S_OK; }
  HRESULT SetMaterial(D3DMATERIAL7*) override { return S_OK; }
  HRESULT GetMaterial(D3DMATERIAL7* m) override {
    *m = {};
    return S_OK;
  }
  HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* t) override {
    if (stage == 0) texture = t;
    return S_OK;
  }
  HRESULT GetTexture(DWORD stage, IDirectDrawSurface7** out) override {
    *out = nullptr;
    (void)stage;
    return S_OK;
  }
  HRESULT Clear(DWORD, D3DRECT*, DWORD, D3DCOLOR, D3DVALUE, DWORD) override { return S_OK; }
  HRESULT BeginScene() override { return S_OK; }
  HRESULT EndScene() override { return S_OK; }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, DWORD, void* v, DWORD n, DWORD) override {
    draws.push_back({type, world, texture, v, n});
    return S_OK;
  }
  // n is the vertex count here too; the indices and their count are not recorded.
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD, void* v, DWORD n, WORD*, DWORD, DWORD) override {
    draws.push_back({type, world, texture, v, n});
    return S_OK;
  }
};
