// SPDX-License-Identifier: MIT
#pragma once

struct PageView;
class TForm1;

// Screen readers: choice labels read as buttons, every widget of the reading window has a
// name and a description, and each new page is announced through its text box.
void InstallClickLabelAccessibility();
void DescribeReadingWindow(TForm1& form);
// Called after each page: the text box carries the page's title and whole text, and the
// screen reader is told.
void AnnouncePage(TForm1& form, const PageView& page);
