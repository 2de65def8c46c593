/*
 * Input script hooks that do nothing, so no scripted close is ever due.
 */
#include "platform/win32/win32_internal.h"
namespace platform::detail {
void OnWindowShown() {}
int TakeDueScriptCloses() { return 0; }
void ResetInputScript() {}
}
