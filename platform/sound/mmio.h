// The multimedia file (mmio) subset the tutor's wave reader is written against: buffered
// reading of a RIFF file, chunk descent and ascent, and direct access to the I/O buffer.
// Files are opened through the layer's CreateFileA (shared read), so they are traced as
// files too. Chunk sizes are checked against their parent chunk and the file, so a lying header
// cannot send a read outside the file. Every open is traced, with the name as the caller
// gave it: "wave open <name>", or "wave missing <name>" when there is no such file.
#pragma once

#include "platform/win32/win_types.h"

using FOURCC   = DWORD;
using MMRESULT = UINT;
using HPSTR    = char*;

struct MmioFile;
using HMMIO = MmioFile*;

constexpr FOURCC MakeFourCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<BYTE>(a)) | (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) | (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}
#define mmioFOURCC(a, b, c, d) MakeFourCC((a), (b), (c), (d))

// Open flags (only reading is supported).
constexpr DWORD MMIO_READ     = 0x00000000;
constexpr DWORD MMIO_WRITE    = 0x00000001;
constexpr DWORD MMIO_READWRITE = 0x00000002;
constexpr DWORD MMIO_ALLOCBUF = 0x00010000;
// Descend flags.
constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF  = 0x0020;
constexpr UINT MMIO_FINDLIST  = 0x0040;

constexpr MMRESULT MMSYSERR_NOERROR      = 0;
constexpr MMRESULT MMIOERR_CANNOTREAD    = 261;
constexpr MMRESULT MMIOERR_CANNOTSEEK    = 263;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;
constexpr MMRESULT MMIOERR_INVALIDFILE   = 272;

constexpr DWORD MMIO_BUFFER_SIZE = 8192;

// One chunk: id, data size, form type (RIFF and LIST only), offset of its data in the file.
struct MMCKINFO {
  FOURCC ckid;
  DWORD  cksize;
  FOURCC fccType;
  DWORD  dwDataOffset;
  DWORD  dwFlags;
};
static_assert(sizeof(MMCKINFO) == 20);
using LPMMCKINFO = MMCKINFO*;

// The state of the I/O buffer as mmioGetInfo hands it out: bytes from pchNext up to
// pchEndRead are the file's bytes from lBufOffset + (pchNext - pchBuffer) on.
struct MMIOINFO {
  DWORD dwFlags;
  DWORD cchBuffer;
  HPSTR pchBuffer;
  HPSTR pchNext;
  HPSTR pchEndRead;
  HPSTR pchEndWrite;
  LONG  lBufOffset;
  LONG  lDiskOffset;
  HMMIO hmmio;
};
using LPMMIOINFO = MMIOINFO*;

// Null when the file cannot be opened (missing, a folder, or write access asked for).
HMMIO    mmioOpenA(LPCSTR name, LPMMIOINFO info, DWORD flags);
MMRESULT mmioClose(HMMIO file, UINT flags);
// Bytes read (0 at the end of the file), or -1.
LONG     mmioRead(HMMIO file, HPSTR buffer, LONG count);
// The new position from the file start, or -1 (before the start, or past the end).
LONG     mmioSeek(HMMIO file, LONG offset, int origin);
// Reads the chunk header at the current position, or with a FIND flag the first chunk of
// that id (form type for RIFF/LIST) before the end of parent (the file without one).
// MMIOERR_CHUNKNOTFOUND when none is found or a chunk runs past its parent or the file.
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags);
// Seeks behind the chunk's data and its pad byte.
MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT flags);
MMRESULT mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT flags);
// Refills the I/O buffer from the file position behind its end; at the end of the file
// pchNext equals pchEndRead afterwards.
MMRESULT mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags);
// Takes back the buffer state (how far pchNext got) after direct access.
MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT flags);
