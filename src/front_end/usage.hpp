#pragma once

#include "front_end/byte_sink.hpp"

#include <string_view>

namespace utf8hex {

// The whole of the tool's help, with the invoked name in both synopsis lines.
void print_usage(std::string_view program_name, byte_sink& out);

} // namespace utf8hex
