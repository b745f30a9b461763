#pragma once
// Numbers as the game writes them into texts by default: the shortest decimal that reads
// back as the same float ("10.64", not "10.640000"), switching to an exponent form
// ("1E+07", "1E-05") for very large and very small magnitudes, "NaN" and "Infinity".
#include <string>

namespace velmora {

// The default decimal text of a float.
std::string formatFloat(float value);

}  // namespace velmora
