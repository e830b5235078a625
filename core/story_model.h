// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/keyword_table.h"

// Block kinds, the values of TBlock::Format.
enum TBlockFormat : uint8_t {
  bfPlain = 0,
  bfLogic = 1,
  bfBattle = 2,
  bfMap = 3,
  bfCode = 4,
  bfGame = 5,
};

// One choice: its text, the block it leads to, and whether it is switched off.
struct SNumber {
  std::u16string S;
  uint16_t N = 0;
  bool D = false;

  bool operator==(const SNumber&) const = default;
};

// One story variable.
struct VInteger {
  std::u16string S;
  int32_t N = 0;
};

inline constexpr int kMaxChoices = 5;

// One block (page) of the story.
class TBlock {
 public:
  std::u16string Image;
  std::u16string Title;
  std::u16string Sound;
  std::vector<std::u16string> Text;
  uint8_t Format = bfPlain;
  std::vector<SNumber> Next;
  int16_t BattleScore = 0;

  void SetImage(const std::u16string& S) { Image = S; }
  void AddTitle(const std::u16string& S) { Title = S; }
  // With M, a line holding the paragraph mark (keyword 20) opens a paragraph: an empty line
  // first, then the line with its first three characters turned into spaces.
  void AddText(const Keywords& Operators, const std::u16string& S, bool M);
  // A sixth choice is dropped; Number is kept modulo 65536.
  void AddNext(const std::u16string& S, int64_t Number, bool Dis);
  void Init(int32_t N);
  void Logic() { Format = bfLogic; }
  void Battle(const std::u16string& S) {
    Format = bfBattle;
    Title = S;
  }
  void SetBattleScore(int32_t A) { BattleScore = static_cast<int16_t>(static_cast<uint16_t>(A)); }
  void Map() { Format = bfMap; }
  void Code() { Format = bfCode; }
  void Game() { Format = bfGame; }
  // Switches choice i off; an index outside the choices does nothing.
  void Disable(int64_t i);

  bool operator==(const TBlock&) const = default;
};

// One layout element; -1 in a number field (0 in Smode) means the script gave no value.
class TElement {
 public:
  std::u16string Picture;
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t Smode = 0;
  int32_t Color = 0;

  void Init();
};

// FLImages: 0 the main window, 1-5 the choice labels, 6 the restart label, 7 the page
// picture, 8 the background picture, 9 the text frame, 10 the picture frame.
inline constexpr int kElementCount = 11;

// The one message for a block number that the story does not have.
std::string MissingBlockMessage(int64_t n, size_t blockCount);
// The same for the page save.txt resumes at.
std::string MissingSavedPageMessage(int64_t n, size_t blockCount);

// The story variable Level: always present after variable 0, saved in save.txt, and the
// campaign's gate on a map block.
inline constexpr size_t kLevelVariable = 1;

// The compiled story and the reader's progress through it.
struct StoryModel {
  Keywords Operators;
  std::vector<std::u16string> Story;
  std::vector<TBlock> Blocks;
  std::vector<VInteger> Variables;
  std::array<TElement, kElementCount> FLImages;
  int32_t CurrentBlock = 0;
  int32_t ScoreMan = 0;
  int32_t ScoreBot = 0;
  std::u16string CurrImage;
  std::u16string CurrSound;
  // How often running code blocks has changed the story itself (a condition line cut, a
  // choice switched off); part of the state that proves a circle of code blocks.
  uint64_t StoryChanges = 0;
  // The blocks code blocks and map turns may have changed since the story was compiled or a
  // reading was put back (more is harmless, fewer is not): a reading's state is then taken and
  // put back in the time of those, not of the whole story.
  std::vector<uint32_t> Touched;

  // Notes block n as maybe changed; n must be a block of the story.
  void Touch(size_t n);
  // The blocks are as compiled again.
  void ForgetTouched() {
    Touched.clear();
    touchedMark_.clear();
  }

  bool HasBlock(int64_t n) const { return n >= 0 && n < static_cast<int64_t>(Blocks.size()); }
  // The block with number n; a number outside the story is a StoryError naming it.
  TBlock& BlockAt(int64_t n);
  const TBlock& BlockAt(int64_t n) const;
  TBlock& Current() { return BlockAt(CurrentBlock); }
  const TBlock& Current() const { return BlockAt(CurrentBlock); }

 private:
  std::vector<uint8_t> touchedMark_;  // by block: in Touched
};

// Position of story variable j's name in line i of the current block (or in S), or -1.
// Like the original it leaves the name in the scratch slot, keyword 37.
int CheckVariable(StoryModel& model, int64_t i, int64_t j);
int CheckVariable(StoryModel& model, std::u16string_view S, int64_t j);
