// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Windows-1251, the code page of save.txt, map.txt and Log.txt, so folders made on Windows
// keep working. A character the code page lacks is written as "?".
std::string EncodeCp1251(std::u16string_view text);
std::u16string DecodeCp1251(std::string_view bytes);
// Whether every character of text has a byte of its own in the code page.
bool FitsCp1251(std::u16string_view text);
