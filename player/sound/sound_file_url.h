// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QByteArray>
#include <QUrl>

// The file URL of a local path given as the file system's bytes; none when the path is not
// in the system's encoding (a folder named in another encoding), as a URL cannot name it.
std::optional<QUrl> LocalFileUrl(const QByteArray& path);
