/*
 * Holds the fixed list of names under which calls can be made to fail, and answers whether a given
 * name is on it. The list is constant data built at compile time, so a lookup changes nothing,
 * needs no lock and does not depend on the order in which static objects are set up. It arms no
 * fault itself. A name is plain text to this code: the type, method and any suffix in parentheses
 * are compared as one string, so renaming a failure point means changing its entry here together
 * with the string used at the call.
 */
#include "platform/win32/failure_points.h"

#include <algorithm>

namespace platform {
namespace {

// A call that takes faults under a new name adds it here; the tests' source check
// (cmake/check_sources.cmake) fails while a TakeFault name is missing from this list.
constexpr std::string_view kFailurePoints[] = {
    "CreateEventA",
    "CreateFileA",
    "CreateTempFileBeside",
    "CreateWindowEx",
    "DirectDrawCreateEx",
    "DirectInputCreateA",
    "DirectSoundCreate",
    "DirectXFileCreate",
    "EnumerateDevices",
    "FlushFileBuffers",
    "IDirect3D7::CreateDevice",
    "IDirect3D7::EnumZBufferFormats",
    "IDirect3DDevice7::BeginScene",
    "IDirect3DDevice7::Clear",
    "IDirect3DDevice7::DrawIndexedPrimitive",
    "IDirect3DDevice7::DrawPrimitive",
    "IDirect3DDevice7::EndScene",
    "IDirect3DDevice7::GetLight",
    "IDirect3DDevice7::LightEnable",
    "IDirect3DDevice7::SetLight",
    "IDirect3DDevice7::SetMaterial",
    "IDirect3DDevice7::SetRenderState",
    "IDirect3DDevice7::SetRenderTarget",
    "IDirect3DDevice7::SetTexture",
    "IDirect3DDevice7::SetTextureStageState",
    "IDirect3DDevice7::SetTransform",
    "IDirect3DDevice7::SetViewport",
    "IDirectDraw7::CreateSurface",
    "IDirectDraw7::GetCaps",
    "IDirectDraw7::QueryInterface",
    "IDirectDraw7::SetCooperativeLevel",
    "IDirectDraw7::SetDisplayMode",
    "IDirectDrawSurface7::AddAttachedSurface",
    "IDirectDrawSurface7::DeleteAttachedSurface",
    "IDirectDrawSurface7::Flip",
    "IDirectDrawSurface7::GetAttachedSurface",
    "IDirectDrawSurface7::GetSurfaceDesc",
    "IDirectDrawSurface7::IsLost",
    "IDirectDrawSurface7::Lock",
    "IDirectDrawSurface7::Restore",
    "IDirectInput7::CreateDevice(keyboard)",
    "IDirectSound::CreateSoundBuffer",
    "IDirectSound::SetCooperativeLevel",
    "IDirectSoundBuffer::GetStatus",
    "IDirectSoundBuffer::Lock",
    "IDirectSoundBuffer::Play",
    "IDirectSoundBuffer::Restore",
    "IDirectSoundBuffer::SetFormat",
    "LoadNamedTexture",
    "MoveFileExA",
    // System calls inside a move without replacing; the armed result is their errno.
    "MoveFileExA(link)", "MoveFileExA(renameat2)",
    "QueryPerformanceFrequency",
    "ReadFile",
    "RegisterClass",
    "SelectDefaultDevice",
    "UploadNamedTexture",
    "WriteFile",
    "IDirectInput7::CreateDevice(mouse)",
    // IDirectInputDevice7 methods, named per device ("...::Acquire(mouse)").
    "IDirectInputDevice7::SetDataFormat(keyboard)", "IDirectInputDevice7::SetDataFormat(mouse)",
    "IDirectInputDevice7::SetCooperativeLevel(keyboard)", "IDirectInputDevice7::SetCooperativeLevel(mouse)",
    "IDirectInputDevice7::SetEventNotification(keyboard)", "IDirectInputDevice7::SetEventNotification(mouse)",
    "IDirectInputDevice7::SetProperty(keyboard)", "IDirectInputDevice7::SetProperty(mouse)",
    "IDirectInputDevice7::Acquire(keyboard)", "IDirectInputDevice7::Acquire(mouse)",
    "IDirectInputDevice7::Unacquire(keyboard)", "IDirectInputDevice7::Unacquire(mouse)",
    "IDirectInputDevice7::GetDeviceState(keyboard)", "IDirectInputDevice7::GetDeviceState(mouse)",
    "IDirectInputDevice7::GetDeviceData(keyboard)", "IDirectInputDevice7::GetDeviceData(mouse)",
};

}  // namespace

// The whole name must match, including case and suffix: "IDirectInputDevice7::Acquire(mouse)" is
// found, while "IDirectInputDevice7::Acquire" is not. "MoveFileExA" and "MoveFileExA(link)" are
// separate entries, and an empty name gives false.
bool IsFailurePoint(std::string_view operation) {
  // A linear search, because the entries are not kept sorted; a binary search would miss some of
  // them.
  return std::find(std::begin(kFailurePoints), std::end(kFailurePoints), operation) != std::end(kFailurePoints);
}

}  // namespace platform
