<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Accessibility</name>
    <message>
        <source>Новая страница</source>
        <translation>New page</translation>
    </message>
    <message>
        <source>Текст страницы</source>
        <translation>Page text</translation>
    </message>
    <message>
        <source>Стрелки — читать по строкам; пробел или Enter — сразу весь текст</source>
        <translation>Arrows — read line by line; Space or Enter — the whole text at once</translation>
    </message>
    <message>
        <source>Картинка страницы</source>
        <translation>Page picture</translation>
    </message>
    <message>
        <source>Фон</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Рамка текста</source>
        <translation>Text frame</translation>
    </message>
    <message>
        <source>Рамка картинки</source>
        <translation>Picture frame</translation>
    </message>
    <message>
        <source>Заголовок страницы</source>
        <translation>Page title</translation>
    </message>
    <message>
        <source>Команда панели проверки</source>
        <translation>Test panel command</translation>
    </message>
    <message>
        <source>Выполнить команду</source>
        <translation>Run command</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть историю</source>
        <translation>Close the story</translation>
    </message>
    <message>
        <source>Громкость</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Вариант %1, клавиша %1</source>
        <translation>Choice %1, key %1</translation>
    </message>
    <message>
        <source>Начать историю с первой страницы</source>
        <translation>Start the story from the first page</translation>
    </message>
</context>
<context>
    <name>BattleHelp</name>
    <message>
        <source>Правила битвы</source>
        <translation>Battle rules</translation>
    </message>
    <message>
        <source>Enter или Escape — закрыть</source>
        <translation>Enter or Escape — close</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Побеждает тот, у кого больше 5 очков, если очки не равны.
Каждый ход: бросок, переброс, итоговая комбинация. Очки хода — сила (четвёрки² × шестёрки), если ваша защита не меньше атаки противника.

1 — каждая оставленная единица отнимает кубик у противника на следующий бросок;
(2) — двойка в защите;
2 — двойка в атаке (сколько — задаёт «Кубиков в атаку»);
3 — тройка: тратится на конверсию одного кубика в другую цифру;
4, 6 — сила; 5 — каждая оставленная пятёрка даёт призовой кубик;
+6 — призовой кубик: считается шестёркой, не перебрасывается;
* — кубик, который противник перебрасывает.

Главная кнопка: «Начать бой» бросает кубики; «Переброс» перебрасывает цифры из поля (например 15; пустое поле — ничего); «Следующий ход» фиксирует комбинацию и считает очки.
«Конверсия»: две цифры в поле — что превратить и во что (например 56).

Enter в поле — главная кнопка, Tab — к следующему полю, F1 — эта справка.</source>
        <translation>Whoever has more than 5 points wins, if the points are not equal.
Each turn: a roll, a reroll, the final combination. A turn scores its strength (fours² × sixes) if your defence is not less than the opponent&apos;s attack.

1 — each one you keep takes a die from the opponent on the next roll;
(2) — a two in defence;
2 — a two in attack (how many is set by «Dice in attack»);
3 — a three: spent on converting one die into another number;
4, 6 — strength; 5 — each five you keep gives a bonus die;
+6 — a bonus die: counts as a six, is not rerolled;
* — a die the opponent rerolls.

Main button: «Start battle» rolls the dice; «Reroll» rerolls the numbers in the field (for example 15; an empty field — none); «Next turn» fixes the combination and counts the points.
«Conversion»: two numbers in the field — what to turn into what (for example 56).

Enter in the field — the main button, Tab — to the next field, F1 — this help.</translation>
    </message>
</context>
<context>
    <name>BattleSession</name>
    <message>
        <source>Начать бой</source>
        <translation>Start battle</translation>
    </message>
    <message>
        <source>Переброс</source>
        <translation>Reroll</translation>
    </message>
    <message>
        <source>Следующий ход</source>
        <translation>Next turn</translation>
    </message>
    <message>
        <source>Какие цифры перебрасываем</source>
        <translation>Which numbers to reroll</translation>
    </message>
    <message>
        <source>Конверсия(первая цифра что конвертируем , вторая - во что)</source>
        <translation>Conversion (first number: what to convert, second: into what)</translation>
    </message>
    <message>
        <source>Конверсия(первая цифра что конвертируем , вторая - во что)/Переброс</source>
        <translation>Conversion (first number: what to convert, second: into what)/Reroll</translation>
    </message>
</context>
<context>
    <name>BattleWindow</name>
    <message>
        <source>призовая %1</source>
        <translation>bonus %1</translation>
    </message>
    <message>
        <source>скрыт</source>
        <translation>hidden</translation>
    </message>
    <message>
        <source>защита</source>
        <translation>defence</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Окно битвы</source>
        <translation>Battle</translation>
    </message>
    <message>
        <source>Ваша комбинация</source>
        <translation>Your combination</translation>
    </message>
    <message>
        <source>Комбинация бота</source>
        <translation>Bot&apos;s combination</translation>
    </message>
    <message>
        <source>Начать бой</source>
        <translation>Start battle</translation>
    </message>
    <message>
        <source>Ваши очки</source>
        <translation>Your points</translation>
    </message>
    <message>
        <source>Очки бота</source>
        <translation>Bot&apos;s points</translation>
    </message>
    <message>
        <source>Конверсия</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Кубиков в атаку</source>
        <translation>Dice in attack</translation>
    </message>
    <message>
        <source>Бой ещё не окончен. Сдаться? Бой будет проигран.</source>
        <translation>The battle is not over yet. Surrender? The battle will be lost.</translation>
    </message>
    <message>
        <source>Вы: %1. Бот: %2. Счёт %3:%4. Дальше: %5.</source>
        <translation>You: %1. Bot: %2. Score %3:%4. Next: %5.</translation>
    </message>
    <message>
        <source>Победа</source>
        <translation>Victory</translation>
    </message>
    <message>
        <source>Поражение</source>
        <translation>Defeat</translation>
    </message>
    <message>
        <source>Любая клавиша или щелчок — дальше</source>
        <translation>Any key or click — continue</translation>
    </message>
    <message>
        <source>Ваши кубики</source>
        <translation>Your dice</translation>
    </message>
    <message>
        <source>Кубики противника; звёздочка — кубик, который он перебрасывает</source>
        <translation>The opponent&apos;s dice; an asterisk marks a die it rerolls</translation>
    </message>
    <message>
        <source>Бросок, переброс или следующий ход; Enter в поле запроса</source>
        <translation>Roll, reroll or next turn; Enter in the request field</translation>
    </message>
    <message>
        <source>Ход битвы</source>
        <translation>Battle log</translation>
    </message>
    <message>
        <source>Что происходило в битве</source>
        <translation>What happened in the battle</translation>
    </message>
    <message>
        <source>Запрос</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Цифры для переброса или две цифры конверсии; Enter — главная кнопка</source>
        <translation>Numbers to reroll, or the two numbers of a conversion; Enter — the main button</translation>
    </message>
    <message>
        <source>Тратит тройку: первая цифра поля становится второй</source>
        <translation>Spends a three: the field&apos;s first number becomes its second</translation>
    </message>
    <message>
        <source>Сколько двоек идёт в атаку</source>
        <translation>How many twos go into attack</translation>
    </message>
    <message>
        <source>Время поиска</source>
        <translation>Search time</translation>
    </message>
    <message>
        <source>Сколько секунд думает противник</source>
        <translation>How many seconds the opponent thinks</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Правила битвы, F1</source>
        <translation>Battle rules, F1</translation>
    </message>
</context>
<context>
    <name>BookmarkDialog</name>
    <message>
        <source>Закладки</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>(без заголовка)</source>
        <translation>(untitled)</translation>
    </message>
</context>
<context>
    <name>Bookshelf</name>
    <message>
        <source>История не открылась.</source>
        <translation>The story did not open.</translation>
    </message>
</context>
<context>
    <name>Confirm</name>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>LiveReload</name>
    <message>
        <source>В папку истории «%1» нельзя писать: слежение за файлами истории выключено.</source>
        <translation>The story folder «%1» cannot be written to: watching the story&apos;s files is off.</translation>
    </message>
    <message>
        <source>Страницы %1 в новой версии истории нет: читается прежняя версия, на той же странице.</source>
        <translation>Page %1 is not in the new version of the story: the previous version stays, on the same page.</translation>
    </message>
    <message>
        <source>История не собирается: читается прежняя версия. Исправьте файл и сохраните его — окно соберёт историю снова.</source>
        <translation>The story does not compile: the previous version stays. Fix the file and save it — the window will compile the story again.</translation>
    </message>
    <message>
        <source>Скрыть (панель вернётся при следующей ошибке)</source>
        <translation>Hide (the panel comes back at the next error)</translation>
    </message>
    <message>
        <source>Скрыть сообщение о сборке истории</source>
        <translation>Hide the message about compiling the story</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не удалось открыть историю: %1</source>
        <translation>Could not open the story: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Интерпретатор историй - 1.1</source>
        <translation>Story player - 1.1</translation>
    </message>
    <message>
        <source>Выбор %1</source>
        <translation>Choice %1</translation>
    </message>
    <message>
        <source>Начать заново</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>Читерить!!!</source>
        <translation>Cheat!!!</translation>
    </message>
    <message>
        <source>Начать историю заново?</source>
        <translation>Start the story over?</translation>
    </message>
</context>
<context>
    <name>MapLegend</name>
    <message>
        <source>Свободные</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>Ваши</source>
        <translation>Yours</translation>
    </message>
    <message>
        <source>Зелёные</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Синие</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Легенда карты</source>
        <translation>Map legend</translation>
    </message>
    <message>
        <source>Легенда карты. </source>
        <translation>Map legend. </translation>
    </message>
</context>
<context>
    <name>MapWindow</name>
    <message>
        <source>ваша</source>
        <translation>yours</translation>
    </message>
    <message>
        <source>зелёная</source>
        <translation>green</translation>
    </message>
    <message>
        <source>синяя</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>свободная</source>
        <translation>free</translation>
    </message>
    <message>
        <source>Карта страны</source>
        <translation>Map of the country</translation>
    </message>
    <message>
        <source>Осталось ходов:</source>
        <translation>Turns left:</translation>
    </message>
    <message>
        <source>Захватить</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Номер региона</source>
        <translation>Region number</translation>
    </message>
    <message>
        <source>Номер региона, который вы хотите захватить; Enter — захватить</source>
        <translation>The number of the region you want to capture; Enter — capture</translation>
    </message>
    <message>
        <source>Щелчок по региону ставит его номер в поле «Номер региона»</source>
        <translation>Clicking a region puts its number into the «Region number» field</translation>
    </message>
    <message>
        <source>Рамка</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Как играть на карте</source>
        <translation>How to play on the map</translation>
    </message>
    <message>
        <source>Правила кампании, F1</source>
        <translation>Campaign rules, F1</translation>
    </message>
    <message>
        <source>Как играть на карте (F1)</source>
        <translation>How to play on the map (F1)</translation>
    </message>
    <message>
        <source>Кампания идёт по ходам; сколько их осталось, написано вверху слева.
Каждый ход выберите регион: щёлкните его номер на карте (или Tab к нему и Enter) либо введите номер в поле «Номер региона», затем «Захватить» или Enter.
За выбранный регион идёт бой; победа отдаёт регион вам.
Пока у вас нет регионов, можно выбрать любой; потом — не ваш регион, соседний с вашими.
Регионы, которые можно выбрать сейчас, подсвечены жёлтым; выбранный — оранжевым в рамке.
Зелёные и синие тоже занимают регионы от хода к ходу.
Номера: ваши — красные, жирные; зелёные — курсивом; синие — с чертой сверху; свободные — чёрные.
Закрыть карту, не выбрав регион, — значит завершить программу.
F1 или «?» — эта справка.</source>
        <translation>The campaign goes in turns; how many are left is shown at the top left.
Each turn, pick a region: click its number on the map (or Tab to it and Enter), or type the number into the «Region number» field, then «Capture» or Enter.
A battle is fought for the region you pick; a victory makes the region yours.
While you have no regions, you may pick any; after that, a region not yours next to yours.
The regions you may pick now are lit in yellow; the picked one in orange with a frame.
Green and Blue take regions from turn to turn too.
Numbers: yours are red and bold; Green&apos;s are italic; Blue&apos;s have a line above; free ones are black.
Closing the map without picking a region ends the program.
F1 or «?» — this help.</translation>
    </message>
    <message>
        <source>Понятно</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>, можно выбрать</source>
        <translation>, can be picked</translation>
    </message>
    <message>
        <source>, выбран</source>
        <translation>, picked</translation>
    </message>
    <message>
        <source>Соседей нет</source>
        <translation>No neighbours</translation>
    </message>
    <message>
        <source>Соседи: </source>
        <translation>Neighbours: </translation>
    </message>
    <message>
        <source>Карта страны.</source>
        <translation>Map of the country.</translation>
    </message>
    <message>
        <source> Регион %1 теперь ваш.</source>
        <translation> Region %1 is now yours.</translation>
    </message>
    <message>
        <source>Можно выбрать любой регион.</source>
        <translation>Any region can be picked.</translation>
    </message>
    <message>
        <source>Можно выбрать: </source>
        <translation>Can be picked: </translation>
    </message>
    <message>
        <source> F1 — как играть.</source>
        <translation> F1 — how to play.</translation>
    </message>
    <message>
        <source>Выбран регион %1, бой за него.</source>
        <translation>Region %1 picked, a battle for it.</translation>
    </message>
    <message>
        <source>Район не выбран. Закрыть карту? Программа завершит работу.</source>
        <translation>No region is picked. Close the map? The program will end.</translation>
    </message>
</context>
<context>
    <name>MediaSoundOutput</name>
    <message>
        <source>Не найден звуковой файл «%1»</source>
        <translation>Sound file «%1» not found</translation>
    </message>
    <message>
        <source>Не удалось проиграть звук «%1»: %2</source>
        <translation>Could not play the sound «%1»: %2</translation>
    </message>
    <message>
        <source>Звук недоступен: %1</source>
        <translation>Sound is unavailable: %1</translation>
    </message>
</context>
<context>
    <name>MessageBoxReporter</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PictureBox</name>
    <message>
        <source>Не найден файл рисунка «%1»</source>
        <translation>Picture file «%1» not found</translation>
    </message>
    <message>
        <source>Рисунок «%1» слишком велик: %2×%3 точек, больше %4 МБ в памяти</source>
        <translation>Picture «%1» is too large: %2×%3 pixels, more than %4 MB in memory</translation>
    </message>
    <message>
        <source>Не удалось прочитать рисунок «%1»: нужен файл BMP, JPEG или PNG</source>
        <translation>Could not read the picture «%1»: a BMP, JPEG or PNG file is needed</translation>
    </message>
</context>
<context>
    <name>ReaderControls</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Настройки: скорость и размер текста, звук (F2)</source>
        <translation>Settings: text speed and size, sound (F2)</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Звук включён; щелчок — выключить</source>
        <translation>Sound is on; click to turn it off</translation>
    </message>
    <message>
        <source>Закрыть историю</source>
        <translation>Close the story</translation>
    </message>
    <message>
        <source>Громкость звука страницы</source>
        <translation>Volume of the page&apos;s sound</translation>
    </message>
    <message>
        <source>
Ctrl+Backspace — к полке историй</source>
        <translation>
Ctrl+Backspace — to the story shelf</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Интерпретатор историй</source>
        <translation>Story player</translation>
    </message>
    <message>
        <source>Сейчас тихо</source>
        <translation>Silent now</translation>
    </message>
    <message>
        <source>Звучит «%1»</source>
        <translation>Playing «%1»</translation>
    </message>
    <message>
        <source>; звук выключен, щелчок — включить</source>
        <translation>; sound is off, click to turn it on</translation>
    </message>
    <message>
        <source>; щелчок — выключить звук</source>
        <translation>; click to turn the sound off</translation>
    </message>
    <message>
        <source>Звук страницы: выкл.; щелчок — включить</source>
        <translation>Page sound: off; click to turn it on</translation>
    </message>
    <message>
        <source>Звук страницы: вкл.; щелчок — выключить</source>
        <translation>Page sound: on; click to turn it off</translation>
    </message>
    <message>
        <source>Полка</source>
        <translation>Shelf</translation>
    </message>
    <message>
        <source>К полке историй (Ctrl+Backspace)</source>
        <translation>To the story shelf (Ctrl+Backspace)</translation>
    </message>
</context>
<context>
    <name>ReaderMessage</name>
    <message>
        <source>Не найден файл истории «%1»</source>
        <translation>Story file «%1» not found</translation>
    </message>
    <message>
        <source>Нет доступа к файлу истории «%1»</source>
        <translation>No access to the story file «%1»</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл истории «%1»</source>
        <translation>Could not read the story file «%1»</translation>
    </message>
</context>
<context>
    <name>ReadingKeys</name>
    <message>
        <source>1–5 — выбрать вариант по порядку
Tab — перейти к следующему варианту, Enter или пробел — выбрать его
Пробел или Enter — сразу показать весь текст страницы
Ctrl и плюс, Ctrl и минус — крупнее или мельче текст
F2 — настройки (скорость текста, размер, звук)
F11 — во весь экран и обратно
Backspace — на страницу назад
Ctrl+S — сохранить закладку, Ctrl+O — открыть закладки
F5 — собрать историю заново из её файлов на той же странице
(для авторов: когда включено слежение за файлами истории или задан --watch)
F1 — эта справка</source>
        <translation>1–5 — pick a choice by its place
Tab — move to the next choice, Enter or Space — pick it
Space or Enter — show the whole page text at once
Ctrl and plus, Ctrl and minus — larger or smaller text
F2 — settings (text speed, size, sound)
F11 — full screen and back
Backspace — back one page
Ctrl+S — save a bookmark, Ctrl+O — open bookmarks
F5 — rebuild the story from its files, staying on the same page
(for authors: when the story&apos;s files are watched, or with --watch)
F1 — this help</translation>
    </message>
</context>
<context>
    <name>ReadingMarks</name>
    <message>
        <source>Закладка</source>
        <translation>Bookmark</translation>
    </message>
    <message>
        <source>Название закладки:</source>
        <translation>Bookmark name:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>На страницу назад (Backspace)</source>
        <translation>Back one page (Backspace)</translation>
    </message>
    <message>
        <source>Закладка %1</source>
        <translation>Bookmark %1</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>как задумано в истории</source>
        <translation>as the story intends</translation>
    </message>
    <message>
        <source>быстрее</source>
        <translation>faster</translation>
    </message>
    <message>
        <source>сразу весь текст</source>
        <translation>the whole text at once</translation>
    </message>
    <message>
        <source>Скорость текста</source>
        <translation>Text speed</translation>
    </message>
    <message>
        <source>Скорость текста:</source>
        <translation>Text speed:</translation>
    </message>
    <message>
        <source> пикс.</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Размер текста:</source>
        <translation>Text size:</translation>
    </message>
    <message>
        <source>номера вариантов (1–5)</source>
        <translation>choice numbers (1–5)</translation>
    </message>
    <message>
        <source>Номера вариантов</source>
        <translation>Choice numbers</translation>
    </message>
    <message>
        <source>Громкость:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>без звука</source>
        <translation>mute</translation>
    </message>
    <message>
        <source>Без звука</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>следить за файлами истории (для авторов, F5)</source>
        <translation>watch the story&apos;s files (for authors, F5)</translation>
    </message>
    <message>
        <source>После правки story.pas, картинок или звуков история собирается заново на той же странице</source>
        <translation>After an edit of story.pas, pictures or sounds the story is compiled anew on the same page</translation>
    </message>
    <message>
        <source>как в системе</source>
        <translation>as in the system</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Новый язык — со следующего запуска программы</source>
        <translation>A new language applies from the program&apos;s next start</translation>
    </message>
    <message>
        <source>Язык интерфейса:</source>
        <translation>Interface language:</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ShelfWindow</name>
    <message>
        <source>Остановились на</source>
        <translation>Stopped at</translation>
    </message>
    <message>
        <source>
Не открывается: %1</source>
        <translation>
Does not open: %1</translation>
    </message>
    <message>
        <source>
Ещё не читали</source>
        <translation>
Not read yet</translation>
    </message>
    <message>
        <source>страница %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>«%1» (страница %2)</source>
        <translation>«%1» (page %2)</translation>
    </message>
    <message>
        <source>
Остановились на: %1</source>
        <translation>
Stopped at: %1</translation>
    </message>
    <message>
        <source>
Читали %1</source>
        <translation>
Read %1</translation>
    </message>
    <message>
        <source>Полка историй</source>
        <translation>Story shelf</translation>
    </message>
    <message>
        <source>Истории</source>
        <translation>Stories</translation>
    </message>
    <message>
        <source>Читать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Открыть папку…</source>
        <translation>Open folder…</translation>
    </message>
    <message>
        <source>Открыть архив…</source>
        <translation>Open archive…</translation>
    </message>
    <message>
        <source>Папку истории или архив (.zip, .7z, .tar.gz) можно перетащить сюда.</source>
        <translation>A story folder or archive (.zip, .7z, .tar.gz) can be dropped here.</translation>
    </message>
    <message>
        <source>В папке «%1» нет истории (story.pas).</source>
        <translation>The folder «%1» holds no story (story.pas).</translation>
    </message>
    <message>
        <source>История «%1» уже есть на полке. Заменить её историей из архива? Прочитанное в ней сохранится.</source>
        <translation>The story «%1» is already on the shelf. Replace it with the story from the archive? The reading progress in it is kept.</translation>
    </message>
    <message>
        <source>Папка истории</source>
        <translation>Story folder</translation>
    </message>
    <message>
        <source>Архив истории</source>
        <translation>Story archive</translation>
    </message>
    <message>
        <source>Архивы историй (*.zip *.7z *.tar.gz *.tgz *.tar.bz2 *.tar.xz *.tar *.rar);;Все файлы (*)</source>
        <translation>Story archives (*.zip *.7z *.tar.gz *.tgz *.tar.bz2 *.tar.xz *.tar *.rar);;All files (*)</translation>
    </message>
</context>
<context>
    <name>SoundHelperProcess</name>
    <message>
        <source>программа звука не отвечает</source>
        <translation>the sound program does not respond</translation>
    </message>
    <message>
        <source>нет программы %1</source>
        <translation>no program %1</translation>
    </message>
    <message>
        <source>программа %1 не запускается: %2</source>
        <translation>the program %1 does not start: %2</translation>
    </message>
    <message>
        <source>программа звука аварийно завершилась (сигнал %1)</source>
        <translation>the sound program crashed (signal %1)</translation>
    </message>
    <message>
        <source>программа звука вышла (код %1)</source>
        <translation>the sound program exited (code %1)</translation>
    </message>
</context>
</TS>
