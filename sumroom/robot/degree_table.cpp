/*
 * Fills the shared table, multiplying in double and narrowing each entry to float.
 */
#include "sumroom/robot/degree_table.h"

void BuildDegreeTable() {
  for (int i = 0; i < DEGREE_TABLE_SIZE; ++i) g_degToRad[i] = static_cast<float>(i * 0.01745329252);
  g_degToRad[0] = 0.0f;
}
