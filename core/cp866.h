// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// DOS code page 866, in which Windows zip tools store names without the UTF-8 flag. A
// character the code page lacks is written as "?".
std::string EncodeCp866(std::u16string_view text);
std::u16string DecodeCp866(std::string_view bytes);
