/*
 * One decimal, so -6.02 prints "-6.0 dBFS"; negative infinity prints "-inf dBFS".
 */
#include "LevelText.h"

#include <cmath>
#include <cstdio>

std::string levelText(double dbfs) {
  if (std::isinf(dbfs) && dbfs < 0.0) {
    return "-inf dBFS";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f dBFS", dbfs);
  return text;
}
