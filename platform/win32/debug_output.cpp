/*
 * Writes a debug string as one trace entry, whatever line breaks it holds.
 */
#include "platform/win32/debug_output.h"

#include <string>
#include <string_view>

#include "platform/win32/layer.h"

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  std::string_view line = text;
  // Only the newline goes: text ending in \r\n keeps its \r, written escaped.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  platform::Trace("debug", out);
}
