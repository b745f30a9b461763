/*
 * Each conversion asks the variant for its own type first, then for a convertible number where one
 * is accepted, and otherwise returns an empty value instead of throwing.
 */
#include "platform/Operations.h"

namespace velmora::engine {

int Operations::asInt(const OpArg& a) {
    if (const int* i = std::get_if<int>(&a)) return *i;
    // The cast truncates toward zero: 2.9 gives 2, -2.9 gives -2.
    if (const float* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}

float Operations::asFloat(const OpArg& a) {
    if (const float* f = std::get_if<float>(&a)) return *f;
    if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}

std::string Operations::asString(const OpArg& a) {
    if (const std::string* s = std::get_if<std::string>(&a)) return *s;
    // Ints become decimal text, but a float gives an empty string.
    if (const int* i = std::get_if<int>(&a)) return std::to_string(*i);
    return {};
}

GameObject* Operations::asObject(const OpArg& a) {
    if (GameObject* const* o = std::get_if<GameObject*>(&a)) return *o;
    return nullptr;
}

}  // namespace velmora::engine
