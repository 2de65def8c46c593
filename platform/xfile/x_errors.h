// Result codes of the .x reader, with the values of the DirectX File interfaces so that the
// kit's loader can hand them on unchanged. All failures are negative.
#pragma once

#include <cstdint>

namespace xfile {

constexpr int32_t DxFileError(uint32_t code) {
  return static_cast<int32_t>(0x88760000u | code);
}

inline constexpr int32_t kOk                     = 0;
inline constexpr int32_t kErrBadObject           = DxFileError(850);
inline constexpr int32_t kErrBadValue            = DxFileError(851);
inline constexpr int32_t kErrBadType             = DxFileError(852);
inline constexpr int32_t kErrNotFound            = DxFileError(855);
inline constexpr int32_t kErrFileNotFound        = DxFileError(857);
inline constexpr int32_t kErrResourceNotFound    = DxFileError(858);
inline constexpr int32_t kErrBadResource         = DxFileError(860);
inline constexpr int32_t kErrBadFileType         = DxFileError(861);
inline constexpr int32_t kErrBadFileVersion      = DxFileError(862);
inline constexpr int32_t kErrBadFileFloatSize    = DxFileError(863);
inline constexpr int32_t kErrBadFileCompression  = DxFileError(864);
inline constexpr int32_t kErrBadFile             = DxFileError(865);
inline constexpr int32_t kErrParseError          = DxFileError(866);
inline constexpr int32_t kErrNoTemplate          = DxFileError(867);
inline constexpr int32_t kErrBadArraySize        = DxFileError(868);
inline constexpr int32_t kErrBadDataReference    = DxFileError(869);
inline constexpr int32_t kErrNoMoreObjects       = DxFileError(871);  // 0x88760367

static_assert(static_cast<uint32_t>(kErrNoMoreObjects) == 0x88760367u);

}  // namespace xfile
