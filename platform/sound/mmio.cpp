// Buffered RIFF file access over the layer's Win32 files (see mmio.h).
#include "platform/sound/mmio.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/files.h"
#include "platform/win32/layer.h"

// One open file and its read buffer. The buffer is a window onto the file: buffer[0] holds the
// byte at bufOffset, bufLen bytes from there are valid, and next never passes bufLen. Chunk
// descent, plain reads and direct buffer access all share this one position. The vector is never
// resized, so pointers from mmioGetInfo hold until mmioClose, though a refill overwrites the bytes
// behind them.
struct MmioFile {
  HANDLE            handle = INVALID_HANDLE_VALUE;
  int64_t           size = 0;      // file size at open
  std::vector<char> buffer = std::vector<char>(MMIO_BUFFER_SIZE);
  int64_t           bufOffset = 0;  // file offset of buffer[0]
  size_t            bufLen = 0;     // valid bytes in buffer
  size_t            next = 0;       // index of the next byte to hand out

  int64_t position() const { return bufOffset + static_cast<int64_t>(next); }

  // Fills the buffer from the file starting at offset; false on a read error.
  bool fillAt(int64_t offset) {
    // The window is emptied before anything can fail, so after an error or at the end of the file
    // no old bytes pass for data at the new offset. A file of 10000 bytes fills 8192 at offset 0,
    // 1808 at 8192, then none at 10000, which still counts as success.
    bufOffset = offset;
    bufLen = 0;
    next = 0;
    if (offset >= size) return true;
    LONG high = static_cast<LONG>(offset >> 32);
    // A low half of 0xFFFFFFFF can be a real position, so the last error decides whether the call
    // failed.
    if (SetFilePointer(handle, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != ERROR_SUCCESS)
      return false;
    DWORD got = 0;
    if (!ReadFile(handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
    bufLen = got;
    return true;
  }

  // Copies across as many refills as count needs. A short result means the end of the file; a
  // failing refill gives -1 even when some bytes were already copied.
  LONG read(char* out, LONG count) {
    LONG done = 0;
    while (done < count) {
      if (next == bufLen) {
        if (!fillAt(bufOffset + static_cast<int64_t>(bufLen))) return -1;
        if (bufLen == 0) break;
      }
      size_t n = std::min(bufLen - next, static_cast<size_t>(count - done));
      std::memcpy(out + done, buffer.data() + next, n);
      next += n;
      done += static_cast<LONG>(n);
    }
    return done;
  }

  // Inside the buffered bytes, their end included, only next moves. Elsewhere the window becomes
  // empty at offset without touching the file; the next read or mmioAdvance fills it from there,
  // since both go on at bufOffset + bufLen.
  bool seek(int64_t offset) {
    if (offset < 0 || offset > size) return false;
    if (offset >= bufOffset && offset <= bufOffset + static_cast<int64_t>(bufLen)) {
      next = static_cast<size_t>(offset - bufOffset);
      return true;
    }
    bufOffset = offset;
    bufLen = 0;
    next = 0;
    return true;
  }

  // Reads a little-endian DWORD; false when fewer than 4 bytes remain.
  bool readDword(DWORD& value) {
    unsigned char b[4];
    if (read(reinterpret_cast<char*>(b), 4) != 4) return false;
    value = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
            (static_cast<DWORD>(b[3]) << 24);
    return true;
  }
};

HMMIO mmioOpenA(LPCSTR name, LPMMIOINFO info, DWORD flags) {
  if (info) info->hmmio = nullptr;
  if (!name) return nullptr;
  if (flags & (MMIO_WRITE | MMIO_READWRITE)) return nullptr;
  // A folder of that name is no wave file either.
  struct stat st{};
  const bool regular = ::stat(platform::ResolvePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  HANDLE handle = regular ? CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                          : INVALID_HANDLE_VALUE;
  DWORD high = 0;
  // GetFileSize may return 0xFFFFFFFF as the low half of a real size, so the last error is cleared
  // first and then tells the two cases apart.
  SetLastError(ERROR_SUCCESS);
  DWORD low = handle != INVALID_HANDLE_VALUE ? GetFileSize(handle, &high) : INVALID_FILE_SIZE;
  if (handle == INVALID_HANDLE_VALUE || (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    platform::Trace("wave", std::string("missing ") + name);
    return nullptr;
  }
  platform::Trace("wave", std::string("open ") + name);
  auto* file = new MmioFile;
  file->handle = handle;
  file->size = (static_cast<int64_t>(high) << 32) | low;
  return file;
}

MMRESULT mmioClose(HMMIO file, UINT) {
  if (!file) return MMIOERR_INVALIDFILE;
  CloseHandle(file->handle);
  delete file;
  return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO file, HPSTR buffer, LONG count) {
  if (!file || count < 0 || (!buffer && count > 0)) return -1;
  return file->read(buffer, count);
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
  if (!file) return -1;
  int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? file->position() : origin == SEEK_END ? file->size : -1;
  if (base < 0) return -1;
  int64_t target = base + offset;
  // The position is returned as a LONG, so a target above 0x7FFFFFFF is refused even in a larger
  // file.
  if (target > 0x7FFFFFFF || !file->seek(target)) return -1;
  return static_cast<LONG>(target);
}

// Walks sibling chunks from the current position. On success the position is at the chunk's data,
// or for RIFF and LIST behind the form type, so the next call reads the first subchunk. chunk is
// both input (ckid, fccType) and output, and is written on success only; a failed search does not
// restore the file position.
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags) {
  if (!file || !chunk) return MMIOERR_INVALIDFILE;
  int64_t end = file->size;
  if (parent) end = std::min<int64_t>(end, static_cast<int64_t>(parent->dwDataOffset) + parent->cksize);
  const FOURCC wantId = flags & MMIO_FINDRIFF   ? mmioFOURCC('R', 'I', 'F', 'F')
                        : flags & MMIO_FINDLIST ? mmioFOURCC('L', 'I', 'S', 'T')
                                                : chunk->ckid;
  const bool find = (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
  const bool wantType = (flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
  const FOURCC wantType4 = chunk->fccType;
  for (;;) {
    int64_t start = file->position();
    if (start + 8 > end) return MMIOERR_CHUNKNOTFOUND;
    MMCKINFO ck{};
    if (!file->readDword(ck.ckid) || !file->readDword(ck.cksize)) return MMIOERR_CHUNKNOTFOUND;
    ck.dwDataOffset = static_cast<DWORD>(start + 8);
    // A chunk that claims more bytes than its parent or the file holds is not a chunk.
    if (static_cast<int64_t>(ck.dwDataOffset) + ck.cksize > end) return MMIOERR_CHUNKNOTFOUND;
    const bool hasType = ck.ckid == mmioFOURCC('R', 'I', 'F', 'F') || ck.ckid == mmioFOURCC('L', 'I', 'S', 'T');
    if (hasType) {
      if (ck.cksize < 4 || !file->readDword(ck.fccType)) return MMIOERR_CHUNKNOTFOUND;
    }
    if (!find || (ck.ckid == wantId && (!wantType || ck.fccType == wantType4))) {
      *chunk = ck;
      return MMSYSERR_NOERROR;
    }
    // An odd size is followed by a pad byte that cksize does not count. With data at 20, sizes 17
    // and 18 both lead to 38.
    int64_t behind = static_cast<int64_t>(ck.dwDataOffset) + ck.cksize + (ck.cksize & 1);
    if (behind >= end || !file->seek(behind)) return MMIOERR_CHUNKNOTFOUND;
  }
}

MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT) {
  if (!file || !chunk) return MMIOERR_INVALIDFILE;
  // Computed from the chunk record, not the current position, so it does not matter how much of
  // the data was read. Data at 44 with 101 bytes leads to 146, or to 145 in a file that ends
  // there.
  int64_t behind = static_cast<int64_t>(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
  // The pad byte of a file's last chunk may be missing.
  if (behind > file->size) behind = static_cast<int64_t>(chunk->dwDataOffset) + chunk->cksize;
  return file->seek(behind) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

MMRESULT mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT) {
  if (!file || !info) return MMIOERR_INVALIDFILE;
  std::memset(info, 0, sizeof(*info));
  info->dwFlags = MMIO_ALLOCBUF;
  info->cchBuffer = static_cast<DWORD>(file->buffer.size());
  info->pchBuffer = file->buffer.data();
  info->pchNext = file->buffer.data() + file->next;
  info->pchEndRead = file->buffer.data() + file->bufLen;
  info->pchEndWrite = info->pchBuffer;
  info->lBufOffset = static_cast<LONG>(file->bufOffset);
  info->lDiskOffset = static_cast<LONG>(file->bufOffset + static_cast<int64_t>(file->bufLen));
  info->hmmio = file;
  return MMSYSERR_NOERROR;
}

MMRESULT mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags) {
  if (!file || !info || (flags & (MMIO_WRITE | MMIO_READWRITE))) return MMIOERR_INVALIDFILE;
  // Goes on behind the buffered bytes whether or not they were consumed; pchNext in info is
  // ignored and then overwritten.
  if (!file->fillAt(file->bufOffset + static_cast<int64_t>(file->bufLen))) return MMIOERR_CANNOTREAD;
  return mmioGetInfo(file, info, 0);
}

MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT) {
  if (!file || !info) return MMIOERR_INVALIDFILE;
  const char* base = file->buffer.data();
  // Only pchNext is taken over, and only if it lies within the valid bytes of this file's own
  // buffer; at their end it means all were consumed.
  if (info->pchNext < base || info->pchNext > base + file->bufLen) return MMIOERR_INVALIDFILE;
  file->next = static_cast<size_t>(info->pchNext - base);
  return MMSYSERR_NOERROR;
}
