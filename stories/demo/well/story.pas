{ Вторая история демонстрации, в своей папке: старый колодец под замком. }
{ У неё свои operators.txt, map.txt, save.txt, картинка и звук. Блок-игра с текстом }
{ выбора «/..» возвращает в папку выше, и та история продолжается с сохранённой страницы. }

program Well;
Page : array of TBlock;
Wish : integer;

begin
  SetLength(Page, 5);

  { Окно: то же расположение, что и наверху, но выборы голубые. }
  Form1.Options := TypeWriter, Centered;
  Form1.SmallFont := 13;
  Form1.BigFont := 16;
  Image1.Stretch := 1;
  Label1.Left := 876;
  Label2.Left := 876;
  Label3.Left := 876;
  Label4.Left := 876;
  Label5.Left := 876;
  Label6.Left := 806;
  Label1.Top := 200;
  Label2.Top := 235;
  Label3.Top := 270;
  Label4.Top := 305;
  Label5.Top := 340;
  Label1.Color := $FFE0A0;
  Label2.Color := $FFE0A0;
  Label3.Color := $FFE0A0;
  Label4.Color := $FFE0A0;
  Label5.Color := $FFE0A0;

  { 0: на дне колодца }
  Page[0].Title('Старый колодец');
  Page[0].Image('lake.png');
  Page[0].Sound('drops.wav');
  Page[0].Text(
Верёвка скрипит, и вы спускаетесь всё ниже, пока ноги не касаются холодного камня.
#10Внизу тянется подземное озеро. У берега покачивается лодка, и вода под ней светится голубым.
');
  Page[0].Choice('Сесть в лодку', 1);
  Page[0].Choice('Подняться наверх', 4);

  { 1: озеро }
  Page[1].Title('Подземное озеро');
  Page[1].Image('lake.png');
  Page[1].Text(
Лодка сама скользит по чёрной воде к островку посреди озера. На плоском камне выбито: «Брось монету — и озеро исполнит желание».
');
  Page[1].Choice('Бросить монету', 2);
  Page[1].Choice('Вернуться к верёвке', 0);

  { 2: код — монета брошена }
  Page[2].Code;
  Page[2].Text(
Wish:=Wish+1;
');
  Page[2].Choice('', 3);

  { 3: желание }
  Page[3].Title('Желание');
  Page[3].Image('lake.png');
  Page[3].Text(
Монета без звука уходит в глубину, и озеро на миг вспыхивает золотом. Что вы загадали, знаете только вы и колодец.
#10Пора наверх: там вас ждут.
');
  Page[3].Choice('Подняться наверх', 4);

  { 4: игра — назад, в историю наверху }
  Page[4].Game;
  Page[4].Choice('/..', 0);
end.
