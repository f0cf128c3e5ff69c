/*
 * Resets every setting to its default, carrying LogLabelsExp across.
 */
#include "axes/GraphSettings.h"

void ResetGraphSettings(GraphSettings& g) {
  const bool keepExp = g.LogLabelsExp;
  g = GraphSettings();
  g.LogLabelsExp = keepExp;
}
