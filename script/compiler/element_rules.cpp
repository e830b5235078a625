// SPDX-License-Identifier: MIT
#include "script/compiler/element_rules.h"

#include "script/compiler/line_cuts.h"
#include "script/presentation/layout_bounds.h"

namespace {

// The window side of the full-screen option; from now on Scale scales.
void EnterFullScreen(CompileContext& cx) {
  // The host changes the window first; the flag then makes Parser place the text box for full
  // screen at the end of the compile.
  cx.Host.EnterFullScreen();
  cx.Options.FullScreen = true;
}

}  // namespace

// The report gets an entry for every element line, even one whose number is out of range, so the
// checker also sees lines that set nothing.
void ParsePosition(CompileContext& cx, std::u16string_view S, int64_t N) {
  CompileReport::ElementLine* note = nullptr;
  if (cx.Report) {
    note = &cx.Report->ElementLines.emplace_back();
    *note = CompileReport::ElementLine{cx.Report->Line, N, false};
  }
  // This also stops the -1 that ParseBulkNumber gives when no number could be cut, before FLImages
  // is indexed.
  if (N < 0 || N >= kElementCount) return;
  const Keywords& ops = cx.Model.Operators;
  // Whether the line holds keyword k; the report learns that the line set something.
  auto sets = [&](int k) {
    if (!HasOperator(ops, S, k)) return false;
    if (note) note->Set = true;
    return true;
  };
  // A number bounded to what a screen can show; the report learns when that changed it.
  auto bounded = [&](int32_t (*bound)(int64_t)) {
    const int32_t given = ParseNumber(ops, S);
    const int32_t kept = bound(given);
    if (note && kept != given) note->Bounded = true;
    return kept;
  };
  TElement& e = cx.Model.FLImages[static_cast<size_t>(N)];
  // Each property keyword is tested on its own, so one line can set several properties; every
  // numeric one reads the same number, the one between the assignment mark and the statement end.
  if (sets(kw::HeightProp)) e.Height = bounded(BoundStorySize);
  if (sets(kw::LeftProp)) e.Left = bounded(BoundPosition);
  if (sets(kw::TopProp)) e.Top = bounded(BoundPosition);
  if (sets(kw::WidthProp)) e.Width = bounded(BoundStorySize);
  if (sets(kw::StretchProp)) e.Smode = ParseNumber(ops, S);
  if (sets(kw::PictureFileProp)) e.Picture = GetStringWithOperator(ops, S, kw::Quote, 1);
  if (sets(kw::ColorProp)) e.Color = ParseNumber(ops, S);
  // Only element 0, the window, carries the window options.
  if (N != 0) return;

  WindowOptions& o = cx.Options;
  if (sets(kw::FullScreenOpt)) EnterFullScreen(cx);
  if (sets(kw::TypewriterOpt)) o.TextTimer = true;
  if (sets(kw::ByWordsOpt)) o.ByWords = true;
  if (sets(kw::CenterOpt)) o.Center = true;
  if (sets(kw::SmallFontOpt)) o.SmallFont = ParseNumber(ops, S);
  if (sets(kw::BigFontOpt)) o.BigFont = ParseNumber(ops, S);
}

void ApplyElementRules(CompileContext& cx, std::u16string_view L) {
  const Keywords& ops = cx.Model.Operators;
  // The three tests are independent, so one line can reach the window, a picture box and a label.
  if (HasOperator(ops, L, kw::WindowElement)) ParsePosition(cx, L, 0);
  // The picture number is cut after the keyword's position plus four and shifted by 6: picture 1
  // is element 7, picture 3 element 9, the text frame.
  const int picture = FindOperator(ops, L, kw::PictureElement, 1, false);
  if (picture != -1)
    ParsePosition(cx, L, int64_t{ParseBulkNumber(ops, L, picture + 4, kw::ElementNumberEnd)} + 6);
  const int label = FindOperator(ops, L, kw::LabelElement, 1, false);
  // Label numbers are used as they stand, naming elements 1 to 6.
  if (label != -1) ParsePosition(cx, L, ParseBulkNumber(ops, L, label + 4, kw::ElementNumberEnd));
}
