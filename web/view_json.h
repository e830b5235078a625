// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class WebReader;

// Where the reading is, as the web page shows it: the state, the page, and the battle or map
// it waits for; with the last action's failure as "error". The README's web reader section
// lists the fields.
std::string ViewJson(WebReader& reader);

// A failure with no reading to show (no story open yet).
std::string ErrorJson(const std::string& message);
