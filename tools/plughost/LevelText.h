// A level in dB relative to full scale as text, for example "-6.0 dBFS".
#pragma once

#include <string>

std::string levelText(double dbfs);
