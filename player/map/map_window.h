// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QDialog>
#include <array>
#include <string>

#include "map/map_model.h"
#include "player/messages/confirm.h"
#include "player/messages/error_reporter.h"

class ClickLabel;
class MapLegend;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The country map window ("Карта страны"): one pick of a campaign turn. Created once and
// hidden between showings; the labels keep their colours and the edit its text meanwhile.
// Shown application-modal without an event loop of its own. An allowed pick closes the window
// and is handed back by MapClosed, for the story session to take; a refused one is told beside
// the field. Closing the window any other way hands back nothing.
class TForm3 : public QDialog, public MapView {
  Q_OBJECT

 public:
  TForm3(const Campaign& campaign, ErrorReporter& errors, QWidget* parent = nullptr);

  // Shows the window for one pick and returns at once.
  void OpenMap();
  // The region of the last allowed pick since the window was last opened.
  std::optional<int> Picked() const { return picked_; }

  // Every way of closing ends here: an allowed pick, the close box, a close from the program.
  void done(int result) override;

  // The campaign in a few lines, for «?» and F1.
  static QString CampaignHelpText();

  // MapView: region 1..33 coloured by side (0 black, 1 red, 2 green, 3 blue).
  void SetRegionSide(int region, int side) override;
  void SetTurnsText(const std::u16string& text) override;

  // Asked before a close without a pick ends the program (empty: closes at once).
  ConfirmFunction Confirm;

 signals:
  // The window opened by OpenMap has closed: the region picked, none when it was left
  // without a pick.
  void MapClosed(std::optional<int> region);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A click anywhere on the map picks the region whose number is nearest.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<int> picked_;
  void FormCreate();
  void Label1Click(QLabel* Sender);
  void Label35Click();
  void ShowHelp();
  // Marks the regions the reader may pick now and the one in the edit, and names each
  // region for a screen reader by its number, owner and neighbours.
  void MarkRegions();

  const Campaign& campaign_;
  ErrorReporter& errors_;
  std::array<QLabel*, kRegionCount + 1> RegionLabels_{};  // by component number: Label1..33
  std::array<QLabel*, kRegionCount + 1> Labels{};         // by region number, from the captions
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Label34 = nullptr;
  ClickLabel* Label35 = nullptr;
  QLineEdit* LabeledEdit1 = nullptr;
  QLabel* LabeledEdit1Label = nullptr;
  MapLegend* Legend = nullptr;
  QLabel* Refusal = nullptr;          // why the last pick was refused
  QPushButton* HelpButton = nullptr;  // «?»: the campaign explained
  int capturedSinceShown_ = 0;        // the region last made the reader's while hidden
};
