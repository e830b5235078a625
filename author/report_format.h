// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "author/finding.h"
#include "author/playtest.h"

// No one reads further: a file of random words would give tens of thousands.
inline constexpr size_t kShownFindings = 200;

// "file:line: ошибка: message", one finding a line, in the order given; after the first
// kShownFindings, a count of the rest: "… и ещё 12 замечаний".
std::string FormatFindings(const Findings& findings);
// "ошибок: 2, предупреждений: 1".
std::string FindingsSummary(const Findings& findings);

// The play-test report as text, the same for the same report.
std::string FormatPlaytest(const PlaytestReport& report);
