// SPDX-License-Identifier: MIT
// The page text box: long lines are shown in display paragraphs of bounded length, the same
// whether the text is set at once or typed piece by piece, and the lines stay as given.

#include <QTextBlock>
#include <QtTest>

#include "player/reading/text_box.h"

namespace {

constexpr qsizetype kPiece = TextBox::kDisplayPiece;

QStringList Blocks(const TextBox& box) {
  QStringList out;
  for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) out << b.text();
  return out;
}

// Typed as the typewriter types: a line at a time, each in pieces of `step` characters.
void Type(TextBox& box, const QStringList& lines, qsizetype step) {
  box.Clear();
  for (const QString& line : lines) {
    box.AddLine(QString());
    for (qsizetype i = 0; i < line.size(); i += step) box.AppendToLastLine(line.mid(i, step));
  }
}

QString Words(qsizetype length) {
  QString s;
  while (s.size() < length) s += QStringLiteral("слово ");
  s.truncate(length);
  return s;
}

}  // namespace

class TextBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void LongLinesInBoundedParagraphs_data();
  void LongLinesInBoundedParagraphs();
  void MillionLetterWordIsAllThere();
  void ShortLinesAreParagraphsAsGiven();
  void TypedPageIsNeverSelected();
};

void TextBoxTest::LongLinesInBoundedParagraphs_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<qsizetype>("step");
  const QString word(3 * kPiece + 17, u'ж');
  QString pairs;  // a word of pairs, one of them across a cut
  while (pairs.size() < 2 * kPiece + 2) pairs += QStringLiteral("a\U0001F600");
  // The typewriter appends a letter, or a word, at a time; a letter may be half a pair.
  QTest::newRow("word, in one piece") << QStringList{word} << word.size();
  QTest::newRow("word, odd pieces") << QStringList{"", word, "x"} << qsizetype{97};
  QTest::newRow("words, in one piece") << QStringList{Words(5 * kPiece)} << 5 * kPiece;
  QTest::newRow("words, odd pieces") << QStringList{Words(5 * kPiece)} << qsizetype{777};
  QTest::newRow("surrogate pairs") << QStringList{pairs, "z"} << qsizetype{7};
  QTest::newRow("exactly one piece") << QStringList{QString(kPiece, u'a')} << qsizetype{64};
}

void TextBoxTest::LongLinesInBoundedParagraphs() {
  QFETCH(QStringList, lines);
  QFETCH(qsizetype, step);
  TextBox set;
  set.SetLines(lines);
  const QStringList blocks = Blocks(set);
  QCOMPARE(set.Lines(), lines);
  QCOMPARE(blocks.join(QString()), lines.join(QString()));
  for (const QString& b : blocks) {
    QVERIFY(b.size() <= kPiece);
    QVERIFY(b.isEmpty() || !b.back().isHighSurrogate());
  }
  // A line with blanks is cut after one, so no word is split.
  if (lines.size() == 1 && lines[0].contains(u' ')) {
    QVERIFY(blocks.size() > 1);
    for (qsizetype i = 0; i + 1 < blocks.size(); ++i) QVERIFY(blocks[i].endsWith(u' '));
  }
  TextBox typed;
  Type(typed, lines, step);
  QCOMPARE(typed.Lines(), lines);
  QCOMPARE(Blocks(typed), blocks);
}

// Set, shown and laid out within the test's time: only the paragraphs in view are laid out.
void TextBoxTest::MillionLetterWordIsAllThere() {
  const QString word(1'000'000, u'a');
  TextBox box;
  box.resize(689, 473);
  box.show();
  box.SetLines({QStringLiteral("Начало"), word});
  box.ShowStart();
  box.repaint();
  QCOMPARE(box.Lines(), (QStringList{QStringLiteral("Начало"), word}));
  QCOMPARE(box.toPlainText().remove(u'\n'), QStringLiteral("Начало") + word);
}

void TextBoxTest::ShortLinesAreParagraphsAsGiven() {
  const QStringList lines{"Ab", "", "Cd", ""};
  TextBox box;
  box.SetLines(lines);
  QCOMPARE(Blocks(box), lines);
  Type(box, lines, 1);
  QCOMPARE(Blocks(box), lines);
  box.SetLines({});
  QCOMPARE(box.Lines(), QStringList());
  QCOMPARE(box.toPlainText(), QString());
}

// The typewriter writes after a caret kept at the start, from an empty box as a page starts.
void TextBoxTest::TypedPageIsNeverSelected() {
  TextBox box;
  box.Clear();
  box.AddLine(QString());
  box.ShowStart();
  const QStringList lines{QStringLiteral("Солнце садится"), QString(), QStringLiteral("Налево")};
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) box.AddLine(QString());
    for (const QChar c : lines[i]) {
      box.AppendToLastLine(QString(c));
      QVERIFY2(!box.textCursor().hasSelection(), qPrintable(box.textCursor().selectedText()));
      QCOMPARE(box.textCursor().position(), 0);
    }
  }
  QCOMPARE(box.Lines(), lines);
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
