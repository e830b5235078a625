// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

// The reader's data folder, ~/.local/share/storyplayer (XDG_DATA_HOME/storyplayer): the copy
// of the demo under stories/, the page history and bookmarks under saves/. Earlier versions
// kept them one folder deeper (storyplayer/storyplayer); that folder is moved up on first use.
std::filesystem::path ReaderDataFolder();

// Moves what `folder`/storyplayer holds up into `folder`, entry by entry; folders both have are
// merged. A file `folder` already has stays where it is in both places, so nothing is
// overwritten or lost; the old folder goes once it is empty.
void MoveDoubledFolder(const std::filesystem::path& folder);
