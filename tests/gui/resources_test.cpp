/*
 * Checks that the program's built-in resources (menus, tool bars, string table, icon and dialog
 * templates) come out of the builders as Qt objects with the expected command ids, texts, geometry
 * and behaviour. Flatten turns a menu's action tree into one flat string list, so a whole menu can
 * be compared against a single expected list, and EffectsMenuItems builds the effects menu into a
 * throwaway menu bar for that comparison. The dialog tests build a template's controls into a bare
 * host widget. They then find the controls by numeric id through FindControl and measure positions
 * in dialog units taken from the host's font. The number-edit test shows every dialog, so it needs
 * a window system and a working clipboard.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/DialogBuilder.h"
#include "app/UiBuilder.h"
#include "resources/capture_ids.h"
#include "resources/dialog_tables.h"
#include "resources/resources.h"

namespace {

// "text" for an item, "text>" for a popup followed by its items, "-" for a separator.
QStringList Flatten(const QList<QAction*>& actions) {
  // The list is depth-first: a popup's own entry, then its items, then "<" to close it. A popup A
  // holding item 5 "x" flattens to "A>", "5 x", "<".
  QStringList out;
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      out << "-";
    } else if (a->menu()) {
      out << a->text() + ">";
      out += Flatten(a->menu()->actions());
      out << "<";
    } else {
      // Printing the id with the text means an item that is renamed or sent to another command
      // both fail.
      out << QString::number(CommandIdOf(a)) + " " + a->text();
    }
  }
  return out;
}

QStringList EffectsMenuItems() {
  // The bar lives only for this call; only the copied strings leave it.
  QMenuBar bar;
  BuildMenuBar(&bar, *res::FindMenu(IDR_EFFECTS_MENU));
  return Flatten(bar.actions());
}

}  // namespace

TEST(Resources, MainMenuHasTheColourMatchingCommandsInOrder) {
  QMenuBar bar;
  BuildMenuBar(&bar, *res::FindMenu(IDR_MAINFRAME));
  const QStringList expected = {
      "ファイル>", "33098 画像を開く", "-", "57665 終了", "<",
      "編集>", "33183 塗り替え", "<",
      "設定>", "33149 塗色", "-", "33133 ポイント色", "33154 ポイント追加の感度", "<",
      "ポイント>", "33150 ポイントの保存", "33151 ポイントの読み込み", "-", "33128 全削除", "<",
      "ヘルプ>", "57664 バージョン情報...", "-", "33072 使い方", "<"};
  // Comparing whole lists catches extra, missing and reordered items, and gtest prints both lists
  // when they differ.
  EXPECT_EQ(Flatten(bar.actions()), expected);
}

TEST(Resources, ContextMenusShowTheirFirstPopupsItems) {
  // The returned menu is owned by the unique_ptr and freed at the end of the test. Per the test's
  // name, its top level holds the first popup's items, with no enclosing ">" entry.
  std::unique_ptr<QMenu> marker(BuildContextMenu(*res::FindMenu(IDR_CENTER_MARKER_MENU)));
  EXPECT_EQ(Flatten(marker->actions()),
            (QStringList{"33159 色変更", "-", "33158 削除", "33178 最も近い点に重ねる"}));

  std::unique_ptr<QMenu> right(BuildContextMenu(*res::FindMenu(IDR_RIGHT_MENU)));
  const QStringList expected = {
      "33095 画面にフィット", "33096 等倍で表示", "-",
      "ポイント>", "33165 ポイントを表示する", "33166 ポイントを表示しない", "-",
      "33150 ポイントの保存", "33151 ポイントの読み込み", "-", "33128 全削除", "<",
      "ライン>", "33184 ラインを表示する", "33188 ラインを表示しない", "<",
      "33156 表示の更新", "-",
      "画像の保存>", "33153 JPEG形式で保存", "33172 PNG形式で保存", "<"};
  EXPECT_EQ(Flatten(right->actions()), expected);

  // These menus are only checked to exist; streaming the id names the one that is missing.
  for (int id : {IDR_LEFT_MARKER_MENU, IDR_RIGHT_MARKER_MENU, IDR_LEFT_MENU, IDR_CENTER_MENU,
                 IDR_EFFECTS_MENU})
    EXPECT_NE(res::FindMenu(id), nullptr) << id;
}

TEST(Resources, EffectsMenuCarriesTheSavesWithAHistoryEntry) {
  const QStringList items = EffectsMenuItems();
  // indexOf gives -1 when the popup is absent, and the ASSERT stops there.
  const qsizetype popup = items.indexOf("メインメニューからの削除>");
  ASSERT_GE(popup, 0);
  const qsizetype end = items.indexOf("<", popup);
  // Worked: with the popup at 10 and its "<" at 14, mid(11, 3) takes the three entries between
  // them.
  const QStringList inPopup = items.mid(popup + 1, end - popup - 1);
  // The expected texts contain full-width spaces, which must match the resource exactly.
  EXPECT_TRUE(inPopup.contains("33103 右の画像を保存　→")) << inPopup.join(", ").toStdString();
  EXPECT_TRUE(inPopup.contains("33122 ←　左の画像を保存")) << inPopup.join(", ").toStdString();
}

TEST(Resources, ToolBar220HasThreeButtonsWithImagesAndTips) {
  const res::ToolBarResource* bar = res::FindToolBar(IDR_COLOR_TOOLBAR);
  ASSERT_NE(bar, nullptr);
  // Each zero in the button list is a separator, so five entries give three buttons.
  EXPECT_EQ(std::vector<int>(bar->buttons.begin(), bar->buttons.end()),
            (std::vector<int>{ID_OPEN_IMAGE, 0, ID_REPAINT, 0, ID_REPAINT_COLOR}));
  QToolBar tools;
  ASSERT_TRUE(LoadToolBar(&tools, *bar));
  QStringList tips;
  for (QAction* a : tools.actions())
    if (!a->isSeparator()) {
      tips << a->toolTip();
      // Every button's image is one 16×15 cell, looked up by the action's command id.
      EXPECT_EQ(res::ToolBarImage(CommandIdOf(a)).size(), QSize(16, 15));
    }
  EXPECT_EQ(tips, (QStringList{"画像を開く", "塗り替え", "塗色"}));
  for (int id : {IDR_EFFECTS_TOOLBAR, IDR_EDIT_TOOLBAR, IDR_TOOLBAR_203, IDR_TOOLBAR_213})
    EXPECT_NE(res::FindToolBar(id), nullptr) << id;
}

TEST(Resources, StringTableAndIcon) {
  EXPECT_EQ(res::LoadString(AFX_IDS_APP_TITLE), "Vantelokade");
  EXPECT_EQ(res::LoadString(IDS_COMPANY_KEY), "Orbenwick");
  EXPECT_EQ(res::LoadString(IDS_USAGE_GUIDE_PATH), "\\Tukaikata\\Tukaikata.htm");
  // A command's entry holds two parts joined by a newline, and LoadString returns the whole entry.
  EXPECT_EQ(res::LoadString(ID_REPAINT), "塗り替え\n塗り替え");
  // An id with no entry gives an empty string, not an error.
  EXPECT_EQ(res::LoadString(12345), "");
  EXPECT_FALSE(res::AppIcon().pixmap(32, 32).isNull());
  EXPECT_FALSE(res::AppIcon().pixmap(16, 16).isNull());
}

TEST(DialogBuilder, TemplateFontIsARealJapaneseFont) {
  // The template names a font that may not be installed. The mapped font must keep the point size,
  // list Japanese among its writing systems, and have glyphs for the kanji and half-width katakana
  // used in the dialogs.
  const QFont font = MapDialogFont("ＭＳ Ｐゴシック", 9);
  EXPECT_EQ(font.pointSize(), 9);
  EXPECT_TRUE(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Japanese))
      << font.family().toStdString();
  const QFontMetrics metrics(font);
  for (QChar c : QString("処理中ｷｬﾝｾﾙ圧縮"))
    EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
}

TEST(DialogBuilder, DialogUnitsScaleByTheFont) {
  const DialogUnits units{6, 12};
  // Worked with baseX 6 and baseY 12: x 34·6/4 = 51, y 32·12/8 = 48, width 97·6/4 = 145.5 rounds
  // to 146, height 14·12/8 = 21.
  EXPECT_EQ(units.Rect(34, 32, 97, 14), QRect(51, 48, 146, 21));
  EXPECT_EQ(units.X(1), 2);  // 1.5 rounds up, as MulDiv does
  const DialogUnits mapped = DialogUnitsOf(MapDialogFont("ＭＳ Ｐゴシック", 9));
  // baseX gets only a lower bound because the average character width depends on the installed
  // font; baseY is pinned to the font's pixel height.
  EXPECT_GT(mapped.baseX, 3);
  EXPECT_EQ(mapped.baseY, QFontInfo(MapDialogFont("ＭＳ Ｐゴシック", 9)).pixelSize());
}

TEST(DialogBuilder, ControlsAreNamedByIdAndPlacedByTemplate) {
  const res::DialogTemplate* jpeg = res::FindDialog(IDD_JPEG_SAVE);
  ASSERT_NE(jpeg, nullptr);
  QWidget host;
  // The returned size is in pixels. The expected value uses units from the host's font as it
  // stands after the build.
  const QSize size = BuildDialogControls(*jpeg, &host);
  const DialogUnits units = DialogUnitsOf(host.font());
  EXPECT_EQ(size, QSize(units.X(195), units.Y(110)));

  // The template argument is the widget class expected for that id.
  auto* slider = FindControl<QSlider>(&host, IDC_SLIDER_1);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->geometry(), units.Rect(34, 32, 97, 14));
  EXPECT_EQ(slider->tickPosition(), QSlider::TicksBothSides);
  EXPECT_EQ(slider->maximum(), 100);
  auto* ok = FindControl<QPushButton>(&host, IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(FindControl<QPushButton>(&host, IDCANCEL)->text(), "ｷｬﾝｾﾙ");
  EXPECT_NE(FindControl(&host, IDC_EDIT_VALUE), nullptr);
  // An id that is not in the template gives null.
  EXPECT_EQ(FindControl(&host, 4242), nullptr);
}

TEST(DialogBuilder, StylesAndRadioGroupsFollowTheTemplate) {
  QWidget bottom;
  BuildDialogControls(*res::FindDialog(IDD_BOTTOM_BAR), &bottom);
  EXPECT_TRUE(FindControl<QProgressBar>(&bottom, IDC_PROGRESS)->isHidden());
  EXPECT_FALSE(FindControl<QLabel>(&bottom, IDC_PROGRESS_TEXT)->isHidden());

  QWidget right;
  BuildDialogControls(*res::FindDialog(IDD_HISTORY_BAR), &right);
  EXPECT_FALSE(FindControl<QListWidget>(&right, IDC_HISTORY_LIST)->isEnabled());

  QWidget tiff;
  BuildDialogControls(*res::FindDialog(IDD_TIFF_SAVE), &tiff);
  // The group is found by its first radio button's id. Buttons get group ids 0, 1 in template
  // order, and none starts checked, so checkedId is -1.
  QButtonGroup* group = FindRadioGroup(&tiff, IDC_RADIO_FIRST);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->id(FindControl<QRadioButton>(&tiff, IDC_RADIO_FIRST)), 0);
  EXPECT_EQ(group->id(FindControl<QRadioButton>(&tiff, IDC_RADIO_SECOND)), 1);
  EXPECT_EQ(group->checkedId(), -1);

  QWidget processing;
  BuildDialogControls(*res::FindDialog(IDD_PROCESSING), &processing);
  // In the processing dialog, OK and Cancel exist but stay hidden, and only the abort button
  // shows.
  EXPECT_TRUE(FindControl(&processing, IDOK)->isHidden());
  EXPECT_TRUE(FindControl(&processing, IDCANCEL)->isHidden());
  EXPECT_FALSE(FindControl(&processing, IDC_ABORT)->isHidden());
}

// Static texts show their whole line: underscores and descenders are not cut.
TEST(DialogBuilder, StaticTextsAreAtLeastOneLineOfTheirFontHigh) {
  int statics = 0;
  for (const auto tables : {res::ShellDialogs(), res::DocumentDialogs(), res::HistoryDialogs(), res::PointDialogs()})
    for (const res::DialogTemplate& dialog : tables) {
      QWidget host;
      BuildDialogControls(dialog, &host);
      for (const QLabel* label : host.findChildren<QLabel*>()) {
        // A label that shows a pixmap is the icon, not text, and is skipped.
        if (!label->pixmap().isNull()) continue;  // the icon
        ++statics;
        // The height is measured against the label's own font, so the check holds whatever font
        // the template maps to.
        EXPECT_GE(label->height(), QFontMetrics(label->font()).height())
            << "dialog " << dialog.id << ": " << label->text().toStdString();
      }
    }
  // The count guards against a pass in which no labels were checked at all.
  EXPECT_GT(statics, 10);

  // The file name in the bottom bar keeps its underscores.
  QWidget bottom;
  BuildDialogControls(*res::FindDialog(IDD_BOTTOM_BAR), &bottom);
  auto* text = FindControl<QLabel>(&bottom, IDC_PROGRESS_TEXT);
  // Underscores sit at the bottom of the line, so a label cut short would show no ink at all.
  text->setText("____________");
  const QImage shown = text->grab().toImage();
  int ink = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) ink += qGray(shown.pixel(x, y)) < 128;
  EXPECT_GT(ink, 10) << "the underscores are drawn";
}

namespace {

// Keys as the window system delivers them, to the window's focus widget.
void TypeInto(QWindow* window, const char* keys) {
  // Each character is one key click sent to the window, so it goes through focus handling to the
  // focused edit, as real typing does.
  for (const char* k = keys; *k; ++k) QTest::keyClick(window, *k);
}

}  // namespace

// Edits marked number-only take digits only, whatever the keyboard or the
// clipboard offers; other edits take any text.
TEST(DialogBuilder, NumberEditsTakeDigitsOnly) {
  int numberEdits = 0, textEdits = 0;
  std::vector<int> captureSettings;
  // Every id below 1000 is tried; FindDialog gives null for ids that are not dialogs.
  for (int id = 1; id < 1000; ++id) {
    const res::DialogTemplate* dialog = res::FindDialog(id);
    if (!dialog) continue;
    QWidget host;
    BuildDialogControls(*dialog, &host);
    // The host must be shown and exposed, or key events never reach its focus widget.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    for (const res::DialogControl& c : dialog->controls) {
      // Controls that are not edits, edits without an id (-1), and read-only or multi-line edits
      // are skipped.
      if (c.kind != res::Ctl::Edit || c.id == -1 || (c.style & (res::kReadOnly | res::kMultiLine))) continue;
      auto* edit = FindControl<QLineEdit>(&host, c.id);
      ASSERT_NE(edit, nullptr) << id << "/" << c.id;
      SCOPED_TRACE(std::to_string(id) + "/" + std::to_string(c.id));
      // Enabling and showing each edit means edits that the template disables or hides are still
      // tested.
      edit->setEnabled(true);
      edit->show();
      edit->clear();
      edit->setFocus();
      // Worked: typing gives "12345" in a number edit. Pasting "6z7" is refused whole because of
      // the letter, and pasting "89" is taken, which gives "1234589". A text edit keeps
      // everything: "12ab-3.x4 56z789".
      TypeInto(host.windowHandle(), "12ab-3.x4 5");
      QApplication::clipboard()->setText("6z7");
      QTest::keyClick(host.windowHandle(), Qt::Key_V, Qt::ControlModifier);
      QApplication::clipboard()->setText("89");
      QTest::keyClick(host.windowHandle(), Qt::Key_V, Qt::ControlModifier);
      if (c.style & res::kNumber) {
        EXPECT_EQ(edit->text(), "1234589");
        ++numberEdits;
        if (id == IDD_CAPTURE_SETTINGS) captureSettings.push_back(c.id);
      } else {
        EXPECT_EQ(edit->text(), "12ab-3.x4 56z789");
        ++textEdits;
      }
    }
  }
  // The interval, the frame count, the minutes and the free gigabytes.
  std::sort(captureSettings.begin(), captureSettings.end());
  // Sorting makes the check independent of control order, so the expected ids must be listed in
  // ascending order.
  EXPECT_EQ(captureSettings, (std::vector<int>{IDC_CS_INTERVAL, IDC_CS_STOP_COUNT, IDC_CS_STOP_MINUTES,
                                               IDC_CS_STOP_FREE_GB}));
  EXPECT_GT(numberEdits, 4);
  EXPECT_GT(textEdits, 0);
}

// The older capture commands close the popup "dummy" of the effects menu;
// the photo-mosaic commands have their texts in the string table.
TEST(Resources, EffectsMenuDummyCarriesTheOlderCaptureCommands) {
  const QStringList items = EffectsMenuItems();
  const qsizetype dummy = items.indexOf("dummy>");
  ASSERT_GE(dummy, 0);
  QStringList direct;  // the items of "dummy" itself, not of its popups
  int depth = 0;
  // A ">" entry goes one level deeper and "<" one level up. The loop ends when depth drops below 0
  // at dummy's own "<", and only depth-0 items are collected. Worked: "1 a", "P>", "2 b", "<", "3
  // c", "<" gives "1 a", "3 c".
  for (qsizetype i = dummy + 1; i < items.size() && depth >= 0; ++i) {
    if (items[i] == "<")
      --depth;
    else if (items[i].endsWith('>'))
      ++depth;
    else if (depth == 0)
      direct << items[i];
  }
  ASSERT_GE(direct.size(), 5);
  EXPECT_EQ(direct.mid(direct.size() - 5),
            (QStringList{"33078 ダミー", "33080 作業用フォルダーの設定", "33081 コマドリ開始", "33082 停止",
                         "33083 一時停止"}));

  const std::pair<int, const char*> texts[] = {{33094, "フォトモザイク設定"},
                                               {33097, "フォトモザイク実行"},
                                               {33099, "コマ画像フォルダを追加"},
                                               {33101, "戻る"},
                                               {33102, "進む"}};
  for (const auto& [id, text] : texts) {
    // section takes the text before the first newline, and ToolTipFor must give that same text.
    EXPECT_EQ(res::LoadString(id).section('\n', 0, 0), QString(text)) << id;
    EXPECT_EQ(res::ToolTipFor(id), QString(text)) << id;
  }
}
