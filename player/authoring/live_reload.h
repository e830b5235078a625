// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <QObject>
#include <QString>

class ErrorReporter;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QShortcut;
class QTimer;
class StorySession;
class TForm1;

// For authors: the reading window follows the story's files (story.pas, operators.txt,
// map.txt and the pictures and sounds of its folder) and, a moment after one changes or on
// F5, compiles the story anew and shows the same page with the same variables. A story that
// no longer compiles shows the checker's findings in a panel over the window, and the last
// good version goes on. On when the reader's setting or --watch asks and the story folder is
// writable.
class LiveReload : public QObject {
  Q_OBJECT

 public:
  LiveReload(TForm1& form, StorySession& session, ErrorReporter& errors);
  ~LiveReload() override;

  // The reader's setting.
  void SetWanted(bool on);
  // --watch.
  void SetForced(bool on);
  bool On() const { return on_; }
  // Compiles anew now, whatever changed (F5). Waits while a battle or the map is open.
  void ReloadNow();
  // The panel over the window: findings, or that the page is gone. Empty when hidden.
  QString PanelText() const;

  // Changes coming one after another (an editor writing in steps) are taken together.
  static constexpr int kSettleMs = 200;

 signals:
  // A reload was tried: the page is shown anew, or the panel says why not.
  void Reloaded();

 private:
  void Update();
  void Watch();
  void Changed();
  void Settled();
  void Reload(bool restartSound);
  void ShowPanel(const QString& title, const QString& text);
  void HidePanel();
  void PlacePanel();
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Name → size and time of each story file in the folder: what a change is told by.
  using Stamps = std::map<QString, QString>;
  Stamps StampFiles() const;

  TForm1& form_;
  StorySession& session_;
  ErrorReporter& errors_;
  bool wanted_ = false;
  bool forced_ = false;
  bool on_ = false;
  bool toldReadOnly_ = false;
  bool forceNext_ = false;  // F5: reload even when no file changed
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* settle_ = nullptr;
  QShortcut* key_ = nullptr;
  QFrame* panel_ = nullptr;
  QLabel* title_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  std::filesystem::path folder_;  // the folder watched
  Stamps stamps_;
};
