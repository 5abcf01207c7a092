// The string table and the tool bar resources.
#include <array>

#include "resources/capture_ids.h"
#include "resources/photo_mosaic_ids.h"
#include "resources/resources.h"

namespace res {

namespace {

// A command string holds a prompt, a line break and a tool-tip, which ToolTipFor splits. In
// message strings the line break only wraps the text. The main frame entry packs several fields
// split by line breaks. Look-up is linear, so if an id were duplicated only its first entry could
// be reached.
constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME,
     "Pictavon\n\nPictav\nPictav ﾌｧｲﾙ (*.pcv)\n.pcv\nPictavon.Document\nPictav Document"},
    {ID_HISTORY_UNDO, "元に戻す\n元に戻す"},
    {ID_HISTORY_REDO, "やり直す\nやり直す"},
    {ID_OPEN_RESULT_IMAGE, "背景画像を開く\n背景画像を開く"},
    {ID_SAVE_IMAGE_AS, "フォトモザイクを保存\nフォトモザイクを保存"},
    {ID_OPEN_MAKER_SITE, "作者のHP\n作者のHP"},
    {ID_OPEN_IMAGE, "画像を開く\n画像を開く"},
    {ID_REPAINT_COLOR, "塗色\n塗色"},
    {ID_REPAINT, "塗り替え\n塗り替え"},
    {ID_CAPTURE_RANGE, "コマ撮り範囲\nコマ撮り範囲"},
    {ID_INTERVAL_START, "コマ撮り開始\nコマ撮り開始"},
    {ID_INTERVAL_STOP, "コマ撮り停止\nコマ撮り停止"},
    {ID_INTERVAL_PAUSE, "コマ撮り一時停止\nコマ撮り一時停止"},
    {ID_CAPTURE_SETTINGS, "コマ撮り設定\nコマ撮り設定"},
    {ID_PHOTO_MOSAIC_SETTINGS, "フォトモザイク設定\nフォトモザイク設定"},
    {ID_PHOTO_MOSAIC_BUILD, "フォトモザイク実行\nフォトモザイク実行"},
    {ID_ADD_TILE_FOLDER, "コマ画像フォルダを追加\nコマ画像フォルダを追加"},
    {ID_MOSAIC_BEFORE, "戻る\n戻る"},
    {ID_MOSAIC_AFTER, "進む\n進む"},
    {AFX_IDS_APP_TITLE, "Vantelokade"},
    {IDS_OPEN_IMAGE_FAILED, "画像ファイルを開くことができませんでした。"},
    {IDS_NO_BASE_IMAGE, "背景画像が存在しません。\nまず背景画像を読み込んでください。"},
    {IDS_SIZE_DIFFERS, "編集中の画像とサイズが異なります。\nファイルを読み込むことができません。"},
    {IDS_UNSUPPORTED_FORMAT, "非対応のファイル形式です。\nファイルを読み込むことができません。"},
    {IDS_TEMP_PREFIX, "qvarn_temp_"},
    {IDS_AT_FIRST_STEP, "初期状態です。元に戻せません。"},
    {IDS_AT_LAST_STEP, "最新状態です。やり直せません。"},
    {IDS_STEP_SIZE_DIFFERS, "現在の画像とサイズが異なるため選択できません。"},
    {IDS_FILE_OPEN_FAILED, "ファイルを開けませんでした。"},
    {IDS_COMPANY_KEY, "Orbenwick"},
    {IDS_FILE_SAVE_FAILED, "ファイルを保存できませんでした。"},
    {IDS_MANUAL_PATH, "\\manual\\index.html"},
    {IDS_USAGE_GUIDE_PATH, "\\Tukaikata\\Tukaikata.htm"},
};

// In tool bar arrays a 0 marks a separator, not a command.
constexpr int kColorToolBar[] = {ID_OPEN_IMAGE, 0, ID_REPAINT, 0, ID_REPAINT_COLOR};
// The effect tool bars are not attached; only the buttons the frame and the
// history commands own are known here, the effect commands add theirs.
constexpr int kEditToolBar[] = {ID_OPEN_RESULT_IMAGE, ID_SAVE_IMAGE_AS, 0, ID_HISTORY_UNDO,
                                ID_HISTORY_REDO, 0, ID_FULL_SCREEN, 0, ID_OPEN_MAKER_SITE};
// kToolBar203 and kToolBar213 list the same buttons in separate arrays, so one can change without
// the other.
constexpr int kToolBar203[] = {ID_OPEN_RESULT_IMAGE, ID_SAVE_WITH_HISTORY, 0, ID_USAGE_GUIDE};
constexpr int kToolBar213[] = {ID_OPEN_RESULT_IMAGE, ID_SAVE_WITH_HISTORY, 0, ID_USAGE_GUIDE};

// Every tool bar uses 16 by 15 button images; the effects bar starts with an empty span.
constexpr std::array kToolBars = {
    ToolBarResource{IDR_COLOR_TOOLBAR, 16, 15, kColorToolBar},
    ToolBarResource{IDR_EFFECTS_TOOLBAR, 16, 15, {}},
    ToolBarResource{IDR_EDIT_TOOLBAR, 16, 15, kEditToolBar},
    ToolBarResource{IDR_TOOLBAR_203, 16, 15, kToolBar203},
    ToolBarResource{IDR_TOOLBAR_213, 16, 15, kToolBar213},
};

}  // namespace

// Scans kStrings in order and converts the first entry with the id from UTF-8.
QString LoadString(int id) {
  for (const StringEntry& s : kStrings)
    if (s.id == id) return QString::fromUtf8(s.text);
  // When no entry has the id, returns a null QString, which also counts as empty.
  return QString();
}

QString ToolTipFor(int commandId) {
  const QString prompt = LoadString(commandId);
  // Example: in "元に戻す\n元に戻す" the break is at index 4, and mid(5) gives the tool-tip "元に戻す". A
  // string with no break, or an id with no string, gives -1 here and so an empty result.
  const qsizetype nl = prompt.indexOf('\n');
  return nl < 0 ? QString() : prompt.mid(nl + 1);
}

// Returns a pointer into the static array, which stays valid for the run, or null when no bar has
// the id.
const ToolBarResource* FindToolBar(int id) {
  for (const ToolBarResource& t : kToolBars)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace res
