#include "sumroom/scripts/help_guide.h"

int OpenHelpTopic(int n) {
  if (n >= 1 && n <= 10) g_helpTopic = n;
  return 1;
}

int GetHelpTopic() { return g_helpTopic; }

int IsScriptRunning() { return 0; }
