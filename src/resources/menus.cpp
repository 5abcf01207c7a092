// Menu resources: the frame's menu, the panes' context menus and the effects
// menu (which no window attaches).
#include <array>
#include <vector>

#include "effects/commands/EffectMenu.h"
#include "resources/capture_ids.h"
#include "resources/region_effect_ids.h"
#include "resources/resources.h"

namespace res {

namespace {

// The rows are flat, each with a level. Level 0 rows open top-level popups, level 1 rows follow
// beneath them, kSeparator rows carry no text, and kPopup rows carry the popup's title.
constexpr MenuEntry kMainMenu[] = {
    {0, kPopup, "ファイル"},
    {1, ID_OPEN_IMAGE, "画像を開く"},
    {1, kSeparator, nullptr},
    {1, ID_APP_EXIT, "終了"},
    {0, kPopup, "編集"},
    {1, ID_REPAINT, "塗り替え"},
    {0, kPopup, "設定"},
    {1, ID_REPAINT_COLOR, "塗色"},
    {1, kSeparator, nullptr},
    {1, ID_POINT_COLOR, "ポイント色"},
    {1, ID_ADD_POINT_SENSITIVITY, "ポイント追加の感度"},
    {0, kPopup, "ポイント"},
    {1, ID_SAVE_POINTS, "ポイントの保存"},
    {1, ID_LOAD_POINTS, "ポイントの読み込み"},
    {1, kSeparator, nullptr},
    {1, ID_DELETE_ALL_POINTS, "全削除"},
    {0, kPopup, "ヘルプ"},
    {1, ID_APP_ABOUT, "バージョン情報..."},
    {1, kSeparator, nullptr},
    {1, ID_USAGE_GUIDE, "使い方"},
};

// The selected-marker menu of a pane.
constexpr std::array<MenuEntry, 5> MarkerMenu(const char* title, int color, int remove, int snap) {
  // MarkerMenu returns five rows: the title popup, then colour, a separator, delete and snap. Only
  // the title and the three command ids differ between the panes.
  return {{{0, kPopup, title},
           {1, color, "色変更"},
           {1, kSeparator, nullptr},
           {1, remove, "削除"},
           {1, snap, "最も近い点に重ねる"}}};
}

// PaneCommands holds the seven per-pane ids that PaneMenu fills in.
struct PaneCommands {
  // The menus below fill these fields by position in braces. Reordering the fields would silently
  // give menu items the wrong commands, without any compile error.
  int fit, actualSize, showPoints, hidePoints, showLines, hideLines, refresh;
};

// The general menu of a pane, as far as the three panes share it.
constexpr std::array<MenuEntry, 16> PaneMenu(const char* title, PaneCommands c) {
  // PaneMenu returns sixteen rows with two nested popups at level 1. The save, load and delete-all
  // point items use the same ids in every pane.
  return {{{0, kPopup, title},
           {1, c.fit, "画面にフィット"},
           {1, c.actualSize, "等倍で表示"},
           {1, kSeparator, nullptr},
           {1, kPopup, "ポイント"},
           {2, c.showPoints, "ポイントを表示する"},
           {2, c.hidePoints, "ポイントを表示しない"},
           {2, kSeparator, nullptr},
           {2, ID_SAVE_POINTS, "ポイントの保存"},
           {2, ID_LOAD_POINTS, "ポイントの読み込み"},
           {2, kSeparator, nullptr},
           {2, ID_DELETE_ALL_POINTS, "全削除"},
           {1, kPopup, "ライン"},
           {2, c.showLines, "ラインを表示する"},
           {2, c.hideLines, "ラインを表示しない"},
           {1, c.refresh, "表示の更新"}}};
}

// Join concatenates two row arrays at compile time. For example, the centre menu joins PaneMenu's
// 16 rows with 9 more, giving 25.
template <std::size_t N, std::size_t M>
constexpr std::array<MenuEntry, N + M> Join(const std::array<MenuEntry, N>& a,
                                            const std::array<MenuEntry, M>& b) {
  // out is value-initialised first, because a constexpr function may not read or return
  // uninitialised elements.
  std::array<MenuEntry, N + M> out{};
  // The rows of a are copied to positions 0 through N-1, unchanged.
  for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
  // The rows of b follow from position N, so b's level-1 rows land after the pane menu's last row.
  for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
  return out;
}

// The three marker menus differ only in title and ids.
constexpr auto kLeftMarkerMenu =
    MarkerMenu("Point", ID_LEFT_POINT_COLOR, ID_LEFT_POINT_DELETE, ID_LEFT_POINT_SNAP);
constexpr auto kCenterMarkerMenu =
    MarkerMenu("CENTER_POINT", ID_CENTER_POINT_COLOR, ID_CENTER_POINT_DELETE, ID_CENTER_POINT_SNAP);
constexpr auto kRightMarkerMenu =
    MarkerMenu("DKP_POINT", ID_RIGHT_POINT_COLOR, ID_RIGHT_POINT_DELETE, ID_RIGHT_POINT_SNAP);

// The left pane's menu is the shared pane menu alone, with no save popup.
constexpr auto kLeftMenu =
    PaneMenu("View", {ID_LEFT_FIT, ID_LEFT_ACTUAL_SIZE, ID_LEFT_SHOW_POINTS, ID_LEFT_HIDE_POINTS,
                      ID_LEFT_SHOW_LINES, ID_LEFT_HIDE_LINES, ID_LEFT_REFRESH});

// The centre menu adds a save popup and an automatic all-colour save popup at level 1, after the
// refresh item.
constexpr auto kCenterMenu = Join(
    PaneMenu("中央のビュー", {ID_CENTER_FIT, ID_CENTER_ACTUAL_SIZE, ID_CENTER_SHOW_POINTS,
                              ID_CENTER_HIDE_POINTS, ID_CENTER_SHOW_LINES, ID_CENTER_HIDE_LINES,
                              ID_CENTER_REFRESH}),
    std::array<MenuEntry, 9>{{{1, kSeparator, nullptr},
                              {1, kPopup, "画像の保存"},
                              {2, ID_CENTER_SAVE_JPEG, "JPEG形式で保存"},
                              {2, ID_CENTER_SAVE_PNG, "PNG形式で保存"},
                              {1, kPopup, "全色範囲自動保存"},
                              {2, ID_AUTOSAVE_125, "125色（JPEG）"},
                              {2, ID_AUTOSAVE_729, "729色（JPEG）"},
                              {2, ID_AUTOSAVE_4913, "4,913色（JPEG）"},
                              {2, ID_AUTOSAVE_35937, "35,937色（JPEG）"}}});

// The right menu adds only the save popup, giving 20 rows.
constexpr auto kRightMenu = Join(
    PaneMenu("DKPVIEW", {ID_RIGHT_FIT, ID_RIGHT_ACTUAL_SIZE, ID_RIGHT_SHOW_POINTS,
                         ID_RIGHT_HIDE_POINTS, ID_RIGHT_SHOW_LINES, ID_RIGHT_HIDE_LINES,
                         ID_RIGHT_REFRESH}),
    std::array<MenuEntry, 4>{{{1, kSeparator, nullptr},
                              {1, kPopup, "画像の保存"},
                              {2, ID_RIGHT_SAVE_JPEG, "JPEG形式で保存"},
                              {2, ID_RIGHT_SAVE_PNG, "PNG形式で保存"}}});

// The effects menu. Only the items of the frame, the history and the
// colour-matching leftovers are listed here; the effect command registry
// adds its popup "dummy" after them, and the older capture commands close
// that popup (kDummyCaptureItems).
constexpr MenuEntry kEffectsMenu[] = {
    {0, kPopup, "ﾌｧｲﾙ(&F)"},
    {1, ID_OPEN_RESULT_IMAGE, "ファイルを開く"},
    {1, ID_SAVE_IMAGE_AS, "別名で保存"},
    {1, kSeparator, nullptr},
    {1, ID_LAUNCH_DRAW_PROGRAM, "ドローを起動"},
    {1, ID_TEST_SAVE_REGION, "test"},
    {0, kPopup, "編集"},
    {1, ID_HISTORY_UNDO, "元に戻す"},
    {1, ID_HISTORY_REDO, "やり直す"},
    {1, kSeparator, nullptr},
    {1, ID_CAPTURE_RANGE, "範囲"},
    {1, ID_INTERVAL_START, "開始"},
    {1, ID_INTERVAL_STOP, "停止"},
    {1, ID_INTERVAL_PAUSE, "一時停止"},
    {1, ID_CAPTURE_SETTINGS, "設定"},
    {0, kPopup, "表示"},
    {1, ID_FULL_SCREEN, "全画面表示"},
    {1, ID_TOGGLE_TOOLBAR, "ツールバー"},
    {1, ID_TOGGLE_STATUSBAR, "ステータスバー"},
    {1, ID_TOGGLE_HISTORYBAR, "履歴リスト"},
    {0, kPopup, "合成"},
    {1, kPopup, "合成ツール"},
    {2, ID_COMPOSE_TOOL_1, "水平"},
    {2, ID_COMPOSE_TOOL_2, "垂直"},
    {2, ID_COMPOSE_TOOL_3, "斜め"},
    {1, ID_COMPOSITE_MODE, "合成モード"},
    {1, ID_RESET_MASK, "初期表示に戻す"},
    {0, kPopup, "メインメニューからの削除"},
    {1, ID_COMMIT_EDIT, "編集を確定"},
    {1, ID_UNDO_COMMIT, "確定の取り消し"},
    {1, ID_SAVE_WITH_HISTORY, "右の画像を保存　→"},
    {1, ID_SAVE_LEFT_IMAGE, "←　左の画像を保存"},
    {1, ID_FINE_ADJUST_MODE, "微調整モード"},
    {1, ID_LINE_COLOR, "ライン色の設定"},
    {1, kSeparator, nullptr},
    {1, ID_REGION_MOSAIC, "ノーマルモザイク"},
    {1, ID_REGION_SHIFT_MOSAIC, "横ずらしモザイク"},
    {1, ID_REGION_PEEK_MOSAIC, "見えそうで見えないモザイク"},
    {1, ID_REGION_CHOCOLATE_MOSAIC, "板チョコモザイク"},
    {1, ID_REGION_BRICK_MOSAIC, "レンガモザイク"},
    {1, ID_REGION_FILL_COLOR, "指定色で塗りつぶし"},
    {1, ID_REGION_INVERT, "反転"},
    {1, ID_REGION_FILL_AVERAGE, "最適色で塗りつぶし"},
    {1, ID_REGION_SPRAY, "スプレー"},
    {1, ID_REGION_BLUR_HORIZONTAL, "水平ぼかし"},
    {1, ID_REGION_BLUR_VERTICAL, "垂直ぼかし"},
    {1, ID_REGION_BLUR, "ぼかし"},
    {0, kPopup, "ﾍﾙﾌﾟ(&H)"},
    {1, ID_OPERATING_MANUAL, "操作マニュアル"},
};

// Items of the popup "dummy", after the effect commands' popups.
constexpr MenuEntry kDummyCaptureItems[] = {
    {1, ID_CAPTURE_WINDOW, "ダミー"},
    {1, ID_SET_FRAME_FOLDER, "作業用フォルダーの設定"},
    {1, ID_CAPTURE_LOOP_START, "コマドリ開始"},
    {1, ID_CAPTURE_LOOP_STOP, "停止"},
    {1, ID_CAPTURE_LOOP_PAUSE, "一時停止"},
};

// IDR_EFFECTS_MENU is not in this table. FindMenu builds that menu separately, because part of its
// rows come from the effect command registry at run time.
constexpr std::array kMenus = {
    MenuResource{IDR_MAINFRAME, kMainMenu},
    MenuResource{IDR_LEFT_MARKER_MENU, kLeftMarkerMenu},
    MenuResource{IDR_CENTER_MARKER_MENU, kCenterMarkerMenu},
    MenuResource{IDR_RIGHT_MARKER_MENU, kRightMarkerMenu},
    MenuResource{IDR_LEFT_MENU, kLeftMenu},
    MenuResource{IDR_CENTER_MENU, kCenterMenu},
    MenuResource{IDR_RIGHT_MENU, kRightMenu},
};

}  // namespace

// FindMenu returns the menu with the given id, or null if there is none. The pointer refers to
// static data, so it stays valid for the whole program.
const MenuResource* FindMenu(int id) {
  if (id == IDR_EFFECTS_MENU) {
    // The lambda runs once, on the first request for the effects menu. The initialisation of a
    // function-local static is thread-safe in C++11 and later. Later calls reuse the same rows.
    static const std::vector<MenuEntry> entries = [] {
      std::vector<MenuEntry> all(std::begin(kEffectsMenu), std::end(kEffectsMenu));
      // The registry's rows go after the fixed rows, so they follow the help popup.
      const std::span<const MenuEntry> rows = effects::EffectMenuEntries();
      all.insert(all.end(), rows.begin(), rows.end());
      // The capture items are level-1 rows. Appended last, they fall under whatever popup the
      // registry's rows opened last.
      all.insert(all.end(), std::begin(kDummyCaptureItems), std::end(kDummyCaptureItems));
      return all;
    }();
    // menu and entries are both statics, so the rows outlive every pointer this function returns.
    static const MenuResource menu{IDR_EFFECTS_MENU, entries};
    return &menu;
  }
  // Every other id is looked up with a linear search of kMenus.
  for (const MenuResource& m : kMenus)
    if (m.id == id) return &m;
  // An unknown id gives null, and callers must check for it.
  return nullptr;
}

}  // namespace res
