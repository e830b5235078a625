/*
 * Reads one story.pas line's element settings into the model's element table and, for the window
 * element, into the window options. ApplyElementRules picks the element the line names: the window
 * is slot 0, a picture number is moved 6 slots up, and a label number is used as it is.
 * ParsePosition then sets each property whose keyword occurs in the line, bounding sizes and
 * positions. The full-screen option switches the host window over as well as setting the flag.
 */
#include "script/element_rules.h"

#include "script/layout_bounds.h"
#include "script/parser.h"

namespace {

bool Has(const Keywords& Operators, std::u16string_view S, int n) {
  return FindOperator(Operators, S, n, 1, false) != -1;
}

// The window side of the full-screen option; from now on Scale scales.
void EnterFullScreen(CompileContext& cx) {
  cx.Host.EnterFullScreen();
  cx.Options.FullScreen = true;
}

}  // namespace

void ParsePosition(CompileContext& cx, std::u16string_view S, int64_t N) {
  // An element number outside the table is ignored, so such a line changes nothing.
  if (N < 0 || N >= kElementCount) return;
  const Keywords& ops = cx.Model.Operators;
  TElement& e = cx.Model.FLImages[static_cast<size_t>(N)];
  if (Has(ops, S, kw::HeightProp)) e.Height = BoundStorySize(ParseNumber(ops, S));
  if (Has(ops, S, kw::LeftProp)) e.Left = BoundPosition(ParseNumber(ops, S));
  if (Has(ops, S, kw::TopProp)) e.Top = BoundPosition(ParseNumber(ops, S));
  if (Has(ops, S, kw::WidthProp)) e.Width = BoundStorySize(ParseNumber(ops, S));
  if (Has(ops, S, kw::StretchProp)) e.Smode = ParseNumber(ops, S);
  if (Has(ops, S, kw::PictureFileProp)) e.Picture = GetStringWithOperator(ops, S, kw::Quote, 1);
  if (Has(ops, S, kw::ColorProp)) e.Color = ParseNumber(ops, S);
  // Only element 0 carries the window options; every other element stops here.
  if (N != 0) return;

  WindowOptions& o = cx.Options;
  // These options are only ever switched on here; a line without the keyword keeps the earlier
  // value.
  if (Has(ops, S, kw::FullScreenOpt)) EnterFullScreen(cx);
  if (Has(ops, S, kw::TypewriterOpt)) o.TextTimer = true;
  if (Has(ops, S, kw::ByWordsOpt)) o.ByWords = true;
  if (Has(ops, S, kw::CenterOpt)) o.Center = true;
  if (Has(ops, S, kw::SmallFontOpt)) o.SmallFont = ParseNumber(ops, S);
  if (Has(ops, S, kw::BigFontOpt)) o.BigFont = ParseNumber(ops, S);
}

void ApplyElementRules(CompileContext& cx, std::u16string_view L) {
  const Keywords& ops = cx.Model.Operators;
  if (Has(ops, L, kw::WindowElement)) ParsePosition(cx, L, 0);
  const int picture = FindOperator(ops, L, kw::PictureElement, 1, false);
  if (picture != -1)
    ParsePosition(cx, L, int64_t{ParseBulkNumber(ops, L, picture + 4, kw::ElementNumberEnd)} + 6);
  const int label = FindOperator(ops, L, kw::LabelElement, 1, false);
  // A label number indexes the table directly, so label 0 also reaches the window options. One
  // line may name several elements, and each is parsed from the same line.
  if (label != -1) ParsePosition(cx, L, ParseBulkNumber(ops, L, label + 4, kw::ElementNumberEnd));
}
