// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

// The folder to play when the program is started without one. The working directory when
// it holds a story (story.pas); otherwise the reader's own copy of the installed demo, made
// on the first such start, so the installed files are never written to. Without an installed
// demo (a build tree), or when the copy cannot be made, the working directory.
std::filesystem::path ChooseStoryFolder(const std::filesystem::path& workingDirectory,
                                        const std::filesystem::path& installedDemo,
                                        const std::filesystem::path& dataFolder);

// The same for this program: the demo installed beside it (../share/storyplayer/demo) and
// the application's data folder.
std::filesystem::path StoryFolderWithoutArgument();
