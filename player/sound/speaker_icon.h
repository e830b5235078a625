// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The sound button's sign, drawn here: the desktop's icon theme is searched file by file, which
// cost the first page several milliseconds. A speaker with waves, or crossed out when muted;
// `quiet` (no page sound) draws it faint.
QIcon SpeakerIcon(bool muted, bool quiet, qreal devicePixelRatio);
