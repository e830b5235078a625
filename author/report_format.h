// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "author/finding.h"
#include "author/playtest.h"

// "file:line: ошибка: message", one finding a line, in the order given.
std::string FormatFindings(const Findings& findings);
// "ошибок: 2, предупреждений: 1".
std::string FindingsSummary(const Findings& findings);

// The play-test report as text, the same for the same report.
std::string FormatPlaytest(const PlaytestReport& report);
