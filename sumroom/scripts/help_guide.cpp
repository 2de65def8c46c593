#include "sumroom/scripts/help_guide.h"

int g_helpActive = 0;
int g_keyGuideActive = 0;

static int s_helpTopic = 0;

int OpenHelpTopic(int n) {
  if (n >= 1 && n <= 10) s_helpTopic = n;
  return 1;
}

int GetHelpTopic() { return s_helpTopic; }

int IsScriptRunning() { return 0; }
