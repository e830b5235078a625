// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The keyword table `Operators`: the lines of operators.txt, then the block-array name.
// Rules name keywords only by index, so the story language is whatever operators.txt says.
using Keywords = std::vector<std::u16string>;

// Well-known indices.
namespace kw {
inline constexpr int Assign = 0;
inline constexpr int Plus = 2;
inline constexpr int Equal = 4;
inline constexpr int StatementEnd = 5;
inline constexpr int Separator = 6;
inline constexpr int Less = 7;
inline constexpr int Greater = 8;
inline constexpr int ElementNumberEnd = 10;
inline constexpr int Header = 13;
inline constexpr int VariableType = 16;
inline constexpr int Paragraph = 20;
inline constexpr int Declaration = 21;
inline constexpr int ArgOpen = 22;
inline constexpr int ArgClose = 23;
inline constexpr int BlockNumberOpen = 25;
inline constexpr int BlockNumberClose = 26;
inline constexpr int BlockCount = 27;
inline constexpr int LogicBlock = 28;
inline constexpr int Choice = 29;
inline constexpr int Picture = 30;
inline constexpr int Title = 31;
inline constexpr int TextStart = 32;
inline constexpr int BattleMark = 33;
inline constexpr int BattleScore = 34;
inline constexpr int MapBlock = 35;
inline constexpr int CodeBlock = 36;
inline constexpr int Scratch = 37;
inline constexpr int Condition = 38;
inline constexpr int ConditionEnd = 40;
inline constexpr int WindowElement = 41;
inline constexpr int PictureElement = 42;
inline constexpr int HeightProp = 43;
inline constexpr int LeftProp = 44;
inline constexpr int TopProp = 45;
inline constexpr int WidthProp = 46;
inline constexpr int LabelElement = 47;
inline constexpr int StretchProp = 48;
inline constexpr int PictureFileProp = 49;
inline constexpr int Quote = 50;
inline constexpr int ColorProp = 51;
inline constexpr int AtLeast = 52;
inline constexpr int AtLeast2 = 53;
inline constexpr int GameBlock = 54;
inline constexpr int SoundMark = 55;
inline constexpr int FullScreenOpt = 56;
inline constexpr int TypewriterOpt = 57;
inline constexpr int ByWordsOpt = 58;
inline constexpr int CenterOpt = 59;
inline constexpr int SmallFontOpt = 60;
inline constexpr int BigFontOpt = 61;
inline constexpr int MinimumCount = 62;
}  // namespace kw

// Position (1-based) where text K first begins in S at or after pos, or -1. With
// LowerCaseFlag the line (never K) is ASCII-lower-cased first. A line of fewer than two
// characters and an empty K never match.
int FindText(std::u16string_view S, std::u16string_view K, int64_t pos, bool LowerCaseFlag);

// FindText for keyword Number of the table; an index the table lacks is never found.
int FindOperator(const Keywords& Operators, std::u16string_view S, int Number, int64_t pos,
                 bool LowerCaseFlag);

// FindOperator from the line's start, the line's case kept: the lookup the compiler's rules
// and the code-block lines make.
inline int FirstOperator(const Keywords& Operators, std::u16string_view S, int Number) {
  return FindOperator(Operators, S, Number, 1, false);
}

// Whether S holds keyword Number.
inline bool HasOperator(const Keywords& Operators, std::u16string_view S, int Number) {
  return FirstOperator(Operators, S, Number) != -1;
}

// Index of the first line of Dump holding keyword Number, or -1.
int FindStrWithOperator(const Keywords& Operators, const std::vector<std::u16string>& Dump,
                        int Number);

// The text after the first occurrence of keyword Number at or after P, up to its next one.
std::u16string GetStringWithOperator(const Keywords& Operators, std::u16string_view S, int Number,
                                     int64_t P);

// Blank finders for the word-by-word typewriter; a blank is a space or a tab.
int ToCycle(std::u16string_view S, int64_t N);
int DowntoCycle(std::u16string_view S, int64_t N);
int FindSpaceBar(std::u16string_view S, int64_t Pos, bool Invert);
