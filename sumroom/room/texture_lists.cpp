// The texture name lists registered with the named-texture manager, and the one table of
// texts for their failures (declared in model_resources.h).
#include <array>

#include "platform/kit/kit_texture.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/panel_lights.h"

namespace {

// When a list goes to the device: not at all, each texture right after its load, or one
// UploadAllTextures call once the whole list has loaded.
enum Upload { UPLOAD_NONE, UPLOAD_EACH, UPLOAD_ALL_AFTER };

const char* const kStationTextures[] = {
    "door.bmp", "whitegray.bmp", "robotbody.bmp", "robotextra.bmp", "robotextra2.bmp",
    "gold.bmp", "Sstation.bmp", "charcolour.bmp", "moon.bmp", "stars.bmp", "earth.bmp",
    "yellow.bmp", "company.bmp", "scrnshot1.bmp",
};
const char* const kRoomTextures[] = {
    "num1to25.bmp", "num1to100.bmp", "board.bmp", "ceiling.bmp", "keyboard.bmp", "door.bmp",
    "curtains.bmp", "mat1.bmp", "mat2.bmp", "mat3.bmp", "mat4.bmp", "mat5.bmp", "mat6.bmp",
    "mat7.bmp", "mat8.bmp", "mat9.bmp", "mat0.bmp", "mat10.bmp", "red.bmp", "cake.bmp",
    "blue.bmp", "table.bmp", "feet.bmp", "green.bmp", "floor1.bmp", "wallside1.bmp",
    "timestable1.bmp", "timestable2.bmp", "timestable3.bmp",
};
// Each name here also stands in the station or the room list, so a rename there must be made here
// too.
const char* const kRobotRoomTextures[] = {
    "whitegray.bmp", "robotextra.bmp", "robotextra2.bmp", "yellow.bmp", "door.bmp",
    "robotbody.bmp", "gold.bmp", "wallside1.bmp", "red.bmp", "cake.bmp", "ceiling.bmp",
    "charcolour.bmp", "table.bmp", "feet.bmp",
};
const char* const kControlTextures[] = {
    "cntl0.bmp", "cntl1.bmp", "cntl2.bmp", "cntl3.bmp", "cntl4.bmp", "cntl5.bmp", "cntl6.bmp",
    "cntl7.bmp", "cntl8.bmp", "cntl9.bmp", "cntl10.bmp", "cntl11.bmp", "cntlback.bmp",
};
// The array sizes come from their initialisers, so a lost comma, which would join two names into
// one, fails to compile.
static_assert(std::size(kStationTextures) == 14 && std::size(kRoomTextures) == 29 &&
              std::size(kRobotRoomTextures) == 14 && std::size(kControlTextures) == 13);

// Sets the error text and returns the 0 that the list functions hand on as failure.
int Failed(HRESULT hr) {
  g_errorText = TextureErrorText(hr);
  return 0;
}

// Every name as a 16-bit texture; the first result that is not 0 stops the list.
template <size_t N>
int RunList(const char* const (&names)[N], Upload upload) {
  for (const char* name : names) {
    HRESULT hr = LoadNamedTexture(name, 0, TEXTURE_16BIT);
    // Other success codes, such as S_FALSE, count as failures too. Names loaded before the failing
    // one are not undone here.
    if (hr != S_OK) return Failed(hr);
    if (upload == UPLOAD_EACH && (hr = UploadNamedTexture(name, g_d3dDevice)) != S_OK) return Failed(hr);
  }
  if (upload == UPLOAD_ALL_AFTER) {
    HRESULT hr = UploadAllTextures(g_d3dDevice);
    if (hr != S_OK) return Failed(hr);
  }
  return 1;
}

}  // namespace

// The texts are string literals, so the returned pointer stays valid for the whole run.
const char* TextureErrorText(HRESULT result) {
  struct Row { HRESULT result; const char* text; };
  static const Row kRows[] = {
      {E_OUTOFMEMORY, "Not emough memory for textures  "},
      {E_INVALIDARG, "Bad Texture file Param"},
      {E_FAIL, "Unable to load a texture"},
      {DDERR_NOTFOUND, "Texture not in list"},
      {DDERR_INVALIDPIXELFORMAT, "Invalid pixel format for texture"},
  };
  for (const Row& r : kRows)
    if (r.result == result) return r.text;
  // A result without a row gets the same text as E_FAIL.
  return "Unable to load a texture";
}

// These four return 1 when the whole list went through, or 0 with g_errorText set.
int RegisterStationTextures() { return RunList(kStationTextures, UPLOAD_NONE); }
int RegisterRoomTextures() { return RunList(kRoomTextures, UPLOAD_ALL_AFTER); }
int RestoreRobotRoomTextures() { return RunList(kRobotRoomTextures, UPLOAD_EACH); }
int RegisterControlTextures() { return RunList(kControlTextures, UPLOAD_EACH); }

// The state argument is ignored. On failure g_errorText is already set when the close message is
// posted.
void ReloadRobotRoomTextures(int /*state*/) {
  if (RestoreRobotRoomTextures() != 1) PostCloseMessage();
}
