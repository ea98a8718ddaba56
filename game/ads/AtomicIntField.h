// Lets scene files and the script driver read and set an atomic integer
// field (the ad manager's reward mailbox) like a plain one.
#pragma once

#include <atomic>

#include "engine/core/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<std::atomic<int>> {
    static bool Parse(std::string_view s, std::atomic<int>& v, FieldContext&) {
        int value = 0;
        if (!codec::ParseInt(s, value)) return false;
        v.store(value);
        return true;
    }
    static std::string Format(const std::atomic<int>& v) { return std::to_string(v.load()); }
};

}  // namespace engine
