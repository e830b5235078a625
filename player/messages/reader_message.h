// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class StoryFileError;

// The reader's message for a story file that could not be read: in Russian, naming the file,
// with the system's own text kept as detail, e.g. «Не найден файл истории «story.pas» (File
// not found)».
QString ReaderMessage(const StoryFileError& error);
