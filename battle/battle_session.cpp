// SPDX-License-Identifier: MIT
#include "battle/battle_session.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "battle/battle_display.h"
#include "battle/bot_moves.h"
#include "battle/bot_search.h"
#include "battle/dice_arithmetic.h"
#include "core/random_source.h"
#include "core/story_error.h"
#include "core/story_model.h"
#include "core/text_rules.h"

namespace {

constexpr char16_t kRerollCaption[] = u"Какие цифры перебрасываем";
constexpr char16_t kConversionCaption[] =
    u"Конверсия(первая цифра что конвертируем , вторая - во что)";

// Marks the session busy for one press and runs a close that arrived meanwhile.
class PressScope {
 public:
  // The destructor runs on a normal return and on a StoryError alike. busy_ is cleared before the
  // pending Close, so Close ends the battle instead of deferring again.
  PressScope(bool& busy, bool& closePending, BattleSession& session)
      : busy_(busy), closePending_(closePending), session_(session) {
    busy_ = true;
  }
  ~PressScope() {
    busy_ = false;
    if (closePending_) {
      closePending_ = false;
      session_.Close();
    }
  }

 private:
  bool& busy_;
  bool& closePending_;
  BattleSession& session_;
};

}  // namespace

BattleSession::BattleSession(StoryModel& model, RandomSource& random, std::string logPath)
    : model_(model), random_(random), logPath_(std::move(logPath)) {}

void BattleSession::OpenLog() {
  log_.Open(logPath_);
}

void BattleSession::RaiseLogFailure() {
  // The failure is told once per battle, because the flag is reset when a battle starts. When the
  // absolute path cannot be formed, the path is named as given.
  if (logFailureTold_ || log_.Failure().empty()) return;
  logFailureTold_ = true;
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(logPath_, ec);
  throw StoryError("Не удалось записать журнал битвы в файл «" +
                   (ec ? logPath_ : file.lexically_normal().string()) + "»: " + log_.Failure() +
                   ". Бой продолжается без журнала.");
}

void BattleSession::Begin(const std::u16string& botString) {
  // EndBattle sets MustClose, so it is cleared below; otherwise the window would close as soon as
  // it is shown.
  if (st_.GameStage != StageNoBattle) EndBattle(false);  // left without a close: start afresh
  st_.Win = false;
  st_.BotString = botString;
  view_.MustClose = false;
  view_.ManTablo.clear();
  view_.BotTablo.clear();
  view_.LastTurn.clear();
}

void BattleSession::MainPress(const std::u16string& EditText, int32_t Attack) {
  // The search pumps window events, so a second click can arrive inside a press.
  if (busy_) return;  // a click that arrived while the bot searches
  PressScope scope(busy_, closePending_, *this);
  MainPressSteps(EditText, Attack);
}

void BattleSession::MainPressSteps(const std::u16string& editText, int32_t attack) {
  view_.LabeledEdit1 = editText;
  // The stage is read once, so the blocks below act on the stage the press found, not on the one
  // they set.
  const TGameStage stage = st_.GameStage;
  const bool story = !st_.BotString.empty();

  if (stage == StageNoBattle) {
    CheckBotString(st_.BotString);  // before anything of the battle changes
    logFailureTold_ = false;
    log_.ClearFailure();
    random_.Reseed();
    RenewScore();
    // The fives slots are zeroed so the opening throw gives no bonus dice.
    st_.RazborMan[5] = 0;
    st_.RazborBot[5] = 0;
    Probros(st_, random_, 6, 6);
    view_.Button2Caption = u"Переброс";
  }
  if (stage == StageManFixesFirst || stage == StageBotFixedFirst) {
    MakeSum(st_.S1, st_.RazborMan, attack);
    OutPutCombo(st_.RazborMan, u"Ваше комбо:");
  }
  if (stage == StageManFixesFirst) {
    BotFinalReply(st_, log_);
    OutPutCombo(st_.RazborBot, u"Итоговое комбо машины:");
  }
  if (stage == StageManFixesFirst || stage == StageBotFixedFirst) {
    GetScore(st_.S1, st_.S2, model_.ScoreMan, model_.ScoreBot);
    view_.LastTurn = TurnScoreText(st_.RazborMan, st_.S1, st_.RazborBot, st_.S2);
    RenewScore();
    // The man throws six less slot 1 of the bot's table, and the bot six less slot 1 of the man's.
    // With two in the bot's slot 1, the man throws 4.
    Probros(st_, random_, 6 - st_.RazborBot[1], 6 - st_.RazborMan[1]);
    st_.BotHod = !st_.BotHod;
    view_.Button2Caption = u"Переброс";
  }
  Sortirovka(st_.DiceMan);
  Sortirovka(st_.DiceBot);
  // In the reroll stage the tables may already hold the bot's reroll from the previous press's
  // search. Rebuilding them from the dice lists, which still hold the throw, would undo it.
  if (stage != StageReroll) {
    view_.PlayerCombo = DiceListText(st_.DiceMan, false);
    view_.BotCombo = DiceListText(st_.DiceBot, story);
    Razbor(st_.RazborMan, st_.DiceMan);
    Razbor(st_.RazborBot, st_.DiceBot);
  }
  log_.LabeledLog(st_.RazborMan, u"Количество кубиков у человека:", 0);
  log_.LabeledLog(st_.RazborBot, u"Количество кубиков у бота:", 0);
  // The first mover is chosen only at the battle's start; later turns alternate at the BotHod
  // toggle above.
  if (stage == StageNoBattle) GetFirstHod(st_);

  if (stage != StageReroll) {
    st_.GameStage = StageReroll;
    if (st_.BotHod) {
      // The man has not chosen yet, so the search sees an empty request.
      std::fill(st_.ManSecondThrow.begin(), st_.ManSecondThrow.begin() + 7, int16_t{0});
      RunSearch();
      if (!story) view_.BotCombo = DrawRazbor(st_.RazborBotDr, false);
    }
  } else {
    // An invalid request leaves the stage at StageReroll, so the next press reads a new one.
    if (!SecondThrowAnalisis(st_, editText)) {
      view_.LabeledEdit1.clear();
      return;
    }
    // A story enemy never rerolls, and a bot that moved first has already rerolled in its search,
    // so only the man's request is thrown. Otherwise the search now knows his request and throws
    // both.
    if (story || st_.BotHod) {
      ApplyReroll(st_.RazborMan, st_.ManSecondThrow, random_);
    } else {
      RunSearch();
    }
    view_.BotCombo = DrawRazbor(st_.RazborBot, story);
    view_.PlayerCombo = DrawRazbor(st_.RazborMan, false);
    view_.Button2Caption = u"Следующий ход";
    // Moving first, the bot fixes its final combination now. Otherwise it answers the man's
    // combination at the next press, through BotFinalReply.
    if (st_.BotHod) {
      view_.Memo1.push_back(u"Ход машины");
      st_.GameStage = StageBotFixedFirst;
      BotFinalLead(st_, log_);
      OutPutCombo(st_.RazborBot, u"Итоговое комбо машины:");
    } else {
      view_.Memo1.push_back(u"Ход человека");
      st_.GameStage = StageManFixesFirst;
    }
  }

  view_.Button3Visible = st_.GameStage == StageManFixesFirst || st_.GameStage == StageBotFixedFirst;
  view_.SpinEdit1ReadOnly = !view_.Button3Visible;
  view_.LabeledEdit1Caption = view_.Button3Visible ? kConversionCaption : kRerollCaption;

  const int32_t man = model_.ScoreMan;
  const int32_t bot = model_.ScoreBot;
  // A side must pass 5 and lead: 6 to 6 plays on, and 7 to 6 is the man's win.
  if ((man > 5 || bot > 5) && man != bot) EndBattle(man > bot);
}

void BattleSession::ConversionPress(const std::u16string& EditText) {
  if (busy_ || !view_.Button3Visible) return;
  view_.LabeledEdit1 = EditText;
  // The first two characters name the face converted and the face it becomes.
  if (EditText.size() < 2) {
    throw StoryError("Для конверсии введите две цифры: что конвертируем и во что");
  }
  const int32_t i1 = StrToInt(EditText.substr(0, 1));
  const int32_t i2 = StrToInt(EditText.substr(1, 1));
  if (i1 < 1 || i1 > 6 || i2 < 1 || i2 > 6) {
    throw StoryError("Конвертировать можно только грани от 1 до 6");
  }
  TDices& man = st_.RazborMan;
  if (man[3] > 0) {
    --man[3];  // the three is spent even when no die of face i1 is held
    if (man[i1] > 0) {
      --man[i1];
      ++man[i2];
    }
    view_.PlayerCombo = DrawRazbor(man, false);
  }
}

void BattleSession::TimerTick() {
  if (!view_.Timer1Enabled) return;
  // Each tick adds half a second, matching the 500 ms period.
  st_.Timer += 0.5;
  view_.Label2 = FormatTimer(st_.Timer, decimalSeparator_);
}

void BattleSession::Close() {
  // A close during a press is deferred, and PressScope runs it when the press ends.
  if (busy_) {
    closePending_ = true;
    return;
  }
  if (st_.GameStage != StageNoBattle) EndBattle(false);
  view_.MustClose = false;
}

void BattleSession::RenewScore() {
  view_.ManTablo = IntToU16(model_.ScoreMan);
  view_.BotTablo = IntToU16(model_.ScoreBot);
}

void BattleSession::OutPutCombo(const TDices& table, std::u16string_view heading) {
  view_.Memo1.emplace_back(heading);
  view_.Memo1.push_back(ComboLine(table));
}

void BattleSession::RunSearch() {
  // The clock is reset and enabled around the search, and Pump lets TimerTick run while the search
  // goes on.
  st_.Timer = 0;
  view_.Timer1Enabled = true;
  if (callbacks_.SwitchTimer) callbacks_.SwitchTimer(true);
  SolveSecondThrow(st_, random_, callbacks_.Pump);
  view_.Timer1Enabled = false;
  if (callbacks_.SwitchTimer) callbacks_.SwitchTimer(false);
}

void BattleSession::EndBattle(bool win) {
  // MustClose tells the window the battle is decided, and Win carries the outcome to the block
  // interpreter.
  st_.GameStage = StageNoBattle;
  st_.Win = win;
  view_.Memo1.clear();
  view_.Button2Caption = u"Начать бой";
  model_.ScoreMan = 0;  // the score fields keep showing the final score
  model_.ScoreBot = 0;
  view_.PlayerCombo.clear();
  view_.BotCombo.clear();
  view_.LabeledEdit1.clear();
  view_.Button3Visible = false;
  view_.SpinEdit1ReadOnly = true;
  view_.LabeledEdit1Caption = kRerollCaption;
  view_.MustClose = true;
}
