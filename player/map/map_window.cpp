// SPDX-License-Identifier: MIT
#include "player/map/map_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "core/text_rules.h"
#include "map/conquest_rules.h"
#include "map/pick_refusal.h"
#include "player/map/map_legend.h"
#include "player/messages/guard.h"
#include "player/reading/click_label.h"
#include "player/reading/screen_fit.h"
#include "player/screen_reader/spoken_line.h"

namespace {

// Builds and runs the country map dialog: a fixed-size window with a frame picture, a map picture,
// a clickable number label for each region, a turns caption, a region-number field, a capture
// label, a legend, a refusal line and a help button. Region labels are created in component order
// into RegionLabels_, and FormCreate then indexes them by the number in their caption into Labels,
// which all later code uses. A number reaches the field when its label is clicked, when the map is
// clicked near it, or when it is typed. Label35Click checks it with PickRefusal and then either
// shows the reason or stores it in picked_ and closes, and done emits MapClosed. MarkRegions
// recolours and renames the labels after every change to the field or to ownership, and OpenMap
// clears the last pick and announces the state to a screen reader.
struct RegionLabelPlace {
  const char* caption;
  int left;
  int top;
};

// Label1..Label33 in component order; the captions, not the names, say the region.
constexpr std::array<RegionLabelPlace, kRegionCount> kRegionLabels = {{
    {"01", 128, 160}, {"02", 128, 208}, {"03", 176, 200}, {"04", 193, 120}, {"05", 72, 296},
    {"06", 106, 272}, {"07", 136, 360}, {"08", 156, 296}, {"09", 210, 280}, {"10", 210, 184},
    {"20", 352, 136}, {"12", 256, 208}, {"11", 272, 120}, {"24", 440, 64},  {"23", 312, 72},
    {"19", 352, 203}, {"25", 448, 136}, {"18", 352, 264}, {"15", 312, 328}, {"14", 304, 280},
    {"16", 376, 320}, {"17", 416, 368}, {"29", 544, 160}, {"21", 416, 184}, {"26", 472, 200},
    {"27", 475, 280}, {"22", 416, 264}, {"33", 600, 72},  {"30", 552, 104}, {"28", 496, 104},
    {"31", 600, 208}, {"32", 608, 136}, {"13", 192, 344},
}};

// Dialog background, seen around the frame picture.
const QColor kDesktop(24, 28, 36);
// Behind a number the reader may pick now, and behind the one picked.
const QColor kAllowed(255, 236, 140);
const QColor kChosen(255, 160, 40);

// Two digits with a leading zero, like the captions: region 7 gives 07.
QString RegionNumber(int region) {
  return QStringLiteral("%1").arg(region, 2, 10, QChar(u'0'));
}

// Owner word for the accessible names; any host except 1..3 reads as free, as it does in
// SideColour.
QString OwnerWord(int host) {
  switch (host) {
    case 1:
      return QCoreApplication::translate("MapWindow", "ваша");
    case 2:
      return QCoreApplication::translate("MapWindow", "зелёная");
    case 3:
      return QCoreApplication::translate("MapWindow", "синяя");
    default:
      return QCoreApplication::translate("MapWindow", "свободная");
  }
}

QFont SerifFont(int pixels) {
  QFont font;
  // Nimbus Roman and Liberation Serif share Times New Roman's metrics.
  font.setFamilies(
      {"Times New Roman", "Nimbus Roman", "Liberation Serif", "Tinos", "DejaVu Serif"});
  font.setStyleHint(QFont::Serif);
  // Sized in pixels so the text matches the labels' fixed pixel geometry.
  font.setPixelSize(pixels);
  return font;
}

QFont TahomaFont(int pixels) {
  QFont font;
  font.setFamilies({"Tahoma", "DejaVu Sans", "Nimbus Sans"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

// Only WindowText changes, and QLabel draws its text in that role; the widget's other palette
// roles are kept.
void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

// Labels size themselves to their text, as the window's labels always did; a fallback font
// wider than Times New Roman must not cut a number or a caption off.
void FitWidth(QLabel* label, int designWidth) {
  // Two pixels of slack over the measured advance. Example: a text 90 wide in a label designed 83
  // wide gives a width of 92. The height is kept.
  const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
  label->resize(std::max(designWidth, needed), label->height());
}

// The picture is stretched to rect whatever its own size, and the label is created as a child of
// parent.
QLabel* Picture(QWidget* parent, const char* name, const QString& resource, QRect rect) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setPixmap(QPixmap(resource));
  label->setScaledContents(true);
  label->setGeometry(rect);
  return label;
}

}  // namespace

// Stacking follows creation order, so the frame is built first and the controls last. FormCreate
// runs only after every region label exists, and the tab order is set after it because it reads
// Labels.
TForm3::TForm3(const Campaign& campaign, ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), campaign_(campaign), errors_(errors) {
  setObjectName("Form3");
  setWindowTitle(QCoreApplication::translate("MapWindow", "Карта страны"));
  setWindowModality(Qt::ApplicationModal);
  // The picture and label positions below are absolute pixels inside this size.
  setFixedSize(746, 455);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kDesktop);
  setPalette(palette);
  setAutoFillBackground(true);

  // Bottom to top: frame, map, numbers, then the controls.
  Image2 = Picture(this, "Image2", ":/map/frame.png", QRect(0, 0, 745, 454));
  Image1 = Picture(this, "Image1", ":/map/country.png", QRect(34, 26, 671, 401));

  // Region numbers start in the application's default text colour, the look of a free region,
  // until SetRegionSide recolours them.
  const QColor windowText = QPalette().color(QPalette::WindowText);
  for (int k = 1; k <= kRegionCount; ++k) {
    // kRegionLabels is zero-based, while component numbers start at 1.
    const RegionLabelPlace& place = kRegionLabels[static_cast<size_t>(k - 1)];
    auto* label = new ClickLabel(QString::fromLatin1(place.caption), this);
    label->setObjectName(QStringLiteral("Label%1").arg(k));
    label->setFont(SerifFont(27));
    label->setAlignment(Qt::AlignCenter);
    SetTextColor(label, windowText);
    // Label13, whose caption is 11, is one pixel narrower than the others.
    const int width = k == 13 ? 27 : 28;
    label->setGeometry(place.left, place.top, width, 31);
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
    // Example: a width of 28 and a need of 33 shift the label left by (33 - 28 + 1) / 2 = 3, so
    // the extra 5 pixels split into 3 on the left and 2 on the right.
    if (needed > width) {
      // Widen around the centre so the number stays on its region.
      label->setGeometry(place.left - (needed - width + 1) / 2, place.top, needed, 31);
    }
    // The label is captured, so the same handler serves every region label, and Label1Click reads
    // the number from the label it is given.
    connect(label, &ClickLabel::clicked, this,
            [this, label] { Guarded(errors_, [this, label] { Label1Click(label); }); });
    // Stored by component number k, not by region number; FormCreate builds Labels from this array
    // by caption.
    RegionLabels_[static_cast<size_t>(k)] = label;
  }

  // This text is replaced by SetTurnsText, called from FormCreate, which also widens the label
  // when needed.
  Label34 = new QLabel(QCoreApplication::translate("MapWindow", "Осталось ходов:"), this);
  Label34->setObjectName("Label34");
  Label34->setFont(SerifFont(27));
  SetTextColor(Label34, Qt::white);
  Label34->setGeometry(53, 40, 185, 31);

  Label35 = new ClickLabel(QCoreApplication::translate("MapWindow", "Захватить"), this);
  Label35->setObjectName("Label35");
  Label35->setFont(SerifFont(20));
  SetTextColor(Label35, Qt::white);
  Label35->setGeometry(608, 391, 83, 22);
  // 83 is only the minimum; a wider caption gets its measured width plus two.
  FitWidth(Label35, 83);
  Label35->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(Label35, &ClickLabel::clicked, this,
          [this] { Guarded(errors_, [this] { Label35Click(); }); });

  LabeledEdit1 = new QLineEdit(this);
  LabeledEdit1->setObjectName("LabeledEdit1");
  LabeledEdit1->setFont(TahomaFont(11));
  QPalette editPalette = LabeledEdit1->palette();
  editPalette.setColor(QPalette::Text, Qt::black);
  editPalette.setColor(QPalette::Base, Qt::white);
  LabeledEdit1->setPalette(editPalette);
  LabeledEdit1->setGeometry(477, 394, 121, 21);

  LabeledEdit1Label = new QLabel(QCoreApplication::translate("MapWindow", "Номер региона"), this);
  LabeledEdit1Label->setObjectName("LabeledEdit1Label");
  LabeledEdit1Label->setFont(TahomaFont(12));
  SetTextColor(LabeledEdit1Label, Qt::white);
  LabeledEdit1Label->setBuddy(LabeledEdit1);
  const int captionHeight = QFontMetrics(LabeledEdit1Label->font()).height();
  // The caption sits above the field: its font's height plus a 3-pixel gap above the field's top
  // edge at 394.
  LabeledEdit1Label->setGeometry(477, 394 - 3 - captionHeight, 121, captionHeight);
  FitWidth(LabeledEdit1Label, 121);

  // The edit is the one stop in the tab order; Enter there is the capture click.
  LabeledEdit1->setFocus();
  // Return in the field does the same as clicking the capture label.
  connect(LabeledEdit1, &QLineEdit::returnPressed, this,
          [this] { Guarded(errors_, [this] { Label35Click(); }); });
  // The map picture is watched so that a click on it picks the nearest number (see eventFilter).
  Image1->installEventFilter(this);

  // Below the map, on the frame: the legend and the reason for a refused pick.
  Legend = new MapLegend(this);
  // Only positioned here; ShowCounts sizes the legend to its text.
  Legend->move(40, 430);
  Refusal = new QLabel(this);
  Refusal->setObjectName("Refusal");
  Refusal->setFont(TahomaFont(12));
  SetTextColor(Refusal, QColor(255, 220, 120));
  Refusal->setGeometry(425, 431, 305, 20);
  Refusal->setAlignment(Qt::AlignCenter);
  Refusal->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 170); padding: 0 4px;"));
  // Hidden until a pick is refused. Clicking a region and opening the map both clear it and hide
  // it again.
  Refusal->hide();
  LabeledEdit1->setAccessibleName(QCoreApplication::translate("MapWindow", "Номер региона"));
  LabeledEdit1->setAccessibleDescription(QCoreApplication::translate(
      "MapWindow", "Номер региона, который вы хотите захватить; Enter — захватить"));
  Label35->setAccessibleName(QCoreApplication::translate("MapWindow", "Захватить"));
  Image1->setAccessibleName(QCoreApplication::translate("MapWindow", "Карта страны"));
  Image1->setAccessibleDescription(QCoreApplication::translate(
      "MapWindow", "Щелчок по региону ставит его номер в поле «Номер региона»"));
  Image2->setAccessibleName(QCoreApplication::translate("MapWindow", "Рамка"));

  HelpButton = new QPushButton(QStringLiteral("?"), this);
  HelpButton->setObjectName("HelpButton");
  HelpButton->setGeometry(712, 30, 26, 24);
  // With no auto default, Return pressed in the field stays the capture and does not press this
  // button.
  HelpButton->setAutoDefault(false);
  // TabFocus only, so clicking the button with the mouse leaves keyboard focus in the field.
  HelpButton->setFocusPolicy(Qt::TabFocus);
  HelpButton->setAccessibleName(QCoreApplication::translate("MapWindow", "Как играть на карте"));
  HelpButton->setAccessibleDescription(
      QCoreApplication::translate("MapWindow", "Правила кампании, F1"));
  HelpButton->setToolTip(QCoreApplication::translate("MapWindow", "Как играть на карте (F1)"));
  connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });

  // FormCreate fills Labels and the turns caption, and the tab-order loop below depends on that.
  Guarded(errors_, [this] { FormCreate(); });
  // Tab walks the regions in number order, then the field and «?».
  QWidget* previous = nullptr;
  for (int r = 1; r <= kRegionCount; ++r) {
    // The cast holds because each entry in Labels comes from RegionLabels_, and every one of those
    // was created as a ClickLabel.
    auto* label = static_cast<ClickLabel*>(Labels[static_cast<size_t>(r)]);
    if (label == nullptr) continue;
    label->SetKeyboardReachable(true);
    if (previous != nullptr) setTabOrder(previous, label);
    previous = label;
  }
  if (previous != nullptr) setTabOrder(previous, LabeledEdit1);
  setTabOrder(LabeledEdit1, HelpButton);
  // Every edit of the field re-marks the regions, so the chosen highlight follows the typing.
  connect(LabeledEdit1, &QLineEdit::textChanged, this, [this] { MarkRegions(); });

  MarkRegions();
}

QString TForm3::CampaignHelpText() {
  return QCoreApplication::translate(
      "MapWindow",
      "Кампания идёт по ходам; сколько их осталось, написано вверху слева.\n"
      "Каждый ход выберите регион: щёлкните его номер на карте (или Tab к нему и Enter) либо "
      "введите номер в поле «Номер региона», затем «Захватить» или Enter.\n"
      "За выбранный регион идёт бой; победа отдаёт регион вам.\n"
      "Пока у вас нет регионов, можно выбрать любой; потом — не ваш регион, соседний с "
      "вашими.\n"
      "Регионы, которые можно выбрать сейчас, подсвечены жёлтым; выбранный — оранжевым в "
      "рамке.\n"
      "Зелёные и синие тоже занимают регионы от хода к ходу.\n"
      "Номера: ваши — красные, жирные; зелёные — курсивом; синие — с чертой сверху; "
      "свободные — чёрные.\n"
      "Закрыть карту, не выбрав регион, — значит завершить программу.\n"
      "F1 или «?» — эта справка.");
}

void TForm3::ShowHelp() {
  // Only one box is made: later calls find it by object name, so pressing F1 again does not stack
  // boxes.
  auto* box = findChild<QMessageBox*>("MapHelp");
  if (box == nullptr) {
    // Window-modal, without a loop of its own; a screen reader reads a message box in full.
    box = new QMessageBox(QMessageBox::Information,
                          QCoreApplication::translate("MapWindow", "Как играть на карте"),
                          CampaignHelpText(), QMessageBox::NoButton, this);
    box->setObjectName("MapHelp");
    QPushButton* ok = box->addButton(QCoreApplication::translate("MapWindow", "Понятно"),
                                     QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    // Escape inside the box closes it, while Escape on the map itself is swallowed in
    // keyPressEvent.
    box->setEscapeButton(ok);
  }
  // open() returns at once instead of running an event loop; the box is window-modal to the map.
  box->open();
  box->activateWindow();
}

void TForm3::MarkRegions() {
  bool number = false;
  // Counts only when the whole trimmed field parses as an integer: 07 marks region 7, and 7a marks
  // none.
  const int typed = LabeledEdit1->text().trimmed().toInt(&number);
  for (int r = 1; r <= kRegionCount; ++r) {
    QLabel* label = Labels[static_cast<size_t>(r)];
    if (label == nullptr) continue;
    // Regions beyond the size of the campaign map count as free and cannot be picked.
    const bool onMap = static_cast<size_t>(r) < campaign_.Map.size();
    const bool allowed = onMap && PickAllowed(campaign_, r);
    // A typed number gets the frame only when it may be picked; a number that would be refused
    // stays unmarked.
    const bool chosen = allowed && number && typed == r;
    const int host = onMap ? campaign_.Map[static_cast<size_t>(r)].Host : 0;
    QPalette p = label->palette();
    // Every label gets the Window colour, but only allowed labels fill their background with it.
    p.setColor(QPalette::Window, chosen ? kChosen : kAllowed);
    label->setPalette(p);
    label->setAutoFillBackground(allowed);
    // The frame goes round the number, not over it: the picked label grows by its width.
    if (!label->property("home").isValid()) label->setProperty("home", label->geometry());
    const QRect home = label->property("home").toRect();
    label->setFrameStyle(chosen ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label->setLineWidth(2);
    label->setGeometry(chosen ? home.adjusted(-3, -2, 3, 2) : home);
    // Raised so that the frame draws above the neighbouring labels it may now overlap.
    if (chosen) label->raise();
    label->setProperty("allowed", allowed);
    label->setProperty("chosen", chosen);
    QString name = RegionNumber(r) + QStringLiteral(", ") + OwnerWord(host);
    if (allowed) name += QCoreApplication::translate("MapWindow", ", можно выбрать");
    if (chosen) name += QCoreApplication::translate("MapWindow", ", выбран");
    label->setAccessibleName(name);
    QStringList neighbours;
    if (onMap) {
      // Neighbours are named in the order the map stores them.
      for (const uint8_t n : campaign_.Map[static_cast<size_t>(r)].Neighbors) {
        neighbours << RegionNumber(n);
      }
    }
    label->setAccessibleDescription(neighbours.isEmpty()
                                        ? QCoreApplication::translate("MapWindow", "Соседей нет")
                                        : QCoreApplication::translate("MapWindow", "Соседи: ") +
                                              neighbours.join(QStringLiteral(", ")));
  }
}

void TForm3::OpenMap() {
  // The pick is cleared first, so MapClosed carries none unless this showing produces a pick.
  picked_.reset();
  Refusal->clear();
  Refusal->hide();
  Legend->ShowCounts(campaign_);
  MarkRegions();
  // Placed before show so that the window first appears where PlaceOnScreen puts it.
  PlaceOnScreen(*this);
  show();
  LabeledEdit1->setFocus(Qt::OtherFocusReason);
  QStringList allowed;
  for (int r = 1; r <= kRegionCount; ++r) {
    if (static_cast<size_t>(r) < campaign_.Map.size() && PickAllowed(campaign_, r)) {
      allowed << RegionNumber(r);
    }
  }
  QString said = QCoreApplication::translate("MapWindow", "Карта страны.");
  // SetRegionSide sets this only while the window is hidden, so it names the last region won since
  // the previous showing; it is then cleared.
  if (capturedSinceShown_ != 0) {
    said += QCoreApplication::translate("MapWindow", " Регион %1 теперь ваш.")
                .arg(RegionNumber(capturedSinceShown_));
  }
  capturedSinceShown_ = 0;
  said += u' ' + Label34->text() + QStringLiteral(". ");
  // When every region is allowed, a single phrase replaces the full list.
  said += allowed.size() == kRegionCount
              ? QCoreApplication::translate("MapWindow", "Можно выбрать любой регион.")
              : QCoreApplication::translate("MapWindow", "Можно выбрать: ") +
                    allowed.join(QStringLiteral(", ")) + u'.';
  said += QCoreApplication::translate("MapWindow", " F1 — как играть.");
  SayToReader(this, said);
}

void TForm3::done(int result) {
  // Visibility is read before QDialog::done hides the window, so MapClosed is emitted once per
  // showing and not for a done on a window already hidden.
  const bool shown = isVisible();
  QDialog::done(result);
  if (shown) emit MapClosed(picked_);
}

void TForm3::FormCreate() {
  // Each region label goes into Labels under the number parsed from its caption, so Labels[5] is
  // whichever label reads 05. A caption outside 1..kRegionCount leaves no entry.
  for (QLabel* label : RegionLabels_) {
    if (label == nullptr) continue;
    const int32_t n = StrToInt(label->text().toStdU16String());
    if (n >= 1 && n <= kRegionCount) Labels[static_cast<size_t>(n)] = label;
  }
  // The turns text and the first counts reflect the campaign as it stands at construction.
  SetTurnsText(TurnsText(campaign_));
  Legend->ShowCounts(campaign_);
}

void TForm3::Label1Click(QLabel* Sender) {
  // Setting the field's text fires textChanged, which re-marks the regions; a refusal left from
  // before is cleared.
  LabeledEdit1->setText(Sender->text());
  Refusal->clear();
  Refusal->hide();
  // From a region picked by keys, Enter in the field captures it.
  if (Sender->hasFocus()) LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TForm3::Label35Click() {
  const std::u16string text = LabeledEdit1->text().toStdU16String();
  // A refused pick says why; the edit keeps its text and the window stays open.
  const std::u16string refusal = PickRefusal(campaign_, text);
  Refusal->setText(QString::fromStdU16String(refusal));
  Refusal->setVisible(!refusal.empty());
  if (!refusal.empty()) {
    Refusal->setAccessibleName(Refusal->text());
    SayToReader(this, Refusal->text());
    return;
  }
  picked_ = StrToInt(text);
  // Said in the window that stays: the map closes now and the battle for the region follows.
  QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : this;
  SayToReader(owner, QCoreApplication::translate("MapWindow", "Выбран регион %1, бой за него.")
                         .arg(RegionNumber(*picked_)));
  // done hides the dialog and emits MapClosed with picked_.
  done(QDialog::Accepted);
}

void TForm3::SetRegionSide(int region, int side) {
  // Regions out of range, or without a label, are ignored.
  if (region < 1 || region > kRegionCount) return;
  QLabel* label = Labels[static_cast<size_t>(region)];
  if (label == nullptr) return;
  // Colour and font change together so that a side can be told apart without its colour. The
  // legend is then recounted from campaign_ as it stands at this call.
  SetTextColor(label, SideColour(side));
  label->setFont(SideFont(label->font(), side));
  Legend->ShowCounts(campaign_);
  // Only the reader's side, and only while the window is hidden, is remembered for OpenMap to
  // announce.
  if (side == 1 && !isVisible()) capturedSinceShown_ = region;
  MarkRegions();
}

void TForm3::SetTurnsText(const std::u16string& text) {
  Label34->setText(QString::fromStdU16String(text));
  // The label grows past 185 for a longer text and never shrinks below it.
  FitWidth(Label34, 185);
}

void TForm3::closeEvent(QCloseEvent* event) {
  // A close while shown and without a pick asks Confirm first; a refusal ignores the event and the
  // window stays open. After a pick, or while hidden, the close goes ahead.
  if (isVisible() && !picked_ &&
      !Confirmed(Confirm, this,
                 QCoreApplication::translate(
                     "MapWindow", "Район не выбран. Закрыть карту? Программа завершит работу."))) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
  // Escape would close the map without a pick, and that ends the whole program.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // F1 opens the help from anywhere in the window; other keys go on to QDialog.
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the map picture is taken; other buttons are passed on as not
  // handled.
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    // Mapped into dialog coordinates, where the label geometries are.
    const QPoint at = Image1->mapTo(this, mouse->position().toPoint());
    QLabel* nearest = nullptr;
    qint64 best = 0;
    for (QLabel* label : Labels) {
      if (label == nullptr) continue;
      const QPoint d = label->geometry().center() - at;
      // Squared distance in 64 bits: comparing needs no square root, and the products cannot
      // overflow int. Example: a centre 10 to the right and 4 below gives 116.
      const qint64 distance = qint64{d.x()} * d.x() + qint64{d.y()} * d.y();
      // On a tie the first label found, in region order, is kept.
      if (nearest == nullptr || distance < best) {
        nearest = label;
        best = distance;
      }
    }
    if (nearest != nullptr) Guarded(errors_, [this, nearest] { Label1Click(nearest); });
    // A left release on the map is always consumed, even when no label exists.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
