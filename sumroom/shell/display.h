// The tutor's display and 3D device: the DirectDraw object on the chosen driver, the
// 16-bit full-screen mode picked from video memory and the settings, the flip chain, the
// device with its z-buffer, viewport, projection and default states. Built once by
// InitApplication; released by ShutdownApplication; every renderer draws on g_d3dDevice.
#pragma once

#include "platform/d3d/d3d7.h"

extern IDirectDraw7*        g_directDraw;
extern IDirectDrawSurface7* g_primarySurface;   // head of the flip chain
extern IDirectDrawSurface7* g_backBuffer;       // the device's render target
extern IDirect3D7*          g_direct3D;
extern IDirect3DDevice7*    g_d3dDevice;
extern IDirectDrawSurface7* g_zBuffer;          // attached to the back buffer
extern int   g_screenWidth;                     // 640 x 480 until the mode choice
extern int   g_screenHeight;
extern int   g_lowVideoMemory;                  // 1 until the mode choice finds enough memory
extern DWORD g_zBufferMemoryCaps;               // DDSCAPS_SYSTEMMEMORY, or VIDEOMEMORY on hardware

// Results of CreateDisplay.
constexpr int DISPLAY_OK                = 1;
constexpr int DISPLAY_SETUP_FAILED      = 5;
constexpr int DISPLAY_DIRECTDRAW_FAILED = 6;

// Video memory thresholds of the mode choice; each test is strictly "more than".
constexpr DWORD VIDEO_MEMORY_HIGH    = 13000000;  // 800 x 600 with high detail
constexpr DWORD VIDEO_MEMORY_MEDIUM  = 7000000;   // 640 wide with the chosen detail
constexpr DWORD VIDEO_MEMORY_800_LOW = 6000000;   // 800 x 600 on request (displayMode 2)

constexpr int   DISPLAY_BITS_PER_PIXEL = 16;
constexpr DWORD DISPLAY_COOPERATIVE_FLAGS = DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE;  // 0x13

// 1; 6 when the DirectDraw object cannot be made; 5 for a later step. g_errorText on failure.
int  CreateDisplay(HWND window);
// Sets the screen size, g_lowVideoMemory and the model detail from the device's mode list,
// its video memory and the settings' displayMode and detailLevel; keeps them when no mode fits.
void ChooseDisplayMode();
// 1, or 0 with g_errorText set. Also applies the light capability rule.
int  CreateD3DDevice();
// 1, or 0 with g_errorText set. Called by CreateD3DDevice once the device exists.
int  CreateZBuffer();
// EnumZBufferFormats' callback: takes the first offered format of the wanted depth.
HRESULT ZBufferFormatCallback(DDPIXELFORMAT* offered, void* wanted);
// Z-buffering, linear texture filtering and dithering on; results ignored.
void SetDefaultRenderStates();
