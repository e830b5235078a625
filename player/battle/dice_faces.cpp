// SPDX-License-Identifier: MIT
#include "player/battle/dice_faces.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace {

// Height of the caption strip above the dice; the dice row starts 2 px below it, at y = 18.
constexpr int kCaptionHeight = 16;
constexpr int kGap = 6;
// Side of a die when the width allows it; with kGap, each die then takes a step of at most 36 px.
constexpr int kLargestDie = 30;

// Pip places on a 3 x 3 grid, by face.
constexpr std::array<std::array<bool, 9>, 7> kPips = {{
    {},
    {0, 0, 0, 0, 1, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 1, 0, 0, 0, 1, 0, 1},
    {1, 0, 1, 0, 1, 0, 1, 0, 1},
    {1, 0, 1, 1, 0, 1, 1, 0, 1},
}};

// Draws a rounded square whose corner radius is a sixth of its width, coloured by kind: Bonus gets
// a gold face, Defending a 3 px blue edge, and Rerolled a dark face with a "?" in place of pips,
// after which it returns early.
void PaintDie(QPainter& painter, const QRectF& box, const DieFace& die) {
  const qreal radius = box.width() / 6;
  QColor face(245, 238, 220);
  QColor edge(60, 45, 30);
  QColor pip(40, 30, 20);
  if (die.kind == DieFace::Bonus) face = QColor(240, 200, 90);
  if (die.kind == DieFace::Defending) edge = QColor(110, 170, 240);
  if (die.kind == DieFace::Rerolled) {
    face = QColor(120, 110, 100);
    pip = QColor(235, 230, 220);
  }
  painter.setPen(QPen(edge, die.kind == DieFace::Defending ? 3 : 1));
  painter.setBrush(face);
  painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
  if (die.kind == DieFace::Rerolled) {
    QFont font = painter.font();
    // The "?" is 60% of the box height, never under 8 px; a 30 px die gets an 18 px glyph.
    font.setPixelSize(std::max(8, static_cast<int>(box.height() * 0.6)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(pip);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(pip);
  // A quarter of the width puts grid columns and rows at 1, 2 and 3 quarters (k % 3 picks the
  // column, k / 3 the row); a 30 px box puts pips at 7.5, 15 and 22.5 px, with a dot radius of
  // max(2, 3.33) = 3.33.
  const qreal cell = box.width() / 4;
  const qreal dot = std::max<qreal>(2, box.width() / 9);
  // Clamping keeps any pip count inside the seven rows of kPips; 0 selects the empty row, so no
  // pips are drawn.
  const auto& places = kPips[static_cast<size_t>(std::clamp(die.pips, 0, 6))];
  for (int k = 0; k < 9; ++k) {
    if (!places[static_cast<size_t>(k)]) continue;
    const QPointF center(box.left() + cell * (1 + k % 3), box.top() + cell * (1 + k / 3));
    painter.drawEllipse(center, dot, dot);
  }
  if (die.kind == DieFace::Bonus) {  // a plus where a six has no pip: more than its face says
    painter.setPen(QPen(pip, 1.5));
    // This is the top-middle grid spot (column 2, row 1); each arm is 0.3 of a cell, about 2.25 px
    // on a 30 px die.
    const QPointF corner(box.left() + cell * 2, box.top() + cell);
    const qreal arm = cell * 0.3;
    painter.drawLine(corner - QPointF(arm, 0), corner + QPointF(arm, 0));
    painter.drawLine(corner - QPointF(0, arm), corner + QPointF(0, arm));
  }
}

}  // namespace

// Clicks fall through to whatever lies below, and the widget never takes focus; screen readers get
// the caption as its name.
DiceFaces::DiceFaces(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(caption);
}

void DiceFaces::Show(const QString& field) {
  std::vector<DieFace> dice = DiceOfField(field.toStdU16String());
  // An unchanged hand skips the repaint, so calling Show again with the same field costs only the
  // parse.
  if (dice == dice_) return;
  dice_ = std::move(dice);
  update();
}

void DiceFaces::paintEvent(QPaintEvent*) {
  if (dice_.empty()) return;  // no battle yet, or between battles: nothing to draw
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, 0, width(), kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   caption_);
  // As large as fits in one row: a hand with bonus dice shrinks its dice rather than wrap.
  const int count = static_cast<int>(dice_.size());
  // The step is the smaller of 36 px and an equal share of the width: 180 px over 7 dice gives
  // 25.7 px and a side of 25.7 × 30 / 36 ≈ 21.4 px, while 4 dice keep the full 36 and 30. The
  // empty check above keeps count from being 0 here.
  const qreal step = std::min<qreal>(kLargestDie + kGap, qreal(width()) / count);
  const qreal side = step * kLargestDie / (kLargestDie + kGap);
  const int top = kCaptionHeight + 2;
  for (int i = 0; i < count; ++i) {
    // Die i starts at x = i × step, so the space between dice is step − side.
    PaintDie(painter, QRectF(i * step, top, side, side), dice_[static_cast<size_t>(i)]);
  }
}
