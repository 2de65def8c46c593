// The DirectX version probe (kit_version.h): what the display driver reports.
#include "platform/kit/kit_version.h"

#include "platform/d3d/d3d_hooks.h"

void GetDirectXVersion(DWORD* version, DWORD* platform) {
  const platform::d3d::hooks::Card& card = platform::d3d::hooks::CurrentCard();
  if (version) *version = card.directXVersion;
  if (platform) *platform = card.platformId;
}
