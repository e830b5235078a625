// SPDX-License-Identifier: MIT
#pragma once

struct PageView;
class TForm1;

// Screen readers: choice labels read as buttons, the page text is read whole, every widget of
// the reading window has a name and a description, and each new page is announced.
// Installed before any window exists: an object keeps the interface it was first given.
void InstallReaderAccessibility();
void DescribeReadingWindow(TForm1& form);
// Called after each page: the text box carries the whole text, and the screen reader is told
// the title and how the page begins.
void AnnouncePage(TForm1& form, const PageView& page);
